#include "render/template_scene.h"

#include <optional>

#include "platform/video_decoder.h"
#include "render/background_video.h"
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

// Scene mode 2: the template's background videos play behind the picture
// window; a video that cannot be decoded leaves the still background.
void playBackgroundVideo(RenderSetup& setup, const templates::CurrentTemplate& current, std::vector<TemplateNote>& notes)
{
    const templates::SceneState& scene = current.scene;
    platform::VideoDecoder probe;
    if (scene.backgroundVideo.isEmpty() || !probe.open(scene.backgroundVideo)) {
        notes.push_back({TemplateNote::Kind::BackgroundVideoNotAvailable, current.path, scene.backgroundVideo, 0});
        return;
    }
    // The list cycles the videos only when it starts with the first of them.
    QStringList videos;
    if (scene.backgroundFrames.value(0) == scene.backgroundVideo)
        videos = scene.backgroundFrames;
    const templates::Ttemplate& t = current.record;
    auto video = std::make_shared<BackgroundVideo>(scene.backgroundVideo, videos, QRect(t.BgX, t.BgY, t.BgW, t.BgH),
                                                   setup.frameInputRate, setup.outputFrame);
    setup.painters.sceneBackground = [video](platform::Bitmap& canvas, std::int64_t frame) {
        video->paint(canvas, frame);
    };
}

// Show mode 2, style 1: the photos lie on nothing of their own; the
// template's background pictures scroll behind them.
void preparePanorama(RenderSetup& setup, const templates::CurrentTemplate& current, std::vector<TemplateNote>& notes)
{
    const templates::Ttemplate& t = current.record;
    const QStringList files = t.backgroundFrames.isEmpty() && !t.bgFile2.isEmpty() ? QStringList{t.bgFile2}
                                                                                    : t.backgroundFrames;
    for (const QString& file : files)
        if (auto picture = loadPicture(file, {}, notes))
            setup.panoramaPictures.push_back(std::move(*picture));
    if (!t.bgFile2.isEmpty())
        if (auto picture = loadPicture(t.bgFile2, setup.outputFrame, notes)) {
            setup.backgroundPicture = std::move(*picture);
            setup.templateBackground = true;
        }
    setup.panoramaFadeArea = current.scene.edgeRect.isEmpty() ? QRect(QPoint(), setup.outputFrame) : current.scene.edgeRect;
    setup.pictureFill = platform::kTransparent;
}

} // namespace

std::vector<TemplateNote> applyTemplate(RenderSetup& setup, const templates::CurrentTemplate& current)
{
    std::vector<TemplateNote> notes = current.notes;
    const templates::SceneState& scene = current.scene;
    const QString& file = current.path;
    // Show modes 1 and 2 fill the picture path with black; a show mode this
    // program does not know runs as show mode 0.
    if (scene.showMode == 1 || scene.showMode == 2) {
        setup.showMode = scene.showMode;
        setup.showStyle = scene.showStyle;
        setup.pictureFill = platform::kOpaqueBlack;
        if (scene.showMode == 2 && scene.showStyle == 1 && scene.sceneMode == 0)
            preparePanorama(setup, current, notes);
    } else if (scene.showMode != 0) {
        notes.push_back({TemplateNote::Kind::ShowModeNotAvailable, file, {}, scene.showMode});
    }
    if (scene.sceneMode == 0)
        return notes;
    if (scene.sceneMode == 2)
        playBackgroundVideo(setup, current, notes);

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
