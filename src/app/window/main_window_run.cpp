/*
 * Drives a conversion run from the main window. startCommand gets the output place from an
 * OutputDialog, startRun prepares and starts an encode::ConversionRun and opens a ProgressWindow,
 * runProgress polls the run every 200 ms from runTimer_, and endRun collects the outcome, resets
 * run_ and performs the after-done steps. A non-null run_ is the shared sign of a run, and
 * setRunningState mirrors it into project_.Converting and the controls. Documents and files handed
 * over from outside wait in pendingHandOver_ and pendingFiles_; deliverHandOvers hands them on
 * only when readyForHandOver allows it, and otherwise retries through handOverTimer_. closeEvent
 * lets mayClose decide whether the window may go, and the run is stopped first.
 */
#include <QApplication>
#include <QCloseEvent>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QMenuBar>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QUrl>

#include "encode/after_done.h"
#include "encode/conversion_run.h"
#include "encode/output_record.h"
#include "model/clip_conversion_tasks.h"
#include "platform/app_paths.h"
#include "platform/text_format.h"
#include "shell/bake_messages.h"
#include "shell/clip_copy_messages.h"
#include "shell/close_cleanup.h"
#include "shell/close_flow.h"
#include "shell/decoration_messages.h"
#include "shell/length_messages.h"
#include "shell/layout_messages.h"
#include "shell/run_messages.h"
#include "shell/run_request.h"
#include "shell/template_messages.h"
#include "shell/text_table.h"
#include "window/desktop_services.h"
#include "window/finished_box.h"
#include "window/hint_dialog.h"
#include "window/picture_list_view.h"
#include "window/main_window.h"
#include "window/output_dialog.h"
#include "window/progress_window.h"

