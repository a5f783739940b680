#include "platform/resample.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>

#include "platform/resample_bands.h"
#include "platform/resample_rows.h"
#include "platform/resample_weights.h"

namespace vexa::platform {

namespace {

// Bands shorter than this spend too much on the rows they share with their
// neighbours; small jobs are not worth waking threads for.
constexpr int kMinBandRows = 32;
constexpr double kMinParallelWork = 1 << 20; // tap multiplications

bool usableRect(const QRectF& r)
{
    return std::isfinite(r.x()) && std::isfinite(r.y()) && std::isfinite(r.width())
           && std::isfinite(r.height()) && r.width() > 0 && r.height() > 0;
}

ResampleSpan spanX(const Bitmap& src, const QRectF& source, const Bitmap& dst, const QRectF& target)
{
    return {source.x(), source.width(), src.width(), target.x(), target.width(), dst.width()};
}

ResampleSpan spanY(const Bitmap& src, const QRectF& source, const Bitmap& dst, const QRectF& target)
{
    return {source.y(), source.height(), src.height(), target.y(), target.height(), dst.height()};
}

// Destination rows are reached by address arithmetic from one row taken on
// the calling thread: QImage::scanLine() on a shared image is not safe to
// call from several threads at once.
class DestinationRows {
public:
    explicit DestinationRows(Bitmap& dst)
        : base_(reinterpret_cast<unsigned char*>(dst.row(0))), stride_(dst.image().bytesPerLine())
    {
    }
    std::uint32_t* row(int y) const { return reinterpret_cast<std::uint32_t*>(base_ + y * stride_); }

private:
    unsigned char* base_;
    qsizetype stride_;
};

int bandCount(int rows, double work)
{
    const int threads = resampleThreads();
    if (threads <= 1 || rows < 2 * kMinBandRows || work < kMinParallelWork)
        return 1;
    // A few bands per thread so that a thread that starts late still shares.
    return std::clamp(rows / kMinBandRows, 1, 2 * threads);
}

std::uint8_t channel(std::uint32_t px, int c)
{
    return static_cast<std::uint8_t>(px >> (8 * c));
}

// Source-over of `px` scaled by `coverage` onto `under`.
std::uint32_t blendCovered(std::uint32_t px, std::uint32_t under, float coverage)
{
    const float alpha = channel(px, 3) * coverage;
    const float keep = 1.0f - alpha / 255.0f;
    int out[4];
    for (int c = 0; c < 4; ++c)
        out[c] = std::clamp(static_cast<int>(std::lround(channel(px, c) * coverage + channel(under, c) * keep)), 0, 255);
    for (int c = 0; c < 3; ++c)
        out[c] = std::min(out[c], out[3]);
    return std::uint32_t(out[3]) << 24 | std::uint32_t(out[2]) << 16 | std::uint32_t(out[1]) << 8
           | std::uint32_t(out[0]);
}

struct BicubicPlan {
    const Bitmap& src;
    DestinationRows dst;
    ResampleAxis x;
    ResampleAxis y;
    std::vector<std::int32_t> xPairs;
    std::vector<std::int32_t> yPairs;
    int fullBegin = 0; // columns [fullBegin, fullEnd) of the axis are wholly covered
    int fullEnd = 0;
};

// Buffers reused from frame to frame by each thread: a ring of horizontally
// filtered source rows (slot = row % taps) and one finished row.
struct BandBuffers {
    std::vector<std::int16_t> ring;
    std::vector<int> ringRow;
    std::vector<const std::int16_t*> taps;
    std::vector<std::uint32_t> out;
};

thread_local BandBuffers bandBuffers;

void storeRow(const BicubicPlan& plan, int n, const std::uint32_t* out)
{
    std::uint32_t* row = plan.dst.row(plan.y.begin + n) + plan.x.begin;
    const float rowCoverage = plan.y.coverage[static_cast<std::size_t>(n)];
    const auto blend = [&](int from, int to) {
        for (int m = from; m < to; ++m)
            row[m] = blendCovered(out[m], row[m], rowCoverage * plan.x.coverage[static_cast<std::size_t>(m)]);
    };
    if (rowCoverage < 1.0f) {
        blend(0, plan.x.count());
        return;
    }
    blend(0, plan.fullBegin);
    std::memcpy(row + plan.fullBegin, out + plan.fullBegin,
                sizeof(std::uint32_t) * static_cast<std::size_t>(plan.fullEnd - plan.fullBegin));
    blend(plan.fullEnd, plan.x.count());
}

void drawBicubicBand(const BicubicPlan& plan, int rowBegin, int rowEnd)
{
    BandBuffers& b = bandBuffers;
    const int taps = plan.y.taps;
    const std::size_t rowValues = 4 * static_cast<std::size_t>(paddedRowPixels(plan.x.count()));
    b.ring.resize(rowValues * static_cast<std::size_t>(taps));
    b.ringRow.assign(static_cast<std::size_t>(taps), -1);
    b.taps.resize(static_cast<std::size_t>(taps));
    b.out.resize(static_cast<std::size_t>(paddedRowPixels(plan.x.count())));

    const int lastRow = plan.src.height() - 1;
    for (int n = rowBegin; n < rowEnd; ++n) {
        const int first = plan.y.first[static_cast<std::size_t>(n)];
        for (int k = 0; k < taps; ++k) {
            // Past a source shorter than the filter, padding taps (weight 0)
            // repeat the last row.
            const int sourceRow = std::min(first + k, lastRow);
            const auto slot = static_cast<std::size_t>(sourceRow % taps);
            std::int16_t* filtered = b.ring.data() + slot * rowValues;
            if (b.ringRow[slot] != sourceRow) {
                filterRowHorizontal(plan.src.row(sourceRow), plan.x, plan.xPairs.data(), filtered);
                b.ringRow[slot] = sourceRow;
            }
            b.taps[static_cast<std::size_t>(k)] = filtered;
        }
        const std::size_t weightOffset = static_cast<std::size_t>(n) * static_cast<std::size_t>(taps);
        filterRowsVertical(b.taps.data(), taps, plan.y.weights.data() + weightOffset,
                           plan.yPairs.data() + 2 * weightOffset, plan.x.count(), b.out.data());
        storeRow(plan, n, b.out.data());
    }
}

void runInBands(int rows, double work, const std::function<void(int, int)>& drawRows)
{
    const int bands = bandCount(rows, work);
    runResampleBands(bands, [&](int band) {
        drawRows(static_cast<int>(static_cast<long long>(rows) * band / bands),
                 static_cast<int>(static_cast<long long>(rows) * (band + 1) / bands));
    });
}

void drawBicubic(const Bitmap& src, const QRectF& source, Bitmap& dst, const QRectF& target)
{
    if (src.isNull() || dst.isNull() || !usableRect(source) || !usableRect(target))
        return;
    // A shallow copy keeps the source intact when src and dst share pixels:
    // the first write below detaches dst.
    const Bitmap input = src;
    BicubicPlan plan{input, DestinationRows(dst), bicubicAxis(spanX(input, source, dst, target), 4),
                     bicubicAxis(spanY(input, source, dst, target), 2), {}, {}, 0, 0};
    if (plan.x.empty() || plan.y.empty())
        return;
    plan.xPairs = packTapPairs(plan.x);
    plan.yPairs = packTapPairs(plan.y);
    const auto& cover = plan.x.coverage;
    plan.fullBegin = static_cast<int>(std::find(cover.begin(), cover.end(), 1.0f) - cover.begin());
    plan.fullEnd = plan.fullBegin;
    while (plan.fullEnd < plan.x.count() && cover[static_cast<std::size_t>(plan.fullEnd)] >= 1.0f)
        ++plan.fullEnd;

    const double sourceRows = plan.y.first.back() + plan.y.taps - plan.y.first.front();
    const double work = double(plan.x.count()) * (plan.y.count() * double(plan.y.taps) + sourceRows * plan.x.taps);
    runInBands(plan.y.count(), work, [&](int from, int to) { drawBicubicBand(plan, from, to); });
}

void drawNearest(const Bitmap& src, const QRectF& source, Bitmap& dst, const QRectF& target)
{
    if (src.isNull() || dst.isNull() || !usableRect(source) || !usableRect(target))
        return;
    const Bitmap input = src;
    const ResampleAxis x = nearestAxis(spanX(input, source, dst, target));
    const ResampleAxis y = nearestAxis(spanY(input, source, dst, target));
    if (x.empty() || y.empty())
        return;
    const DestinationRows rows(dst);
    runInBands(y.count(), double(x.count()) * y.count(), [&](int from, int to) {
        for (int n = from; n < to; ++n) {
            const std::uint32_t* in = input.row(y.first[static_cast<std::size_t>(n)]);
            std::uint32_t* out = rows.row(y.begin + n) + x.begin;
            for (int m = 0; m < x.count(); ++m)
                out[m] = in[x.first[static_cast<std::size_t>(m)]];
        }
    });
}

} // namespace

void resampleBicubic(const Bitmap& src, const QRectF& source, Bitmap& dst, const QRectF& target)
{
    try {
        drawBicubic(src, source, dst, target);
    } catch (const std::bad_alloc&) {
        // Tables or buffers that do not fit: the frame stays as it was.
    }
}

void resampleNearest(const Bitmap& src, const QRectF& source, Bitmap& dst, const QRectF& target)
{
    try {
        drawNearest(src, source, dst, target);
    } catch (const std::bad_alloc&) {
        // As above: nothing drawn.
    }
}

} // namespace vexa::platform
