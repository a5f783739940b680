#pragma once

#include <QString>

#include "encode/frame_bounds.h"

namespace vexa::encode {

// Shapes of the single fields of a profile text. Fields that reach the
// encoder's options must be one plain token: no blanks, no option dashes in
// front, no separators.


// Display name: 1 to 80 characters, no control characters, no separator.
bool isCaption(const QString& text);
// Codec or container name in lower case: [a-z0-9_.-], 1 to 32 characters,
// starting with a letter or digit.
bool isName(const QString& lowerText);
// File extension: [A-Za-z0-9], 1 to 10 characters.
bool isExtension(const QString& text);
// "W*H" in decimal digits only, a frame size by isFrameSize.
bool isSizeText(const QString& text);
// The automatic size's placeholder: 1 to 16 characters, no "*", no blanks,
// no leading "-", no control characters, no separator.
bool isAutomaticSizeText(const QString& text);
// A whole number of frames a second within the bounds of isFrameRate, or one
// of the NTSC rates "29.97" and "23.976".
bool isFrameRateText(const QString& text);
// Quality class: one or two digits, at most 31 (the "-q:v" range).
bool isQualityClass(const QString& text);

} // namespace vexa::encode
