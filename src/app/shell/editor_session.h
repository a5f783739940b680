#pragma once

#include <memory>

#include <QSize>
#include <QString>
#include <optional>

#include "model/apply_to_all.h"
#include "model/decorations.h"
#include "model/media_item.h"
#include "platform/bitmap.h"
#include "shell/editor_crop.h"
#include "shell/editor_preview.h"
#include "shell/editor_sticker_layers.h"
#include "shell/editor_text_layers.h"
#include "shell/layer_messages.h"

namespace vexa::platform { class Notifier; }

// The open picture editor without widgets: what it edits, the editing
// surface, the layers and settings being changed, and what OK and Apply
// store. The window shows this state and sends it the user's commands.
namespace vexa::render { struct Collage; }

namespace vexa::app {

// What the editor is opened on.
enum class EditorMode { Picture, TimedTexts, VideoEdge, Header, Trailer, Watermark };

// The tabs the picture mode offers: the picture's settings, those and the
// transition, or the transition alone.
enum class PictureTabs { Settings = 0, SettingsAndTransition = 1, TransitionOnly = 2 };

struct EditorOpening {
    EditorMode mode = EditorMode::Picture;
    PictureTabs tabs = PictureTabs::Settings;
    // The picture and timed-text modes edit this item; the video edge is laid
    // on it, the watermark over it.
    model::TMyRec item;
    int position = 0;
    // The header, trailer, video edge and watermark modes edit these.
    model::Decorations decorations;
    QSize outputFrame{1280, 720};
    bool coverFrame = true;          // pictures cover the frame (else fit)
    double cropAspect = 16.0 / 9.0;  // the picture area's width / height
    bool cropMarks = false;          // the video cuts the picture: the marks show where
    int sceneId = 0;                 // scene templates 200..299 allow one transition only
    QString templateName;
    // A photo show: the frame shows the item as a photo on this backdrop.
    std::shared_ptr<const render::Collage> photoBackdrop;
    int showStyle = 0;
};

// The surface a mode edits, prepared once per opening: the picture with its
// crop (picture mode), or the frame as the video shows it. A picture that
// cannot be read gives a black surface, after a warning.
platform::Bitmap prepareEditorSurface(const EditorOpening& opening, platform::Notifier& notifier);
// Which prepared surface an opening needs: the same key may reuse it.
QString editorSurfaceKey(const EditorOpening& opening);

// What OK or Apply stored.
struct EditorStored {
    model::TMyRec item;              // picture and timed-text modes
    model::Decorations decorations;  // the other modes
    std::optional<LengthenedPicture> lengthened;
    bool baked = false;              // the item's picture was baked again
};

class EditorSession {
public:
    EditorSession(EditorOpening opening, platform::Bitmap surface);

    EditorMode mode() const { return opening_.mode; }
    const EditorOpening& opening() const { return opening_; }
    const model::TMyRec& item() const { return opening_.item; }
    const platform::Bitmap& surface() const { return surface_; }
    // W x H: the surface as shown (turned).
    QSize pictureSize() const;
    bool editsLayersOnly() const;

    EditorTextLayers& texts() { return texts_; }
    const EditorTextLayers& texts() const { return texts_; }
    EditorStickerLayers& stickers() { return stickers_; }
    const EditorStickerLayers& stickers() const { return stickers_; }
    EditorCrop& crop() { return crop_; }
    const EditorCrop& crop() const { return crop_; }

    // Unstored changes (Apply is enabled while there are some).
    bool hasChanges() const { return changed_; }
    void touch() { changed_ = true; }

    int turn() const { return turn_; }
    void setTurn(int degrees);
    bool mirror() const { return mirror_; }
    void setMirror(bool on);
    bool flip() const { return flip_; }
    void setFlip(bool on);
    int effect() const { return effect_; }
    void setEffect(int effect);
    const QString& edge() const { return edge_; }
    void setEdge(const QString& file);

    // The transition tab. A choice the template does not allow is refused
    // with the text to show; the choice stays as it was.
    int transitionPosition() const { return transitionPosition_; }
    std::optional<QString> chooseTransition(int position);
    int displayModePosition() const { return displayModePosition_; }
    std::optional<QString> chooseDisplayMode(int position);
    model::Micros pictureDelay() const { return pictureDelay_; }
    model::Micros transitionDelay() const { return transitionDelay_; }
    // A typed display time is kept at once; the first one too short for the
    // picture's timed texts gives the advice to show (once per editor).
    std::optional<QString> setPictureDelay(model::Micros delay);
    void setTransitionDelay(model::Micros delay);

    // "裁剪" and "取消裁剪": the surface is read again with or without the crop.
    void applyCrop(platform::Notifier& notifier);
    // Cancelling lays the rectangle out again on the whole picture as a
    // preview panel of `panel` pixels shows it.
    void cancelCrop(QSize panel, platform::Notifier& notifier);

    // The apply-to-all choices of the menu.
    model::ApplyGroups& applyGroups() { return applyGroups_; }
    const model::ApplyGroups& applyGroups() const { return applyGroups_; }

    // What the preview draws now.
    EditorPicture picture() const;

    // OK and Apply: the result written into a copy of what was opened; the
    // picture mode bakes the item's picture into the bake cache at `bakeFolder`.
    EditorStored store(const QString& bakeFolder, platform::Notifier& notifier);

private:
    void reloadSurface(bool withCrop, platform::Notifier& notifier);
    void surfaceChanged();

    EditorOpening opening_;
    platform::Bitmap surface_;
    EditorTextLayers texts_;
    EditorStickerLayers stickers_;
    EditorCrop crop_;
    bool changed_ = false;
    int turn_ = 0;
    bool mirror_ = false;
    bool flip_ = false;
    int effect_ = 0;
    QString edge_;
    int transitionPosition_ = 0;
    int displayModePosition_ = 0;
    model::Micros pictureDelay_ = 0;
    model::Micros transitionDelay_ = 0;
    bool delayAdviceGiven_ = false;
    model::ApplyGroups applyGroups_;
};

} // namespace vexa::app
