#include "platform/resample_weights.h"

#include <algorithm>
#include <cmath>

namespace vexa::platform {

namespace {

// Taps of all destination pixels of one axis together.
constexpr double kMaxTableTaps = 1 << 22;

// Catmull-Rom: interpolating (scale 1 with whole-pixel offsets copies pixels
// exactly) and reproduces linear ramps, so sub-pixel motion stays even.
double catmullRom(double x)
{
    constexpr double a = -0.5;
    x = std::fabs(x);
    if (x < 1.0)
        return ((a + 2.0) * x - (a + 3.0)) * x * x + 1.0;
    if (x < 2.0)
        return ((a * x - 5.0 * a) * x + 8.0 * a) * x - 4.0 * a;
    return 0.0;
}

bool usable(const ResampleSpan& span)
{
    return span.sourceSize > 0 && span.destinationSize > 0 && std::isfinite(span.sourceStart)
           && std::isfinite(span.sourceLength) && std::isfinite(span.targetStart)
           && std::isfinite(span.targetLength) && span.sourceLength > 0 && span.targetLength > 0;
}

int clampToInt(double v, int lo, int hi)
{
    if (!(v > lo))
        return lo;
    if (v > hi)
        return hi;
    return static_cast<int>(v);
}

// One destination pixel's taps before they are laid out at a common stride.
struct PixelTaps {
    int first = 0;
    std::vector<std::int16_t> weights;
};

// Weights of the filter centred on source position `centre` (in pixel-index
// space), with taps outside the source folded onto its edge pixels, rounded to
// fixed point so that they sum to exactly one.
void computeTaps(double centre, double filterScale, int sourceSize, std::vector<double>& scratch,
                 PixelTaps& out)
{
    const double radius = 2.0 * filterScale;
    // Far outside the source every tap folds onto the same edge pixel;
    // clamping keeps the loop short for any window.
    centre = std::clamp(centre, -radius - 1.0, sourceSize + radius);
    const auto lo = static_cast<long long>(std::floor(centre - radius)) + 1;
    const auto hi = static_cast<long long>(std::ceil(centre + radius)) - 1;
    const long long last = sourceSize - 1;
    const int first = static_cast<int>(std::clamp(lo, 0LL, last));
    const int end = static_cast<int>(std::clamp(hi, 0LL, last)) + 1;

    scratch.assign(static_cast<std::size_t>(std::max(end - first, 1)), 0.0);
    double sum = 0;
    for (long long j = lo; j <= hi; ++j) {
        const double w = catmullRom((static_cast<double>(j) - centre) / filterScale);
        scratch[static_cast<std::size_t>(std::clamp(j, 0LL, last) - first)] += w;
        sum += w;
    }
    if (!(std::fabs(sum) > 1e-12)) {
        scratch.assign(scratch.size(), 0.0);
        scratch[0] = 1.0;
        sum = 1.0;
    }

    constexpr int one = 1 << kResampleWeightBits;
    out.first = first;
    out.weights.resize(scratch.size());
    int total = 0;
    std::size_t largest = 0;
    for (std::size_t k = 0; k < scratch.size(); ++k) {
        const double w = scratch[k] / sum;
        out.weights[k] = static_cast<std::int16_t>(std::lround(w * one));
        total += out.weights[k];
        if (std::abs(out.weights[k]) > std::abs(out.weights[largest]))
            largest = k;
    }
    out.weights[largest] = static_cast<std::int16_t>(out.weights[largest] + (one - total));
}

float coverageOf(int pixel, double targetStart, double targetEnd)
{
    const double covered = std::min(pixel + 1.0, targetEnd) - std::max<double>(pixel, targetStart);
    return static_cast<float>(std::clamp(covered, 0.0, 1.0));
}

} // namespace

ResampleAxis bicubicAxis(const ResampleSpan& span, int tapMultiple)
{
    ResampleAxis axis;
    if (!usable(span) || tapMultiple < 1)
        return axis;
    const double targetEnd = span.targetStart + span.targetLength;
    axis.begin = clampToInt(std::floor(span.targetStart), 0, span.destinationSize);
    axis.end = clampToInt(std::ceil(targetEnd), 0, span.destinationSize);
    axis.sourceSize = span.sourceSize;
    if (axis.empty())
        return axis;

    const double scale = span.sourceLength / span.targetLength;
    // A window wider than the whole picture cannot blur more than the picture
    // holds; and a window vastly wider still (absurd input) gets a narrower
    // filter so the table stays a bounded size.
    const double widest = std::min<double>(span.sourceSize, kMaxTableTaps / (4.0 * axis.count()));
    const double filterScale = std::clamp(scale, 1.0, std::max(1.0, widest));

    std::vector<PixelTaps> pixels(static_cast<std::size_t>(axis.count()));
    std::vector<double> scratch;
    std::size_t widestRun = 1;
    for (int i = axis.begin; i < axis.end; ++i) {
        const double centre = span.sourceStart + (i + 0.5 - span.targetStart) * scale - 0.5;
        PixelTaps& taps = pixels[static_cast<std::size_t>(i - axis.begin)];
        computeTaps(centre, filterScale, span.sourceSize, scratch, taps);
        widestRun = std::max(widestRun, taps.weights.size());
    }

    axis.taps = static_cast<int>((widestRun + tapMultiple - 1) / tapMultiple * tapMultiple);
    const int used = axis.usedTaps();
    axis.first.resize(pixels.size());
    axis.weights.assign(pixels.size() * static_cast<std::size_t>(axis.taps), 0);
    axis.coverage.resize(pixels.size());
    for (std::size_t n = 0; n < pixels.size(); ++n) {
        // Shift the run left near the far edge so padded reads stay inside.
        const int start = std::min(pixels[n].first, span.sourceSize - used);
        axis.first[n] = start;
        std::copy(pixels[n].weights.begin(), pixels[n].weights.end(),
                  axis.weights.begin() + static_cast<std::ptrdiff_t>(n * axis.taps)
                      + (pixels[n].first - start));
        axis.coverage[n] = coverageOf(axis.begin + static_cast<int>(n), span.targetStart, targetEnd);
    }
    return axis;
}

ResampleAxis nearestAxis(const ResampleSpan& span)
{
    ResampleAxis axis;
    if (!usable(span))
        return axis;
    const double targetEnd = span.targetStart + span.targetLength;
    // Pixel i is drawn when its centre i + 0.5 lies in [start, end).
    axis.begin = clampToInt(std::ceil(span.targetStart - 0.5), 0, span.destinationSize);
    axis.end = clampToInt(std::ceil(targetEnd - 0.5), 0, span.destinationSize);
    axis.sourceSize = span.sourceSize;
    axis.taps = 1;
    if (axis.empty())
        return axis;

    const double scale = span.sourceLength / span.targetLength;
    axis.first.resize(static_cast<std::size_t>(axis.count()));
    axis.weights.assign(axis.first.size(), static_cast<std::int16_t>(1 << kResampleWeightBits));
    axis.coverage.assign(axis.first.size(), 1.0f);
    for (int i = axis.begin; i < axis.end; ++i) {
        const double x = span.sourceStart + (i + 0.5 - span.targetStart) * scale;
        axis.first[static_cast<std::size_t>(i - axis.begin)] =
            clampToInt(std::floor(x), 0, span.sourceSize - 1);
    }
    return axis;
}

} // namespace vexa::platform
