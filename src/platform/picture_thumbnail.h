#pragma once

#include <QImage>
#include <QString>

namespace vexa::platform {

// The pixels of a list thumbnail: 96 x 96 on the screen, kept at twice that
// so they stay sharp on a screen scaled by 2.
inline constexpr int kThumbnailPixels = 192;

// The square thumbnail of a picture the lists show: the picture decoded at a
// reduced size (never the whole of a large file), its centred square on the
// shorter side, scaled to `side` x `side`. Null when the file does not decode.
QImage pictureThumbnail(const QString& path, int side);

// The centred square of `image` scaled to `side` x `side` (shared with clips).
QImage centredSquare(const QImage& image, int side);

} // namespace vexa::platform
