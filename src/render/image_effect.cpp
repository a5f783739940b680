#include "render/image_effect.h"

#include <array>

namespace vexa::render {

namespace {

enum Channel : size_t { R = 0, G = 1, B = 2, A = 3 };

constexpr std::array<const char*, kImageEffectCount> kCaptions{
    "无", "黑白效果", "加亮", "变暗", "反色", "高对比度"};

// Sets the input row's weights into the three colour outputs; the alpha
// output keeps its identity entry.
void setRow(platform::ColorMatrix& m, Channel row, float v)
{
    m[row][R] = m[row][G] = m[row][B] = v;
}

} // namespace

const char* imageEffectCaption(int effect)
{
    return effect >= 0 && effect < kImageEffectCount ? kCaptions[static_cast<size_t>(effect)] : "";
}

platform::ColorMatrix imageEffectMatrix(int effect)
{
    platform::ColorMatrix m = platform::identityMatrix();
    switch (effect) {
    case 1: // the green weight is 0.518 in the product's matrix, not 0.587
        setRow(m, R, 0.299f);
        setRow(m, G, 0.518f);
        setRow(m, B, 0.114f);
        break;
    case 2: setRow(m, A, 0.2f); break;
    case 3: setRow(m, A, -0.2f); break;
    case 4:
        m[R][R] = m[G][G] = m[B][B] = -1.0f;
        setRow(m, A, 0.999f);
        break;
    case 5:
        m[R][R] = m[G][G] = m[B][B] = 1.1f;
        setRow(m, A, 0.001f);
        break;
    default: break;
    }
    return m;
}

void ApplyImageEffect(platform::Bitmap& dest, const platform::Bitmap& source, int effect)
{
    if (effect <= 0 || effect >= kImageEffectCount) {
        if (&dest != &source)
            dest = source;
        return;
    }
    platform::applyColorMatrix(source, dest, imageEffectMatrix(effect));
}

} // namespace vexa::render
