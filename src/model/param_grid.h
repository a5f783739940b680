#pragma once

#include <QString>
#include <map>
#include <utility>

namespace vexa::model {

// The parameter table `PicPram`: strings addressed by (column, row) that the
// timeline scans rebuild from the lists and the conversion reads. Cells never
// written read as empty text.
class ParamGrid {
public:
    // The columns with a meaning of their own.
    enum Column : int {
        ImageFile = 0, Transition = 1, TransitionTime = 2, DisplayTime = 3,
        MusicFile = 8, MusicTime = 9, ProfileCurrent = 10, ProfileLoaded = 11,
        LyricsProperty = 13, MotionKind = 14, MotionDirection = 15,
    };
    static constexpr const char* kEndMarker = "END";

    QString cell(int column, int row) const;
    void setCell(int column, int row, const QString& value);
    // Empties every cell of one column (a scan starts from a clean column).
    void clearColumn(int column);

    // Rows of a list column up to its "END" marker, as the conversion reads them.
    int rowsBeforeEnd(int column) const;

private:
    std::map<std::pair<int, int>, QString> cells_;
};

} // namespace vexa::model
