#include "platform/picture_probe.h"

#include <QFileInfo>
#include <QImageIOHandler>
#include <QImageReader>

#include "platform/text_format.h"

namespace vexa::platform {

PictureProbe probePicture(const QString& path)
{
    PictureProbe probe;
    const QFileInfo info(path);
    if (!info.exists() || !info.isFile())
        return probe;
    QImageReader reader(path);
    reader.setAutoTransform(true);
    const QSize raw = reader.size();
    if (!reader.canRead() || !raw.isValid() || raw.isEmpty()) {
        probe.status = PictureStatus::Undecodable;
        return probe;
    }
    probe.status = PictureStatus::Ok;
    probe.format = QString::fromLatin1(reader.format());
    // Orientations that turn by a quarter swap the shown width and height.
    probe.size = (reader.transformation() & QImageIOHandler::TransformationRotate90)
        ? raw.transposed() : raw;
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

} // namespace vexa::platform
