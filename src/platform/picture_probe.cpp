/*
 * Reads picture headers through PictureReader and builds the messages for pictures that cannot be
 * used, each with the path put in place of %s by formatText.
 */
#include "platform/picture_probe.h"

#include <QFileInfo>

#include "platform/picture_reader.h"
#include "platform/text_format.h"

namespace vexa::platform {

PictureProbe probePicture(const QString& path)
{
    PictureProbe probe;
    const PictureReader picture(path);
    probe.status = picture.status();
    // On any status but Ok, format and size stay empty.
    if (probe.status != PictureStatus::Ok)
        return probe;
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

QString tooLargePictureMessage(const QString& path)
{
    return formatText(QStringLiteral("图片文件 %s 太大，超出了可以处理的范围！请缩小图片后再试。"), {path});
}

QString unreadableFileMessage(const QString& path)
{
    // Chooses by whether the path exists now, not by why reading failed.
    return QFileInfo::exists(path) ? undecodableFileMessage(path) : missingFileMessage(path);
}

QString pictureProblemMessage(DecodeStatus status, const QString& path)
{
    switch (status) {
    case DecodeStatus::Missing: return missingFileMessage(path);
    case DecodeStatus::TooLarge: return tooLargePictureMessage(path);
    case DecodeStatus::Ok:
    // Ok and Undecodable both fall through to the undecodable message.
    case DecodeStatus::Undecodable: break;
    }
    return undecodableFileMessage(path);
}

} // namespace vexa::platform
