#pragma once

#include <QString>

namespace vexa::app {

// The name a new video gets in `folder` (with its trailing '/'): the current
// document's base name, else the album name (Selectfrm/MyVideoAlbum); while a
// file of that name exists, the album name numbered from 1. `extension` holds
// its leading '.'.
QString defaultOutputFileName(const QString& folder, const QString& documentPath, const QString& extension);

// Why a typed file name (without extension) cannot name the video: the
// Selectfrm/IllegalFN message, or empty when it can.
QString fileNameProblem(const QString& text);

// The text without a trailing `extension` (compared without case); any other
// occurrence of it stays.
QString stripExtension(const QString& text, const QString& extension);

} // namespace vexa::app