namespace vexa::app {

void MainWindow::startCommand()
{
    // The start command doubles as stop: with a run in progress it goes to stopCommand.
    if (run_) {
        stopCommand();
        return;
    }
    if (project_.Opening || !profiles_)
        return;
    if (project_.pictures.size() == 0) {
        notifier().warn(langText("Dialog", "AddImage"));
        return;
    }
    if (project_.music.size() == 0) {
        // Missing music only shows a hint, keyed "NoAudio" in store_; the start goes on.
        showHintDialog(this, titledCaption(QStringLiteral("提示")),
                       platform::formatText(QStringLiteral("当前输出的主图视频未添加音乐文件，您可以添加MP3、WMA等音乐%0:s"
                                                           "文件，从而制作出带背景音乐的主图视频。"),
                                            {QStringLiteral("\n\n\n")}),
                       QStringLiteral("NoAudio"), store_);
    }

    // While the output dialog is open, documents handed over wait.
    handOverReady_ = false;
    OutputDialog dialog(settings_.OPP, documentPath_, encode::GetOutputFileExt(Profile), project_.music.size() > 0,
                        store_, this);
    const templates::SceneState scene = currentScene();
    dialog.showDecorations(project_.decorations, scene.sceneMode, scene.showMode, [this, &dialog](int page) {
        decorationsCommand(page, &dialog);
        return project_.decorations;
    });
    const bool accepted = dialog.exec() == QDialog::Accepted;
    // handOverReady_ is restored as soon as the dialog closes, before the run is started.
    handOverReady_ = true;
    // ProfileIndex and the output folder are saved even when the dialog is cancelled.
    store_.SaveOptionsToINI(QStringLiteral("ProfileIndex"), static_cast<long long>(ProfileIndex));
    setOutputFolder(dialog.outputFolder());
    if (!accepted || !startRun(dialog.outputFolder(), dialog.outputFileName()))
        QTimer::singleShot(0, this, &MainWindow::deliverHandOvers);
}

bool MainWindow::startRun(const QString& folder, const QString& fileName)
{
    // It returns false with run_ empty after every refusal, and true only once the run has started
    // and the timer is running.
    if (run_ || !profiles_)
        return false;
    // The table holds checked profiles only; a refusal here is a fault of ours.
    const auto output = encode::outputRecord(Profile);
    if (const auto* refused = std::get_if<encode::ProfileRefusal>(&output)) {
        notifier().error(langText("Dialog", "Error") + QStringLiteral(" : ") + encode::refusalText(*refused));
        return false;
    }
    encode::RunRequest request = runRequestFor(settings_);
    request.output = std::get<encode::OutputRecord>(output);
    request.outputFile = platform::withTrailingSeparator(folder) + fileName;
    if (QScreen* screen = QGuiApplication::primaryScreen())
        request.screen = screen->size();

    // Before a run with anything in the lists, the NonNormalExit flag, the document path and a
    // recovery copy are written; the clean-up at close deletes the recovery copy.
    if (project_.pictures.size() > 0 || project_.music.size() > 0) {
        store_.SaveOptionsToINI(QStringLiteral("NonNormalExit"), QStringLiteral("1"));
        store_.SaveOptionsToINI(QStringLiteral("LastFileName"), documentPath_);
        writeRecoveryCopy();
    }
    run_ = std::make_unique<encode::ConversionRun>(notifier());
    // prepare() drops missing files and refreshes the lists.
    if (!run_->prepare(project_, request)) {
        tellRunRefusal(notifier(), run_->refusal());
        run_.reset();
        return false;
    }
    tellLengthChanges(notifier(), run_->lengthChanges);
    tellTemplateNotes(notifier(), run_->templateNotes);
    tellDecorationNotes(notifier(), run_->decorationNotes);
    tellBakeNotes(notifier(), run_->bakeNotes);
    // Layouts made for another output size: the user may stop here.
    if (!askLayoutQuestions(notifier(), model::layoutQuestions(project_, layoutRecords(), run_->frame))) {
        run_.reset();
        return false;
    }

    ProgressWindow::RunControls controls;
    controls.pause = [this](bool pause) { pauseCommand(pause); };
    controls.isPaused = [this] { return isPaused(); };
    controls.requestStop = [this] {
        stopCommand();
        // It returns true when run_ is gone or the run no longer reports NotStarted, so the
        // progress window learns whether a declined confirm kept the run going.
        return !run_ || run_->outcome() != encode::RunOutcome::NotStarted;
    };
    controls.outputFolder = folder;
    progress_ = new ProgressWindow(run_->TimeLength, controls, this);
    progress_->setAttribute(Qt::WA_DeleteOnClose);

    // A failed start is handled like a refused prepare: the progress window is finished and run_
    // is dropped.
    if (!run_->start()) {
        tellRunRefusal(notifier(), run_->refusal());
        progress_->finish();
        run_.reset();
        return false;
    }
    setRunningState(true);
    progress_->show();
    progress_->raise();
    if (!runTimer_) {
        runTimer_ = new QTimer(this);
        runTimer_->setInterval(200);
        connect(runTimer_, &QTimer::timeout, this, &MainWindow::runProgress);
    }
    runTimer_->start();
    return true;
}

void MainWindow::runProgress()
{
    if (!run_)
        return;
    // waitFor(0) only polls; a run that has finished is ended here.
    if (run_->waitFor(0)) {
        // A preview ends in its player, without the finish box.
        endRun(!previewing_);
        return;
    }
    // Whoever paused the run (the progress window, the menu, a question or
    // the disk watch), the window shows it and the clock holds.
    const bool paused = run_->isPaused();
    showPaused(paused);
    if (progress_)
        progress_->showClipWait(run_->clipWait());
    // While the run is paused, or when there is no progress window (as in a preview), progress,
    // the row being made and the picture are left as they are.
    if (paused || !progress_)
        return;
    const encode::EncoderProgress p = run_->progress();
    progress_->report(p.timeUs, p.bytes);
    pictures_->setRowBeingMade(run_->itemBeingMade());
    progress_->showPreview(run_->previewFrame());
}

bool MainWindow::isPaused() const
{
    return run_ && run_->isPaused();
}

void MainWindow::showPaused(bool paused)
{
    // pausedShown_ caches the shown state so the controls change only on a switch; setRunningState
    // resets it to false.
    if (paused == pausedShown_)
        return;
    pausedShown_ = paused;
    if (progress_)
        progress_->setPaused(paused);
    menuPause_->setEnabled(!paused);
    menuResume_->setEnabled(paused);
    status1_->setText(langText("Status", paused ? "Paused" : "Progress"));
}

void MainWindow::setRunningState(bool running)
{
    project_.Converting = running;
    // While running, the button reads Menu/StopConverter; when idle, it reads
    // ToolBar/StartConvert.
    const QString caption = langText(running ? "Menu" : "ToolBar", running ? "StopConverter" : "StartConvert");
    btnStartConvert_->setText(caption);
    btnStartConvert_->setToolTip(langText("Menu", running ? "SCHint2" : "SCHint1"));
    menuStartConverter_->setText(langText("Menu", running ? "StopConverter" : "StartConverter"));
    pausedShown_ = false;
    menuPause_->setEnabled(running);
    menuResume_->setEnabled(false);
    menuStartPreview_->setEnabled(!running);
    btnStartPreview_->setEnabled(!running);
    // The progress window holds pause and stop; the rest of the window is
    // off as one unit, as during any long operation.
    SetFormEnabled(!running);
    for (QAction* a : {menuAddImageFile_, menuAddVideoFile_, menuAddAudioFile_})
        a->setEnabled(!running);
    refreshRemovalMenus();
    status1_->setText(langText("Status", running ? "Progress" : "Ready"));
}

void MainWindow::pauseCommand(bool pause)
{
    if (!run_)
        return;
    pause ? run_->pause() : run_->resume();
    // The controls follow what the run reports after the call, not what was asked for.
    showPaused(run_->isPaused());
}

void MainWindow::stopCommand()
{
    // Only a run still at NotStarted can be stopped, so a second call after a stop does nothing.
    if (!run_ || run_->outcome() != encode::RunOutcome::NotStarted)
        return;
    // The run is paused while the confirm is open, and on a No it is resumed only if this call
    // paused it, so a run the user paused stays paused.
    const bool wasPaused = run_->isPaused();
    if (!wasPaused)
        run_->pause();
    if (notifier().confirm(langText("Dialog", "StopCurConver"))) {
        run_->stop(false);
        status1_->setText(langText("Status", "Stoped"));
    } else if (!wasPaused) {
        run_->resume();
    }
}

void MainWindow::endRun(bool afterDoneActions)
{
    if (!run_)
        return;
    if (runTimer_)
        runTimer_->stop();
    // Outcome, error, output file, clip copies and copy failures are all read before run_.reset()
    // destroys the run.
    const encode::RunOutcome outcome = run_->wait();
    const QString error = run_->error();
    const QString outputFile = run_->outputFile;
    // Copies made during the run serve the clips from now on.
    for (const encode::ClipCopy& copy : run_->clipCopies())
        model::takeConvertedCopy(project_.pictures, copy.taskId, copy.file);
    const QStringList copyFailures = run_->clipCopyFailures();
    run_.reset();
    pictures_->setRowBeingMade(-1);
    if (progress_)
        progress_->finish();
    // This comes after the reset, so project_.Converting and the controls agree with an empty
    // run_.
    setRunningState(false);

    if (outcome == encode::RunOutcome::Failed)
        notifier().error(langText("Dialog", "Error") + QStringLiteral(" : ") + error);
    for (const QString& why : copyFailures)
        notifier().warn(clipCopyFailedText(why));
    status1_->setText(outcome == encode::RunOutcome::Finished ? langText("Status", "Finished")
                                                              : langText("Status", "Stoped"));
    // runEnded is emitted before the after-done steps, one of which may close the window.
    emit runEnded();
    if (afterDoneActions)
        afterDone(outcome, outputFile);
    QTimer::singleShot(0, this, &MainWindow::deliverHandOvers);
}

void MainWindow::afterDone(encode::RunOutcome outcome, const QString& outputFile)
{
    const encode::AfterDoneSteps steps =
        encode::afterDoneSteps(outcome, static_cast<encode::AfterDone>(afterDoneIndex_));
    bool folderShown = false;
    if (steps.showFinishedBox) {
        switch (askFinishedBox(this, outputFile)) {
        case FinishedChoice::Play:
            tellIfUnopened(desktop_->openFile(outputFile), outputFile);
            break;
        case FinishedChoice::OpenFolder:
            tellIfUnopened(desktop_->revealFile(outputFile), outputFile);
            folderShown = true;
            break;
        case FinishedChoice::Ok:
            break;
        }
    }
    // A folder already revealed from the finish box is not opened a second time.
    if (steps.openFolder && !folderShown) {
        const QString folder = QFileInfo(outputFile).absolutePath();
        tellIfUnopened(desktop_->openFolder(folder), folder);
    }
    if (!steps.program.isEmpty())
        QProcess::startDetached(steps.program, steps.arguments);
    if (steps.exitProgram)
        QTimer::singleShot(0, this, &QWidget::close);
}

void MainWindow::tellIfUnopened(bool opened, const QString& path)
{
    if (!opened)
        notifier().error(platform::formatText(langText("Dialog", "NoDesktopApp"), {QDir::toNativeSeparators(path)}));
}

void MainWindow::raiseFromHandOver()
{
    // A minimized window is restored first; the progress window, if any, is raised above it
    // afterwards.
    if (isMinimized())
        showNormal();
    show();
    raise();
    activateWindow();
    if (progress_) {
        progress_->raise();
        progress_->activateWindow();
    }
}

void MainWindow::openHandedOver(const QString& path)
{
    raiseFromHandOver();
    // The window is raised in any case, but only an existing regular file is queued; it replaces a
    // document still pending.
    if (!QFileInfo(path).isFile())
        return;
    pendingHandOver_ = path;
    deliverHandOvers();
}

void MainWindow::addHandedOver(const QStringList& files)
{
    raiseFromHandOver();
    pendingFiles_ += files;
    deliverHandOvers();
}

bool MainWindow::readyForHandOver() const
{
    // A run, an open dialog or an add in progress would lose the project
    // under it or mix two batches.
    return !run_ && !project_.Opening && handOverReady_ && !QApplication::activeModalWidget();
}

void MainWindow::deliverHandOvers()
{
    // With nothing queued, the retry timer stops.
    if (pendingHandOver_.isEmpty() && pendingFiles_.isEmpty()) {
        handOverTimer_->stop();
        return;
    }
    if (!readyForHandOver()) {
        // While busy, delivery is retried each time handOverTimer_ fires.
        handOverTimer_->start();
        return;
    }
    // The document first: the files handed over with or after it join it.
    if (!pendingHandOver_.isEmpty()) {
        const QString path = std::exchange(pendingHandOver_, QString());
        // The document is opened only when askToSaveBeforeReplacing agrees; otherwise it is
        // dropped.
        if (askToSaveBeforeReplacing())
            openDocumentFile(path);
    } else {
        addMediaFiles(std::exchange(pendingFiles_, QStringList()));
    }
    if (!pendingFiles_.isEmpty())
        handOverTimer_->start();
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    CloseState state;
    state.closingBusy = closingBusy_;
    state.converting = run_ != nullptr;
    state.documentPath = documentPath_;
    state.ProjectModified = project_.ProjectModified;
    state.listsEmpty = project_.pictures.size() == 0 && project_.music.size() == 0;
    CloseActions actions;
    actions.stopRun = [this] {
        if (!run_)
            return;
        // The window is going (or stays after a Cancel at the save
        // question): idle again, without the after-done actions.
        run_->stop(true);
        endRun(false);
    };
    actions.save = [this](bool full, bool withDialog) {
        // closingBusy_ is set only for a save started by the close itself.
        closingBusy_ = true;
        const bool saved = saveDocumentCommand(full, withDialog);
        closingBusy_ = false;
        return saved;
    };
    if (!mayClose(state, notifier(), actions)) {
        event->ignore();
        return;
    }
    // A load in progress is cancelled and destroyed before the clean-up.
    if (loader_)
        loader_->cancel();
    loader_.reset();
    // The clean-up below deletes the recovery copy: it must be complete.
    waitForRecoveryCopy();
    // ProfileIndex is saved only when profiles were loaded.
    if (profiles_)
        store_.SaveOptionsToINI(QStringLiteral("ProfileIndex"), static_cast<long long>(ProfileIndex));
    closeCleanup(store_, QDateTime::currentDateTime());
    event->accept();
}

} // namespace vexa::app
