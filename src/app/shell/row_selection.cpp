/*
 * Keeps the marked rows of the picture list and an anchor row for Shift ranges. A plain press
 * marks only its row at once. Modified presses act on release, where Ctrl toggles a row, a drag
 * marks its drop row, and Shift replaces the marks with the range from the anchor. Calls must keep
 * resize in step with the row count, since every other method bounds itself by size().
 */
#include "shell/row_selection.h"

#include <algorithm>

namespace vexa::app {

void RowSelection::resize(int rowCount)
{
    // Negative counts become zero rows; an anchor past the new end is dropped.
    marks_.resize(static_cast<std::size_t>(std::max(rowCount, 0)), false);
    if (anchor_ >= rowCount)
        anchor_ = -1;
}

bool RowSelection::isMarked(int row) const
{
    return row >= 0 && row < size() && marks_[static_cast<std::size_t>(row)];
}

std::vector<int> RowSelection::marked() const
{
    std::vector<int> rows;
    for (int i = 0; i < size(); ++i)
        if (marks_[static_cast<std::size_t>(i)])
            rows.push_back(i);
    return rows;
}

void RowSelection::press(int row, bool shift, bool ctrl)
{
    // With a modifier held nothing changes until release.
    if (!shift && !ctrl)
        markOnly(row);
}

void RowSelection::release(int row, int dropRow, bool shift, bool ctrl)
{
    if (row < 0 || row >= size())
        return;
    // A drop row outside the list is pulled to its nearest end.
    dropRow = std::clamp(dropRow, 0, size() - 1);
    if (ctrl)
        marks_[static_cast<std::size_t>(row)] = !marks_[static_cast<std::size_t>(row)];
    else
        marks_[static_cast<std::size_t>(dropRow)] = true;
    // Example: anchor 2 with Shift released on 5 leaves exactly rows 2 to 5 marked. With Ctrl as
    // well, the toggle above is overwritten by the range.
    if (shift && anchor_ >= 0 && anchor_ != row) {
        std::fill(marks_.begin(), marks_.end(), false);
        for (int i = std::min(anchor_, row); i <= std::max(anchor_, row); ++i)
            marks_[static_cast<std::size_t>(i)] = true;
    } else if (!shift) {
        // Without Shift the drop row becomes the new anchor; a Shift release keeps the old one.
        anchor_ = dropRow;
    }
}

void RowSelection::pressEmpty()
{
    // Marks are kept when there is no anchor.
    if (anchor_ < 0)
        return;
    anchor_ = -1;
    std::fill(marks_.begin(), marks_.end(), false);
}

void RowSelection::markOnly(int row)
{
    std::fill(marks_.begin(), marks_.end(), false);
    if (row >= 0 && row < size())
        marks_[static_cast<std::size_t>(row)] = true;
}

void RowSelection::markAll()
{
    std::fill(marks_.begin(), marks_.end(), true);
}

void RowSelection::clear()
{
    std::fill(marks_.begin(), marks_.end(), false);
    anchor_ = -1;
}

} // namespace vexa::app
