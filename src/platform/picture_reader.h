#pragma once

#include <QByteArray>
#include <QImageReader>
#include <QSize>
#include <QString>

#include "platform/picture_decoder.h"

namespace vexa::platform {

// Opens a picture file under the rules shared by the header probe and the
// decoder: the format is decided by the content (a PNG named .jpg is a PNG)
// and only JPEG, PNG, GIF and BMP are accepted; the photo orientation tag is
// applied, so every size reported is the upright size.
class PictureReader {
public:
    using Status = DecodeStatus;

    explicit PictureReader(const QString& path);
    PictureReader(const PictureReader&) = delete;
    PictureReader& operator=(const PictureReader&) = delete;

    Status status() const { return status_; }
    // Why the header could not be used (empty when Ok).
    const QString& error() const { return error_; }
    // "jpeg", "png", "gif" or "bmp".
    const QByteArray& format() const { return format_; }
    // The size as stored in the file, before the orientation tag.
    QSize storedSize() const { return storedSize_; }
    // The size as shown.
    QSize uprightSize() const { return uprightSize_; }
    // True when the orientation tag turns the picture by a quarter, so the
    // stored width is the shown height.
    bool turnsQuarter() const { return turnsQuarter_; }

    // The reader, positioned before the pixels, for decoding.
    QImageReader& reader() { return reader_; }

private:
    void fail(Status status, const QString& why);

    QImageReader reader_;
    Status status_ = Status::Missing;
    QString error_;
    QByteArray format_;
    QSize storedSize_;
    QSize uprightSize_;
    bool turnsQuarter_ = false;
};

// The longest side a picture may have.
inline constexpr int kMaxPictureSide = 30000;

// The memory a picture of `size` takes while it is decoded: the reader's
// image in `readFormat`, and the product-format copy unless the conversion
// happens in place.
qint64 bytesWhileDecoding(QSize size, QImage::Format readFormat);

} // namespace vexa::platform
