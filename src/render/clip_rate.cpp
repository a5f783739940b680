#include "render/clip_rate.h"

#include <cstdlib>

namespace vexa::render {

namespace {

// Above this a rate is a broken header, not a clip's (and its hundredths
// would not fit the counts).
constexpr double kHighestRate = 10000;

// Hundredths of a frame a second; 0 for what is not a rate.
int hundredths(double rate)
{
    if (!(rate > 0 && rate <= kHighestRate))
        return 0;
    // A hair above, so that 29.97 read from text is not taken for 29.96.
    return static_cast<int>(100.0 * rate + 1e-7);
}

int ceilDiv(int a, int b)
{
    return (a + b - 1) / b;
}

} // namespace

ClipRateMatch clipRateMatch(double clipRate, double targetRate)
{
    ClipRateMatch m;
    const int c = hundredths(clipRate);
    const int r = hundredths(targetRate);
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
