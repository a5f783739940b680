// Reveals through polygons: corner and sweeping triangles, triangle fragments,
// V shapes, bow-ties, inward triangles, zigzag bands and diamonds.
#include <algorithm>
#include <array>

#include "platform/arith.h"
#include "transitions/clip_effects.h"
#include "transitions/region_mask.h"

namespace vexa::transitions {

using platform::Bitmap;
using platform::MulDiv;

namespace {

// Every polygon goes into one mask, so all shapes of a step are revealed in a single clipReveal
// call.
void revealPolygons(Bitmap& display, const Bitmap& image, int w, int h,
                    std::initializer_list<std::initializer_list<QPoint>> polygons)
{
    RegionMask mask(w, h);
    for (const auto& polygon : polygons)
        mask.addPolygon(polygon);
    clipReveal(display, image, mask);
}

void diagonalFromTopLeft(Bitmap& display, const Bitmap& image, const StepContext& step)
{
    const int w = step.w, h = step.h, x = step.x, y = step.y;
    // A right triangle with legs 2x along the top and 2y down the left side. With w = 800, h =
    // 600, x = 400 and y = 300 its hypotenuse is the frame's diagonal, covering half the frame.
    // The far corner is covered only when x = w and y = h.
    revealPolygons(display, image, w, h, {{{0, 0}, {2 * x, 0}, {0, 2 * y}}});
}

void diagonalFromTopRight(Bitmap& display, const Bitmap& image, const StepContext& step)
{
    const int w = step.w, h = step.h, x = step.x, y = step.y;
    revealPolygons(display, image, w, h, {{{w, 0}, {w - 2 * x, 0}, {w, 2 * y}}});
}

void diagonalFromBottomLeft(Bitmap& display, const Bitmap& image, const StepContext& step)
{
    const int w = step.w, h = step.h, x = step.x, y = step.y;
    revealPolygons(display, image, w, h, {{{0, h}, {2 * x, h}, {0, h - 2 * y}}});
}

void diagonalFromBottomRight(Bitmap& display, const Bitmap& image, const StepContext& step)
{
    const int w = step.w, h = step.h, x = step.x, y = step.y;
    revealPolygons(display, image, w, h, {{{w, h}, {w - 2 * x, h}, {w, h - 2 * y}}});
}

// No. 114
void diagonalSweepAnticlockwise(Bitmap& display, const Bitmap& image, const StepContext& step)
{
    const int w = step.w, h = step.h, x = step.x;
    // Each triangle has one side on the left or right edge, and its third point moves x along the
    // bottom or top edge. At x = w the two triangles are the halves on either side of the diagonal
    // from (0, 0) to (w, h), so together they cover the frame.
    revealPolygons(display, image, w, h, {{{0, h}, {0, 0}, {x, h}}, {{w, h}, {w, 0}, {w - x, 0}}});
}

// No. 115
void diagonalSweepClockwise(Bitmap& display, const Bitmap& image, const StepContext& step)
{
    const int w = step.w, h = step.h, y = step.y;
    // The turned counterpart: the third points move y down the right edge and up the left edge. At
    // y = h the two triangles again meet along the diagonal from (0, 0) to (w, h).
    revealPolygons(display, image, w, h, {{{w, 0}, {0, 0}, {w, y}}, {{w, h}, {0, h}, {0, h - y}}});
}

// No. 116: four beams from the centre turning clockwise.
void beamsClockwise(Bitmap& display, const Bitmap& image, const StepContext& step)
{
    const int w = step.w, h = step.h, x = step.x, y = step.y;
    const QPoint c(w / 2, h / 2);
    // Each beam runs from the centre to one corner and to a point moving x or y along the next
    // side. At x = w and y = h the four beams are the top, left, bottom and right quarters of the
    // frame.
    revealPolygons(display, image, w, h,
                   {{c, {0, 0}, {x, 0}}, {c, {0, h}, {0, h - y}}, {c, {w, h}, {w - x, h}}, {c, {w, 0}, {w, y}}});
}

// No. 117
void beamsAnticlockwise(Bitmap& display, const Bitmap& image, const StepContext& step)
{
    const int w = step.w, h = step.h, x = step.x, y = step.y;
    const QPoint c(w / 2, h / 2);
    revealPolygons(display, image, w, h,
                   {{c, {0, 0}, {0, y}}, {c, {0, h}, {x, h}}, {c, {w, h}, {w, h - y}}, {c, {w, 0}, {w - x, 0}}});
}

// No. 118: downward triangles growing in a grid of cells.
void triangleFragments(Bitmap& display, const Bitmap& image, const StepContext& step)
{
    const int w = step.w, h = step.h, progress = step.progress;
    // The +1 keeps each cell at least one pixel wide on frames under 10 pixels, so the loop steps
    // of 2sx and 2sy are never 0.
    const int sx = w / 10 + 1, sy = h / 10 + 1;
    // Dividing by 50 lets the half-sizes reach twice the half-cell: hx = sx at progress 50 and 2sx
    // at 100, when neighbouring triangles overlap.
    const int hx = static_cast<int>(MulDiv(sx, progress, 50));
    const int hy = static_cast<int>(MulDiv(sy, progress, 50));
    RegionMask mask(w, h);
    // Rows run while cy < h + 2sy, one more row than the columns get, because each triangle's wide
    // edge lies hy above its centre. With h = 100 and sy = 11, the extra row at cy = 121 reaches
    // into the frame once hy passes 21.
    for (int cx = sx; cx - sx < w; cx += 2 * sx)
        for (int cy = sy; cy - sy < h + sy; cy += 2 * sy)
            mask.addPolygon({{cx - hx, cy - hy}, {cx, cy + hy}, {cx + hx, cy - hy}});
    clipReveal(display, image, mask);
}

void vFromLeft(Bitmap& display, const Bitmap& image, const StepContext& step)
{
    const int w = step.w, h = step.h, x = step.x, y = step.y;
    revealPolygons(display, image, w, h, {{{0, h / 2 - y}, {2 * x, h / 2}, {0, h / 2 + y}}});
}

void vFromRight(Bitmap& display, const Bitmap& image, const StepContext& step)
{
    const int w = step.w, h = step.h, x = step.x, y = step.y;
    revealPolygons(display, image, w, h, {{{w, h / 2 - y}, {w - 2 * x, h / 2}, {w, h / 2 + y}}});
}

void vFromTop(Bitmap& display, const Bitmap& image, const StepContext& step)
{
    const int w = step.w, h = step.h, x = step.x, y = step.y;
    revealPolygons(display, image, w, h, {{{w / 2 - x, 0}, {w / 2, 2 * y}, {w / 2 + x, 0}}});
}

void vFromBottom(Bitmap& display, const Bitmap& image, const StepContext& step)
{
    const int w = step.w, h = step.h, x = step.x, y = step.y;
    revealPolygons(display, image, w, h, {{{w / 2 - x, h}, {w / 2, h - 2 * y}, {w / 2 + x, h}}});
}

void bowTieHorizontal(Bitmap& display, const Bitmap& image, const StepContext& step)
{
    const int w = step.w, h = step.h, x = step.x, y = step.y;
    // The triangles have depth x from each side, so their apexes meet in the middle at x = w/2.
    revealPolygons(display, image, w, h,
                   {{{0, h / 2 - y}, {x, h / 2}, {0, h / 2 + y}}, {{w, h / 2 - y}, {w - x, h / 2}, {w, h / 2 + y}}});
}

void bowTieVertical(Bitmap& display, const Bitmap& image, const StepContext& step)
{
    const int w = step.w, h = step.h, x = step.x, y = step.y;
    revealPolygons(display, image, w, h,
                   {{{w / 2 - x, 0}, {w / 2, 2 * y}, {w / 2 + x, 0}},
                    {{w / 2 - x, h}, {w / 2, h - 2 * y}, {w / 2 + x, h}}});
}

// Four triangles standing on the side midpoints and pointing inward: depth
// and half-base `across` on the left and right sides, `down` on the top and
// bottom.
void addInwardTriangles(RegionMask& mask, int across, int down)
{
    const int w = mask.width(), h = mask.height();
    const int mx = w / 2, my = h / 2;
    mask.addPolygon({{0, my - across}, {across, my}, {0, my + across}});
    mask.addPolygon({{w, my - across}, {w - across, my}, {w, my + across}});
    mask.addPolygon({{mx - down, 0}, {mx, down}, {mx + down, 0}});
    mask.addPolygon({{mx - down, h}, {mx, h - down}, {mx + down, h}});
}

// No. 160
void inwardTriangles(Bitmap& display, const Bitmap& image, const StepContext& step)
{
    const int w = step.w, h = step.h, x = step.x, y = step.y;
    RegionMask mask(w, h);
    // Halving gives depth w/2 at x = w, so the left and right apexes meet at the centre.
    addInwardTriangles(mask, x / 2, y / 2);
    clipReveal(display, image, mask);
}

// No. 161: the frame with shrinking inward triangles cut out.
void inwardTrianglesCutOut(Bitmap& display, const Bitmap& image, const StepContext& step)
{
    const int w = step.w, h = step.h, x = step.x, y = step.y;
    RegionMask mask(w, h);
    mask.addFrame();
    RegionMask triangles(w, h);
    // (w - x)/2 runs the growing sizes backwards: w/2 at x = 0, where the cut-outs meet in the
    // middle, and 0 at x = w, which leaves the whole frame.
    addInwardTriangles(triangles, (w - x) / 2, (h - y) / 2);
    mask.xorWith(triangles);
    clipReveal(display, image, mask);
}

// The zigzag band of Nos. 162 and 163: points every q along the band, teeth
// of height t, half-thickness c around the middle m across it. `place` maps
// (along, across) to frame coordinates.
template <typename Place>
void addZigzagBand(RegionMask& mask, int q, int t, int c, int m, Place place)
{
    constexpr int kPoints = 12;
    // The outline runs forward along one edge of the band and back along the other. Each k
    // therefore fills slot k and slot 2*kPoints - 1 - k, closing one 24-point polygon.
    std::array<QPoint, 2 * kPoints> points;
    for (int k = 0; k < kPoints; ++k) {
        const bool even = k % 2 == 0;
        // Even points sit t to one side of m and odd points t to the other, which gives teeth 2t
        // high. The second edge is the first shifted by 2c, so the band is 2c thick.
        points[static_cast<size_t>(k)] = place(k * q, even ? m + t - c : m - t - c);
        points[static_cast<size_t>(2 * kPoints - 1 - k)] = place(k * q, even ? m + t + c : m - t + c);
    }
    mask.addPolygon(points);
}

void zigzagHorizontal(Bitmap& display, const Bitmap& image, const StepContext& step)
{
    const int w = step.w, h = step.h, y = step.y, progress = step.progress;
    const int t = h / 10;
    // Thickness grows with both progress and y. For example, h = 1000, progress 50 and y = 200
    // give t = 100 and c = 50 + 100 = 150. With q = w/10, the 12 points reach 11q, past the far
    // edge.
    const int c = static_cast<int>(MulDiv(t, progress, 100)) + y / 2;
    RegionMask mask(w, h);
    addZigzagBand(mask, w / 10, t, c, h / 2, [](int along, int across) { return QPoint(along, across); });
    clipReveal(display, image, mask);
}

void zigzagVertical(Bitmap& display, const Bitmap& image, const StepContext& step)
{
    const int w = step.w, h = step.h, x = step.x, progress = step.progress;
    const int t = w / 10;
    const int c = static_cast<int>(MulDiv(t, progress, 100)) + x / 2;
    RegionMask mask(w, h);
    addZigzagBand(mask, h / 10, t, c, w / 2, [](int along, int across) { return QPoint(across, along); });
    clipReveal(display, image, mask);
}

void addDiamond(RegionMask& mask, int left, int top, int right, int bottom, int cx, int cy)
{
    // The corners are the midpoints of the sides of the box from left to bottom, joined through
    // (cx, cy).
    mask.addPolygon({{left, cy}, {cx, top}, {right, cy}, {cx, bottom}});
}

// No. 164: diamonds growing around the centres of a grid.
void diamondFragments(Bitmap& display, const Bitmap& image, const StepContext& step)
{
    const int w = step.w, h = step.h, progress = step.progress;
    const int s = std::min(w, h) / 10 + 1;
    // half reaches 2s at progress 100. Measured as |dx| + |dy|, a cell corner lies s + s = 2s from
    // its centre, so only at that point do diamonds with centres 2s apart close every gap.
    const int half = static_cast<int>(MulDiv(s, progress, 50));
    RegionMask mask(w, h);
    // Columns and rows continue while a diamond's left or top point is inside the frame, so
    // centres past w or h are added as half grows.
    for (int cx = s; cx - half < w; cx += 2 * s)
        for (int cy = s; cy - half < h; cy += 2 * s)
            addDiamond(mask, cx - half, cy - half, cx + half, cy + half, cx, cy);
    clipReveal(display, image, mask);
}

// No. 165
void diamondOutward(Bitmap& display, const Bitmap& image, const StepContext& step)
{
    const int w = step.w, h = step.h, x = step.x, y = step.y;
    RegionMask mask(w, h);
    // The frame's corners lie inside the diamond only when x = w and y = h, since (w/2)/x +
    // (h/2)/y must not exceed 1.
    addDiamond(mask, w / 2 - x, h / 2 - y, w / 2 + x, h / 2 + y, w / 2, h / 2);
    clipReveal(display, image, mask);
}

// No. 166: the frame minus a shrinking diamond.
void diamondInward(Bitmap& display, const Bitmap& image, const StepContext& step)
{
    const int w = step.w, h = step.h, x = step.x, y = step.y;
    RegionMask mask(w, h);
    mask.addFrame();
    RegionMask diamond(w, h);
    // Centred on the frame with half-extents of about w - x and h - y. With w = 800 and x = 200 it
    // spans -200 to 1000, and it vanishes at x = w.
    addDiamond(diamond, x - w / 2, y - h / 2, 3 * (w / 2) - x, 3 * (h / 2) - y, w / 2, h / 2);
    mask.xorWith(diamond);
    clipReveal(display, image, mask);
}

// No. 167: the ring between a growing and a shrinking diamond.
void diamondBox(Bitmap& display, const Bitmap& image, const StepContext& step)
{
    const int w = step.w, h = step.h, x = step.x, y = step.y;
    const int mx = w / 2, my = h / 2;
    RegionMask mask(w, h);
    // The outer half-extents are mx + x/2 and my + y/2, and the inner ones are mx - x/2 and my -
    // y/2. At x = y = 0 the two diamonds are equal and the xor leaves nothing; as x grows, the
    // ring widens by x/2 in each direction.
    addDiamond(mask, -x / 2, -y / 2, x / 2 + 2 * mx, 2 * my + y / 2, mx, my);
    RegionMask inner(w, h);
    addDiamond(inner, x / 2, y / 2, 2 * mx - x / 2, 2 * my - y / 2, mx, my);
    mask.xorWith(inner);
    clipReveal(display, image, mask);
}

} // namespace

// The keys are catalogue numbers, which documents store, so this pairing decides which drawing a
// saved number gets.
void addPolygonClipEffects(ProcTable& procs)
{
    setProc(procs, 110, diagonalFromTopLeft);
    setProc(procs, 111, diagonalFromTopRight);
    setProc(procs, 112, diagonalFromBottomLeft);
    setProc(procs, 113, diagonalFromBottomRight);
    setProc(procs, 114, diagonalSweepAnticlockwise);
    setProc(procs, 115, diagonalSweepClockwise);
    setProc(procs, 116, beamsClockwise);
    setProc(procs, 117, beamsAnticlockwise);
    setProc(procs, 118, triangleFragments);
    setProc(procs, 154, vFromLeft);
    setProc(procs, 155, vFromRight);
    setProc(procs, 156, vFromTop);
    setProc(procs, 157, vFromBottom);
    setProc(procs, 158, bowTieHorizontal);
    setProc(procs, 159, bowTieVertical);
    setProc(procs, 160, inwardTriangles);
    setProc(procs, 161, inwardTrianglesCutOut);
    setProc(procs, 162, zigzagHorizontal);
    setProc(procs, 163, zigzagVertical);
    setProc(procs, 164, diamondFragments);
    setProc(procs, 165, diamondOutward);
    setProc(procs, 166, diamondInward);
    setProc(procs, 167, diamondBox);
}

} // namespace vexa::transitions
