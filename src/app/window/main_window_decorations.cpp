/*
 * Computes the size of the video a run will produce, finds the current template's scene at that
 * size, and runs the decorations dialog against both. outputFrameSize is the shared source that
 * currentScene and the dialog's context both call, so they agree on one frame size.
 */
#include <QGuiApplication>
#include <QScreen>
#include <variant>

#include "encode/frame_size.h"
#include "encode/output_record.h"
#include "templates/template_files.h"
#include "window/decorations_dialog.h"
#include "window/main_window.h"

namespace vexa::app {

QSize MainWindow::outputFrameSize() const
{
    const auto record = encode::outputRecord(Profile);
    const auto* output = std::get_if<encode::OutputRecord>(&record);
    // When the profile does not yield an output record, a fixed fallback size is used.
    if (!output)
        return encode::kFallbackFrameSize;
    QSize screen = encode::kDefaultScreenSize;
    // The primary screen's size is used when there is one, and a default otherwise.
    if (const QScreen* s = QGuiApplication::primaryScreen())
        screen = s->size();
    const model::Timeline& t = project_.timeline;
    return encode::runFrameOf(*output, QSize(t.ImageWidth, t.ImageHeight), screen);
}

templates::SceneState MainWindow::currentScene() const
{
    return templates::SetCurTemplate(settings_.CurTemplate, templates::TemplateFolders::installed(), outputFrameSize())
        .scene;
}

void MainWindow::decorationsCommand(int page, QWidget* over)
{
    const templates::SceneState scene = currentScene();
    DecorationsDialog::Context context;
    context.outputFrame = outputFrameSize();
    context.sceneMode = scene.sceneMode;
    context.showMode = scene.showMode;
    context.pictureCount = project_.pictures.size();
    context.pictureFolder = settings_.HOD;
    context.editOnPicture = [this](int page, const model::Decorations& current) {
        return editDecorationOnPicture(page, current);
    };
    DecorationsDialog dialog(project_.decorations, context, store_, page, notifier(), over ? over : this);
    const bool accepted = dialog.exec() == QDialog::Accepted;
    // The picture folder is kept even on Cancel.
    settings_.HOD = dialog.pictureFolder();
    if (!accepted)
        return;
    const model::Decorations stored = dialog.stored();
    // An accepted dialog with nothing changed leaves the project unmodified.
    if (stored == project_.decorations)
        return;
    // This is computed from the old and new decorations, so it has to run before
    // project_.decorations is replaced.
    watermarkResolution_ =
        model::watermarkRecordAfter(project_.decorations, stored, watermarkResolution_, outputFrameSize());
    project_.decorations = stored;
    project_.ProjectModified = true;
    UpdateStatus(0);
}

} // namespace vexa::app
