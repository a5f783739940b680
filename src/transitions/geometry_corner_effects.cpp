// Effects from the corners, the centre and the edges, and the quarters of the
// new picture (Nos. 35 to 57).
#include "transitions/effect_blocks.h"
#include "transitions/geometry_effects.h"

namespace vexa::transitions {

using platform::Bitmap;

namespace {

void scaleIntoBottomRight(Bitmap& d, const Bitmap& img, const StepContext& step)
{
    // Each corner scale grows a box of x by y pinned to its corner. For example, w = 200, h = 100,
    // x = 50, y = 25 gives the box from (150, 75) to (200, 100). While x or y is 0, spanRect is
    // empty and nothing is drawn.
    const int w = step.w, h = step.h, x = step.x, y = step.y;
    scaleInto(d, img, spanRect(w - x, h - y, w, h));
}

void scaleIntoTopRight(Bitmap& d, const Bitmap& img, const StepContext& step)
{
    const int w = step.w, x = step.x, y = step.y;
    scaleInto(d, img, spanRect(w - x, 0, w, y));
}

void scaleIntoTopLeft(Bitmap& d, const Bitmap& img, const StepContext& step)
{
    const int x = step.x, y = step.y;
    scaleInto(d, img, spanRect(0, 0, x, y));
}

void scaleIntoBottomLeft(Bitmap& d, const Bitmap& img, const StepContext& step)
{
    const int h = step.h, x = step.x, y = step.y;
    scaleInto(d, img, spanRect(0, h - y, x, h));
}

void flyInFromBottomRight(Bitmap& d, const Bitmap& img, const StepContext& step)
{
    // The picture's top-left corner starts at (w, h), wholly off the frame, and is at (0, 0) when
    // x = w and y = h.
    const int w = step.w, h = step.h, x = step.x, y = step.y;
    placeAt(d, img, w - x, h - y);
}

void flyInFromTopRight(Bitmap& d, const Bitmap& img, const StepContext& step)
{
    const int w = step.w, h = step.h, x = step.x, y = step.y;
    // Here the vertical offset runs from -h up to 0, so the picture enters from above while
    // sliding left.
    placeAt(d, img, w - x, y - h);
}

void flyInFromTopLeft(Bitmap& d, const Bitmap& img, const StepContext& step)
{
    const int w = step.w, h = step.h, x = step.x, y = step.y;
    placeAt(d, img, x - w, y - h);
}

void flyInFromBottomLeft(Bitmap& d, const Bitmap& img, const StepContext& step)
{
    const int w = step.w, h = step.h, x = step.x, y = step.y;
    placeAt(d, img, x - w, h - y);
}

void revealTopLeft(Bitmap& d, const Bitmap& img, const StepContext& step)
{
    const int x = step.x, y = step.y;
    reveal(d, img, spanRect(0, 0, x, y));
}

void revealBottomLeft(Bitmap& d, const Bitmap& img, const StepContext& step)
{
    const int h = step.h, x = step.x, y = step.y;
    reveal(d, img, spanRect(0, h - y, x, h));
}

void revealBottomRight(Bitmap& d, const Bitmap& img, const StepContext& step)
{
    const int w = step.w, h = step.h, x = step.x, y = step.y;
    reveal(d, img, spanRect(w - x, h - y, w, h));
}

void revealTopRight(Bitmap& d, const Bitmap& img, const StepContext& step)
{
    const int w = step.w, x = step.x, y = step.y;
    reveal(d, img, spanRect(w - x, 0, w, y));
}

// Nos. 47 to 50: a magnified corner of the new picture shrinks into place.
void shrinkToTopLeft(Bitmap& d, const Bitmap& img, const StepContext& step)
{
    const int w = step.w, h = step.h, x = step.x, y = step.y;
    // The x by y corner of the new picture is stretched onto a box of 2w - x by 2h - y, which
    // becomes w by h when x = w. Example: w = 200, x = 50 stretches 50 source columns over 350, so
    // the 200 visible columns show only source columns 0 to 28.
    stretchOnto(d, img, spanRect(0, 0, x, y), spanRect(0, 0, 2 * w - x, 2 * h - y), true);
}

void shrinkToBottomLeft(Bitmap& d, const Bitmap& img, const StepContext& step)
{
    const int w = step.w, h = step.h, x = step.x, y = step.y;
    // The target's bottom edge stays at h and its top starts at y - h, above the frame.
    stretchOnto(d, img, spanRect(0, h - y, x, h), spanRect(0, y - h, 2 * w - x, h), true);
}

void shrinkToBottomRight(Bitmap& d, const Bitmap& img, const StepContext& step)
{
    const int w = step.w, h = step.h, x = step.x, y = step.y;
    // The target runs from (x - w, y - h) to (w, h), so its bottom-right corner stays pinned.
    stretchOnto(d, img, spanRect(w - x, h - y, w, h), spanRect(x - w, y - h, w, h), true);
}

void shrinkToTopRight(Bitmap& d, const Bitmap& img, const StepContext& step)
{
    const int w = step.w, h = step.h, x = step.x, y = step.y;
    stretchOnto(d, img, spanRect(w - x, 0, w, y), spanRect(x - w, 0, w, 2 * h - y), true);
}

// No. 51
void shrinkToCentre(Bitmap& d, const Bitmap& img, const StepContext& step)
{
    const int w = step.w, h = step.h, x = step.x, y = step.y;
    // The source is a centred x by y box, and the target runs from x - w to 2w - x, which is 3w -
    // 2x wide and centred on w / 2. With w = 200 and x = 100, the 100 source columns are stretched
    // four times over 400. Passing false makes the stretched pixels replace the display's pixels.
    const int left = (w - x) / 2, top = (h - y) / 2;
    stretchOnto(d, img, spanRect(left, top, left + x, top + y), spanRect(x - w, y - h, 2 * w - x, 2 * h - y),
                false);
}

void scaleIntoCentre(Bitmap& d, const Bitmap& img, const StepContext& step)
{
    const int w = step.w, h = step.h, x = step.x, y = step.y;
    // An odd w - x rounds left down: w = 201 and x = 100 give columns 50 to 149, leaving 51
    // columns on the right against 50 on the left.
    const int left = (w - x) / 2, top = (h - y) / 2;
    scaleInto(d, img, spanRect(left, top, left + x, top + y));
}

void revealFromCentre(Bitmap& d, const Bitmap& img, const StepContext& step)
{
    const int w = step.w, h = step.h, x = step.x, y = step.y;
    const int left = (w - x) / 2, top = (h - y) / 2;
    reveal(d, img, spanRect(left, top, left + x, top + y));
}

// No. 54: everything but a shrinking centre rectangle.
void revealFromEdges(Bitmap& d, const Bitmap& img, const StepContext& step)
{
    const int w = step.w, h = step.h, x = step.x, y = step.y;
    // The top and bottom bands are my rows high across the full width. The side bands cover only
    // rows my to h - my, so no pixel is copied twice. The part left unrevealed is w - 2mx by h -
    // 2my.
    const int mx = x / 2, my = y / 2;
    reveal(d, img, spanRect(0, 0, w, my));
    reveal(d, img, spanRect(0, h - my, w, h));
    reveal(d, img, spanRect(0, my, mx, h - my));
    reveal(d, img, spanRect(w - mx, my, w, h - my));
}

// The four corner rectangles of size (x div 2) x (y div 2), clockwise from
// the top-left.
struct Corners {
    QRect topLeft, topRight, bottomRight, bottomLeft;
};

Corners cornerRects(int w, int h, int x, int y)
{
    // Each corner is x / 2 by y / 2; for x below 2 the width is 0 and every corner is empty.
    const int mx = x / 2, my = y / 2;
    return {spanRect(0, 0, mx, my), spanRect(w - mx, 0, w, my), spanRect(w - mx, h - my, w, h),
            spanRect(0, h - my, mx, h)};
}

// The quarters of the new picture, (w div 2) x (h div 2) each.
Corners quarterRects(int w, int h)
{
    // The quarters tile [0, 2qw) x [0, 2qh), so with an odd w such as 201, column 200 lies in no
    // quarter.
    const int qw = w / 2, qh = h / 2;
    return {spanRect(0, 0, qw, qh), spanRect(qw, 0, 2 * qw, qh), spanRect(qw, qh, 2 * qw, 2 * qh),
            spanRect(0, qh, qw, 2 * qh)};
}

// No. 55
void revealCorners(Bitmap& d, const Bitmap& img, const StepContext& step)
{
    const int w = step.w, h = step.h, x = step.x, y = step.y;
    const Corners c = cornerRects(w, h, x, y);
    for (const QRect& r : {c.topLeft, c.topRight, c.bottomRight, c.bottomLeft})
        reveal(d, img, r);
}

// No. 56
void scaleQuartersIntoCorners(Bitmap& d, const Bitmap& img, const StepContext& step)
{
    const int w = step.w, h = step.h, x = step.x, y = step.y;
    const Corners to = cornerRects(w, h, x, y);
    const Corners from = quarterRects(w, h);
    // Each quarter is scaled into the matching corner box. Once mx = w / 2 and my = h / 2, the box
    // equals the quarter and the scale is 1:1.
    scalePartInto(d, img, from.topLeft, to.topLeft);
    scalePartInto(d, img, from.topRight, to.topRight);
    scalePartInto(d, img, from.bottomRight, to.bottomRight);
    scalePartInto(d, img, from.bottomLeft, to.bottomLeft);
}

// No. 57: each quarter flies in along its own edge, turning clockwise.
void flyQuartersIn(Bitmap& d, const Bitmap& img, const StepContext& step)
{
    const int w = step.w, h = step.h, x = step.x, y = step.y;
    const Corners q = quarterRects(w, h);
    const int mx = x / 2, my = y / 2;
    // The top-left quarter moves right from -w / 2, the top-right down from -h / 2, the
    // bottom-right left from w, and the bottom-left up from h. Example: h = 100 and y = 40 put the
    // top-right quarter at row -30, with its lower 20 rows visible.
    placePartAt(d, img, q.topLeft, mx - w / 2, 0);
    placePartAt(d, img, q.topRight, w / 2, my - h / 2);
    placePartAt(d, img, q.bottomRight, w - mx, h / 2);
    placePartAt(d, img, q.bottomLeft, 0, h - my);
}

} // namespace

void addCornerEffects(ProcTable& procs)
{
    setProc(procs, 35, scaleIntoBottomRight);
    setProc(procs, 36, scaleIntoTopRight);
    setProc(procs, 37, scaleIntoTopLeft);
    setProc(procs, 38, scaleIntoBottomLeft);
    setProc(procs, 39, flyInFromBottomRight);
    setProc(procs, 40, flyInFromTopRight);
    setProc(procs, 41, flyInFromTopLeft);
    setProc(procs, 42, flyInFromBottomLeft);
    setProc(procs, 43, revealTopLeft);
    setProc(procs, 44, revealBottomLeft);
    setProc(procs, 45, revealBottomRight);
    setProc(procs, 46, revealTopRight);
    setProc(procs, 47, shrinkToTopLeft);
    setProc(procs, 48, shrinkToBottomLeft);
    setProc(procs, 49, shrinkToBottomRight);
    setProc(procs, 50, shrinkToTopRight);
    setProc(procs, 51, shrinkToCentre);
    setProc(procs, 52, scaleIntoCentre);
    setProc(procs, 53, revealFromCentre);
    setProc(procs, 54, revealFromEdges);
    setProc(procs, 55, revealCorners);
    setProc(procs, 56, scaleQuartersIntoCorners);
    setProc(procs, 57, flyQuartersIn);
}

} // namespace vexa::transitions
