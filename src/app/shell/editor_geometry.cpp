/*
 * Turns mouse and control input in the picture editor into surface positions, resized frames and
 * percent scales. Preview positions become surface positions by multiplying by `rate`, and scales
 * compare a frame's preview length with the natural length shown at preview size. Every function
 * rounds through one local helper, so all values round the same way.
 */
#include "shell/editor_geometry.h"

#include <algorithm>
#include <cmath>

namespace vexa::app {
namespace {

int rounded(double value)
{
    // Rounds half up by flooring `value + 0.5`, so 2.5 gives 3 and -2.5 gives -2.
    return static_cast<int>(std::floor(value + 0.5));
}

int scaleOf(int previewLength, int natural, double rate, int fallback)
{
    // A missing natural size or a rate of 0 or less keeps the caller's fallback instead of
    // dividing by zero.
    if (natural <= 0 || rate <= 0)
        return fallback;
    // `natural / rate` is the natural length in preview pixels: a 200-pixel side at rate 2 is 100
    // preview pixels, so a 150-pixel frame reads 150 %, clamped to 1 .. 1000.
    return std::clamp(rounded(previewLength * 100.0 / (natural / rate)), 1, 1000);
}

} // namespace

int steppedPosition(int previous, int extent)
{
    // Example with extent 1000: the step is 50, so 100 becomes 150, but 900 would reach 950, which
    // is not below 0.95 × 1000, and so restarts at 50.
    const int step = extent / 20;
    return 0.95 * extent > previous + step ? previous + step : step;
}

int pulledInside(int value, int extent)
{
    // Example: on a 1280-pixel surface, 1300 becomes 1180; on a 60-pixel surface it becomes 0.
    return value >= extent ? std::max(0, extent - 100) : value;
}

int droppedPosition(int previewPos, int previewLength, double rate)
{
    const int position = rounded(previewPos * rate);
    // The layer lies wholly before the start when its far end is at or before 0. At rate 2 with
    // length 30, position -30 gives -60 ≤ -60 and is stored as 0, while -29 stays -58.
    return position <= -rounded(previewLength * rate) ? 0 : position;
}

EdgeRect resizedByHandle(EdgeRect frame, Handle handle, int dx, int dy, bool keepAspect, QSize natural)
{
    // The dependent edge moves by the mouse step times the natural height / width (or its
    // inverse). A natural size with a zero side falls through to free resizing.
    if (keepAspect && natural.width() > 0 && natural.height() > 0) {
        // Example: for a 200 × 100 picture, dx 10 gives alongX 5 and dy 10 gives alongY 20.
        const int alongX = rounded(dx * double(natural.height()) / natural.width());
        const int alongY = rounded(dy * double(natural.width()) / natural.height());
        switch (handle) {
        case Handle::TopLeft:
            frame.left += dx;
            frame.top += alongX;
            break;
        case Handle::BottomRight:
        case Handle::Right:
            frame.right += dx;
            frame.bottom += alongX;
            break;
        case Handle::Bottom:
            frame.bottom += dy;
            frame.right += alongY;
            break;
        case Handle::TopRight:
        case Handle::Top:
            frame.top += dy;
            // Moving the top down pulls the right edge in, so both sides shrink together.
            frame.right -= alongY;
            break;
        case Handle::Left:
        case Handle::BottomLeft:
            frame.left += dx;
            // Moving the left edge right raises the bottom, keeping the same shrink-together rule.
            frame.bottom -= alongX;
            break;
        }
        return frame;
    }
    // Without aspect, corners move two edges and side handles move one.
    const bool movesLeft = handle == Handle::TopLeft || handle == Handle::Left || handle == Handle::BottomLeft;
    const bool movesRight = handle == Handle::BottomRight || handle == Handle::Right || handle == Handle::TopRight;
    const bool movesTop = handle == Handle::TopLeft || handle == Handle::TopRight || handle == Handle::Top;
    const bool movesBottom = handle == Handle::BottomLeft || handle == Handle::Bottom || handle == Handle::BottomRight;
    if (movesLeft)
        frame.left += dx;
    if (movesRight)
        frame.right += dx;
    if (movesTop)
        frame.top += dy;
    if (movesBottom)
        frame.bottom += dy;
    return frame;
}

Scales scalesOfFrame(const EdgeRect& frame, QSize natural, double rate, bool sameScale, Scales fallback)
{
    Scales scales;
    scales.width = scaleOf(frame.width(), natural.width(), rate, fallback.width);
    // With `sameScale`, a frame stretched away from the picture's shape still reports a single
    // scale.
    scales.height = sameScale ? scales.width : scaleOf(frame.height(), natural.height(), rate, fallback.height);
    return scales;
}

} // namespace vexa::app
