#include "render/template_scene.h"

#include <optional>

#include "render/decoration_pictures.h"

namespace vexa::render {

namespace {

using templates::TemplateNote;

// The picture at `path`, stretched to `size` when one is given; nothing, with
// a note, when it cannot be read.
std::optional<platform::Bitmap> loadPicture(const QString& path, QSize size, std::vector<TemplateNote>& notes)
{
    platform::DecodedPicture picture = stretchedPicture(path, size);
    if (!picture.ok()) {
        notes.push_back({TemplateNote::Kind::PictureUnreadable, path, {}, static_cast<long long>(picture.status)});
        return std::nullopt;
    }
    return std::move(picture.bitmap);
}

} // namespace

std::vector<TemplateNote> applyTemplate(RenderSetup& setup, const templates::CurrentTemplate& current)
{
    std::vector<TemplateNote> notes = current.notes;
    const templates::SceneState& scene = current.scene;
    const QString& file = current.path;
    if (scene.showMode != 0)
        notes.push_back({TemplateNote::Kind::ShowModeNotAvailable, file, {}, scene.showMode});
    if (scene.sceneMode == 0)
        return notes;
    if (scene.sceneMode == 2)
        notes.push_back({TemplateNote::Kind::BackgroundVideoNotAvailable, file, scene.backgroundVideo, 0});

    setup.sceneMode = scene.sceneMode;
    setup.pictureArea = scene.pictureArea;
    setup.area = {scene.windowX, scene.windowY, scene.pictureArea.width(), scene.pictureArea.height(), scene.Rotate,
                  scene.ShapeMode};

    if (scene.stillBackgroundOn)
        if (auto picture = loadPicture(scene.stillBackground, setup.outputFrame, notes)) {
            setup.backgroundPicture = std::move(*picture);
            setup.templateBackground = true;
        }

    if (scene.edgeOn) {
        // The painter stretches each edge to the edge rectangle when it is drawn.
        const QStringList files = scene.edgeList.isEmpty() ? QStringList{scene.edgeFile} : scene.edgeList;
        for (const QString& edgeFile : files)
            if (auto picture = loadPicture(edgeFile, {}, notes))
                setup.edges.push_back(std::move(*picture));
        setup.edgePosition = scene.edgeRect.topLeft();
        setup.edgeSize = scene.edgeRect.size();
        setup.edgeActive = !setup.edges.empty();
    }

    if (!scene.foreground.isEmpty())
        if (auto picture = loadPicture(scene.foreground, scene.foregroundRect.size(), notes)) {
            setup.foreground = std::move(*picture);
            setup.foregroundPosition = scene.foregroundRect.topLeft();
        }
    return notes;
}

} // namespace vexa::render
