// The picture editor as the main window opens it and takes its results.
#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QMenuBar>
#include <QPushButton>

#include "platform/app_paths.h"
#include "shell/apply_to_all_run.h"
#include "shell/editor_messages.h"
#include "shell/text_table.h"
#include "shell/media_file_kinds.h"
#include "templates/template_files.h"
#include "window/clip_editor_dialog.h"
#include "window/decorations_dialog.h"
#include "window/editor_window.h"
#include "window/hint_dialog.h"
#include "window/main_window.h"
#include "window/picture_list_view.h"
#include "window/thumbnail_cache.h"

namespace vexa::app {

namespace {

// `EditImages` numbers: the video edge from 999999, timed texts from 9999999.
constexpr int kVideoEdgeId = 999999;
constexpr int kTimedTextsId = 9999999;

} // namespace

EditorContext MainWindow::editorContext() const
{
    // The current template is resolved at the output frame size. The scene area is passed only
    // when the scene mode is not 0.
    const templates::CurrentTemplate current =
        templates::SetCurTemplate(settings_.CurTemplate, templates::TemplateFolders::installed(), outputFrameSize());
    EditorContext context;
    context.outputFrame = outputFrameSize();
    context.autoCutImage = settings_.AutoCutImage;
    if (current.scene.sceneMode != 0)
        context.sceneArea = current.scene.pictureArea;
    context.sceneId = current.record.SceneID;
    context.templateName = QFileInfo(current.name).completeBaseName();
    context.showMode = current.scene.showMode;
    context.showStyle = current.scene.showStyle;
    context.backgroundPicture = current.record.bgFile2;
    return context;
}

platform::Bitmap MainWindow::editorSurface(const EditorOpening& opening)
{
    // The surface is kept by the item and what shapes it, so a list changed
    // between two openings never gets another picture's surface.
    const QString key = editorSurfaceKey(opening);
    // The surface is rebuilt only when the key changes or none is cached. Otherwise the cached
    // bitmap is returned.
    if (key != editorSurfaceKey_ || editorSurface_.isNull()) {
        editorSurface_ = prepareEditorSurface(opening, notifier());
        editorSurfaceKey_ = key;
    }
    return editorSurface_;
}

EditorHost MainWindow::editorHost(EditorMode mode, PictureTabs tabs)
{
    EditorHost host;
    // Each call copies the current items into a vector, so the editor works from a snapshot.
    host.pictures = [this] { return std::vector<model::TMyRec>(project_.pictures.begin(), project_.pictures.end()); };
    // Openings asked for by the editor pass no reason pointer, so a refusal comes back without
    // text.
    host.openingAt = [this, mode, tabs](int position) {
        return editorOpeningFor(project_, position, mode, tabs, editorContext(), nullptr);
    };
    host.surfaceFor = [this](const EditorOpening& opening) { return editorSurface(opening); };
    // The sticker folder is remembered, with a trailing '/', only when a file was chosen.
    host.chooseStickerFile = [this] {
        const QString file = QFileDialog::getOpenFileName(editor_, QString(), settings_.DOD, pictureFileFilter());
        if (!file.isEmpty()) {
            settings_.DOD = QFileInfo(file).absolutePath() + QLatin1Char('/');
            store_.SaveOptionsToINI(QStringLiteral("DOD"), settings_.DOD);
        }
        return file;
    };
    host.bakeFolder = platform::AppPaths::current().bakeDir();
    host.list = &project_.pictures;
    return host;
}

void MainWindow::editClip(int position)
{
    const model::TMyRec* clip = project_.pictures.at(position);
    // Positions that are null or hold something other than a clip are ignored.
    if (clip == nullptr || !clip->isClip())
        return;
    const QSize frame = outputFrameSize();
    // The aspect ratio is width over height, with the height held at least 1. For example,
    // 1920x1080 gives about 1.78.
    ClipEditorDialog dialog(*clip, double(frame.width()) / std::max(1, frame.height()), notifier(), this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    const model::TMyRec stored = dialog.stored();
    // The edited item is found again by Id, and if it is gone the result is discarded.
    const int now = project_.pictures.indexOfId(stored.Id);
    if (now < 0)
        return;
    *project_.pictures.at(now) = stored;
    project_.pictures.touch(now);
    project_.ProjectModified = true;
    pictures_->showItems(project_.pictures);
    UpdateStatus(0);
}

EditorWindow* MainWindow::editor() const
{
    return editor_;
}

void MainWindow::EditImages(int Id, int activeId)
{
    // Only one editor is open at a time, so a second request brings the open one to the front.
    if (editor_) {
        editor_->raise();
        editor_->activateWindow();
        return;
    }
    EditorMode mode = EditorMode::Picture;
    int position = Id;
    // Example: Id 10000002 opens timed texts for position 3, Id 1000000 opens the video edge at
    // position 0, and Id 4 opens picture 4.
    if (Id >= kTimedTextsId) {
        mode = EditorMode::TimedTexts;
        position = Id - kTimedTextsId;
    } else if (Id >= kVideoEdgeId) {
        mode = EditorMode::VideoEdge;
        position = 0;
    }
    // activeId is clamped to 0..2 before the cast, so any other value opens the first or the last
    // tab.
    const auto tabs = static_cast<PictureTabs>(std::clamp(activeId, 0, 2));
    // A clip is set in its own dialog.
    if (mode != EditorMode::VideoEdge) {
        // A clip at that position opens the clip dialog instead. The video edge has no item to
        // check.
        const model::TMyRec* item = project_.pictures.at(position);
        if (item != nullptr && item->isClip()) {
            editClip(position);
            return;
        }
    }
    QString whyNot;
    const std::optional<EditorOpening> opening =
        editorOpeningFor(project_, position, mode, tabs, editorContext(), &whyNot);
    if (!opening) {
        // A refused opening shows its reason and opens nothing.
        notifier().inform(whyNot.trimmed());
        return;
    }
    if (mode == EditorMode::TimedTexts)
        checkTimedTextsResolution();
    // The introduction is shown when the item has no timed texts yet.
    if (mode == EditorMode::TimedTexts && opening->item.VideoAddTexts.isEmpty())
        showHintDialog(this, titledCaption(QStringLiteral("提示")), timedTextsIntroText(),
                       QStringLiteral("DescriptionText"), store_);
    // The editor gets the cached surface and a host whose callbacks reach back into this window.
    auto* editor = new EditorWindow(*opening, editorSurface(*opening), editorHost(mode, tabs), notifier(), this);
    editor->setAttribute(Qt::WA_DeleteOnClose);
    // The list stays as it is while the editor is open.
    editor->setWindowModality(Qt::ApplicationModal);
    // Results come back through signals: a single edit goes to storeEdited, an apply-to-all goes
    // to storeAppliedToAll, and closing refreshes the status.
    connect(editor, &EditorWindow::stored, this, &MainWindow::storeEdited);
    connect(editor, &EditorWindow::appliedToAll, this, &MainWindow::storeAppliedToAll);
    connect(editor, &QDialog::finished, this, [this] { UpdateStatus(0); });
    editor_ = editor;
    editor->show();
}

void MainWindow::checkTimedTextsResolution()
{
    // Timed texts are placed in pixels of the video: a new size moves them.
    const QSize frame = outputFrameSize();
    // The size is written as width*height, for example 1280*720, and compared as text with the
    // recorded one.
    const QString current = QStringLiteral("%1*%2").arg(frame.width()).arg(frame.height());
    const bool anyTimedTexts = std::any_of(project_.pictures.begin(), project_.pictures.end(),
                                           [](const model::TMyRec& item) { return item.hasShownTimedTexts(); });
    // A warning needs a recorded size, a different current one, and at least one item showing
    // timed texts. The current size is recorded either way.
    if (!layersResolution_.isEmpty() && layersResolution_ != current && anyTimedTexts)
        notifier().warn(timedTextsResolutionChangedText(current, layersResolution_));
    layersResolution_ = current;
}

void MainWindow::storeEdited(const EditorStored& result)
{
    // Modes that edit no item store decorations instead. With no editor open, Picture mode is
    // assumed.
    if (!editsAnItem(editor_ ? editor_->session().mode() : EditorMode::Picture)) {
        project_.decorations = result.decorations;
    } else {
        // The item is found by Id, and a result for an item that is no longer listed is dropped.
        const int position = project_.pictures.indexOfId(result.item.Id);
        if (position < 0)
            return;
        *project_.pictures.at(position) = result.item;
        project_.pictures.touch(position);
        // Its cached thumbnail is forgotten, so the list redraws the edited picture.
        pictures_->forgetThumbnail(ThumbnailCache::keyOf(result.item));
    }
    project_.ProjectModified = true;
    pictures_->showItems(project_.pictures);
    UpdateStatus(0);
}

void MainWindow::storeAppliedToAll(const std::vector<model::AppliedItem>& items)
{
    // The project is marked modified only when at least one item was written back. Thumbnails and
    // status refresh regardless.
    if (writeBackApplied(project_, items) > 0)
        project_.ProjectModified = true;
    pictures_->refreshThumbnails(project_.pictures);
    UpdateStatus(0);
}

std::optional<model::Decorations> MainWindow::editDecorationOnPicture(int page, const model::Decorations& current)
{
    // The header, trailer and edge pages map to their own modes, and any other page edits the
    // watermark.
    const EditorMode mode = page == DecorationsDialog::HeaderPage    ? EditorMode::Header
                            : page == DecorationsDialog::TrailerPage ? EditorMode::Trailer
                            : page == DecorationsDialog::EdgePage    ? EditorMode::VideoEdge
                                                                     : EditorMode::Watermark;
    QString whyNot;
    std::optional<EditorOpening> opening =
        editorOpeningFor(project_, 0, mode, PictureTabs::Settings, editorContext(), &whyNot);
    if (!opening) {
        notifier().inform(whyNot.trimmed());
        return std::nullopt;
    }
    // The editor starts from the dialog's unsaved decorations, not from the project's.
    opening->decorations = current;
    // The editor runs modally on the stack, over the active modal widget, such as the decorations
    // dialog.
    EditorWindow editor(*opening, editorSurface(*opening), editorHost(mode, PictureTabs::Settings), notifier(),
                        QApplication::activeModalWidget());
    std::optional<model::Decorations> edited;
    // Only the decorations of the last stored result are kept. If nothing is stored, nullopt is
    // returned.
    connect(&editor, &EditorWindow::stored, &editor,
            [&edited](const EditorStored& result) { edited = result.decorations; });
    // editor_ points at this editor while exec runs.
    editor_ = &editor;
    editor.exec();
    return edited;
}

void MainWindow::editSelectedPicture()
{
    const std::vector<int> selected = pictures_->selectedPositions();
    if (selected.size() == 1)
        EditImages(selected.front(), 0);
}

void MainWindow::refreshEditCommands()
{
    const std::vector<int> selected = pictures_->selectedPositions();
    // The edit commands need exactly one selection and no conversion or batch in progress.
    const bool one = selected.size() == 1 && !project_.Converting && !project_.Opening;
    btnEditImage_->setEnabled(one);
    menuEditImage_->setEnabled(one);
}

void MainWindow::addAndEdit(const QString& picture)
{
    // The absolute path is kept so that batchLoaded can find the added picture and open it in the
    // editor.
    pendingEdit_ = QFileInfo(picture).absoluteFilePath();
    addPictureFiles({pendingEdit_});
}

} // namespace vexa::app
