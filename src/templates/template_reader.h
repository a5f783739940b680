#pragma once

#include <QSize>
#include <QString>
#include <vector>

#include "templates/template_files.h"
#include "templates/template_record.h"

namespace vexa::templates {

// Reads the template file at `path` in its fixed order, with the defaults of
// each key, resolving its file names in `folders` and filling the background
// frame and edge lists. Missing parts switch off as they must: no background
// video drops to a picture-window scene, no edge picture drops the scene.
// Without a scene the picture window is the whole `outputFrame`. A file that
// is not there reads as all defaults, which is no scene. A design size not
// above 0 cannot be scaled from: the template then reads as no scene and a
// note names the field.
Ttemplate GetCurTemplate(const QString& path, const TemplateFolders& folders, QSize outputFrame,
                         std::vector<TemplateNote>* notes = nullptr);

// The scene mode stored in the template file `name` (BgMode, 0 when the key,
// the file or a plain name is missing), without loading the template.
int GetScreenBgMode(const QString& name, const TemplateFolders& folders);

} // namespace vexa::templates
