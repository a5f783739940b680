/*
 * Lays out one gallery's entries in a wrapping grid, paints them, and turns mouse moves, left
 * clicks and right clicks into hover, selection and the picked, importRequested and
 * deleteRequested signals. setGallery rebuilds entries_ and clears hover and selection. entryRect
 * is the single geometry rule: it is built from cellSize and columnCount and shared by painting,
 * hit testing and heightForWidth. hovered_ and selected_ are indexes into entries_, with -1
 * meaning none, so they must be reset whenever entries_ changes. updateActions keeps the delete
 * action's enabled state in step with the selection.
 */
#include "window/gallery_view.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

#include "shell/gallery_messages.h"

namespace vexa::app {

namespace {

constexpr int kMargin = 10;       // space before the first row and column
constexpr int kStickerCell = 50;  // the sticker grid
constexpr int kHoverGrowth = 2;   // the item under the mouse grows by this on every side
constexpr int kEdgeSpacing = 8;   // between edge thumbnails and below their captions

} // namespace

GalleryView::GalleryView(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("galleryView"));
    setMouseTracking(true);
    importAction_ = new QAction(importEdgesCaption(), this);
    importAction_->setObjectName(QStringLiteral("importEdgesAction"));
    deleteAction_ = new QAction(deleteEdgeCaption(), this);
    deleteAction_->setObjectName(QStringLiteral("deleteEdgeAction"));
    connect(importAction_, &QAction::triggered, this, &GalleryView::importRequested);
    // The check is made again when the action fires, so the "none" entry or an empty selection
    // never sends deleteRequested.
    connect(deleteAction_, &QAction::triggered, this, [this] {
        if (!selectedPath().isEmpty())
            emit deleteRequested(selectedPath());
    });
    updateActions();
}

void GalleryView::setGallery(const PictureGallery& gallery, bool withNone, bool imported)
{
    kind_ = gallery.kind;
    imported_ = imported;
    entries_.clear();
    // The "none" entry has an empty path and a null pixmap, so paintEntry draws its caption text
    // inside the box instead of a picture.
    if (withNone)
        entries_.push_back({QString(), noEdgeCaption(), QPixmap()});
    for (const GalleryItem& item : gallery.items)
        entries_.push_back({item.path, item.caption, QPixmap::fromImage(item.thumbnail)});
    // The old indexes would point into the new list, so hover and selection are cleared before
    // anything is painted or deleted.
    hovered_ = -1;
    selected_ = -1;
    updateActions();
    updateGeometry();
    update();
}

bool GalleryView::selectPath(const QString& path)
{
    selected_ = -1;
    for (int i = 0; i < entryCount(); ++i) {
        const QString& own = entries_[i].path;
        // An empty path matches only an entry with an empty path, that is the "none" entry. Other
        // paths compare without case, and the first match wins.
        if (path.isEmpty() ? own.isEmpty() : own.compare(path, Qt::CaseInsensitive) == 0) {
            selected_ = i;
            break;
        }
    }
    updateActions();
    update();
    return selected_ >= 0;
}

QString GalleryView::selectedPath() const
{
    return selected_ >= 0 ? entries_[selected_].path : QString();
}

QSize GalleryView::thumbnailSize() const
{
    return galleryThumbnailSize(kind_);
}

QSize GalleryView::cellSize() const
{
    if (kind_ == GalleryKind::Sticker)
        return {kStickerCell, kStickerCell};
    const QSize thumb = thumbnailSize();
    // An edge cell adds spacing beside the thumbnail and room for one caption line with spacing
    // above and below. A 100x80 thumbnail with a 16-pixel font height gives 108x112.
    return {thumb.width() + kEdgeSpacing, thumb.height() + fontMetrics().height() + 2 * kEdgeSpacing};
}

int GalleryView::columnCount() const
{
    // This counts the columns that fit after the left margin, never fewer than one. A width of 480
    // with 50-pixel sticker cells gives (480 - 10) / 50 = 9.
    return std::max(1, (width() - kMargin) / cellSize().width());
}

QRect GalleryView::entryRect(int index) const
{
    const int columns = columnCount();
    const QSize cell = cellSize();
    // The rectangle has the thumbnail's size, not the cell's, so clicks in the spacing between
    // thumbnails hit no entry.
    return {QPoint(kMargin + (index % columns) * cell.width(), kMargin + (index / columns) * cell.height()),
            thumbnailSize()};
}

