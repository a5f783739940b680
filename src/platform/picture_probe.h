#pragma once

#include <QSize>
#include <QString>

namespace vexa::platform {

// What reading a picture file's header found.
enum class PictureStatus { Ok, Missing, Undecodable };

struct PictureProbe {
    PictureStatus status = PictureStatus::Missing;
    QSize size;      // as shown: a photo's orientation tag already applied
    QString format;  // "jpeg", "png", "gif", "bmp"
};

// Reads only the header: size and format, without decoding the pixels.
PictureProbe probePicture(const QString& path);

// The two messages for a picture that cannot be used.
QString missingFileMessage(const QString& path);
QString undecodableFileMessage(const QString& path);
// The missing-file message when the file is gone, else the undecodable one.
QString unreadableFileMessage(const QString& path);

} // namespace vexa::platform
