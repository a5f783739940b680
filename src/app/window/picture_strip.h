#pragma once

#include <QHash>
#include <QListWidget>
#include <QThreadPool>
#include <vector>

namespace vexa::model { class MediaList; struct TMyRec; }

namespace vexa::app {

// The picture list as the main window shows it: one tile per item, in
// showing order, with its thumbnail, position, name and transition.
// Thumbnails are decoded on a small pool of its own and cached by path.
class PictureStrip : public QListWidget {
    Q_OBJECT
public:
    static constexpr int kThumbnailSide = 96;

    explicit PictureStrip(QWidget* parent = nullptr);
    ~PictureStrip() override;

    // Rebuilds the tiles from the list, keeping the selection by position.
    void showItems(const model::MediaList& pictures);
    // Positions of the selected tiles, in list order.
    std::vector<int> selectedPositions() const;
    // Drops cached thumbnails (after the options changed how pictures show).
    void refreshThumbnails(const model::MediaList& pictures);
    // Drops one cached thumbnail (a picture baked again under the same name).
    void forgetThumbnail(const QString& path);
    // A widget laid over the whole strip (the welcome panel).
    void setOverlay(QWidget* overlay);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    // `key`: the cache's name for the thumbnail of `item`.
    void requestThumbnail(const QString& key, const model::TMyRec& item);
    void thumbnailReady(const QString& path, const QImage& image);

    QThreadPool pool_;
    QHash<QString, QPixmap> cache_;
    QSet<QString> pending_;
    QWidget* overlay_ = nullptr;
};

} // namespace vexa::app
