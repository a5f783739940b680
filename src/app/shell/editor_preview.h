#pragma once

#include <QImage>
#include <QRect>
#include <QSize>
#include <QString>
#include <optional>
#include <vector>

#include "platform/bitmap.h"
#include "shell/editor_crop.h"

namespace vexa::platform { class Notifier; }

// The picture editor's preview: the editing surface turned, coloured,
// mirrored, framed and laid with its stickers and texts at preview scale.
// Everything is drawn anew from the surface on every change.
namespace vexa::app {

// What the preview shows.
struct EditorPicture {
    const platform::Bitmap* surface = nullptr;
    int turn = 0;           // 0, 90, 180, 270 (clockwise)
    int effect = 0;         // colour effect 0..5
    bool mirror = false;
    bool flip = false;
    QString edge;           // an edge picture stretched over the whole
    QString stickers;       // sticker layers
    QString texts;          // text layers
    bool timedTexts = false;  // texts are timed texts, every shown one at full strength
    // Shown over the picture for reference only (the watermark over the video edge).
    QString referenceTexts;
    QString referenceStickers;
};

// Which layer is selected (shown-layer indexes, -1 for none) and whether it
// is left out because the mouse is carrying it.
struct PreviewSelection {
    int text = -1;
    int sticker = -1;
    bool textLifted = false;
    bool stickerLifted = false;
};

// Where the selected layers are, in preview bitmap pixels.
struct SelectionBoxes {
    std::optional<QRect> text;         // the text's turned bounding box
    std::optional<QRect> stickerOwn;   // the sticker unturned (its stored corner and size)
    std::optional<QRect> sticker;      // the sticker's turned bounding box
    QSize stickerNatural;              // the sticker picture's own size
};

struct EditorPreview {
    QImage image;           // the preview bitmap
    PreviewLayout layout;
    QSize picture;          // W x H: the surface, turned
    SelectionBoxes boxes;
    QImage liftedLayer;     // the lifted layer alone on a transparent bitmap of the preview's size
};

// The picture's size as the editor shows it: sides exchanged for a quarter turn.
QSize turnedSize(QSize surface, int turn);

EditorPreview drawEditorPreview(const EditorPicture& picture, QSize panel, const PreviewSelection& selection,
                                platform::Notifier& notifier);

// The crop marks: translucent bands over what the video will not show.
void drawCropBands(QImage& image, const std::vector<QRect>& bands);

// The turned bounding box of a w x h box at (x, y) turned by `degrees`
// about its middle, rounded as the selection frame is.
QRect turnedBox(double x, double y, double w, double h, int degrees);

} // namespace vexa::app
