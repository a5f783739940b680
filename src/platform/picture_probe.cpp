#include "platform/picture_probe.h"

#include <QFileInfo>

#include "platform/picture_reader.h"
#include "platform/text_format.h"

namespace vexa::platform {

PictureProbe probePicture(const QString& path)
{
    PictureProbe probe;
    const PictureReader picture(path);
    switch (picture.status()) {
    case PictureReader::Status::Missing:
        probe.status = PictureStatus::Missing;
        return probe;
    // A picture the decoder would refuse as too large cannot be used either.
    case PictureReader::Status::Undecodable:
    case PictureReader::Status::TooLarge:
        probe.status = PictureStatus::Undecodable;
        return probe;
    case PictureReader::Status::Ok:
        break;
    }
    probe.status = PictureStatus::Ok;
    probe.format = QString::fromLatin1(picture.format());
    probe.size = picture.uprightSize();
    return probe;
}

QString missingFileMessage(const QString& path)
{
    return formatText(QStringLiteral("打开文件错误！无法找到文件: %s ，可能文件已被移动、删除，或已被改名！"),
                      {path});
}

QString undecodableFileMessage(const QString& path)
{
    return formatText(QStringLiteral("读取文件 %s 出错。可能文件已损坏或不支持此格式！"), {path});
}

QString unreadableFileMessage(const QString& path)
{
    return QFileInfo::exists(path) ? undecodableFileMessage(path) : missingFileMessage(path);
}

} // namespace vexa::platform
