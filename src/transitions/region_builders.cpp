#include "transitions/region_builders.h"

#include <QPoint>
#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "platform/arith.h"

namespace vexa::transitions {

namespace {

// Rectangles given along the growth axis (a) and across it (b); the stripe,
// ragged and spot rules are told for rows and reused for columns by swapping.
struct AxisMask {
    RegionMask& mask;
    bool columns;

    // [a0, a1) along the growth axis, [b0, b1) across it.
    void add(int a0, int a1, int b0, int b1) const
    {
        if (columns)
            mask.addRect(b0, a0, b1, a1);
        else
            mask.addRect(a0, b0, a1, b1);
    }
};

// One axis of the stripes: `length` along the growth axis, `across` the other
// side, stripes of thickness s.
void addStripeAxis(const AxisMask& out, int kind, int extent, int length, int across, int s)
{
    const bool secondHalf = extent > length;
    for (int b = secondHalf ? s : 0; b < across + s; b += 2 * s) {
        if (!secondHalf) {
            if (kind == 1 || kind == 5)
                out.add(length - extent, length, b, b + s);
            else if (kind == 2 || kind == 4)
                out.add(0, extent, b, b + s);
            else if (kind == 3) {
                out.add(length - extent, length, b, b + s);
                out.add(0, extent, b + s, b + 2 * s);
            }
            continue;
        }
        out.add(0, length, b - s, b);
        if (kind == 1 || kind == 4)
            out.add(2 * length - extent, length, b, b + s);
        else if (kind == 2 || kind == 5)
            out.add(0, extent - length, b, b + s);
    }
}

// One axis of the ragged region: bands of thickness t (plus the remainder, so
// the last one reaches the far side) across the growth axis.
void addRaggedAxis(const AxisMask& out, int kind, int extent, int length, int across, int t,
                   platform::RandomGenerator& random)
{
    if (kind < 1 || kind > 4)
        return;
    const int amplitude = extent < length ? length / 10 : 0;
    const int bandEnd = t + across % t;
    for (int b = 0; b < across; b += t) {
        const int r = random.below(2 * amplitude) - amplitude + extent;
        switch (kind) {
        case 1:
            out.add(length - r, length, b, b + bandEnd);
            break;
        case 2:
            out.add(0, r, b, b + bandEnd);
            break;
        case 3:
            out.add(length / 2 - r / 2, length / 2 + r / 2, b, b + bandEnd);
            break;
        case 4:
            out.add(length - r / 2, length, b, b + bandEnd);
            out.add(0, r / 2, b, b + bandEnd);
            break;
        default:
            break;
        }
    }
}

// One axis of the spot region; kind 1 grows from the far end, kind 2 from 0.
void addSpotAxis(const AxisMask& out, int kind, int extent, int length, int across,
                 platform::RandomGenerator& random)
{
    if (kind != 1 && kind != 2)
        return;
    const int zone = extent < length ? length / 10 : 0;
    const int d = std::max(2, zone / 20);
    const int n = zone / d;
    const int nearCount = 3 * zone / (4 * d);
    // The solid parts of the overlapping bands join into one rectangle.
    if (kind == 1)
        out.add(length - extent, length, 0, across);
    else
        out.add(0, extent, 0, across);
    for (int b = 0; b < across; b += d / 2) {
        for (int k = n; k >= 1; --k) {
            const int r = random.below(k);
            if (!(k <= nearCount ? r <= 1 : r == 0))
                continue;
            if (kind == 1)
                out.add(length - extent - k * d, length - extent - k * d + d, b, b + d);
            else
                out.add(extent + (k - 1) * d, extent + k * d, b, b + d);
        }
    }
}

} // namespace

void addStripes(RegionMask& mask, int rowsKind, int columnsKind, int xp, int yp)
{
    const int w = mask.width(), h = mask.height();
    const int s = std::min(w, h) / 50 + 1;
    if (rowsKind != 0)
        addStripeAxis({mask, false}, rowsKind, xp, w, h, s);
    if (columnsKind != 0)
        addStripeAxis({mask, true}, columnsKind, yp, h, w, s);
}

void addRagged(RegionMask& mask, int rowsKind, int columnsKind, int xp, int yp, platform::RandomGenerator& random)
{
    const int w = mask.width(), h = mask.height();
    const int t = std::min(w, h) / 200 + 1;
    if (rowsKind != 0)
        addRaggedAxis({mask, false}, rowsKind, xp, w, h, t, random);
    if (columnsKind != 0)
        addRaggedAxis({mask, true}, columnsKind, yp, h, w, t, random);
}

void addSpots(RegionMask& mask, int rowsKind, int columnsKind, int xp, int yp, platform::RandomGenerator& random)
{
    const int w = mask.width(), h = mask.height();
    if (rowsKind != 0)
        addSpotAxis({mask, false}, rowsKind, xp, w, h, random);
    if (columnsKind != 0)
        addSpotAxis({mask, true}, columnsKind, yp, h, w, random);
}

void addFan(RegionMask& mask, int steps, int direction)
{
    const int cx = mask.width() / 2, cy = mask.height() / 2;
    const double radius = std::ceil(std::sqrt(static_cast<double>(cx) * cx + static_cast<double>(cy) * cy));
    const int count = std::clamp(steps, 0, 100);
    std::vector<QPoint> points;
    points.reserve(static_cast<size_t>(count) + 2);
    points.emplace_back(cx, cy);
    for (int i = 0; i <= count; ++i) {
        const double angle = -std::numbers::pi / 2 + direction * i * std::numbers::pi / 50;
        points.emplace_back(static_cast<int>(platform::roundHalfEven(cx + radius * std::cos(angle))),
                            static_cast<int>(platform::roundHalfEven(cy + radius * std::sin(angle))));
    }
    mask.addPolygon(points);
}

} // namespace vexa::transitions
