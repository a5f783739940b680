#include "platform/picture_decoder.h"

#include <QImage>

#include "platform/picture_reader.h"

namespace vexa::platform {
namespace {

// The JPEG reader decodes at M/8 of the stored size (M from 1 to 8) for a
// fraction of the full cost. The smallest M whose sides, rounded down, still
// cover atLeast on both sides; 8 when no reduction does.
int eighthsFor(QSize upright, QSize atLeast)
{
    for (int eighths = 1; eighths < 8; ++eighths)
        if (upright.width() * eighths / 8 >= atLeast.width() && upright.height() * eighths / 8 >= atLeast.height())
            return eighths;
    return 8;
}

// Asks the JPEG reader for a reduced decode. The sizes are rounded down so
// that the reader picks exactly that DCT scale; the request is in the stored
// orientation, before the orientation tag turns the picture.
void requestReducedJpeg(PictureReader& picture, QSize atLeast)
{
    if (atLeast.isEmpty() || picture.format() != "jpeg")
        return;
    const int eighths = eighthsFor(picture.uprightSize(), atLeast);
    if (eighths == 8)
        return;
    const QSize stored = picture.storedSize();
    picture.reader().setScaledSize(QSize(stored.width() * eighths / 8, stored.height() * eighths / 8));
}

} // namespace

DecodedPicture decodePicture(const QString& path, const DecodeOptions& options)
{
    DecodedPicture result;
    PictureReader picture(path);
    result.status = picture.status();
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
    result.bitmap = Bitmap(std::move(image));
    if (result.bitmap.isNull()) {
        result.status = DecodeStatus::Undecodable;
        result.error = QStringLiteral("not enough memory for the picture");
    }
    return result;
}

} // namespace vexa::platform
