#pragma once

#include <QPoint>
#include <QSize>
#include <QString>
#include <optional>

#include "model/layer_codec.h"
#include "shell/editor_geometry.h"
#include "shell/editor_layer_list.h"

// The sticker side of the picture editor without widgets: the stickers of
// one list, the selected sticker's path and controls, and the mouse moves and
// resizes of its frame, on a surface of W x H pixels.
namespace vexa::app {

// The two tabs that show the sticker controls: the gallery tab starts new
// stickers as plain rectangles, the picture-in-picture tab as framed ellipses.
enum class StickerTab { Gallery, PictureInPicture };

class EditorStickerLayers : public EditorLayerList {
public:
    EditorStickerLayers(QSize surface, StickerTab tab);

    void load(const QString& list);
    bool select(int position);
    // A click beside the list: nothing selected, the controls reset.
    void clearSelection();
    // Also what the window does when the new sticker's picture cannot be read.
    bool deleteSelected() override;
    // Entering a tab; without a selection the shape and border follow it.
    void setTab(StickerTab tab);

    // The picture was turned or cropped: positions are held to the new size.
    void setSurface(QSize surface) { surface_ = surface; }
    StickerTab tab() const { return tab_; }

    const model::StickerLayer& controls() const { return controls_; }
    // The selected sticker's picture; empty without a selection.
    const QString& path() const { return path_; }

    // A changed control: values are held to the controls' ranges, a left or
    // top beyond the surface is pulled inside, the selected sticker rewritten.
    void setControls(model::StickerLayer controls);
    // A typed scale; with the proportion kept the other scale follows.
    void setWidthScale(int percent);
    void setHeightScale(int percent);
    void setKeepProportion(bool keep) { keepProportion_ = keep; }
    bool keepProportion() const { return keepProportion_; }

    // Where the next sticker starts: inside the crop marks when they are
    // shown (`cropStart`, surface pixels), else a step from the last one.
    void placeNewSticker(std::optional<QPoint> cropStart = std::nullopt);
    // Adds `picturePath` as the new top sticker at the placed position, with
    // the look of the tab it is added on (a browsed file: picture-in-picture).
    void addSticker(const QString& picturePath, StickerTab addedOn);

    // The end of a mouse move: the frame's top-left at preview position
    // `frame` (`rate` surface pixels per preview pixel).
    void dropSelectedAt(const EdgeRect& frame, double rate);
    // The end of a resize: the scales the frame shows; the stored position
    // stays. `sameScale`: the proportion is kept or Shift was held.
    void resizeSelectedTo(const EdgeRect& frame, QSize natural, double rate, bool sameScale);

private:
    QString captionOf(const model::LayerEntry& entry) const override;
    void lookOfTab(StickerTab tab);
    void setScales(int width, int height);
    void rewriteSelected();

    QSize surface_;
    StickerTab tab_;
    model::StickerLayer controls_;
    QString path_;
    bool keepProportion_ = true;
};

} // namespace vexa::app
