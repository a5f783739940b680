/*
 * Turns a frame number into the phase and percent of each timed text. timedTextSlot divides the
 * frames into the slots a mode needs, which gives the animation length L, and timedTextStep places
 * text i's entry and exit windows from L. Modes 1 and 3 let texts leave one by one, and modes 2
 * and 3 let them enter one by one.
 */
#include "overlay/timed_text_timing.h"

#include <algorithm>

namespace vexa::overlay {

namespace {

using Phase = TimedTextStep::Phase;

TimedTextStep entering(int progress)
{
    return {Phase::Entering, progress};
}

TimedTextStep leaving(int progress)
{
    return {Phase::Leaving, progress};
}

constexpr TimedTextStep kStill{Phase::Still, 100};
constexpr TimedTextStep kHidden{Phase::Hidden, 0};

} // namespace

int timedTextSlot(int n, int total, int mode, int rate)
{
    // Mode 0 needs a slot each way, mode 3 one per text each way, and modes 1 and 2 one per text
    // plus one shared. For example, n=3, total=100, mode 3 gives 100/6 = 16.
    const int parts = mode == 0 ? 2 : mode == 3 ? 2 * std::max(1, n) : std::max(1, n) + 1;
    return std::max(1, std::min(rate, total / parts));
}

TimedTextStep timedTextStep(int i, int n, int total, int f, int mode, int rate)
{
    const int L = timedTextSlot(n, total, mode, rate);
    const int T = total;
    // Text i leaves alone in the window T - L(n - i) + 1 .. T - L(n - i - 1).
    const int leaveEnd = T - L * (n - i - 1);
    const int leaveStart = leaveEnd - L + 1;
    // Text i enters alone in the window L i + 1 .. L (i + 1).
    const int enterStart = L * i + 1;
    const int enterEnd = L * (i + 1);
    switch (mode) {
    case 1:
        if (f <= L)
            return entering(f * 100 / L);
        if (f < leaveStart)
            return kStill;
        if (f <= leaveEnd)
            return leaving((leaveEnd - f) * 100 / L);
        return kHidden;
    case 2:
        if (f < enterStart)
            return kHidden;
        if (f <= enterEnd)
            return entering((f - L * i) * 100 / L);
        // Here every text shares the last L frames for leaving.
        if (f > T - L)
            return leaving((T - f) * 100 / L);
        return kStill;
    case 3:
        if (f < enterStart)
            return kHidden;
        if (f <= enterEnd)
            return entering((f - L * i) * 100 / L);
        if (f < leaveStart)
            return kStill;
        if (f <= leaveEnd)
            return leaving((leaveEnd - f) * 100 / L);
        return kHidden;
    default:
        if (f <= L)
            return entering(f * 100 / L);
        if (f < T - L)
            return kStill;
        return leaving(std::max(0, T - f) * 100 / L);
    }
}

} // namespace vexa::overlay
