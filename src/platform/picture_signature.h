#pragma once

#include <QString>

namespace vexa::platform {

// Whether the file begins as a JPEG, PNG, GIF or BMP file does: a check of a
// few bytes, for telling pictures from clips where many files are looked at.
// Decoding may still fail; probePicture() says whether it will not.
bool hasPictureSignature(const QString& path);

} // namespace vexa::platform
