/*
 * Builds list thumbnails by decoding the picture at no less than side x side pixels, then cropping
 * the centred square of its shorter side and scaling it to side x side.
 */
#include "platform/picture_thumbnail.h"

#include <algorithm>

#include "platform/picture_decoder.h"

namespace vexa::platform {

QImage centredSquare(const QImage& image, int side)
{
    if (image.isNull() || side <= 0)
        return {};
    const int s = std::min(image.width(), image.height());
    // Example: for a 400 x 300 image, s = 300 and the square starts at (50, 0).
    const QRect square((image.width() - s) / 2, (image.height() - s) / 2, s, s);
    return image.copy(square).scaled(side, side, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

QImage pictureThumbnail(const QString& path, int side)
{
    DecodeOptions options;
    options.atLeast = QSize(side, side);
    const DecodedPicture picture = decodePicture(path, options);
    if (!picture.ok())
        return {};
    return centredSquare(picture.bitmap.image(), side);
}

} // namespace vexa::platform
