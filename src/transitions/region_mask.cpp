/*
 * Holds one byte per pixel, 0 or 1, for a frame, sets it from rectangles, polygons and rounded
 * rectangles as unions, combines masks and copies a picture through the result. Polygons and
 * rounded rectangles become row spans through fillSpan, which picks pixels by their centres. Bytes
 * stay 0 or 1 because shapes only write 1 and the combiners use XOR and AND on such bytes, which
 * the memchr search in clipReveal relies on.
 */
#include "transitions/region_mask.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace vexa::transitions {

RegionMask::RegionMask(int width, int height)
    : width_(std::max(0, width)), height_(std::max(0, height)),
      bits_(static_cast<size_t>(width_) * static_cast<size_t>(height_), 0)
{
}

bool RegionMask::contains(int x, int y) const
{
    return x >= 0 && y >= 0 && x < width_ && y < height_ && row(y)[x] != 0;
}

void RegionMask::addRect(int x0, int y0, int x1, int y1)
{
    // Marked before clipping, so a rectangle wholly off the frame still turns a nothing mask into
    // an empty region.
    added_ = true;
    x0 = std::max(x0, 0);
    y0 = std::max(y0, 0);
    x1 = std::min(x1, width_);
    y1 = std::min(y1, height_);
    if (x0 >= x1 || y0 >= y1)
        return;
    for (int y = y0; y < y1; ++y)
        std::memset(bits_.data() + static_cast<size_t>(y) * width_ + x0, 1, static_cast<size_t>(x1 - x0));
}

void RegionMask::fillSpan(int y, double left, double right)
{
    // Pixel px is inside when left <= px + 0.5 < right.
    const double first = std::ceil(left - 0.5);
    // first is the lowest pixel whose centre reaches left, end the lowest whose centre reaches
    // right: left 2.3 and right 5.5 give 2 and 5, filling pixels 2 to 4. Row y is not checked
    // here; callers pass rows inside the frame.
    const double end = std::ceil(right - 0.5);
    const int x0 = static_cast<int>(std::max(first, 0.0));
    const int x1 = static_cast<int>(std::min(end, static_cast<double>(width_)));
    if (x0 < x1)
        std::memset(bits_.data() + static_cast<size_t>(y) * width_ + x0, 1, static_cast<size_t>(x1 - x0));
}

void RegionMask::addPolygon(std::span<const QPoint> points)
{
    added_ = true;
    if (points.size() < 3 || width_ == 0 || height_ == 0)
        return;
    int top = points[0].y(), bottom = points[0].y();
    for (const QPoint& p : points) {
        top = std::min(top, p.y());
        bottom = std::max(bottom, p.y());
    }
    struct Crossing {
        double x;
        int direction;
    };
    std::vector<Crossing> crossings;
    crossings.reserve(points.size());
    const int firstRow = std::max(top, 0);
    const int endRow = std::min(bottom, height_);
    for (int y = firstRow; y < endRow; ++y) {
        const double yc = y + 0.5;
        crossings.clear();
        for (size_t i = 0; i < points.size(); ++i) {
            const QPoint& a = points[i];
            const QPoint& b = points[(i + 1) % points.size()];
            int direction = 0;
            // An edge counts when it spans the row centre half-open, +1 downward and -1 upward;
            // integer vertices never sit on a half-integer centre, and horizontal edges are
            // skipped, so the division below is never by zero.
            if (a.y() <= yc && b.y() > yc)
                direction = 1;
            else if (b.y() <= yc && a.y() > yc)
                direction = -1;
            else
                continue;
            const double x = a.x() + (yc - a.y()) * (b.x() - a.x()) / static_cast<double>(b.y() - a.y());
            crossings.push_back({x, direction});
        }
        std::sort(crossings.begin(), crossings.end(),
                  [](const Crossing& l, const Crossing& r) { return l.x < r.x; });
        // Spans between neighbouring crossings are filled where the running sum is not zero, so
        // parts where the polygon overlaps itself are filled once.
        int winding = 0;
        for (size_t i = 0; i + 1 < crossings.size(); ++i) {
            winding += crossings[i].direction;
            if (winding != 0)
                fillSpan(y, crossings[i].x, crossings[i + 1].x);
        }
    }
}

