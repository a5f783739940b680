#pragma once

#include <QMap>
#include <QString>
#include <QStringList>
#include <vector>

namespace vexa::cli {

// One product of a batch manifest: its number (the first row after the
// header is 1) and the values it sets, by column.
struct ManifestRow {
    int number = 0;
    QMap<QString, QString> values;
    QString error;   // the row itself cannot be read (bad JSON, too many fields)
};

struct Manifest {
    QStringList columns;
    std::vector<ManifestRow> rows;
    QString error;   // the whole manifest is refused: unreadable, no header, unknown columns
};

// The columns a row may set.
const QStringList& manifestColumns();

// Reads a manifest file: CSV (quotes as RFC 4180), TSV when it ends in ".tsv",
// JSON Lines (one object a line) when it ends in ".jsonl". Column names are
// taken without surrounding blanks and in any case; blank lines are no rows.
Manifest readManifest(const QString& path);
// The same from text, with the format named by `fileName`'s extension.
Manifest parseManifest(const QByteArray& text, const QString& fileName);

} // namespace vexa::cli
