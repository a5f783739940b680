#pragma once

#include <QListWidget>
#include <vector>

namespace vexa::model { class MediaList; }

namespace vexa::app {

// The thumbnail strip beside the picture editor: one tile per item of the
// picture list, in showing order, with its thumbnail, position, name and
// transition. Thumbnails come from the shared thumbnail cache.
class PictureStrip : public QListWidget {
    Q_OBJECT
public:
    static constexpr int kThumbnailSide = 96;

    explicit PictureStrip(QWidget* parent = nullptr);

    // Rebuilds the tiles from the list, keeping the selection by position.
    void showItems(const model::MediaList& pictures);
    // Positions of the selected tiles, in list order.
    std::vector<int> selectedPositions() const;
    // Makes every thumbnail again (after the options changed how pictures show).
    void refreshThumbnails(const model::MediaList& pictures);
    // Drops one thumbnail (a picture baked again under the same name).
    void forgetThumbnail(const QString& path);

private:
    void thumbnailReady(const QString& key);
};

} // namespace vexa::app
