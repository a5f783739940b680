#pragma once

#include <QString>
#include <QStringList>

namespace vexa::platform { class Bitmap; }

namespace vexa::cli {

// Whether `output` may be written, saying why not: its name must be one the
// system can write as typed, it must not be one of `inputs` (not even with
// -y), and an existing file is replaced only with `overwrite` (-y).
bool outputAllowed(const QString& output, bool overwrite, const QStringList& inputs);

// Writes a frame as a PNG file under a temporary name and renames it; an
// existing file is replaced only with `overwrite`.
bool writePng(const platform::Bitmap& frame, const QString& path, bool overwrite);

} // namespace vexa::cli
