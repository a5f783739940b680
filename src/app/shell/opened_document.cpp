#include "shell/opened_document.h"

#include "model/project.h"
#include "overlay/font_map.h"
#include "platform/app_paths.h"
#include "render/edited_pictures.h"
#include "shell/layer_messages.h"

namespace vexa::app {

void tellMissingDocumentFonts(const model::Project& project, platform::Notifier& notifier)
{
    QStringList lists;
    for (int i = 0; i < project.pictures.size(); ++i) {
        const model::TMyRec& item = *project.pictures.at(i);
        lists << item.AddTexts << item.VideoAddTexts;
    }
    const model::Decorations& d = project.decorations;
    lists << d.header.texts << d.trailer.texts << d.watermarkTexts;
    tellMissingFonts(notifier, overlay::missingFontsOf(lists));
}

void prepareOpenedDocument(model::Project& project, platform::Notifier& notifier)
{
    render::bakeEditedPictures(project, platform::AppPaths::current().tempDir(), notifier);
    tellMissingDocumentFonts(project, notifier);
}

} // namespace vexa::app
