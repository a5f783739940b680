/*
 * Blurs by shrinking the image by a factor of radius/2 (at least 1) and enlarging it again, twice.
 * Radius 24 takes a 1000 px side down to 84 px.
 */
#include "soft_blur.h"

#include <algorithm>

namespace vexa::tools {

QImage blurred(QImage image, int radius)
{
    const int step = std::max(1, radius / 2);
    const QSize full = image.size();
    const QSize small((full.width() + step - 1) / step, (full.height() + step - 1) / step);
    for (int pass = 0; pass < 2; ++pass)
        image = image.scaled(small, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                    .scaled(full, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

} // namespace vexa::tools
