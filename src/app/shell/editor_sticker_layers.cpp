/*
 * Keeps the sticker editor's state on top of the EditorLayerList entries: the surface size, the
 * current tab, the controls of the selected or next sticker and the selected sticker's picture
 * path. select parses an entry's parameter string into controls_. Every later control change goes
 * through withinRanges and pulledInside, and rewriteSelected then writes the result back into the
 * selected entry, so the controls and that entry stay in step. lookOfTab supplies shape and border
 * whenever no stored outline applies. A new sticker takes two calls: placeNewSticker sets its
 * position, then addSticker resets its look and pushes it on top.
 */
#include "shell/editor_sticker_layers.h"

#include <QFileInfo>
#include <algorithm>

namespace vexa::app {

namespace {

// The codec reads numbers into the controls' ranges, so a round trip through
// it holds every field there; positions are then held to the surface.
model::StickerLayer withinRanges(model::StickerLayer layer, QSize surface)
{
    // The form is forced to Full before the round trip; select and addSticker also keep controls_
    // at Full.
    layer.form = model::StickerForm::Full;
    layer = model::ParseStickerLayer(model::WriteStickerLayer(layer));
    // The allowed range is one surface size on either side of zero: on 800 x 600, a left of 1000
    // becomes 800 and a left of -900 becomes -800.
    layer.left = std::clamp(layer.left, -surface.width(), surface.width());
    layer.top = std::clamp(layer.top, -surface.height(), surface.height());
    return layer;
}

} // namespace

EditorStickerLayers::EditorStickerLayers(QSize surface, StickerTab tab) : surface_(surface), tab_(tab)
{
    // Without this call the starting controls would have the default StickerLayer shape and border
    // rather than the tab's.
    lookOfTab(tab);
}

QString EditorStickerLayers::captionOf(const model::LayerEntry& entry) const
{
    // Only the file-name part of the stored path is shown, e.g. "/pics/star.png" shows as
    // "star.png".
    return QFileInfo(entry.name).fileName();
}

void EditorStickerLayers::lookOfTab(StickerTab tab)
{
    // Only PictureInPicture gives shape 1 and border 6; Gallery gives 0 and 0. No other control is
    // touched.
    const bool framed = tab == StickerTab::PictureInPicture;
    controls_.shape = framed ? 1 : 0;
    controls_.border = framed ? 6 : 0;
}

void EditorStickerLayers::load(const QString& list)
{
    // With a selection after loading, going through select refills controls_ and path_ from that
    // entry; without one, everything is reset.
    loadEntries(list);
    if (selected() >= 0) {
        select(selected());
    } else {
        clearSelection();
    }
}

bool EditorStickerLayers::select(int position)
{
    // On failure, controls_ and path_ keep their previous values.
    if (!selectEntry(position))
        return false;
    const model::LayerEntry* entry = selectedEntry();
    controls_ = model::ParseStickerLayer(entry->parameters);
    // An older entry without outline fields shows the tab's look.
    if (controls_.form != model::StickerForm::Full)
        lookOfTab(tab_);
    // This comes after the form check, which must read the parsed form before it is overwritten.
    controls_.form = model::StickerForm::Full;
    path_ = entry->name;
    return true;
}

void EditorStickerLayers::clearSelection()
{
    // Clearing resets the whole control set to a default StickerLayer plus the tab's shape and
    // border.
    clearSelectedEntry();
    path_.clear();
    controls_ = model::StickerLayer{};
    lookOfTab(tab_);
}

bool EditorStickerLayers::deleteSelected()
{
    // path_ is cleared only when the base deletion succeeded; controls_ keep the deleted sticker's
    // values.
    if (!EditorLayerList::deleteSelected())
        return false;
    path_.clear();
    return true;
}

void EditorStickerLayers::setTab(StickerTab tab)
{
    tab_ = tab;
    // With a selection, only tab_ changes, so the selected sticker keeps its shape and border.
    if (selected() < 0)
        lookOfTab(tab);
}

void EditorStickerLayers::setControls(model::StickerLayer controls)
{
    // The order is range clamp, then the surface pull, then the rewrite, so the stored entry never
    // sees an out-of-range value.
    controls_ = withinRanges(controls, surface_);
    controls_.left = pulledInside(controls_.left, surface_.width());
    controls_.top = pulledInside(controls_.top, surface_.height());
    // Without a selection, the changed controls are only kept for the next addSticker.
    rewriteSelected();
}

void EditorStickerLayers::setWidthScale(int percent)
{
    // keepProportion_ starts true, so typing 150 sets both scales to 150; with it off, the height
    // scale stays.
    setScales(percent, keepProportion_ ? percent : controls_.heightScale);
}

void EditorStickerLayers::setHeightScale(int percent)
{
    setScales(keepProportion_ ? percent : controls_.widthScale, percent);
}

void EditorStickerLayers::setScales(int width, int height)
{
    // The scales go through setControls so they get the same range checks and the selected entry
    // is rewritten.
    model::StickerLayer changed = controls_;
    changed.widthScale = width;
    changed.heightScale = height;
    setControls(changed);
}

void EditorStickerLayers::placeNewSticker(std::optional<QPoint> cropStart)
{
    // Inside the crop marks the sticker starts a tenth of the surface in from the crop start: on
    // 800 x 600 with the crop at (100, 50) this gives left 180 and top 110. This only sets
    // controls_; nothing is rewritten.
    if (cropStart) {
        controls_.left = cropStart->x() + surface_.width() / 10;
        controls_.top = cropStart->y() + surface_.height() / 10;
    } else {
        controls_.left = steppedPosition(controls_.left, surface_.width());
        controls_.top = steppedPosition(controls_.top, surface_.height());
    }
}

void EditorStickerLayers::addSticker(const QString& picturePath, StickerTab addedOn)
{
    // Starting from controls_ keeps the position placed by placeNewSticker; scales, opacity,
    // rotation and mirror are reset.
    model::StickerLayer added = controls_;
    added.widthScale = 100;
    added.heightScale = 100;
    added.opacity = 100;
    added.rotation = 0;
    added.mirror = 0;
    added.form = model::StickerForm::Full;
    controls_ = added;
    // This runs after the assignment to controls_, so the tab's shape and border are the ones
    // stored in the new entry.
    lookOfTab(addedOn);
    path_ = picturePath;
    addOnTop(model::stickerEntry(path_, controls_));
}

void EditorStickerLayers::dropSelectedAt(const EdgeRect& frame, double rate)
{
    model::StickerLayer moved = controls_;
    // setControls then clamps this position and rewrites the selected sticker.
    moved.left = droppedPosition(frame.left, frame.width(), rate);
    moved.top = droppedPosition(frame.top, frame.height(), rate);
    setControls(moved);
}

void EditorStickerLayers::resizeSelectedTo(const EdgeRect& frame, QSize natural, double rate, bool sameScale)
{
    // The current scales are passed as the starting pair. Only scales change here, so left and top
    // stay as stored.
    const Scales scales =
        scalesOfFrame(frame, natural, rate, sameScale, {controls_.widthScale, controls_.heightScale});
    setScales(scales.width, scales.height);
}

void EditorStickerLayers::rewriteSelected()
{
    // The entry is rebuilt from path_ and controls_, so both must describe the selected sticker.
    if (selected() >= 0)
        replaceSelected(model::stickerEntry(path_, controls_));
}

} // namespace vexa::app
