#pragma once

#include <QSize>
#include <QString>
#include <vector>

#include "templates/template_files.h"

namespace vexa::templates {

// One template file found in the templates folder, as lists show it.
struct TemplateSummary {
    QString file;          // its name, as the settings and documents store it
    QString caption;
    QSize designSize;      // ScreenW x ScreenH
    int sceneMode = 0;     // the scene it gives (missing parts switch it off)
    int showMode = 0;
};

// The template files ("*.vxt") of the templates folder, by name.
std::vector<TemplateSummary> listTemplates(const TemplateFolders& folders);

} // namespace vexa::templates
