#pragma once

#include <QPoint>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <vector>

#include "platform/bitmap.h"

namespace vexa::transitions {

// A hard-edged region over a w x h frame, one byte per pixel (1 = inside).
// Shapes are added as unions and clipped to the frame; a pixel belongs to a
// shape when its centre lies inside it. A mask to which nothing was ever added
// is "nothing" and reveals nothing.
class RegionMask {
public:
    RegionMask(int width, int height);

    int width() const { return width_; }
    int height() const { return height_; }
    bool isNothing() const { return !added_; }
    bool contains(int x, int y) const;
    const std::uint8_t* row(int y) const { return bits_.data() + static_cast<size_t>(y) * width_; }

    // [x0, x1) x [y0, y1); a reversed rectangle is empty (but still counts as added).
    void addRect(int x0, int y0, int x1, int y1);
    // The whole frame.
    void addFrame() { addRect(0, 0, width_, height_); }
    // A closed polygon through the points in order, filled by the winding rule.
    void addPolygon(std::span<const QPoint> points);
    void addPolygon(std::initializer_list<QPoint> points)
    {
        addPolygon(std::span<const QPoint>(points.begin(), points.size()));
    }
    // The rectangle with its corners rounded by quarter-ellipses of width a and
    // height b (each limited to the rectangle's own width and height).
    void addRoundedRect(int x0, int y0, int x1, int y1, int a, int b);
    // The ellipse inscribed in [x0, x1) x [y0, y1).
    void addEllipse(int x0, int y0, int x1, int y1) { addRoundedRect(x0, y0, x1, y1, x1 - x0, y1 - y0); }

    // Pixels in exactly one of the two masks; nothing on one side gives the other.
    void xorWith(const RegionMask& other);
    // Pixels in both; nothing on either side gives nothing.
    void intersectWith(const RegionMask& other);

private:
    // Sets the pixels of row y whose centres lie in [left, right).
    void fillSpan(int y, double left, double right);

    int width_;
    int height_;
    std::vector<std::uint8_t> bits_;
    bool added_ = false;
};

// Copies the pixels of `image` where the mask is set onto `display`; nothing
// else changes. A mask of nothing leaves the display as it is.
void clipReveal(platform::Bitmap& display, const platform::Bitmap& image, const RegionMask& mask);

} // namespace vexa::transitions
