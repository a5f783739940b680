/*
 * Shows the picture list as a grid of icon tiles, each labelled with its position, file name and
 * transition label and carrying its cache key in kKeyRole. showItems rebuilds every tile and asks
 * the shared ThumbnailCache for each thumbnail, using a grey placeholder while one is not ready.
 * When the cache emits ready for a key, thumbnailReady swaps in the finished picture, or a cross
 * if decoding failed. refreshThumbnails empties the cache before rebuilding, so every thumbnail is
 * asked for afresh.
 */
#include "window/picture_strip.h"

#include <QFileInfo>
#include <QPainter>

#include "model/media_list.h"
#include "transitions/catalogue.h"
#include "window/thumbnail_cache.h"

namespace vexa::app {

namespace {

// Holds the tile's cache key, so a later ready signal can be matched to its tiles.
constexpr int kKeyRole = Qt::UserRole + 1;

// Builds a kThumbnailSide-square dark grey tile with the text centred in white, used while a
// thumbnail is missing or failed.
QPixmap placeholder(const QString& text)
{
    QPixmap p(PictureStrip::kThumbnailSide, PictureStrip::kThumbnailSide);
    p.fill(QColor(60, 60, 60));
    QPainter painter(&p);
    painter.setPen(Qt::white);
    painter.drawText(p.rect(), Qt::AlignCenter, text);
    return p;
}

} // namespace

PictureStrip::PictureStrip(QWidget* parent) : QListWidget(parent)
{
    setViewMode(QListView::IconMode);
    setIconSize(QSize(kThumbnailSide, kThumbnailSide));
    // The grid is wider and taller than the icon to leave room for the two label lines under it.
    setGridSize(QSize(kThumbnailSide + 56, kThumbnailSide + 44));
    setTextElideMode(Qt::ElideMiddle);
    setResizeMode(QListView::Adjust);
    setMovement(QListView::Static);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setWordWrap(false);
    setUniformItemSizes(true);
    connect(&ThumbnailCache::shared(), &ThumbnailCache::ready, this, &PictureStrip::thumbnailReady);
}

void PictureStrip::showItems(const model::MediaList& pictures)
{
    // The selection is read before clear() destroys the tiles, and is restored by index
    // afterwards.
    const std::vector<int> selected = selectedPositions();
    clear();
    ThumbnailCache& cache = ThumbnailCache::shared();
    for (int i = 0; i < pictures.size(); ++i) {
        const model::TMyRec& item = *pictures.at(i);
        // An edited picture shows its baked copy under its own file's name.
        const QString name = QFileInfo(item.OriginalImageFileName).fileName();
        const QString effect = transitions::effectLabel(item.TransitionID);
        // For example, the third item reads "3. name" with the transition label on a second line.
        auto* tile = new QListWidgetItem(QStringLiteral("%1. %2\n%3").arg(i + 1).arg(name, effect), this);
        tile->setToolTip(item.ImageFileName);
        tile->setData(kKeyRole, ThumbnailCache::keyOf(item));
        bool failed = false;
        const QPixmap thumbnail = cache.thumbnail(item, &failed);
        // Order of choice: the cached thumbnail, then a cross for a failed decode, then a waiting
        // placeholder whose text differs for clips.
        tile->setIcon(!thumbnail.isNull() ? thumbnail
                      : failed            ? placeholder(QStringLiteral("✕"))
                                          : placeholder(item.isClip() ? QStringLiteral("视频") : QStringLiteral("…")));
    }
    for (int position : selected) {
        // A remembered position past the new end gets a null item and is skipped.
        if (QListWidgetItem* tile = item(position))
            tile->setSelected(true);
    }
}

std::vector<int> PictureStrip::selectedPositions() const
{
    std::vector<int> positions;
    for (int i = 0; i < count(); ++i) {
        if (item(i)->isSelected())
            positions.push_back(i);
    }
    return positions;
}

void PictureStrip::refreshThumbnails(const model::MediaList& pictures)
{
    // Clearing the whole cache first makes the rebuild ask for every thumbnail again instead of
    // reusing old ones.
    ThumbnailCache::shared().forgetAll();
    showItems(pictures);
}

void PictureStrip::forgetThumbnail(const QString& path)
{
    ThumbnailCache::shared().forget(path);
}

void PictureStrip::thumbnailReady(const QString& key)
{
    // Every tile is checked rather than stopping at the first, since several items can share one
    // key.
    for (int i = 0; i < count(); ++i) {
        QListWidgetItem* tile = item(i);
        if (tile->data(kKeyRole).toString() != key)
            continue;
        // Ask again: the cache has it now, made or failed.
        bool failed = false;
        const QPixmap pixmap = ThumbnailCache::shared().pixmapFor(key, &failed);
        tile->setIcon(failed ? placeholder(QStringLiteral("✕")) : pixmap);
    }
}

} // namespace vexa::app