int GalleryView::entryAt(QPoint point) const
{
    // The first entry whose rectangle holds the point is returned; margins and gaps give -1.
    for (int i = 0; i < entryCount(); ++i)
        if (entryRect(i).contains(point))
            return i;
    return -1;
}

int GalleryView::heightForWidth(int width) const
{
    const QSize cell = cellSize();
    const int columns = std::max(1, (width - kMargin) / cell.width());
    // Rows are rounded up: 10 entries in 4 columns need (10 + 3) / 4 = 3 rows. No entries give 0
    // rows and only the margin.
    const int rows = (entryCount() + columns - 1) / columns;
    return kMargin + rows * cell.height();
}

QSize GalleryView::sizeHint() const
{
    // The preferred width is four cells; the height follows from the same rule that the parent
    // gets through heightForWidth.
    const int width = kMargin + 4 * cellSize().width();
    return {width, heightForWidth(width)};
}

void GalleryView::paintEntry(QPainter& painter, int index) const
{
    const Entry& entry = entries_[index];
    QRect box = entryRect(index);
    if (index == hovered_)
        box.adjust(-kHoverGrowth, -kHoverGrowth, kHoverGrowth, kHoverGrowth);
    painter.setPen(palette().text().color());
    if (entry.thumbnail.isNull())
        painter.drawText(box, Qt::AlignCenter, entry.caption);
    else
        painter.drawPixmap(box, entry.thumbnail);
    if (kind_ == GalleryKind::Edge) {
        // The "none" entry already shows its caption inside the box, so it gets no second caption
        // below.
        if (!entry.path.isEmpty()) {
            // The caption is placed from the unenlarged rectangle, half the spacing below it, so
            // hovering does not move it. It is elided to the thumbnail's width.
            const QRect captionBox(entryRect(index).bottomLeft() + QPoint(0, kEdgeSpacing / 2),
                                   QSize(thumbnailSize().width(), fontMetrics().height()));
            painter.drawText(captionBox, Qt::AlignHCenter | Qt::AlignTop,
                             fontMetrics().elidedText(entry.caption, Qt::ElideRight, captionBox.width()));
        }
        // Only edge galleries draw a frame: the highlight colour for the selected entry and the
        // mid colour otherwise, one pixel outside the box's top-left edges.
        painter.setPen(index == selected_ ? palette().highlight().color() : palette().mid().color());
        painter.drawRect(box.adjusted(-1, -1, 0, 0));
    }
}

void GalleryView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    for (int i = 0; i < entryCount(); ++i)
        if (i != hovered_)
            paintEntry(painter, i);
    // The grown item last, over its neighbours.
    if (hovered_ >= 0)
        paintEntry(painter, hovered_);
}

void GalleryView::setHovered(int index)
{
    // No repaint is made while the mouse stays over the same entry or the same empty area.
    if (index == hovered_)
        return;
    hovered_ = index;
    update();
}

void GalleryView::mouseMoveEvent(QMouseEvent* event)
{
    setHovered(entryAt(event->position().toPoint()));
}

void GalleryView::leaveEvent(QEvent*)
{
    setHovered(-1);
}

void GalleryView::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const int index = entryAt(event->position().toPoint());
    if (index < 0)
        return;
    // Clicking the entry that is already selected still emits picked again.
    selected_ = index;
    updateActions();
    update();
    emit picked(entries_[index].path);
}

void GalleryView::updateActions()
{
    // Deleting needs an imported gallery and a selected entry with a path, so neither the "none"
    // entry nor an empty selection enables it.
    deleteAction_->setEnabled(imported_ && !selectedPath().isEmpty());
}

void GalleryView::contextMenuEvent(QContextMenuEvent* event)
{
    // Galleries that are not imported show no context menu at all.
    if (!imported_)
        return;
    // The actions are refreshed before the menu opens, so the delete item matches the current
    // selection.
    updateActions();
    QMenu menu(this);
    menu.addAction(importAction_);
    menu.addAction(deleteAction_);
    menu.exec(event->globalPos());
}

} // namespace vexa::app
