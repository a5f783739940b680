#include "templates/template_list.h"

#include <QDir>

#include "templates/scene_state.h"

namespace vexa::templates {

std::vector<TemplateSummary> listTemplates(const TemplateFolders& folders)
{
    std::vector<TemplateSummary> found;
    const QStringList names = QDir(folders.templates())
                                  .entryList({QStringLiteral("*") + QLatin1String(kTemplateSuffix)},
                                             QDir::Files | QDir::Readable, QDir::Name);
    for (const QString& name : names) {
        // The scene it gives does not depend on the output frame; its design
        // size is never scaled.
        const CurrentTemplate t = SetCurTemplate(name, folders, QSize(1920, 1080));
        found.push_back({name, t.record.caption, QSize(t.record.ScreenW, t.record.ScreenH), t.scene.sceneMode,
                         t.scene.showMode});
    }
    return found;
}

} // namespace vexa::templates
