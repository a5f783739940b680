#pragma once

#include <QString>
#include <vector>

namespace vexa::cli {

// How one row of a batch ended.
struct RowResult {
    int number = 0;
    QString output;
    double seconds = 0;
    QString status;    // "made", "skipped", "failed", "stopped"
    QString message;
};

// Writes the report as CSV (row, output, seconds, status, message) under a
// temporary name and renames it; false, after saying why, when it cannot.
bool writeBatchReport(const QString& path, const std::vector<RowResult>& results);

// A field of a CSV line, quoted when it needs to be.
QString csvField(const QString& value);

} // namespace vexa::cli
