#include "render/clip_rate.h"

#include <cstdlib>

namespace vexa::render {

namespace {

int ceilDiv(int a, int b)
{
    return (a + b - 1) / b;
}

} // namespace

ClipRateMatch clipRateMatch(double clipRate, double targetRate)
{
    ClipRateMatch m;
    // A hair above, so that 29.97 read from text is not taken for 29.96.
    const int c = static_cast<int>(100.0 * clipRate + 1e-7);
    const int r = static_cast<int>(100.0 * targetRate + 1e-7);
    m.MakingMod = c > r ? 1 : c < r ? -1 : 0;
    int D = std::abs(r - c);
    // A clip without a usable rate, or equal rates, needs no correction.
    if (D == 0 || c <= 0)
        return {m.MakingMod, 0, ClipRateMatch::kNoPeriod, ClipRateMatch::kNoPeriod};
    if (c % D == 0) {
        m.DeleteIndex = c / D;
        m.DeleteIndex1 = m.DeleteIndex2 = 0;
        return m;
    }
    m.DeleteIndex = ceilDiv(c, D);
    if (c / m.DeleteIndex == D)
        return m;
    D -= c / m.DeleteIndex;
    if (c % D == 0) {
        m.DeleteIndex1 = c / D;
        m.DeleteIndex2 = 0;
        return m;
    }
    m.DeleteIndex1 = ceilDiv(c, D);
    if (c / m.DeleteIndex1 == D)
        return m;
    D -= c / m.DeleteIndex1;
    m.DeleteIndex2 = ceilDiv(c, D);
    return m;
}

} // namespace vexa::render
