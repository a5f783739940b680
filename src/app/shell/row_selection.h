#pragma once

#include <vector>

namespace vexa::app {

// The marked rows of the picture list and how presses change them. The
// modifier keys are read from each press and release themselves, so a key
// let go outside the window never leaves a stale Shift or Ctrl behind.
class RowSelection {
public:
    // The number of rows changed: marks beyond the end go, new rows come unmarked.
    void resize(int rowCount);
    int size() const { return static_cast<int>(marks_.size()); }

    bool isMarked(int row) const;
    std::vector<int> marked() const;
    int anchor() const { return anchor_; }

    // A press on `row`: without a modifier only that row stays marked.
    void press(int row, bool shift, bool ctrl);
    // The release that ends a press on `row`, which a drag may have taken to
    // `dropRow` (the row itself when it did not move).
    void release(int row, int dropRow, bool shift, bool ctrl);
    // A press on the empty part of the list.
    void pressEmpty();
    void markOnly(int row);
    void markAll();
    void clear();

private:
    std::vector<bool> marks_;
    int anchor_ = -1;
};

} // namespace vexa::app
