#include "platform/bitmap.h"

namespace vexa::platform {

Bitmap::Bitmap(int width, int height)
{
    if (width <= 0 || height <= 0)
        return;
    image_ = QImage(width, height, kFormat);
    if (!image_.isNull())
        image_.fill(0u);
}

Bitmap::Bitmap(const QImage& image)
    : image_(image.format() == kFormat ? image : image.convertToFormat(kFormat))
{
}

void Bitmap::fill(std::uint32_t argb)
{
    if (!image_.isNull())
        image_.fill(argb);
}

bool Bitmap::isOpaque() const
{
    for (int y = 0; y < height(); ++y) {
        const std::uint32_t* p = row(y);
        for (int x = 0; x < width(); ++x)
            if ((p[x] >> 24) != 0xFFu)
                return false;
    }
    return true;
}

} // namespace vexa::platform
