#include "platform/picture_decoder.h"

#include <QImage>

#include "platform/picture_reader.h"

namespace vexa::platform {
namespace {

DecodeStatus toDecodeStatus(PictureReader::Status status)
{
    switch (status) {
    case PictureReader::Status::Ok: return DecodeStatus::Ok;
    case PictureReader::Status::Missing: return DecodeStatus::Missing;
    case PictureReader::Status::Undecodable: return DecodeStatus::Undecodable;
    case PictureReader::Status::TooLarge: return DecodeStatus::TooLarge;
    }
    return DecodeStatus::Undecodable;
}

// The largest of 1, 2, 4, 8 by which the upright size can be divided and still
// cover atLeast on both sides.
int reductionFor(QSize upright, QSize atLeast)
{
    int chosen = 1;
    for (int divisor = 2; divisor <= 8; divisor *= 2) {
        if (upright.width() / divisor < atLeast.width() || upright.height() / divisor < atLeast.height())
            break;
        chosen = divisor;
    }
    return chosen;
}

// Asks the JPEG reader for a 1/2, 1/4 or 1/8 decode. The sizes are rounded
// down so that the reader picks exactly that DCT scale; the request is in the
// stored orientation, before the orientation tag turns the picture.
void requestReducedJpeg(PictureReader& picture, QSize atLeast)
{
    if (atLeast.isEmpty() || picture.format() != "jpeg")
        return;
    const int divisor = reductionFor(picture.uprightSize(), atLeast);
    if (divisor == 1)
        return;
    const QSize stored = picture.storedSize();
    picture.reader().setScaledSize(QSize(stored.width() / divisor, stored.height() / divisor));
}

} // namespace

DecodedPicture decodePicture(const QString& path, const DecodeOptions& options)
{
    DecodedPicture result;
    PictureReader picture(path);
    result.status = toDecodeStatus(picture.status());
    result.error = picture.error();
    result.fullSize = picture.uprightSize();
    if (picture.status() != PictureReader::Status::Ok)
        return result;

    requestReducedJpeg(picture, options.atLeast);
    QImage image;
    if (!picture.reader().read(&image) || image.isNull()) {
        result.status = DecodeStatus::Undecodable;
        result.error = picture.reader().errorString();
        return result;
    }
    result.bitmap = Bitmap(image);
    if (result.bitmap.isNull()) {
        result.status = DecodeStatus::Undecodable;
        result.error = QStringLiteral("not enough memory for the picture");
    }
    return result;
}

} // namespace vexa::platform
