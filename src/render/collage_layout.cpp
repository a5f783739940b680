/*
 * Computes the geometry of the collage: the square side from the frame's diagonal, a per-picture
 * scale in whole percent, the thirteen slot centres and a border width by size. collageSticker
 * combines these with draws from the caller's random generator into one sticker layer.
 * MakeCollageStickerEntry wraps that layer as a list entry. All sums are integer except the
 * diagonal and the ring's cosine and sine.
 */
#include "render/collage_layout.h"

#include <cmath>
#include <numbers>

namespace vexa::render {

int collageSide(QSize outputFrame)
{
    const double w = outputFrame.width(), h = outputFrame.height();
    // For 1920x1080, sqrt(4852800) is about 2202.9, so D is 2202.
    return static_cast<int>(std::floor(std::sqrt(w * w + h * h)));
}

std::optional<int> collageStickerScale(int width, int side)
{
    // Growing a picture without width never reaches its size: no scale.
    if (width <= 0 || side <= 0)
        return std::nullopt;
    // Done in 64-bit so that width times 100 times a large side cannot overflow.
    const long long w = width, d = side;
    long long f = 100;
    // Shrink while w f / 100 > D / 2, i.e. 2 w f > 100 D.
    if (2 * w * f > 100 * d)
        f = (50 * d) / w;
    // Grow while w f / 100 < 0.49 D, i.e. w f < 49 D.
    if (w * f < 49 * d)
        f = (49 * d + w - 1) / w;
    return static_cast<int>(f);
}

QPoint collageSlotCentre(int slot, int side, QSize outputFrame)
{
    if (slot <= 0)
        return {side / 2, side / 2};
    // Slot 1 is at angle 0 and each later slot 30 degrees on; slots 4 and 9 (s mod 5 = 4) sit on
    // the inner ring.
    const double a = (slot - 1) * 2 * std::numbers::pi / 12;
    const int rho = slot % 5 == 4 ? side / 5 : side / 3;
    const int sw = outputFrame.width(), sh = outputFrame.height();
    // sw/2 + (side - sw)/2 is about side/2. For 1920x1080 and D 2202, slot 1 lands at (734 + 960 +
    // 141, 0 + 540 + 561) = (1835, 1101).
    const int cx = static_cast<int>(std::trunc(std::cos(a) * rho)) + sw / 2 + (side - sw) / 2;
    const int cy = static_cast<int>(std::trunc(std::sin(a) * rho)) + sh / 2 + (side - sh) / 2;
    return {cx, cy};
}

int collageBorderWidth(int side)
{
    // D 2202 gives 20, D 1600 gives 15, and D 1400 gives 10.
    if (side > 1900) return 20;
    if (side >= 1600) return 15;
    if (side > 1400) return 12;
    if (side > 1200) return 10;
    if (side > 1000) return 8;
    if (side > 800) return 6;
    if (side > 600) return 4;
    return 2;
}

std::optional<model::StickerLayer> collageSticker(QSize picture, int side, int slot, QSize outputFrame,
                                                  platform::RandomGenerator& random)
{
    if (picture.height() <= 0)
        return std::nullopt;
    const std::optional<int> f = collageStickerScale(picture.width(), side);
    if (!f)
        return std::nullopt;
    // The sticker size in pixels is used only to centre it: left and top are the centre minus half
    // of it.
    const int sw = static_cast<int>(static_cast<long long>(picture.width()) * *f / 100);
    const int sh = static_cast<int>(static_cast<long long>(picture.height()) * *f / 100);

    QPoint c = collageSlotCentre(slot, side, outputFrame);
    // Jitter keeps repeated slots of successive builds from lining up exactly.
    const int dx = random.below(side / 60);
    // The sideways jitter goes right from an even x and left from an odd one; the vertical jitter
    // always moves the sticker up.
    c.rx() += c.x() % 2 == 0 ? dx : -dx;
    c.ry() -= random.below(side / 30);

    int angle = 0;
    // Four classes of turn: near 0, just below 360, from 130 and from 180 degrees on.
    switch (random.below(100) % 4) {
    case 0: angle = random.below(50); break;
    case 1: angle = 360 - random.below(50); break;
    case 2: angle = 130 + random.below(50); break;
    default: angle = 180 + random.below(50); break;
    }

    model::StickerLayer layer;
    layer.left = c.x() - sw / 2;
    layer.top = c.y() - sh / 2;
    layer.widthScale = *f;
    layer.heightScale = *f;
    layer.opacity = 100;
    layer.rotation = angle;
    layer.mirror = 0;
    layer.shape = 0;
    layer.border = collageBorderWidth(side);
    layer.borderColour = 16777215;  // white
    layer.form = model::StickerForm::Full;
    return layer;
}

std::optional<model::LayerEntry> MakeCollageStickerEntry(const QString& file, int side, int slot, QSize picture,
                                                         QSize outputFrame, platform::RandomGenerator& random)
{
    const std::optional<model::StickerLayer> layer = collageSticker(picture, side, slot, outputFrame, random);
    if (!layer)
        return std::nullopt;
    return model::stickerEntry(file, *layer);
}

} // namespace vexa::render
