/*
 * Prepares a project that has just been opened. Items that do not decode are dropped, the edited
 * pictures are baked again into the user cache, and missing fonts are named; in that order only
 * the remaining items are baked and scanned. Apart from this, the background and frame are turned
 * off when a scene template brings its own.
 */
#include "shell/opened_document.h"

#include "model/project.h"
#include "overlay/font_map.h"
#include "render/bake_cache.h"
#include "render/edited_pictures.h"
#include "shell/document_checks.h"
#include "shell/layer_messages.h"
#include "templates/scene_state.h"
#include "templates/template_files.h"

namespace vexa::app {

void tellMissingDocumentFonts(const model::Project& project, platform::Notifier& notifier)
{
    QStringList lists;
    for (int i = 0; i < project.pictures.size(); ++i) {
        const model::TMyRec& item = *project.pictures.at(i);
        // Each picture adds both of its text lists. The header, trailer and watermark texts
        // follow, and all are scanned together so that one warning names every missing font.
        lists << item.AddTexts << item.VideoAddTexts;
    }
    const model::Decorations& d = project.decorations;
    lists << d.header.texts << d.trailer.texts << d.watermarkTexts;
    tellMissingFonts(notifier, overlay::missingFontsOf(lists));
}

void dropDecorationsUnderScene(model::Decorations& d, const QString& templateFile)
{
    if (!d.backgroundEnabled || templateFile.isEmpty())
        return;
    const templates::SceneState scene =
        templates::SetCurTemplate(templateFile, templates::TemplateFolders::installed(), QSize(1280, 720)).scene;
    // Nothing changes for scene mode 0, or when the scene has no still background and is not mode
    // 2.
    if (scene.sceneMode == 0 || !(scene.stillBackgroundOn || scene.sceneMode == 2))
        return;
    d.backgroundEnabled = false;
    d.videoEdgeEnabled = false;
    d.videoEdgeFile.clear();
}

void prepareOpenedDocument(model::Project& project, platform::Notifier& notifier)
{
    dropUndecodableDocumentItems(project, notifier);
    render::bakeEditedPictures(project, render::BakeCache::user(), notifier);
    tellMissingDocumentFonts(project, notifier);
}

} // namespace vexa::app
