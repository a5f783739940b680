/*
 * Keeps the cells in a map ordered by column, then row, so each column is one contiguous range.
 * Reading an unwritten cell inserts nothing.
 */
#include "model/param_grid.h"

#include <limits>

namespace vexa::model {

QString ParamGrid::cell(int column, int row) const
{
    const auto it = cells_.find({column, row});
    return it == cells_.end() ? QString() : it->second;
}

void ParamGrid::setCell(int column, int row, const QString& value)
{
    cells_[{column, row}] = value;
}

void ParamGrid::clearColumn(int column)
{
    // The range from (column, INT_MIN) up to (column + 1, INT_MIN) covers every row of the column.
    cells_.erase(cells_.lower_bound({column, std::numeric_limits<int>::min()}),
                 cells_.lower_bound({column + 1, std::numeric_limits<int>::min()}));
}

int ParamGrid::rowsBeforeEnd(int column) const
{
    int row = 0;
    // Counting stops at the first unwritten row or "END". With rows 0 and 1 written and row 2
    // "END" it returns 2. A gap at row 1 gives 1.
    while (cells_.count({column, row}) && cell(column, row) != QLatin1String(kEndMarker))
        ++row;
    return row;
}

} // namespace vexa::model
