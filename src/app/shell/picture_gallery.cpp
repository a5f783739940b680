/*
 * Loads picture galleries from folders. The PNG files are listed by name, and each one is decoded
 * into a thumbnail or recorded as skipped with its decode status. The edge galleries are built in
 * enum order, so findEdge can return indexes into that list.
 */
#include "shell/picture_gallery.h"

#include <QDir>
#include <QFileInfo>

#include "platform/app_paths.h"

namespace vexa::app {

QStringList galleryFiles(const QString& folder)
{
    const QDir dir(folder);
    QStringList files;
    // Name filters match without case unless told otherwise, so "EDGE.PNG" counts.
    for (const QString& name : dir.entryList({QStringLiteral("*.png")}, QDir::Files, QDir::Name))
        files << dir.filePath(name);
    return files;
}

PictureGallery loadGallery(const QString& folder, GalleryKind kind)
{
    PictureGallery gallery;
    gallery.folder = folder;
    gallery.kind = kind;
    for (const QString& path : galleryFiles(folder)) {
        platform::DecodeStatus status = platform::DecodeStatus::Ok;
        QImage thumbnail = galleryThumbnail(path, kind, &status);
        // A null thumbnail marks the file as unreadable. The status filled in by galleryThumbnail
        // goes to skipped, and the item indexes close over the gap.
        if (thumbnail.isNull()) {
            gallery.skipped.push_back({path, status});
            continue;
        }
        // The caption drops only the last extension, so "gold.edge.png" is captioned "gold.edge".
        gallery.items.push_back({path, QFileInfo(path).completeBaseName(), std::move(thumbnail)});
    }
    return gallery;
}

PictureGallery stickerGallery()
{
    return loadGallery(platform::AppPaths::current().stickerDir(), GalleryKind::Sticker);
}

QString edgeGalleryFolder(EdgeGallery gallery)
{
    const platform::AppPaths& paths = platform::AppPaths::current();
    switch (gallery) {
    case EdgeGallery::Shop:
        return paths.shopEdgeDir();
    case EdgeGallery::Imported:
        return paths.importedEdgeDir();
    case EdgeGallery::Decorative:
        break;
    }
    // The decorative edges, and any value not listed, use the main edge folder.
    return paths.edgeDir();
}

std::vector<PictureGallery> edgeGalleries()
{
    std::vector<PictureGallery> galleries;
    // The loop runs through the values 0 to kEdgeGalleryCount-1, so each vector index equals its
    // EdgeGallery value.
    for (int g = 0; g < kEdgeGalleryCount; ++g)
        galleries.push_back(loadGallery(edgeGalleryFolder(static_cast<EdgeGallery>(g)), GalleryKind::Edge));
    return galleries;
}

GalleryPlace findEdge(const std::vector<PictureGallery>& galleries, const QString& storedPath)
{
    // An empty stored path means no edge was chosen and gives the not-found place.
    if (storedPath.isEmpty())
        return {};
    for (int g = 0; g < static_cast<int>(galleries.size()); ++g) {
        const std::vector<GalleryItem>& items = galleries[g].items;
        for (int i = 0; i < static_cast<int>(items.size()); ++i)
            if (items[i].path.compare(storedPath, Qt::CaseInsensitive) == 0)
                return {g, i};
    }
    return {};
}

} // namespace vexa::app
