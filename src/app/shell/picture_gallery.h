#pragma once

#include <QImage>
#include <QString>
#include <QStringList>
#include <vector>

#include "platform/picture_decoder.h"
#include "shell/gallery_thumbnail.h"

namespace vexa::app {

struct GalleryItem {
    QString path;      // full path of the picture
    QString caption;   // its file name without extension
    QImage thumbnail;  // in the gallery's look (gallery_thumbnail.h)
};

// A gallery file that was left out, and why (the decoder's outcome).
struct UnreadableGalleryFile {
    QString path;
    platform::DecodeStatus status = platform::DecodeStatus::Undecodable;
};

struct PictureGallery {
    QString folder;
    GalleryKind kind = GalleryKind::Sticker;
    std::vector<GalleryItem> items;                 // in file-name order
    std::vector<UnreadableGalleryFile> skipped;     // each named to the user; the rest still show
};

// The PNG files of a gallery folder (extension in any case), by name. A
// missing folder has none.
QStringList galleryFiles(const QString& folder);

// Loads a gallery: one item per readable PNG file. A file that cannot be read
// is left out and listed in `skipped`, so one bad file never hides the rest.
PictureGallery loadGallery(const QString& folder, GalleryKind kind);

// The sticker gallery of the data folder.
PictureGallery stickerGallery();

// The edge galleries, always in this order: the decorative edges, the edges
// for shops, the user's imported edges.
enum class EdgeGallery { Decorative = 0, Shop = 1, Imported = 2 };
inline constexpr int kEdgeGalleryCount = 3;
QString edgeGalleryFolder(EdgeGallery gallery);
std::vector<PictureGallery> edgeGalleries();

// Where a stored edge path is found: gallery and item index (the item index
// counts files only, not a "none" entry a view may put first); -1, -1 when
// none holds it. Paths compare without case, the galleries in order, so the
// first gallery that holds the file wins.
struct GalleryPlace {
    int gallery = -1;
    int item = -1;
    bool found() const { return gallery >= 0; }
    bool operator==(const GalleryPlace&) const = default;
};
GalleryPlace findEdge(const std::vector<PictureGallery>& galleries, const QString& storedPath);

} // namespace vexa::app
