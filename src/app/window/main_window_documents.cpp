/*
 * Saves and opens project documents in two kinds, simple (.pad) and full (.padx), and keeps a
 * recovery copy of the lists for runs that may not finish. Saving gathers the window-side settings
 * into DocumentOptions next to the project, and opening applies them back. documentPath_ remembers
 * the file in use. Saving sets it only on success, and opening a document clears the undo history.
 * waitForRecoveryCopy is called before opening, clearing or starting another copy.
 */
#include <QActionGroup>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QMenuBar>

#include "model/document.h"
#include "model/list_file.h"
#include "model/preset_rules.h"
#include "platform/app_paths.h"
#include "platform/notifier.h"
#include "platform/text_format.h"
#include "shell/close_flow.h"
#include "shell/document_checks.h"
#include "shell/document_options.h"
#include "shell/opened_document.h"
#include "shell/profile_messages.h"
#include "shell/startup_decision.h"
#include "shell/text_table.h"
#include "window/document_progress.h"
#include "window/hint_dialog.h"
#include "window/main_window.h"

namespace vexa::app {

namespace {

// These two kind names are the labels in both the save and the open file filters.
const QString kSimpleName = QStringLiteral("Vexa软件简单文档");
const QString kFullName = QStringLiteral("Vexa软件完整文档");

} // namespace

model::DocumentOptions MainWindow::documentOptions() const
{
    // profiles_ is passed only when present. The two resolutions recorded by this window override
    // whatever documentOptionsFor filled in.
    model::DocumentOptions options =
        documentOptionsFor(settings_, profiles_ ? &*profiles_ : nullptr, ProfileIndex, project_.CurrentPresetTag);
    options.layersResolution = layersResolution_;
    options.watermarkResolution = watermarkResolution_;
    return options;
}

bool MainWindow::saveDocumentCommand(bool full, bool withDialog)
{
    QString path = documentPath_;
    // A dialog is shown when one is asked for, or when the document has never been saved.
    if (withDialog || path.isEmpty()) {
        const QString ext = full ? QStringLiteral("padx") : QStringLiteral("pad");
        showHintDialog(this, titledCaption(full ? QStringLiteral("保存完整文档") : QStringLiteral("保存文档")),
                       platform::formatText(
                           full ? QStringLiteral("保存完整文档功能可以把图片、歌曲列表等所有设置参数及文件%0:s完整保存起来。"
                                                 "保存后的文件可以在其他电脑上使用。")
                                : QStringLiteral("保存设置文档功能可以把图片、歌曲列表等所有设置参数保存起来。%0:s"
                                                 "保存后的文件只适用于本计算机使用，其他电脑无法正确打开。如要%0:s"
                                                 "保存文档到其他计算机上使用，请使用“保存完整文档”进行保存。"),
                           {QStringLiteral("\n\n\n")}),
                       full ? QStringLiteral("SaveAll") : QStringLiteral("Save"), store_);
        // The proposed name is the current document's base name, or a default caption for a new
        // one, placed in the last save folder.
        const QString base = documentPath_.isEmpty() ? langText("Selectfrm", "MyVideoAlbum")
                                                     : QFileInfo(documentPath_).completeBaseName();
        const QString filter = QStringLiteral("%1 (*.%2)").arg(full ? kFullName : kSimpleName, ext);
        path = QFileDialog::getSaveFileName(this, QString(), platform::joinPath(settings_.SDD, base + u'.' + ext),
                                            filter);
        if (path.isEmpty())
            return false;
        // The extension is compared case-insensitively and appended when missing, so album.PAD
        // stays as it is and album.txt becomes album.txt.pad.
        if (QFileInfo(path).suffix().toLower() != ext)
            path += u'.' + ext;
        settings_.SDD = platform::withTrailingSeparator(QFileInfo(path).absolutePath());
        store_.SaveOptionsToINI(QStringLiteral("SDD"), settings_.SDD);
    }
    // A full save first checks roomForFullSave and stops with false if it fails.
    if (full && !roomForFullSave(project_, path, notifier()))
        return false;
    SetFormEnabled(false);
    status1_->setText(QStringLiteral("正在保存，请稍候。。。"));
    const bool saved = model::saveDocument(path, project_, documentOptions(),
                                           full ? model::DocumentKind::Full : model::DocumentKind::Simple,
                                           settings_.DocumentPassword, notifier(),
                                           documentProgress(this, QStringLiteral("正在保存，请稍候。。。")));
    SetFormEnabled(true);
    status1_->setText(langText("Status", "Ready"));
    // The document path changes only when the save succeeded. The file menu is refreshed either
    // way.
    if (saved)
        documentPath_ = path;
    refreshFileMenu();
    return saved;
}

bool MainWindow::askToSaveBeforeReplacing()
{
    // A named, modified document is saved to its own path in its own kind, without a dialog.
    if (!documentPath_.isEmpty() && project_.ProjectModified) {
        const bool full = model::documentKindOf(documentPath_) == model::DocumentKind::Full;
        return saveOrGoOn(notifier(), modifiedDocumentQuestion(documentPath_),
                          [&] { return saveDocumentCommand(full, false); });
    }
    // An unnamed project with any pictures or music is offered a simple save through the dialog.
    // An empty one needs no question.
    if (documentPath_.isEmpty() && (project_.pictures.size() > 0 || project_.music.size() > 0)) {
        return saveOrGoOn(notifier(), QStringLiteral("当前列表文件及其参数设置尚未保存，是否进行保存？"),
                          [&] { return saveDocumentCommand(false, true); });
    }
    // A named document that is unmodified needs no save.
    return true;
}

void MainWindow::openDocumentCommand()
{
    // A running conversion or batch, or the user backing out of the save question, stops the open
    // before the file dialog appears.
    if (project_.Converting || project_.Opening || !askToSaveBeforeReplacing())
        return;
    const QString filter = QStringLiteral("所有支持文档 (*.pad *.padx);;%1 (*.pad);;%2 (*.padx)").arg(kSimpleName, kFullName);
    const QString path = QFileDialog::getOpenFileName(this, QString(), settings_.ODD, filter);
    if (path.isEmpty())
        return;
    settings_.ODD = platform::withTrailingSeparator(QFileInfo(path).absolutePath());
    store_.SaveOptionsToINI(QStringLiteral("ODD"), settings_.ODD);
    openDocumentFile(path);
}

bool MainWindow::openDocumentFile(const QString& path)
{
    // A recovery writer still in progress is waited for, and then roomToOpen may refuse the file
    // before anything is read.
    waitForRecoveryCopy();
    if (!roomToOpen(path, notifier()))
        return false;
    SetFormEnabled(false);
    const model::OpenedDocument opened =
        model::openDocument(path, project_, settings_.DocumentPassword, notifier(),
                            documentProgress(this, QStringLiteral("正在打开，请稍候。。。")));
    // The opened project is prepared only on success, but the form is re-enabled in both cases.
    if (opened.ok)
        app::prepareOpenedDocument(project_, notifier());
    SetFormEnabled(true);
    if (!opened.ok)
        return false;
    // A document opened as refused keeps no path, so the next save asks for one.
    documentPath_ = opened.refused ? QString() : path;
    // Undo belongs to the project that was open: an opened one starts afresh.
    history_.clear();
    if (opened.options) {
        applyDocumentOptions(*opened.options);
        // Decorations that the opened scene does not allow are dropped after its options are
        // applied.
        dropDecorationsUnderScene(project_.decorations, opened.options->templateFile);
    }
    UpdateStatus(0);   // the lists are refreshed; the preset caption may have changed
    status1_->setText(QStringLiteral("文件载入完成。"));
    return true;
}

void MainWindow::applyDocumentOptions(const model::DocumentOptions& o)
{
    if (profiles_) {
        QString why;
        // The document's profile is applied and selected. A refusal reason is shown as an error,
        // but the selection still happens.
        selectProfile(profiles_->applyDocumentProfile(o.profileKey, o.profileText, &why));
        if (!why.isEmpty())
            notifier().error(documentProfileRefusedText(why));
    }
    settings_.CustomWidth = o.customWidth;
    settings_.CustomHeight = o.customHeight;
    settings_.CTCaption = o.templateCaption;
    settings_.CurTemplate = o.templateFile;
    layersResolution_ = o.layersResolution;
    watermarkResolution_ = o.watermarkResolution;
    // The preset is taken only within 1..kPresetCount-1. A tag of 0 or one out of range keeps the
    // current preset and its menu checks.
    if (o.presetTag > 0 && o.presetTag < model::kPresetCount) {
        project_.CurrentPresetTag = o.presetTag;
        for (QAction* a : templateGroup_->actions())
            a->setChecked(a->data().toInt() == o.presetTag);
    }
}

void MainWindow::writeRecoveryCopy()
{
    // The lists as the run starts, so a run that never ends can be resumed;
    // written beside the run from a copy taken now.
    waitForRecoveryCopy();
    const RecoveryFiles recovery = RecoveryFiles::current();
    // The old list files are removed before the new copy is started.
    QFile::remove(recovery.pictureList);
    QFile::remove(recovery.musicList);
    recoveryWriter_ = std::make_unique<model::RecoveryWriter>(
        recovery.copy, model::snapshotOf(project_, documentOptions()), settings_.DocumentPassword);
}

void MainWindow::waitForRecoveryCopy()
{
    if (recoveryWriter_)
        recoveryWriter_->wait();
}

void MainWindow::restoreRecovery(bool fromCopy)
{
    const RecoveryFiles recovery = RecoveryFiles::current();
    if (fromCopy) {
        // The copy is opened as a document, then given the last file name and marked modified, so
        // the user is asked to save it.
        if (openDocumentFile(recovery.copy)) {
            documentPath_ = settings_.LastFileName;
            project_.ProjectModified = true;
        }
        return;
    }
    // The two list files are read with absolute paths, pictures then music, and are deleted once
    // the lists are prepared.
    model::readListFile(recovery.pictureList, project_, model::ListFileMode::Absolute, false, notifier());
    model::readListFile(recovery.musicList, project_, model::ListFileMode::Absolute, true, notifier());
    app::prepareOpenedDocument(project_, notifier());
    history_.clear();
    QFile::remove(recovery.pictureList);
    QFile::remove(recovery.musicList);
}

} // namespace vexa::app
