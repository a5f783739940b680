#include "platform/bitmap.h"

#include <algorithm>

namespace vexa::platform {

Bitmap::Bitmap(int width, int height)
{
    if (width <= 0 || height <= 0)
        return;
    image_ = QImage(width, height, kFormat);
    fill(kTransparent);
}

Bitmap::Bitmap(QImage image) : image_(std::move(image))
{
    if (!image_.isNull() && image_.format() != kFormat)
        image_.convertTo(kFormat);
}

namespace {

// Fills words with the processor's string store, which large frames leave
// the cache clean after. A frame filled with ordinary vector stores (as
// QImage::fill does) makes the pass that usually follows - resampling or
// drawing over the whole frame - several times slower on this kind of
// machine, for far more than the fill itself costs.
void fillWords(std::uint32_t* p, std::size_t n, std::uint32_t value)
{
#if defined(__x86_64__)
    asm volatile("rep stosl" : "+D"(p), "+c"(n) : "a"(value) : "memory");
#else
    std::fill_n(p, n, value);
#endif
}

} // namespace

void Bitmap::fill(std::uint32_t argb)
{
    if (image_.isNull())
        return;
    const auto words = static_cast<std::size_t>(image_.sizeInBytes()) / sizeof(std::uint32_t);
    fillWords(reinterpret_cast<std::uint32_t*>(image_.bits()), words, argb);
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
