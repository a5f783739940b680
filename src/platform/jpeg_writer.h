#pragma once

#include <QString>

#include "platform/bitmap.h"

namespace vexa::platform {

// Writes the bitmap as a JPEG (baked pictures use quality 100) through a
// temporary file and a rename: on failure the old file is untouched, false is
// returned and error says why.
bool writeJpeg(const Bitmap& bitmap, const QString& path, int quality = 100, QString* error = nullptr);

} // namespace vexa::platform
