#pragma once

// When each timed text of a picture enters, stays and leaves: the four
// display modes of `AnimateTimedTexts`. Pure arithmetic on frame numbers.
namespace vexa::overlay {

struct TimedTextStep {
    enum class Phase { Hidden, Entering, Still, Leaving };
    Phase phase = Phase::Hidden;
    int progress = 100;  // percent of the enter or exit effect, 100 = whole
};

// Text i of n at frame f (1 .. total) in `mode` (`TextTransitionMode` 0..3),
// with animations at most `rate` frames (one second) long.
TimedTextStep timedTextStep(int i, int n, int total, int f, int mode, int rate);

// The length of one enter or exit animation: min(rate, total div k) for the
// mode's k, and at least one frame, so a one-frame picture shows its texts
// whole instead of dividing by zero.
int timedTextSlot(int n, int total, int mode, int rate);

} // namespace vexa::overlay
