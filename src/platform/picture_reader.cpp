#include "platform/picture_reader.h"

#include <QImageIOHandler>

#include "platform/media_file.h"
#include "platform/picture_decoder.h"

namespace vexa::platform {
namespace {

bool isAcceptedFormat(const QByteArray& format)
{
    return format == "jpeg" || format == "png" || format == "gif" || format == "bmp";
}

// Qt refuses pictures above 256 MB by default. Our own header check bounds
// the memory, so Qt's limit is set once to the same ceiling (Qt counts only
// its own image, which our check includes). Done through a static so that
// concurrent first readers do not race on the setting.
void setAllocationLimitOnce()
{
    static const bool set = [] {
        constexpr qint64 kMegabyte = 1024 * 1024;
        QImageReader::setAllocationLimit(int(kMaxPictureBytes / kMegabyte));
        return true;
    }();
    (void)set;
}

} // namespace

PictureReader::PictureReader(const QString& path)
{
    setAllocationLimitOnce();
    switch (mediaFileState(path)) {
    case MediaFileState::Usable:
        break;
    case MediaFileState::Missing:
        fail(Status::Missing, QStringLiteral("no such file: %1").arg(path));
        return;
    default:
        fail(Status::Undecodable, QStringLiteral("not a readable picture file: %1").arg(path));
        return;
    }
    reader_.setFileName(path);
    reader_.setDecideFormatFromContent(true);
    reader_.setAutoTransform(true);

    format_ = reader_.format();
    if (format_.isEmpty()) {
        fail(Status::Undecodable, reader_.errorString());
        return;
    }
    if (!isAcceptedFormat(format_)) {
        fail(Status::Undecodable, QStringLiteral("unsupported picture format: %1")
                                      .arg(QString::fromLatin1(format_)));
        return;
    }
    storedSize_ = reader_.size();
    if (!storedSize_.isValid() || storedSize_.isEmpty()) {
        fail(Status::Undecodable, reader_.errorString());
        return;
    }
    turnsQuarter_ = reader_.transformation().testFlag(QImageIOHandler::TransformationRotate90);
    uprightSize_ = turnsQuarter_ ? storedSize_.transposed() : storedSize_;

    const qint64 pixels = qint64(storedSize_.width()) * storedSize_.height();
    if (pixels > kMaxPicturePixels || storedSize_.width() > kMaxPictureSide
        || storedSize_.height() > kMaxPictureSide
        || bytesWhileDecoding(storedSize_, reader_.imageFormat()) > kMaxPictureBytes) {
        fail(Status::TooLarge, QStringLiteral("picture too large: %1x%2")
                                   .arg(uprightSize_.width())
                                   .arg(uprightSize_.height()));
        return;
    }
    status_ = Status::Ok;
}

qint64 bytesWhileDecoding(QSize size, QImage::Format readFormat)
{
    constexpr qint64 kProductBytesPerPixel = 4;
    const qint64 pixels = qint64(size.width()) * size.height();
    if (readFormat == QImage::Format_Invalid)
        readFormat = QImage::Format_ARGB32;   // a reader that does not say reads 32-bit
    const int readBits = QImage::toPixelFormat(readFormat).bitsPerPixel();
    const qint64 readBytes = (pixels * readBits + 7) / 8;
    // Qt converts formats of the same depth in place.
    return readBits == 32 ? readBytes : readBytes + pixels * kProductBytesPerPixel;
}

void PictureReader::fail(Status status, const QString& why)
{
    status_ = status;
    error_ = why.isEmpty() ? QStringLiteral("cannot read the picture") : why;
}

} // namespace vexa::platform
