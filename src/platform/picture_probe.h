#pragma once

#include <QSize>
#include <QString>

#include "platform/picture_decoder.h"

namespace vexa::platform {

// What reading a picture file's header found: the decoder's own outcomes, so
// the probe that admits a file and the decoder that reads it cannot differ.
using PictureStatus = DecodeStatus;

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
// The message for a picture beyond the memory one picture may take.
QString tooLargePictureMessage(const QString& path);
// The missing-file message when the file is gone, else the undecodable one.
QString unreadableFileMessage(const QString& path);
// The message for a picture that cannot be used, by what went wrong.
QString pictureProblemMessage(DecodeStatus status, const QString& path);

} // namespace vexa::platform
