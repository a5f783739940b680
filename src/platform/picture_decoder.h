#pragma once

#include <QSize>
#include <QString>

#include "platform/bitmap.h"

namespace vexa::platform {

enum class DecodeStatus { Ok, Missing, Undecodable, TooLarge };

struct DecodeOptions {
    // The smallest size the caller still needs (both sides). A picture much
    // larger may be decoded at a reduced size (JPEG's 1/2, 1/4, 1/8 scaling)
    // that stays at least this large. Empty: full size.
    QSize atLeast;
};

struct DecodedPicture {
    DecodeStatus status = DecodeStatus::Missing;
    Bitmap bitmap;     // upright, in the product's pixel format
    QSize fullSize;    // the picture's upright size before any reduced decode
    QString error;     // why it failed, for logs
    bool ok() const { return status == DecodeStatus::Ok; }
};

// Decodes JPEG, PNG (alpha, 16-bit, palette), GIF (first frame) and BMP. The
// photo orientation tag is applied on every path, so pictures appear upright
// as in any viewer. Pictures beyond the size the product can hold are refused
// with TooLarge instead of failing to allocate.
DecodedPicture decodePicture(const QString& path, const DecodeOptions& options = {});

// The largest picture decodePicture accepts, in pixels.
inline constexpr qint64 kMaxPicturePixels = 200LL * 1000 * 1000;
// The most memory decoding one picture may take: the reader's own image and
// its copy in the product's pixel format. An 8-bit picture of the largest
// size fits; a 16-bit one of that size, which reads at 8 bytes a pixel,
// does not.
inline constexpr qint64 kMaxPictureBytes = 1024LL * 1024 * 1024;
} // namespace vexa::platform
