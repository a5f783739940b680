#pragma once

#include <QPixmap>
#include <QWidget>
#include <vector>

#include "shell/picture_gallery.h"

class QAction;

namespace vexa::app {

// One picture gallery of the editor: stickers on a 50-pixel grid, or edges as
// thumbnails with captions after an optional "none" item. A click picks an
// item; the imported edges also offer importing and deleting, which the owner
// carries out (file dialogs and questions are its business).
class GalleryView : public QWidget {
    Q_OBJECT
public:
    explicit GalleryView(QWidget* parent = nullptr);

    // Shows the gallery's items; `withNone` puts the "none" item first,
    // `imported` gives the context menu of the imported edges.
    void setGallery(const PictureGallery& gallery, bool withNone = false, bool imported = false);

    // Marks the item with this path (without case) as chosen; an empty path
    // chooses the "none" item. False, and nothing chosen, when it is not here.
    bool selectPath(const QString& path);
    // The chosen item's path; empty for "none" or nothing.
    QString selectedPath() const;
    bool hasSelection() const { return selected_ >= 0; }

    int entryCount() const { return static_cast<int>(entries_.size()); }
    int columnCount() const;
    // Where entry i stands (the "none" item, when shown, is entry 0).
    QRect entryRect(int index) const;
    int entryAt(QPoint point) const;

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

signals:
    void picked(const QString& path);
    void importRequested();
    void deleteRequested(const QString& path);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    struct Entry {
        QString path;      // empty for the "none" item
        QString caption;
        QPixmap thumbnail;
    };

    QSize cellSize() const;
    QSize thumbnailSize() const;
    void setHovered(int index);
    void updateActions();
    void paintEntry(QPainter& painter, int index) const;

    std::vector<Entry> entries_;
    GalleryKind kind_ = GalleryKind::Sticker;
    bool imported_ = false;
    int hovered_ = -1;
    int selected_ = -1;
    QAction* importAction_ = nullptr;
    QAction* deleteAction_ = nullptr;
};

} // namespace vexa::app
