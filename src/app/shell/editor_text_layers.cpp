/*
 * Keeps the text editor's state on top of the EditorLayerList entries: the surface size, the mode,
 * the controls for the selected or next layer, the text field and the timed display mode. The mode
 * decides the new-layer defaults and the form that is forced onto every parsed or set control set.
 * For header and trailer texts, load also fixes the exit effect and the display mode. A control
 * change is range-clamped, pulled onto the surface and written back into the selected entry
 * together with text_. storeTimed turns the whole layer string into what the timed mode stores,
 * lengthening the picture's delay when the shown texts need it.
 */
#include "shell/editor_text_layers.h"

#include <algorithm>
#include <cmath>

#include "model/text_effects.h"
#include "model/timed_text_time.h"

namespace vexa::app {

namespace {

// The codec reads numbers into the controls' ranges, so a round trip through
// it holds every field there; positions are then held to the surface.
model::TextLayer withinRanges(model::TextLayer layer, QSize surface)
{
    // The form is left as passed; setControls sets it before calling this.
    layer = model::ParseTextLayer(model::WriteTextLayer(layer));
    layer.left = std::clamp(layer.left, -surface.width(), surface.width());
    layer.top = std::clamp(layer.top, -surface.height(), surface.height());
    return layer;
}

} // namespace

// controls_ is declared after mode_, so mode_ is already set when newLayerDefaults reads it;
// reordering those fields would break the defaults.
EditorTextLayers::EditorTextLayers(QSize surface, EditorTextMode mode)
    : surface_(surface), mode_(mode), controls_(newLayerDefaults())
{
}

model::TextLayer EditorTextLayers::newLayerDefaults() const
{
    model::TextLayer layer;
    // Colours are plain integers. The Timed mode has its own pair of text colours, and Plain and
    // HeaderTrailer share the other pair.
    layer.plateColour = 16777215;
    layer.plateMargin = 0;
    if (mode_ == EditorTextMode::Timed) {
        layer.colour1 = 65280;
        layer.colour2 = 65535;
    } else {
        layer.colour1 = 16777215;
        layer.colour2 = 12810270;
    }
    // Only Plain gets Full; Timed and HeaderTrailer both get the Timed form.
    layer.form = mode_ == EditorTextMode::Plain ? model::TextForm::Full : model::TextForm::Timed;
    return layer;
}

void EditorTextLayers::load(const QString& list)
{
    loadEntries(list);
    if (selected() >= 0) {
        // A left or top at or beyond the surface is moved to its middle: on 800 x 600, a left of
        // 900 becomes 400 while 799 stays. Negative values are not changed here.
        takeSelectedFields();
        if (controls_.left >= surface_.width())
            controls_.left = surface_.width() / 2;
        if (controls_.top >= surface_.height())
            controls_.top = surface_.height() / 2;
    } else {
        // Without a selection, the controls take the defaults and the text field is emptied.
        controls_ = newLayerDefaults();
        text_.clear();
    }
    // Header and trailer texts leave without animation.
    if (mode_ == EditorTextMode::HeaderTrailer) {
        // The exit effect becomes the last line of the exit list. This happens with or without a
        // selection and is not written into any entry here.
        controls_.exitEffect = model::GetDynamicTextID(static_cast<int>(model::textEffectLines().size()) - 1,
                                                       model::EffectList::Exit);
        displayMode_ = 0;
    }
}

bool EditorTextLayers::select(int position)
{
    // On failure, the controls and text keep their previous values.
    if (!selectEntry(position))
        return false;
    takeSelectedFields();
    return true;
}

void EditorTextLayers::clearSelection()
{
    // controls_ is kept, so the next addText starts from the last layer's settings.
    clearSelectedEntry();
    text_.clear();
}

void EditorTextLayers::takeSelectedFields()
{
    const model::LayerEntry* entry = selectedEntry();
    // Any stored form is replaced by the mode's form, so it never reaches the controls.
    controls_ = model::ParseTextLayer(entry->parameters);
    controls_.form = newLayerDefaults().form;
    text_ = entry->name;
}

bool EditorTextLayers::deleteSelected()
{
    if (!EditorLayerList::deleteSelected())
        return false;
    // With layers left, text_ keeps the deleted layer's text, because nothing is reselected here.
    if (count() == 0)
        text_.clear();
    return true;
}

QString EditorTextLayers::setText(const QString& typed)
{
    // The kept text is the name textEntry builds, so the field, the return value and the rewritten
    // entry all agree.
    text_ = model::textEntry(typed, controls_).name;
    rewriteSelected();
    return text_;
}

void EditorTextLayers::setControls(model::TextLayer controls)
{
    // The form is set before clamping, so withinRanges and the rewrite both see the mode's form.
    controls.form = newLayerDefaults().form;
    controls_ = withinRanges(controls, surface_);
    controls_.left = pulledInside(controls_.left, surface_.width());
    controls_.top = pulledInside(controls_.top, surface_.height());
    rewriteSelected();
}

bool EditorTextLayers::addText()
{
    // Position, size and stroke change before the blank check, so a blank text still moves and
    // resizes the controls.
    controls_.left = steppedPosition(controls_.left, surface_.width());
    controls_.top = steppedPosition(controls_.top, surface_.height());
    // The size is 8% of the surface height, held to 5 .. 999. At height 600 this is 48 with a
    // stroke of floor(7.2 + 0.5) = 7; at height 50 it is 5 with a stroke of 1.
    const double size = std::clamp(0.08 * surface_.height(), 5.0, 999.0);
    controls_.size = static_cast<int>(size);
    controls_.stroke = std::clamp(static_cast<int>(std::floor(size * 0.15 + 0.5)), 0, 150);
    // trimmed() makes a text of only spaces count as blank, but the layer is added with the
    // untrimmed text_.
    if (text_.trimmed().isEmpty())
        return false;
    addOnTop(model::textEntry(text_, controls_));
    return true;
}

void EditorTextLayers::dropSelectedAt(const EdgeRect& frame, double rate)
{
    model::TextLayer moved = controls_;
    // setControls then forces the form, clamps this position and rewrites the selected layer.
    moved.left = droppedPosition(frame.left, frame.width(), rate);
    moved.top = droppedPosition(frame.top, frame.height(), rate);
    setControls(moved);
}

void EditorTextLayers::setEnterEffectPosition(int position)
{
    model::TextLayer changed = controls_;
    // The list position is turned into the stored effect ID; going through setControls rewrites
    // the selected layer.
    changed.enterEffect = model::GetDynamicTextID(position, model::EffectList::Enter);
    setControls(changed);
}

void EditorTextLayers::setExitEffectPosition(int position)
{
    model::TextLayer changed = controls_;
    changed.exitEffect = model::GetDynamicTextID(position, model::EffectList::Exit);
    setControls(changed);
}

int EditorTextLayers::enterEffectPosition() const
{
    // This reverses the mapping of setEnterEffectPosition, so the list can show the stored effect.
    return model::GetDynamicTextIndex(controls_.enterEffect, model::EffectList::Enter);
}

int EditorTextLayers::exitEffectPosition() const
{
    return model::GetDynamicTextIndex(controls_.exitEffect, model::EffectList::Exit);
}

void EditorTextLayers::setDisplayMode(int mode)
{
    // Out-of-range modes are held to the ends: 5 becomes 3 and -1 becomes 0.
    displayMode_ = std::clamp(mode, 0, 3);
}

TimedTextsStore EditorTextLayers::storeTimed(model::Micros pictureDelay) const
{
    TimedTextsStore store{layerString(), displayMode_, pictureDelay, std::nullopt};
    // Only the shown layers of the stored string count toward the needed time.
    const int shown = model::CountShownLayers(store.videoAddTexts);
    // When no longer delay is returned, the given delay is stored unchanged and lengthened stays
    // empty.
    if (const auto longer = model::lengthenedForTimedTexts(shown, displayMode_, pictureDelay)) {
        store.pictureDelay = *longer;
        store.lengthened = LengthenedPicture{shown, model::timedTextsNeed(shown, displayMode_)};
    }
    return store;
}

void EditorTextLayers::rewriteSelected()
{
    // The entry is rebuilt from text_ and controls_, so both must describe the selected layer.
    if (selected() >= 0)
        replaceSelected(model::textEntry(text_, controls_));
}

} // namespace vexa::app
