#pragma once

#include <QString>
#include <QStringList>

namespace vexa::cli {

struct ManifestRow;

// Where a batch finds a row's files and puts its video.
struct BatchPlaces {
    QString manifestFolder;   // relative input names start here
    QString outFolder;        // relative output names start here
    QString workFolder;       // the batch's own temporary files (texts per picture)
    bool force = false;       // remake videos that are up to date
};

// What one row makes: the render to run and the files it reads and writes,
// or the column whose value is bad.
struct RowJob {
    int number = 0;
    QString output;          // absolute, with its extension
    QStringList arguments;   // vexa-cli's arguments, "render" first
    QStringList inputs;      // the files the video is made from
    QString column;          // the column of a bad value ("" for a row that cannot be read)
    QString error;           // why the row cannot be made; empty when it can
    bool upToDate = false;   // the output exists and is newer than every input

    bool bad() const { return !error.isEmpty(); }
};

// The render of `row`. Every file it names is checked and made absolute, so
// that no value can be read as an option.
RowJob planRow(const ManifestRow& row, const BatchPlaces& places);

} // namespace vexa::cli
