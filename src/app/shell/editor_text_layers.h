#pragma once

#include <QSize>
#include <QString>
#include <optional>

#include "model/layer_codec.h"
#include "model/media_item.h"
#include "shell/editor_geometry.h"
#include "shell/editor_layer_list.h"
#include "shell/layer_messages.h"

// The text tab of the picture editor without widgets: the text layers of one
// list, the text field and the layer controls, on a surface of W x H pixels.
namespace vexa::app {

// Pictures, the watermark: plain texts. Timed texts and the header or
// trailer texts carry enter and exit effects; timed texts start green-yellow.
enum class EditorTextMode { Plain, Timed, HeaderTrailer };

// What OK of the timed-text mode stores, and what the window must tell.
struct TimedTextsStore {
    QString videoAddTexts;
    int textTransitionMode = 0;
    model::Micros pictureDelay = 0;
    // Set when the display time was lengthened for the shown texts.
    std::optional<LengthenedPicture> lengthened;
};

class EditorTextLayers : public EditorLayerList {
public:
    EditorTextLayers(QSize surface, EditorTextMode mode);

    // Fills the list and the controls from a stored string: the topmost shown
    // item is selected and its fields brought onto the surface; without one
    // the controls take the new-layer defaults.
    void load(const QString& list);
    bool select(int position);
    // A click beside the list: nothing selected, the text field emptied.
    void clearSelection();
    // Deleting the last layer empties the text field.
    bool deleteSelected() override;

    // The picture was turned or cropped: positions are held to the new size.
    void setSurface(QSize surface) { surface_ = surface; }
    QSize surface() const { return surface_; }

    const model::TextLayer& controls() const { return controls_; }
    const QString& text() const { return text_; }

    // Typing: line breaks of every kind are dropped; the selected layer takes
    // the text. Gives the text as kept.
    QString setText(const QString& typed);
    // A changed control: values are held to the controls' ranges, a left or
    // top beyond the surface is pulled inside, the selected layer rewritten.
    void setControls(model::TextLayer controls);
    // Adding from the text field: the controls step to the next position and
    // take a size fitting the surface; a blank text adds nothing (false).
    bool addText();
    // The end of a drag: the text's unrotated box at preview position
    // `frame` (`rate` surface pixels per preview pixel) is its new place.
    void dropSelectedAt(const EdgeRect& frame, double rate);

    // The effect lists (positions of the two 59-line lists).
    void setEnterEffectPosition(int position);
    void setExitEffectPosition(int position);
    int enterEffectPosition() const;
    int exitEffectPosition() const;
    // The display mode of several timed texts, 0 .. 3.
    void setDisplayMode(int mode);
    int displayMode() const { return displayMode_; }

    // OK and Apply of the timed-text mode, for a picture shown `pictureDelay`.
    TimedTextsStore storeTimed(model::Micros pictureDelay) const;

private:
    QString captionOf(const model::LayerEntry& entry) const override { return entry.name; }
    model::TextLayer newLayerDefaults() const;
    void takeSelectedFields();
    void rewriteSelected();

    QSize surface_;
    EditorTextMode mode_;
    model::TextLayer controls_;
    QString text_;
    int displayMode_ = 0;
};

} // namespace vexa::app
