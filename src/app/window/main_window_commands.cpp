/*
 * Handles the main window's commands that add, remove, replace and arrange media and change
 * settings. Pictures and clips go through one background batch: addToPictureList fills batch_ and
 * starts a loader, batchFileLoaded records each result as it arrives, and batchLoaded ends the
 * batch, either directly or through cancelAdding. batchLoaded reports failures and adds the files
 * under one undo step. project_.Opening stays set for the length of a batch, and while it is set,
 * drops, new batches and the edit buttons are turned away. Mixed drops add music at once, pictures
 * as a batch, and clips as a second batch held in pendingClips_ until the first ends, with failed
 * files gathered in badFiles_ and reported once.
 */
#include <QDesktopServices>
#include <QActionGroup>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QDragEnterEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QMimeData>
#include <QUrl>

#include "encode/run_collage.h"
#include "model/length_fit.h"
#include "model/list_commands.h"
#include "model/music_intake.h"
#include "model/picture_intake.h"
#include "model/preset_apply.h"
#include "platform/app_paths.h"
#include "platform/random.h"
#include "platform/text_format.h"
#include "render/bake_cache.h"
#include "render/edited_pictures.h"
#include "shell/close_cleanup.h"
#include "shell/media_file_kinds.h"
#include "shell/output_folder.h"
#include "shell/profile_choices.h"
#include "shell/text_table.h"
#include "templates/template_list.h"
#include "window/desktop_services.h"
#include "window/main_window.h"
#include "window/music_list_view.h"
#include "window/options_dialog.h"
#include "window/output_settings_dialog.h"
#include "window/template_dialog.h"
#include "window/add_progress_panel.h"
#include "window/hint_dialog.h"
#include "window/picture_list_view.h"
#include "window/thumbnail_cache.h"
#include "window/splash.h"

