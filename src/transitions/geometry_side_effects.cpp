// Effects along one axis: the new picture unfolds, slides, is revealed,
// pulled or built from one side, from the middle or from both sides
// (Nos. 1 to 13, 16 to 30, 33 and 34).
#include <algorithm>

#include "transitions/effect_blocks.h"
#include "transitions/geometry_effects.h"

namespace vexa::transitions {

using platform::Bitmap;

namespace {

// ---- columns ----

void scaleIntoFromRight(Bitmap& d, const Bitmap& img, const StepContext& step)
{
    // The new picture is scaled into the x columns at the right edge, so the strip widens leftward
    // as x grows from 0 to w.
    const int w = step.w, h = step.h, x = step.x;
    scaleInto(d, img, spanRect(w - x, 0, w, h));
}

void scaleIntoFromLeft(Bitmap& d, const Bitmap& img, const StepContext& step)
{
    const int h = step.h, x = step.x;
    // The same scaling anchored at the left edge: the strip's right side sits at column x.
    scaleInto(d, img, spanRect(0, 0, x, h));
}

void slideInFromRight(Bitmap& d, const Bitmap& img, const StepContext& step)
{
    const int w = step.w, x = step.x;
    // The new picture's left edge is placed at column w - x, so it is wholly off the frame at x =
    // 0 and fills the frame at x = w.
    placeAt(d, img, w - x, 0);
}

void slideInFromLeft(Bitmap& d, const Bitmap& img, const StepContext& step)
{
    const int w = step.w, x = step.x;
    // The offset x - w runs from -w up to 0, so the picture enters from the left edge.
    placeAt(d, img, x - w, 0);
}

void revealFromLeft(Bitmap& d, const Bitmap& img, const StepContext& step)
{
    const int h = step.h, x = step.x;
    reveal(d, img, spanRect(0, 0, x, h));
}

void revealFromRight(Bitmap& d, const Bitmap& img, const StepContext& step)
{
    const int w = step.w, h = step.h, x = step.x;
    reveal(d, img, spanRect(w - x, 0, w, h));
}

// No. 7: the left columns, magnified, shrink back toward the left edge.
void pullInFromRight(Bitmap& d, const Bitmap& img, const StepContext& step)
{
    const int w = step.w, h = step.h, x = step.x;
    // The left x columns are stretched over 2w - x columns from the left edge. With w = 100 and x
    // = 40, columns 0 to 40 cover 0 to 160, a fourfold magnification. At x = w the source and
    // target match, and the picture sits unscaled.
    stretchOnto(d, img, spanRect(0, 0, x, h), spanRect(0, 0, 2 * w - x, h), true);
}

// No. 8
void pullInFromLeft(Bitmap& d, const Bitmap& img, const StepContext& step)
{
    const int w = step.w, h = step.h, x = step.x;
    // The mirror of No. 7: the target always ends at w and starts at x - w. With w = 100 and x =
    // 40, source columns 60 to 100 cover -60 to 100.
    stretchOnto(d, img, spanRect(w - x, 0, w, h), spanRect(x - w, 0, w, h), true);
}

// No. 9
void pullInToMiddleColumns(Bitmap& d, const Bitmap& img, const StepContext& step)
{
    const int w = step.w, h = step.h, x = step.x;
    // Centres the source span: with w = 100 and x = 41, left is 29 and the span is 29 to 70.
    // Integer division puts an odd leftover column on the right.
    const int left = (w - x) / 2;
    // The target spreads past both edges by w - x. With w = 100 and x = 40, columns 30 to 70 are
    // drawn over -60 to 160. At x = w this is the identity.
    stretchOnto(d, img, spanRect(left, 0, left + x, h), spanRect(x - w, 0, 2 * w - x, h), false);
}

void scaleIntoMiddleColumns(Bitmap& d, const Bitmap& img, const StepContext& step)
{
    const int w = step.w, h = step.h, x = step.x;
    // Uses the same centring as No. 9, so Nos. 9 to 11 share one middle span at each x.
    const int left = (w - x) / 2;
    scaleInto(d, img, spanRect(left, 0, left + x, h));
}

void revealMiddleColumns(Bitmap& d, const Bitmap& img, const StepContext& step)
{
    const int w = step.w, h = step.h, x = step.x;
    const int left = (w - x) / 2;
    reveal(d, img, spanRect(left, 0, left + x, h));
}

// No. 12
void revealFromBothSides(Bitmap& d, const Bitmap& img, const StepContext& step)
{
    const int w = step.w, h = step.h, x = step.x;
    // Each side gets x / 2 columns, rounded down. With x = 41, each side gets 20.
    reveal(d, img, spanRect(0, 0, x / 2, h));
    reveal(d, img, spanRect(w - x / 2, 0, w, h));
}

// No. 13: each half of the new picture unfolds from its own side.
void scaleHalvesFromBothSides(Bitmap& d, const Bitmap& img, const StepContext& step)
{
    const int w = step.w, h = step.h, x = step.x;
    // The left half of the picture, w / 2 columns wide, is squeezed into the first x / 2 columns.
    // With w = 100 and x = 40, 50 columns go into 20.
    scalePartInto(d, img, spanRect(0, 0, w / 2, h), spanRect(0, 0, x / 2, h));
    // The right half of the picture is squeezed into the last x / 2 columns.
    scalePartInto(d, img, spanRect(w / 2, 0, w, h), spanRect(w - x / 2, 0, w, h));
}

// No. 16: the columns just right of the revealed part are drawn out over the
// rest of the frame.
void buildFromLeft(Bitmap& d, const Bitmap& img, const StepContext& step)
{
    const int w = step.w, h = step.h, x = step.x;
    reveal(d, img, spanRect(0, 0, x, h));
    // The band is a tenth of the width, but never more than the w - x columns left. With w = 100
    // and x = 95, the band shrinks to 5.
    const int band = std::min(w - x, w / 10);
    // The band from x to x + band is drawn over the whole unrevealed part. With w = 100 and x =
    // 40, columns 40 to 50 cover 40 to 100.
    stretchOnto(d, img, spanRect(x, 0, x + band, h), spanRect(x, 0, w, h), false);
}

// No. 17
void buildFromRight(Bitmap& d, const Bitmap& img, const StepContext& step)
{
    const int w = step.w, h = step.h, x = step.x;
    reveal(d, img, spanRect(w - x, 0, w, h));
    // The band ends where the revealed part begins, and max keeps its start inside the frame. With
    // w = 100 and x = 40, columns 50 to 60 are stretched over 0 to 60.
    stretchOnto(d, img, spanRect(std::max(0, w - x - w / 10), 0, w - x, h), spanRect(0, 0, w - x, h), false);
}

// ---- rows ----

void scaleIntoFromBottom(Bitmap& d, const Bitmap& img, const StepContext& step)
{
    const int w = step.w, h = step.h, y = step.y;
    // The rows below follow the column effects with x, w and left replaced by y, h and top.
    scaleInto(d, img, spanRect(0, h - y, w, h));
}

void scaleIntoFromTop(Bitmap& d, const Bitmap& img, const StepContext& step)
{
    const int w = step.w, y = step.y;
    scaleInto(d, img, spanRect(0, 0, w, y));
}

void slideInFromBottom(Bitmap& d, const Bitmap& img, const StepContext& step)
{
    const int h = step.h, y = step.y;
    placeAt(d, img, 0, h - y);
}

void slideInFromTop(Bitmap& d, const Bitmap& img, const StepContext& step)
{
    const int h = step.h, y = step.y;
    placeAt(d, img, 0, y - h);
}

void revealFromTop(Bitmap& d, const Bitmap& img, const StepContext& step)
{
    const int w = step.w, y = step.y;
    reveal(d, img, spanRect(0, 0, w, y));
}

void revealFromBottom(Bitmap& d, const Bitmap& img, const StepContext& step)
{
    const int w = step.w, h = step.h, y = step.y;
    reveal(d, img, spanRect(0, h - y, w, h));
}

// No. 24
void pullInFromBottom(Bitmap& d, const Bitmap& img, const StepContext& step)
{
    const int w = step.w, h = step.h, y = step.y;
    // The top y rows are stretched over 2h - y rows. With h = 100 and y = 40, rows 0 to 40 cover 0
    // to 160.
    stretchOnto(d, img, spanRect(0, 0, w, y), spanRect(0, 0, w, 2 * h - y), true);
}

// No. 25
void pullInFromTop(Bitmap& d, const Bitmap& img, const StepContext& step)
{
    const int w = step.w, h = step.h, y = step.y;
    stretchOnto(d, img, spanRect(0, h - y, w, h), spanRect(0, y - h, w, h), true);
}

// No. 26
void pullInToMiddleRows(Bitmap& d, const Bitmap& img, const StepContext& step)
{
    const int w = step.w, h = step.h, y = step.y;
    // Centres the row span, with an odd leftover row falling below it.
    const int top = (h - y) / 2;
    stretchOnto(d, img, spanRect(0, top, w, top + y), spanRect(0, y - h, w, 2 * h - y), false);
}

void scaleIntoMiddleRows(Bitmap& d, const Bitmap& img, const StepContext& step)
{
    const int w = step.w, h = step.h, y = step.y;
    const int top = (h - y) / 2;
    scaleInto(d, img, spanRect(0, top, w, top + y));
}

void revealMiddleRows(Bitmap& d, const Bitmap& img, const StepContext& step)
{
    const int w = step.w, h = step.h, y = step.y;
    const int top = (h - y) / 2;
    reveal(d, img, spanRect(0, top, w, top + y));
}

// No. 29
void revealFromTopAndBottom(Bitmap& d, const Bitmap& img, const StepContext& step)
{
    const int w = step.w, h = step.h, y = step.y;
    // Each of the top and bottom gets y / 2 rows, rounded down.
    reveal(d, img, spanRect(0, 0, w, y / 2));
    reveal(d, img, spanRect(0, h - y / 2, w, h));
}

// No. 30
void scaleHalvesFromTopAndBottom(Bitmap& d, const Bitmap& img, const StepContext& step)
{
    const int w = step.w, h = step.h, y = step.y;
    scalePartInto(d, img, spanRect(0, 0, w, h / 2), spanRect(0, 0, w, y / 2));
    scalePartInto(d, img, spanRect(0, h / 2, w, h), spanRect(0, h - y / 2, w, h));
}

// No. 33
void buildFromTop(Bitmap& d, const Bitmap& img, const StepContext& step)
{
    const int w = step.w, h = step.h, y = step.y;
    reveal(d, img, spanRect(0, 0, w, y));
    // The band is at most a tenth of the height and never more than the h - y rows still hidden.
    const int band = std::min(h - y, h / 10);
    stretchOnto(d, img, spanRect(0, y, w, y + band), spanRect(0, y, w, h), false);
}

// No. 34
void buildFromBottom(Bitmap& d, const Bitmap& img, const StepContext& step)
{
    const int w = step.w, h = step.h, y = step.y;
    reveal(d, img, spanRect(0, h - y, w, h));
    // max keeps the band from starting above row 0 when h - y is less than h / 10.
    stretchOnto(d, img, spanRect(0, std::max(0, h - y - h / 10), w, h - y), spanRect(0, 0, w, h - y), false);
}

} // namespace

void addSideEffects(ProcTable& procs)
{
    // Nos. 14, 15, 31 and 32 are left free here because addRollEffects registers them.
    setProc(procs, 1, scaleIntoFromRight);
    setProc(procs, 2, scaleIntoFromLeft);
    setProc(procs, 3, slideInFromRight);
    setProc(procs, 4, slideInFromLeft);
    setProc(procs, 5, revealFromLeft);
    setProc(procs, 6, revealFromRight);
    setProc(procs, 7, pullInFromRight);
    setProc(procs, 8, pullInFromLeft);
    setProc(procs, 9, pullInToMiddleColumns);
    setProc(procs, 10, scaleIntoMiddleColumns);
    setProc(procs, 11, revealMiddleColumns);
    setProc(procs, 12, revealFromBothSides);
    setProc(procs, 13, scaleHalvesFromBothSides);
    setProc(procs, 16, buildFromLeft);
    setProc(procs, 17, buildFromRight);
    setProc(procs, 18, scaleIntoFromBottom);
    setProc(procs, 19, scaleIntoFromTop);
    setProc(procs, 20, slideInFromBottom);
    setProc(procs, 21, slideInFromTop);
    setProc(procs, 22, revealFromTop);
    setProc(procs, 23, revealFromBottom);
    setProc(procs, 24, pullInFromBottom);
    setProc(procs, 25, pullInFromTop);
    setProc(procs, 26, pullInToMiddleRows);
    setProc(procs, 27, scaleIntoMiddleRows);
    setProc(procs, 28, revealMiddleRows);
    setProc(procs, 29, revealFromTopAndBottom);
    setProc(procs, 30, scaleHalvesFromTopAndBottom);
    setProc(procs, 33, buildFromTop);
    setProc(procs, 34, buildFromBottom);
}

} // namespace vexa::transitions
