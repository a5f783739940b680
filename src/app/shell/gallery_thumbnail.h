#pragma once

#include <QImage>
#include <QSize>
#include <QString>

#include "platform/picture_decoder.h"

namespace vexa::app {

// The two looks of gallery thumbnails: stickers as small squares on the
// sticker grid, edges as 4:3 pictures with a caption.
enum class GalleryKind { Sticker, Edge };

QSize galleryThumbnailSize(GalleryKind kind);

// The colour behind sticker thumbnails: a neutral button face, so stickers
// with transparency read as on a button.
inline constexpr QRgb kStickerThumbnailBackground = qRgb(0xF0, 0xF0, 0xF0);

// Draws the thumbnail of a decoded picture. A sticker: the centred square of
// the picture over the button face, with a white frame of alpha 200 on its
// outermost pixels. An edge: the whole picture fitted, centred, transparent
// around it.
QImage drawGalleryThumbnail(const QImage& picture, GalleryKind kind);

// The thumbnail of a gallery file; a failed decode gives a null image and
// `status` says why. Thumbnails are kept in the per-user cache under a key of
// the path, the file's size and modification time and the thumbnail's size,
// so an edited file gets a new one; nothing is written beside the file, whose
// folder may be read-only.
QImage galleryThumbnail(const QString& path, GalleryKind kind, platform::DecodeStatus* status = nullptr);

// Where the thumbnail of a file with these facts is cached.
QString cachedThumbnailPath(const QString& path, GalleryKind kind);

} // namespace vexa::app
