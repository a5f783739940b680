#pragma once

#include <QSize>
#include <QString>
#include <optional>

#include "encode/output_record.h"

namespace vexa::encode {

// The screen the command line assumes; the window passes its primary screen.
inline constexpr QSize kDefaultScreenSize{1920, 1080};
// The frame used when a size text does not read.
inline constexpr QSize kFallbackFrameSize{1280, 720};

// The automatic output size for a reference picture: the picture's own size
// (even sides), shrunk to fit the screen, always landscape (a portrait
// reference is turned on its side). A reference without area gives the
// fallback frame.
QSize automaticFrameSize(QSize reference, QSize screen = kDefaultScreenSize);

// The frame of a run (OutFrameSize): the profile's size, or the automatic
// size for the reference picture.
QSize runFrameOf(const OutputRecord& record, QSize reference, QSize screen = kDefaultScreenSize);

// Keeps the output width and resolution texts of the profile `str` up to date
// (`OutputWidth`, `OutputResolution`). `firstLandscape` is the size of the
// first picture-list item wider than high; without one an automatic profile
// leaves `Width` as it was. False, with nothing changed, for an invalid profile.
bool GetOutputFrameWidth(const QString& str, QString& Width, QString& Resolution,
                         std::optional<QSize> firstLandscape, QSize reference,
                         QSize screen = kDefaultScreenSize);

} // namespace vexa::encode