namespace vexa::app {

void MainWindow::chooseAndAddPictures()
{
    // The menu caption doubles as the dialog title with its '&' accelerator markers stripped, and
    // the dialog starts in the folder pictures last came from.
    const QStringList files = QFileDialog::getOpenFileNames(this, langText("Menu", "AddImageFile").remove('&'),
                                                            settings_.IOD, pictureFileFilter());
    if (files.isEmpty())
        return;
    // The folder of the first chosen file becomes the next starting folder and is written through
    // store_ at once.
    settings_.IOD = platform::withTrailingSeparator(QFileInfo(files.first()).absolutePath());
    store_.SaveOptionsToINI(QStringLiteral("IOD"), settings_.IOD);
    addPictureFiles(files);
}

void MainWindow::addPictureFiles(const QStringList& files)
{
    addToPictureList(files, false);
}

void MainWindow::addClipFiles(const QStringList& files)
{
    addToPictureList(files, true);
}

void MainWindow::addToPictureList(const QStringList& files, bool isClip)
{
    // Nothing starts while a conversion runs or another batch is loading. An empty list also
    // returns before Opening is set, so the form is not left disabled.
    if (files.isEmpty() || project_.Converting || project_.Opening)
        return;
    project_.Opening = true;
    SetFormEnabled(false);
    batch_ = model::batchAfterList(project_, isClip);
    // Paths are made absolute once here, and this same list goes to the loader and to the
    // messages, so results can be matched to it by index.
    batchPaths_.clear();
    for (const QString& f : files)
        batchPaths_ << QFileInfo(f).absoluteFilePath();
    // Each new file's batch-local index i lands at batch_.firstNew + i in files and sizes, while
    // failed and frameRates are indexed by i alone.
    for (const QString& f : batchPaths_) {
        batch_.files << f;
        // An empty size entry marks a file whose result has not come in yet, and cancelAdding
        // relies on that.
        batch_.sizes << QString();
        batch_.failed.push_back(false);
        batch_.frameRates.push_back(0);
    }
    // Per-file problem text and the skipped flag get one slot per new file, lined up with failed.
    batchProblems_.assign(static_cast<std::size_t>(batchPaths_.size()), QString());
    batchSkipped_.assign(static_cast<std::size_t>(batchPaths_.size()), false);
    status1_->setText(platform::formatText(QStringLiteral("正在载入文件(共 %d 个)。。。"), {batchPaths_.size()}));
    addProgress_->start(isClip ? QStringLiteral("正在载入视频，请稍候...") : QStringLiteral("正在载入图片，请稍候..."),
                        batchPaths_.size());

    // Results arrive as queued calls; those of a batch that has ended (a
    // cancel) find another generation and are dropped unread.
    const int generation = ++batchGeneration_;
    // A fresh loader is made for each batch. batchLoaded resets it, and that is how cancelAdding
    // tells there is nothing to cancel.
    loader_ = std::make_unique<model::ThumbnailLoader>();
    loader_->start(
        batchPaths_, isClip,
        [this, generation](const model::ThumbnailResult& r) {
            // Each result is re-posted as a queued call on this window, so batch_ is only touched
            // from the window's own thread.
            QMetaObject::invokeMethod(this, [this, generation, r] {
                if (generation == batchGeneration_)
                    batchFileLoaded(r);
            }, Qt::QueuedConnection);
        },
        [this, generation] {
            QMetaObject::invokeMethod(this, [this, generation] {
                if (generation == batchGeneration_)
                    batchLoaded();
            }, Qt::QueuedConnection);
        });
}

void MainWindow::batchFileLoaded(const model::ThumbnailResult& r)
{
    // Example: with batch_.firstNew 5, result index 2 writes size entry 7, but failed[2],
    // frameRates[2] and batchProblems_[2].
    const auto index = static_cast<std::size_t>(r.index);
    const int at = batch_.firstNew + r.index;
    if (r.ok) {
        batch_.sizes[at] = r.sizeEntry;
        batch_.frameRates[index] = r.frameRate;
        // Only a real thumbnail is cached, keyed by the file path held in the batch.
        if (!r.thumbnail.isNull())
            ThumbnailCache::shared().put(batch_.files.at(at), r.thumbnail);
    }
    // A failure leaves its size entry empty and is flagged here, and batchLoaded later turns it
    // into a report.
    batch_.failed[index] = !r.ok;
    batchProblems_[index] = r.problem;
    // Progress advances for failures too, so the bar reaches its count once every file has
    // answered.
    addProgress_->advance();
    addProgress_->setFileText(addFileStatusText(batchPaths_.at(r.index)));
}

void MainWindow::cancelAdding()
{
    // Without a loader no batch is running, so there is nothing to cancel.
    if (!loader_)
        return;
    // After cancel and wait no more results are produced, though some may still sit queued.
    // batchLoaded bumps the generation so those are ignored.
    loader_->cancel();
    loader_->wait();
    // Files not loaded yet are dropped without a message: the user asked so.
    for (std::size_t i = 0; i < batch_.failed.size(); ++i)
        if (batch_.sizes.at(batch_.firstNew + static_cast<int>(i)).isEmpty() && !batch_.failed[i]) {
            // Marking unanswered files failed keeps them out of the batch, and the skipped flag
            // keeps them out of the failure report.
            batch_.failed[i] = true;
            batchSkipped_[i] = true;
        }
    // A cancelled batch ends down the same path as a finished one.
    batchLoaded();
}

void MainWindow::batchLoaded()
{
    // The generation is bumped first, so any result still queued for this batch finds another
    // generation and is ignored.
    ++batchGeneration_;
    loader_.reset();
    // A file that failed is named to the user before the batch drops it.
    for (std::size_t i = 0; i < batch_.failed.size(); ++i) {
        if (!batch_.failed[i] || batchSkipped_[i])
            continue;
        const QString& path = batchPaths_.at(static_cast<int>(i));
        // A failed file that is gone from disk is reported as missing. One that still exists is
        // reported as unreadable, with the loader's problem text.
        if (!QFileInfo::exists(path))
            badFiles_.push_back({path, BadFile::Reason::Missing});
        else
            badFiles_.push_back({path, BadFile::Reason::Unreadable, batchProblems_[i]});
    }
    // Comparing the picture count before and after decides whether anything was added, because the
    // lambda's result goes only to undoable.
    const int before = project_.pictures.size();
    undoable(batch_.isClip ? QStringLiteral("添加视频") : QStringLiteral("添加图片"), [&] {
        // The lambda returns true only when at least one file went in. The callback keeps the
        // progress panel naming the file being placed.
        return model::AddImagesToList(project_, batch_, cancelAdd_, notifier(), [this](const QString& path) {
                   addProgress_->setFileText(addFileStatusText(path));
               }) > 0;
    });
    const bool added = project_.pictures.size() > before;
    addProgress_->finish();
    // Opening is cleared and the form re-enabled before any follow-up batch, so addClipFiles below
    // is not turned away.
    project_.Opening = false;
    SetFormEnabled(true);
    status1_->setText(QStringLiteral("文件载入完成。"));
    UpdateStatus(0);   // the lists were refreshed; the commands follow Opening
    if (added)
        pictures_->scrollToRow(project_.pictures.size() - 1);
    // Clips queued from a mixed drop start their own batch now. The bad-file report, the hint and
    // any pending edit wait for that batch's end, since badFiles_ keeps accumulating.
    if (!pendingClips_.isEmpty()) {
        addClipFiles(std::exchange(pendingClips_, QStringList()));
        return;
    }
    reportBadFiles();
    // The hint is offered only when pictures were actually added.
    if (added)
        showHintDialog(this, titledCaption(QStringLiteral("提示")), addedPicturesHintText(), QStringLiteral("EditImage"),
                       store_);
    if (!pendingEdit_.isEmpty()) {
        // `vexa --edit`: the picture just added opens in the editor.
        const QString wanted = std::exchange(pendingEdit_, QString());
        // The search runs from the end, so the newest item wins when the same file is listed
        // twice. Paths are compared as QFileInfo, not as raw strings.
        for (int i = project_.pictures.size() - 1; i >= 0; --i)
            if (QFileInfo(project_.pictures.at(i)->OriginalImageFileName) == QFileInfo(wanted)) {
                EditImages(i, 0);
                break;
            }
    }
}

void MainWindow::reportBadFiles()
{
    // exchange empties badFiles_ first, so each file is reported once. An empty message means
    // there is nothing to say.
    const QString message = badFilesMessage(std::exchange(badFiles_, {}));
    if (!message.isEmpty())
        notifier().error(message);
}

void MainWindow::addClipsCommand()
{
    const QString filter = extensionFileFilter(langText("Main", "VideoFiles"), clipExtensions());
    // Clips use their own filter and their own remembered folder, VOD, kept apart from the
    // pictures' IOD.
    const QStringList files =
        QFileDialog::getOpenFileNames(this, langText("Menu", "AddVideoFile").remove('&'), settings_.VOD, filter);
    if (files.isEmpty())
        return;
    settings_.VOD = platform::withTrailingSeparator(QFileInfo(files.first()).absolutePath());
    store_.SaveOptionsToINI(QStringLiteral("VOD"), settings_.VOD);
    addClipFiles(files);
}

void MainWindow::chooseAndAddMusic()
{
    const QStringList files = QFileDialog::getOpenFileNames(this, langText("Menu", "AddAudioFile").remove('&'),
                                                            settings_.AOD,
                                                            extensionFileFilter(langText("Main", "AudioFiles"),
                                                                            musicExtensions()));
    if (files.isEmpty())
        return;
    settings_.AOD = platform::withTrailingSeparator(QFileInfo(files.first()).absolutePath());
    addMusicFiles(files);
}

void MainWindow::addMusicFiles(const QStringList& files)
{
    // Unlike pictures, music is added at once and is allowed while a picture batch is loading.
    // Only a running conversion stops it.
    if (files.isEmpty() || project_.Converting)
        return;
    SetFormEnabled(false);
    // The form stays disabled while the files are read. The lambda reports a change when at least
    // one file went in.
    const bool added = undoable(QStringLiteral("添加音乐"),
                                [&] { return model::addMusicFiles(project_, files, notifier()) > 0; });
    SetFormEnabled(true);
    if (added > 0)
        musicListEdited();
}

void MainWindow::removeSelectedPictures()
{
    undoable(QStringLiteral("移除"),
             [&] { return model::removeSelectedPictures(project_, pictures_->selectedPositions(), notifier()); });
}

void MainWindow::removeSelectedMusic()
{
    // The music list gets its follow-up only when the removal changed something.
    if (undoable(QStringLiteral("移除"),
                 [&] { return model::removeSelectedMusic(project_, musicList_->selectedPositions(), notifier()); }))
        musicListEdited();
}

void MainWindow::clearAllCommand(int which)
{
    // Any recovery copy still being written is waited for before the lists are emptied.
    waitForRecoveryCopy();
    const bool cleared = undoable(QStringLiteral("清空"), [&] {
        // which picks the scope: 0 clears everything, 1 clears pictures only, and any other value
        // clears music only.
        if (which == 0)
            return model::clearAll(project_, notifier());
        if (which == 1)
            return model::clearAllPictures(project_, notifier());
        return model::clearAllMusic(project_, notifier());
    });
    // Only a clear that touched the music, meaning 0 or the music-only case, needs
    // musicListEdited.
    if (cleared && which != 1)
        musicListEdited();
}

void MainWindow::replacePictureCommand()
{
    const std::vector<int> selected = pictures_->selectedPositions();
    // Replacing needs exactly one selected picture, so none or several do nothing.
    if (selected.size() != 1)
        return;
    const QString file = QFileDialog::getOpenFileName(this, QStringLiteral("替换图片"), settings_.IOD, pictureFileFilter());
    if (file.isEmpty())
        return;
    // The new file is probed here, synchronously. Its size entry is passed only if the probe
    // succeeded, and nullopt otherwise.
    const model::ThumbnailResult r = model::loadThumbnailInfo(file, false);
    // The status is refreshed only when the replacement went through.
    if (undoable(QStringLiteral("替换图片"), [&] {
            return render::replaceEditedPicture(project_, selected.front(), file,
                                                r.ok ? std::optional<QString>(r.sizeEntry) : std::nullopt,
                                                render::BakeCache::user(), notifier());
        }))
        project_.updateStatus();
}

void MainWindow::templateDialogCommand()
{
    TemplateDialog dialog(project_.CurrentPresetTag, settings_.CurTemplate,
                          templates::listTemplates(templates::TemplateFolders::installed()), this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    const TemplateDialog::Choice c = dialog.choice();
    // Accepting the dialog marks the project modified even if nothing in it changed.
    project_.ProjectModified = true;
    // The preset is reapplied when another one was picked or when its standard times were asked
    // for. Otherwise the pictures keep their times.
    if (c.presetTag != project_.CurrentPresetTag || c.applyTimes)
        chooseTemplate(c.presetTag, c.applyTimes ? model::PresetTimes::Standard : model::PresetTimes::Keep);
    // An empty scene choice, or the same one again, leaves the stored scene untouched.
    if (!c.sceneFile.isEmpty() && c.sceneFile != settings_.CurTemplate) {
        settings_.CurTemplate = c.sceneFile;
        settings_.CTCaption = c.sceneCaption;
        store_.SaveOptionsToINI(QStringLiteral("CurTemplate"), c.sceneFile);
        store_.SaveOptionsToINI(QStringLiteral("CTCaption"), c.sceneCaption);
    }
    project_.updateStatus();
    UpdateStatus(0);
    // A photo show's collage is built meanwhile, so the next run finds it ready.
    const templates::SceneState scene = currentScene();
    if (scene.showMode == 2 && scene.showStyle == 0 && !project_.pictures.empty())
        encode::startRunCollage(project_, outputFrameSize(), scene.showStyle, {},
                                static_cast<std::uint64_t>(platform::randomBetween(0, 0x7FFFFFFF)));
}

void MainWindow::chooseTemplate(int presetTag, model::PresetTimes times)
{
    // The undo step reports a change only when there are pictures to apply the preset to.
    undoable(QStringLiteral("模版"), [&] {
        model::applyPresetToPictures(project_, presetTag, times);
        return project_.pictures.size() > 0;
    });
    // The choice is stored, and the preset menu's check marks follow it, even when the list is
    // empty.
    store_.SaveOptionsToINI(QStringLiteral("Template"), static_cast<long long>(presetTag));
    settings_.Template = presetTag;
    for (QAction* a : templateGroup_->actions())
        a->setChecked(a->data().toInt() == presetTag);
}

void MainWindow::fitLengthCommand(int seconds)
{
    // Only an outcome of Fitted counts as a change for undo.
    undoable(QStringLiteral("时长调整"),
             [&] { return model::fitToLength(project_, seconds, &notifier()) == model::FitOutcome::Fitted; });
}

void MainWindow::toggleLimitCommand()
{
    model::toggleLengthLimit(project_, &notifier());
}

void MainWindow::optionsCommand()
{
    OptionsDialog dialog(settings_, store_, this);
    const bool accepted = dialog.exec() == QDialog::Accepted;
    // A folder chosen with the browse button stays chosen even after Cancel.
    setOutputFolder(settings_.OPP);
    if (accepted) {
        // Accepted options are copied into the window's and the project's working state.
        afterDoneIndex_ = settings_.AfterDone;
        project_.lengthLimit.AutoModifyTime = settings_.AutoModifyTime;
        // Turning automatic adjustment on while a limit is active fits the list at once to the
        // first menu length. Turning it off clears checkedSeconds.
        if (project_.lengthLimit.ZPVLengthLimited && dialog.autoModifyTimeTurnedOn())
            fitLengthCommand(model::LengthLimit::kMenuSeconds.front());
        else if (project_.lengthLimit.ZPVLengthLimited && dialog.autoModifyTimeTurnedOff())
            project_.lengthLimit.checkedSeconds = 0;
    }
    // Thumbnails are redrawn whether or not the dialog was accepted.
    pictures_->refreshThumbnails(project_.pictures);
}

void MainWindow::settingsCommand()
{
    // Without profiles, or during a conversion, the dialog never opens.
    if (!profiles_ || project_.Converting)
        return;
    OutputSettingsDialog dialog(*profiles_, ProfileIndex, store_, settings_, this);
    const bool accepted = dialog.exec() == QDialog::Accepted;
    selectProfile(dialog.row());   // another profile chosen takes effect at once
    if (accepted) {
        project_.ProjectModified = true;
        pictures_->refreshThumbnails(project_.pictures);
    }
}

void MainWindow::ShowProfile(int row)
{
    if (!profiles_)
        return;
    // Both labels are derived from the same profile text for the given row.
    const QString text = profiles_->current(row);
    lblFormat_->setText(profileFormatLabel(text));
    lblRe_->setText(profileSizeLabel(text));
    btnModifyFormat_->setVisible(true);
}

void MainWindow::browseOutputFolder()
{
    const QString folder =
        QFileDialog::getExistingDirectory(this, langText("Optionsfrm", "SelOutPutDir"), settings_.OPP);
    if (folder.isEmpty())
        return;
    // chooseOutputFolder may decline the folder and return an empty string, and the current folder
    // then stays.
    const QString chosen = chooseOutputFolder(folder, store_, notifier());
    if (!chosen.isEmpty())
        setOutputFolder(chosen);
}

void MainWindow::openOutputFolder()
{
    // The folder shown in the edit box is opened, and the user is told if it could not be.
    tellIfUnopened(desktop_->openFolder(edtOutput_->text()), edtOutput_->text());
}

void MainWindow::openFileLocation()
{
    QString file;
    const std::vector<int> selected = pictures_->selectedPositions();
    // A selected picture takes precedence. Otherwise the current music item is used, when at()
    // returns one.
    if (!selected.empty())
        file = project_.itemAt(selected.front())->ImageFileName;
    else if (const model::TMyRec* music = project_.music.at(musicList_->currentPosition()))
        file = music->ImageFileName;
    if (!file.isEmpty())
        tellIfUnopened(desktop_->revealFile(file), file);
}

void MainWindow::clearCacheCommand()
{
    // Nothing is deleted unless the user confirms.
    if (!notifier().confirm(QStringLiteral("您确定要清除缓存目录吗？")))
        return;
    // clearCaches returns the files it could not delete, and they are listed one per line.
    const QStringList failed = clearCaches();
    if (failed.isEmpty())
        notifier().inform(QStringLiteral("清除缓存成功！"));
    else
        notifier().warn(QStringLiteral("以下缓存文件无法删除：\n") + failed.join('\n'));
}

void MainWindow::aboutCommand()
{
    // The splash picture, still; a click closes it.
    auto* about = new Splash(false, this);
    // The window deletes itself on close and blocks the whole application while it is shown.
    about->setAttribute(Qt::WA_DeleteOnClose);
    about->setWindowModality(Qt::ApplicationModal);
    about->play();
}

void MainWindow::dragEnterEvent(QDragEnterEvent* event)
{
    // Drops are offered only for URL data, and only while no conversion or batch is running.
    if (event->mimeData()->hasUrls() && !project_.Converting && !project_.Opening)
        event->acceptProposedAction();
}

void MainWindow::dropEvent(QDropEvent* event)
{
    QStringList files;
    for (const QUrl& url : event->mimeData()->urls()) {
        // Only local files are kept. Other URLs are dropped silently, and the drop is still
        // accepted.
        if (url.isLocalFile())
            files << url.toLocalFile();
    }
    event->acceptProposedAction();
    addMediaFiles(files);
}

void MainWindow::addMediaFiles(const QStringList& files)
{
    QStringList pictures, clips, music;
    for (const QString& path : files) {
        // The checks run in the order music, picture, clip, so a name matching more than one kind
        // goes to the first.
        if (isMusicFileName(path))
            music << path;
        else if (isPictureFileName(path))
            pictures << path;
        else if (isClipFileName(path))
            clips << path;
        else
            badFiles_.push_back({path, QFileInfo::exists(path) ? BadFile::Reason::NotMedia : BadFile::Reason::Missing});
    }
    // Music goes in at once, and with an empty list the call returns without doing anything.
    addMusicFiles(music);
    // One batch at a time: the clips follow once the pictures are in.
    addPictureFiles(pictures);
    if (!clips.isEmpty()) {
        if (pictures.isEmpty())
            addClipFiles(clips);
        else
            pendingClips_ = clips;
    }
    // With no batch loading, nothing else will be added: say it now.
    if (!project_.Opening)
        reportBadFiles();
}

} // namespace vexa::app