void RegionMask::addRoundedRect(int x0, int y0, int x1, int y1, int a, int b)
{
    added_ = true;
    if (x0 >= x1 || y0 >= y1)
        return;
    const double rx = std::min(std::abs(static_cast<double>(a)), static_cast<double>(x1) - x0) / 2.0;
    const double ry = std::min(std::abs(static_cast<double>(b)), static_cast<double>(y1) - y0) / 2.0;
    const int firstRow = std::max(y0, 0);
    const int endRow = std::min(y1, height_);
    for (int y = firstRow; y < endRow; ++y) {
        const double yc = y + 0.5;
        double dy = 0;
        if (yc < y0 + ry)
            dy = y0 + ry - yc;
        else if (yc > y1 - ry)
            dy = yc - (y1 - ry);
        double inset = 0;
        if (dy > 0 && rx > 0) {
            const double q = dy / ry;
            // Rows within ry of the top or bottom are narrowed to the corner ellipse at the row
            // centre: for an ellipse over [0,10) x [0,10), row 0 has dy 4.5, an inset of about
            // 2.82, and keeps pixels 3 to 6.
            inset = rx - rx * std::sqrt(std::max(0.0, 1.0 - q * q));
        }
        fillSpan(y, x0 + inset, x1 - inset);
    }
}

void RegionMask::xorWith(const RegionMask& other)
{
    if (other.isNothing())
        return;
    const int rows = std::min(height_, other.height_);
    const int cols = std::min(width_, other.width_);
    for (int y = 0; y < rows; ++y) {
        std::uint8_t* out = bits_.data() + static_cast<size_t>(y) * width_;
        const std::uint8_t* in = other.row(y);
        for (int x = 0; x < cols; ++x)
            out[x] ^= in[x];
    }
    // Set even when the two sizes share no pixels, so a nothing mask XORed with a region is no
    // longer nothing.
    added_ = true;
}

void RegionMask::intersectWith(const RegionMask& other)
{
    if (other.isNothing()) {
        std::fill(bits_.begin(), bits_.end(), std::uint8_t{0});
        added_ = false;
        return;
    }
    // Rows and columns outside the other mask are cleared, as they cannot lie in both.
    const int cols = std::min(width_, other.width_);
    for (int y = 0; y < height_; ++y) {
        std::uint8_t* out = bits_.data() + static_cast<size_t>(y) * width_;
        if (y >= other.height_) {
            std::memset(out, 0, static_cast<size_t>(width_));
            continue;
        }
        const std::uint8_t* in = other.row(y);
        for (int x = 0; x < cols; ++x)
            out[x] &= in[x];
        std::memset(out + cols, 0, static_cast<size_t>(width_ - cols));
    }
}

void clipReveal(platform::Bitmap& display, const platform::Bitmap& image, const RegionMask& mask)
{
    if (mask.isNothing() || display.isNull() || image.isNull())
        return;
    const int rows = std::min({mask.height(), display.height(), image.height()});
    const size_t cols = static_cast<size_t>(std::min({mask.width(), display.width(), image.width()}));
    for (int y = 0; y < rows; ++y) {
        const std::uint8_t* bits = mask.row(y);
        std::uint32_t* out = display.row(y);
        const std::uint32_t* in = image.row(y);
        size_t x = 0;
        while (x < cols) {
            // Each pass finds the next run of set bytes and copies it as one block; a run reaching
            // the row end has no 0 byte after it, so it ends at cols.
            const void* start = std::memchr(bits + x, 1, cols - x);
            if (!start)
                break;
            const size_t first = static_cast<size_t>(static_cast<const std::uint8_t*>(start) - bits);
            const void* stop = std::memchr(bits + first, 0, cols - first);
            const size_t end = stop ? static_cast<size_t>(static_cast<const std::uint8_t*>(stop) - bits) : cols;
            std::memcpy(out + first, in + first, (end - first) * sizeof(std::uint32_t));
            x = end;
        }
    }
}

} // namespace vexa::transitions
