#pragma once

#include <QSize>
#include <QString>
#include <optional>

#include "shell/editor_session.h"

namespace vexa::model { class Project; }

namespace vexa::app {

// What the video is made with, for the editor.
struct EditorContext {
    QSize outputFrame{1280, 720};
    bool autoCutImage = true;   // pictures cover the frame
    QSize sceneArea;            // the template scene's picture window; empty without a scene
    int sceneId = 0;
    QString templateName;
    // A photo-show template (show mode 2): items show as photos on a backdrop.
    int showMode = 0;
    int showStyle = 0;
    QString backgroundPicture;  // its background picture (show style 1)
};

// How the editor opens on the picture list at `position` in `mode` (the
// decoration modes lay themselves on the first item). Nothing, with the
// reason to show in `whyNot`, for a position outside the list or a clip in
// the picture or timed-text mode.
std::optional<EditorOpening> editorOpeningFor(const model::Project& project, int position, EditorMode mode,
                                              PictureTabs tabs, const EditorContext& context, QString* whyNot);

// True for the modes that edit an item of the list rather than the decorations.
bool editsAnItem(EditorMode mode);

} // namespace vexa::app
