#pragma once

#include <QString>

namespace vexa::cli {

// Prints one line per readable picture of a gallery folder, "SIZE\tPATH",
// after `column` and a tab when one is given; unreadable files are named on
// stderr. Answers how many lines were printed.
int printGalleryFiles(const QString& folder, const QString& column = {});

} // namespace vexa::cli
