#include "render/gaussian_blur.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/resample_bands.h"

namespace vexa::render {

namespace {

constexpr int kOne = 65536;
// Below this many pixels one thread is quicker than handing out bands.
constexpr long long kBandedPixels = 256LL * 256;
constexpr int kRowsPerBand = 64;

int bandCount(const platform::Bitmap& bmp)
{
    if (static_cast<long long>(bmp.width()) * bmp.height() < kBandedPixels)
        return 1;
    return (bmp.height() + kRowsPerBand - 1) / kRowsPerBand;
}

// Runs work(firstRow, endRow) over all rows of a picture of `height` rows.
template <typename Work>
void overRowBands(int height, int bands, const Work& work)
{
    const int rowsPerBand = (height + bands - 1) / bands;
    platform::runResampleBands(bands, [&](int band) {
        const int first = band * rowsPerBand;
        const int end = std::min(height, first + rowsPerBand);
        if (first < end)
            work(first, end);
    });
}

// Sums of weight x channel for four channels at once, then back to a pixel.
struct Sum {
    std::uint32_t c[4] = {0, 0, 0, 0};

    void add(std::uint32_t pixel, int weight)
    {
        const auto w = static_cast<std::uint32_t>(weight);
        c[0] += (pixel & 0xFF) * w;
        c[1] += ((pixel >> 8) & 0xFF) * w;
        c[2] += ((pixel >> 16) & 0xFF) * w;
        c[3] += (pixel >> 24) * w;
    }
    // Weights sum to one and are never negative, so each channel stays within
    // 0..255 and colour never exceeds alpha (the picture stays premultiplied).
    std::uint32_t pixel() const
    {
        return (c[0] >> 16) | ((c[1] >> 16) << 8) | ((c[2] >> 16) << 16) | ((c[3] >> 16) << 24);
    }
};

} // namespace

BlurKernel gaussianKernel(int radius, double sigma)
{
    BlurKernel k;
    if (!std::isfinite(sigma))
        sigma = 0;
    // Far beyond any picture size; keeps 2R + 1 from overflowing.
    k.radius = std::min(radius, 1 << 14);
    if (radius < 1)
        k.radius = std::abs(sigma) >= 1 ? static_cast<int>(std::nearbyint(std::abs(sigma))) + 2 : 1;
    const int n = 2 * k.radius + 1;
    std::vector<double> raw(static_cast<size_t>(n));
    double total = 0;
    for (int i = -k.radius; i <= k.radius; ++i) {
        // sigma 0 gives exp(-inf) = 0 off the centre: no blur at all.
        const double r = static_cast<double>(i) / sigma;
        const double w = i == 0 ? 1.0 : std::exp(-(r * r) / 2);
        raw[static_cast<size_t>(i + k.radius)] = w;
        total += w;
    }
    k.weights.resize(raw.size());
    int sum = 0;
    for (size_t i = 0; i < raw.size(); ++i) {
        k.weights[i] = static_cast<int>(std::nearbyint(raw[i] / total * kOne));
        sum += k.weights[i];
    }
    k.weights[static_cast<size_t>(k.radius)] += kOne - sum;
    return k;
}

void GaussianBlur(platform::Bitmap& bmp, int radius, double sigma)
{
    if (bmp.isNull())
        return;
    const BlurKernel kernel = gaussianKernel(radius, sigma);
    const int R = kernel.radius;
    const int W = bmp.width(), H = bmp.height();
    const int bands = bandCount(bmp);

    // Along the columns: each output row gathers the rows above and below it,
    // rows beyond the picture repeating its first or last row.
    platform::Bitmap columns(W, H);
    overRowBands(H, bands, [&](int first, int end) {
        std::vector<Sum> sums(static_cast<size_t>(W));
        for (int y = first; y < end; ++y) {
            std::fill(sums.begin(), sums.end(), Sum{});
            for (int i = -R; i <= R; ++i) {
                const std::uint32_t* in = bmp.row(std::clamp(y + i, 0, H - 1));
                const int w = kernel.weights[static_cast<size_t>(i + R)];
                if (w == 0)
                    continue;
                for (int x = 0; x < W; ++x)
                    sums[static_cast<size_t>(x)].add(in[x], w);
            }
            std::uint32_t* out = columns.row(y);
            for (int x = 0; x < W; ++x)
                out[x] = sums[static_cast<size_t>(x)].pixel();
        }
    });

    // Along the rows, over a copy of each row widened by R repeated edge pixels.
    overRowBands(H, bands, [&](int first, int end) {
        std::vector<std::uint32_t> padded(static_cast<size_t>(W + 2 * R));
        for (int y = first; y < end; ++y) {
            const std::uint32_t* in = columns.row(y);
            std::fill(padded.begin(), padded.begin() + R, in[0]);
            std::copy(in, in + W, padded.begin() + R);
            std::fill(padded.begin() + R + W, padded.end(), in[W - 1]);
            std::uint32_t* out = bmp.row(y);
            for (int x = 0; x < W; ++x) {
                Sum s;
                for (int i = 0; i <= 2 * R; ++i)
                    s.add(padded[static_cast<size_t>(x + i)], kernel.weights[static_cast<size_t>(i)]);
                out[x] = s.pixel();
            }
        }
    });
}

} // namespace vexa::render
