#pragma once

#include <QString>

namespace vexa::render {

// A file named by a description file of the data folder ("Effects.ini",
// "Alpha.ini"): a path relative to that folder, '\' or '/' between parts.
// Such files come from outside, so a name that leaves the folder, an absolute
// path or anything but a regular file is refused rather than opened.
struct DataFileReference {
    enum class Problem { None, Empty, Absolute, ClimbsOut, Missing, NotAFile };

    QString given;     // the value as written
    QString path;      // the file to open (empty unless problem is None)
    Problem problem = Problem::None;

    bool usable() const { return problem == Problem::None; }
};

// Resolves `given` against `dataDir`. A name that differs from the file on
// disk in case only (written on a system that folds case) finds the file.
DataFileReference resolveDataFile(const QString& given, const QString& dataDir);

// A line saying why a reference is refused, naming what was given.
QString dataFileProblemText(const DataFileReference& reference);

} // namespace vexa::render
