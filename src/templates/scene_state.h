#pragma once

#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>
#include <vector>

#include "templates/template_files.h"
#include "templates/template_record.h"

namespace vexa::templates {

// What a run or an editor takes from the current template: the scene and
// its parts that are on, in output-frame pixels.
struct SceneState {
    int sceneMode = 0;                  // 0 none, 1 picture window, 2 background video
    int showMode = 0;
    int showStyle = 0;
    bool vertical = false;
    QString backgroundVideo;            // scene mode 2
    QString edgeFile;
    bool edgeOn = false;
    QString stillBackground;
    bool stillBackgroundOn = false;
    QString foreground;                 // a scene's foreground picture, when there is one
    QStringList backgroundFrames;       // cycled by the renderer
    QStringList edgeList;
    QSize pictureArea;                  // FFrameWidth x FFrameHeight

    QRect window() const { return {windowX, windowY, pictureArea.width(), pictureArea.height()}; }
    int windowX = 0, windowY = 0;
    int Rotate = 0;
    int ShapeMode = 0;
    QRect edgeRect;
    QRect foregroundRect;
};

// A template made current for an output frame: its record with the geometry
// scaled to that frame, the scene derived from it, and what the user is told.
struct CurrentTemplate {
    QString name;
    QString path;          // the template file; empty for a refused name
    Ttemplate record;
    SceneState scene;
    std::vector<TemplateNote> notes;
};

// Makes the template file `name` (in the templates folder) current for
// `outputFrame`: reads it, derives the scene and scales the geometry. The
// picture window's size rounds half to even, positions and the edge and
// foreground rectangles are truncated. A name with a folder part is refused
// (a note, and no scene).
CurrentTemplate SetCurTemplate(const QString& name, const TemplateFolders& folders, QSize outputFrame);

} // namespace vexa::templates
