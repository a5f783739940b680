/*
 * Maps between rows of the picture list and pixel positions: row placement and hit testing, the
 * slot where a dragged row lands, and the auto-scroll step during a drag, all built from the fixed
 * rowgeo sizes.
 */
#include "shell/picture_list_geometry.h"

#include <algorithm>

namespace vexa::app {

int rowLeft(int clientWidth, int scrollBarWidth)
{
    if (clientWidth > rowgeo::kCentringWidth)
        return std::max(rowgeo::kLeftMargin, (clientWidth - scrollBarWidth - rowgeo::kWidth) / 2);
    return rowgeo::kLeftMargin;
}

int rowTop(int row)
{
    return row * rowgeo::kPitch + rowgeo::kTop;
}

int listHeight(int rowCount, int viewHeight)
{
    // The list is never shorter than the view minus one pixel, so a few rows still fill it.
    return std::max(rowCount * rowgeo::kPitch + rowgeo::kTop, viewHeight - 1);
}

int rowAt(QPoint point, int left, int rowCount)
{
    if (point.y() < rowgeo::kTop || point.x() < left || point.x() >= left + rowgeo::kWidth)
        return -1;
    const int row = (point.y() - rowgeo::kTop) / rowgeo::kPitch;
    // Points in the 4-pixel gap below a row give -1: row 0 covers y 4 to 122, so y 123 to 126
    // miss.
    if (row >= rowCount || point.y() >= rowTop(row) + rowgeo::kHeight)
        return -1;
    return row;
}

int dropIndex(int x, int y, int rowCount, int draggedRow)
{
    if (rowCount <= 0)
        return -1;
    const int last = rowCount - 1;
    // Estimates the slot from y, plus a column term from x that uses the row width plus 8.
    int b = (y < 3 ? 0 : (y - 2) / rowgeo::kPitch) + (x < 3 ? 0 : (x - 2) / (rowgeo::kWidth + 8));
    b = std::min(b, last);
    if (y < 2)
        b = 0;
    else if (y >= rowTop(b))
        b += 1;
    // With y=130 and x=0, b=1; since rowTop(1)=127, b becomes 2, and a drag from row 0 brings it
    // back to 1, because the dragged row leaves its own slot.
    if (draggedRow < b)
        b -= 1;
    return std::clamp(b, 0, last);
}

int dragScrollStep(int topInView, int viewHeight)
{
    if (topInView < 0) {
        const int d = -topInView;
        // The further the row top lies above the view, the larger the upward step: 1, 5 or 20.
        return d < 30 ? -1 : d < 60 ? -5 : -20;
    }
    // e is how far the row top lies below the point 100 pixels above the view's bottom.
    const int e = topInView - viewHeight + 100;
    if (e <= 0)
        return 0;
    return e < 30 ? 1 : e < 50 ? 5 : 20;
}

} // namespace vexa::app
