#include "platform/picture_reader.h"

#include <QFileInfo>
#include <QImageIOHandler>

#include "platform/picture_decoder.h"

namespace vexa::platform {
namespace {

bool isAcceptedFormat(const QByteArray& format)
{
    return format == "jpeg" || format == "png" || format == "gif" || format == "bmp";
}

// Qt refuses pictures above 256 MB by default. Our own header check bounds
// the size, so the limit is raised once to what the largest accepted picture
// needs while decoding: 16-bit PNGs are read at 8 bytes a pixel. Done through
// a static so that concurrent first readers do not race on the setting.
void raiseAllocationLimitOnce()
{
    static const bool raised = [] {
        constexpr qint64 kBytesPerPixelWhileReading = 8;
        constexpr qint64 kMegabyte = 1024 * 1024;
        constexpr int needed = int(kMaxPicturePixels * kBytesPerPixelWhileReading / kMegabyte) + 1;
        const int current = QImageReader::allocationLimit();
        if (current != 0 && current < needed)
            QImageReader::setAllocationLimit(needed);
        return true;
    }();
    (void)raised;
}

} // namespace

PictureReader::PictureReader(const QString& path)
{
    raiseAllocationLimitOnce();
    const QFileInfo info(path);
    if (!info.exists() || !info.isFile()) {
        fail(Status::Missing, QStringLiteral("no such file: %1").arg(path));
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
        || storedSize_.height() > kMaxPictureSide) {
        fail(Status::TooLarge, QStringLiteral("picture too large: %1x%2")
                                   .arg(uprightSize_.width())
                                   .arg(uprightSize_.height()));
        return;
    }
    status_ = Status::Ok;
}

void PictureReader::fail(Status status, const QString& why)
{
    status_ = status;
    error_ = why.isEmpty() ? QStringLiteral("cannot read the picture") : why;
}

} // namespace vexa::platform
