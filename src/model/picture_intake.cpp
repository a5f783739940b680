#include "model/picture_intake.h"

#include "model/item_templates.h"
#include "model/length_fit.h"
#include "model/project.h"
#include "platform/notifier.h"
#include "platform/picture_probe.h"

namespace vexa::model {

int addPictureFiles(Project& project, const QStringList& paths, platform::Notifier& notifier)
{
    using platform::PictureStatus;
    int added = 0;
    project.Opening = true;
    for (const QString& path : paths) {
        const platform::PictureProbe probe = platform::probePicture(path);
        if (probe.status == PictureStatus::Missing) {
            notifier.error(platform::missingFileMessage(path));
            continue;
        }
        if (probe.status == PictureStatus::Undecodable) {
            notifier.error(platform::undecodableFileMessage(path));
            continue;
        }
        project.AddNodeToList(pictureTemplate(path, probe.size.width(), probe.size.height()));
        project.ProjectModified = true;
        ++added;
    }
    project.Opening = false;
    project.updateStatus();
    autoRefit(project);
    return added;
}

} // namespace vexa::model
