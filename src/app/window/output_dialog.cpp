/*
 * Builds the dialog that names the output video and its folder before a run, and mirrors the
 * decoration switches as tick boxes. The file-name edit is driven by an event filter. On focus in
 * it shows the name without its extension; on focus out, and again on OK, `takeName` runs
 * `checkName`, which maps empty text to the default name, rejects illegal names, and refuses names
 * that already exist in `folder_`. A press on a decoration box opens the decoration editor on that
 * box's page instead of toggling it. The editor's answer then re-ticks all five boxes. Messages go
 * through `notifier_`, which is message boxes unless `setNotifier` replaces it.
 */
#include "window/named_widgets.h"
#include "window/output_dialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "platform/app_paths.h"
#include "platform/text_format.h"
#include "shell/output_folder.h"
#include "shell/output_name.h"
#include "shell/text_table.h"
#include "window/decorations_dialog.h"

namespace vexa::app {

namespace {

// Client heights: with and without music, less the hidden output-mode groups
// and totals.
constexpr int kHeightWithMusic = 460 - 170 - 55;
// With music the client height is 235; without music it is 231.
constexpr int kHeightWithoutMusic = 286 - 55;

// A decoration box: it mirrors a decoration switch and changes only through
// the decoration settings, which a press on it opens.
QCheckBox* decorationBox(QWidget* parent, const char* name, const QString& text)
{
    auto* box = new QCheckBox(text, parent);
    box->setObjectName(QLatin1String(name));
    return box;
}

} // namespace

// The extension gets a leading dot if it lacks one: "mp4" becomes ".mp4", while ".mp4" and an
// empty extension stay as given. folder_ always ends with a separator, so joinPath and the default
// name build on a folder path.
OutputDialog::OutputDialog(const QString& outputFolder, const QString& documentPath, const QString& extension,
                           bool hasMusic, const SettingsStore& store, QWidget* parent)
    : QDialog(parent), store_(store), documentPath_(documentPath),
      extension_(extension.isEmpty() || extension.startsWith(u'.') ? extension : u'.' + extension),
      folder_(platform::withTrailingSeparator(QFileInfo(outputFolder).isDir() ? outputFolder
                                                                              : defaultOutputFolder()))
{
    setObjectName(QStringLiteral("frmSelect"));
    setWindowTitle(titledCaption(langText("Selectfrm", "Caption")));

    auto* gbVideoSettings = new QGroupBox(langText("Selectfrm", "VideoSettings"), this);
    gbVideoSettings->setObjectName(QStringLiteral("gbVideoSettings"));
    auto* chkAddHeader = decorationBox(gbVideoSettings, "chkAddHeader", langText("Selectfrm", "AddHeader"));
    auto* chkAddTrailer = decorationBox(gbVideoSettings, "chkAddTrailer", langText("Selectfrm", "AddTrailer"));
    // The header and trailer boxes stay in decorationBoxes_ while hidden, so a box's index still
    // equals its page number.
    chkAddHeader->hide();
    chkAddTrailer->hide();
    decorationBoxes_ = {chkAddHeader, chkAddTrailer,
                        decorationBox(gbVideoSettings, "chkAddVedioFrame", langText("Selectfrm", "AddVideoFrame")),
                        decorationBox(gbVideoSettings, "chbAddBG", QStringLiteral("添加背景")),
                        decorationBox(gbVideoSettings, "chbAddLogo", QStringLiteral("添加水印"))};
    auto* decorations = new QHBoxLayout(gbVideoSettings);
    for (QCheckBox* box : decorationBoxes_) {
        // Every decoration box is filtered, so eventFilter can take its presses before QCheckBox
        // toggles it.
        box->installEventFilter(this);
        decorations->addWidget(box);
    }
    decorations->addStretch(1);
    auto* btnMore = new QPushButton(langText("Selectfrm", "More"), gbVideoSettings);
    btnMore->setObjectName(QStringLiteral("btnMore"));
    btnMore->hide();

    auto* gbOutputFile = new QGroupBox(langText("Selectfrm", "OutputFile"), this);
    gbOutputFile->setObjectName(QStringLiteral("gbOutputFile"));
    edtOutput_ = new QLineEdit(folder_, gbOutputFile);
    edtOutput_->setObjectName(QStringLiteral("edtOutput"));
    edtOutput_->setReadOnly(true);
    auto* btnOutput = new QToolButton(gbOutputFile);
    btnOutput->setObjectName(QStringLiteral("btnOutput"));
    btnOutput->setText(QStringLiteral("..."));
    connect(btnOutput, &QToolButton::clicked, this, &OutputDialog::browseOutputFolder);
    // This name is the fallback that an illegal entry restores in takeName.
    fileName_ = defaultName();
    edtOutputFile_ = new QLineEdit(fileName_, gbOutputFile);
    edtOutputFile_->setObjectName(QStringLiteral("edtOutputFile"));
    // The filter handles this edit's focus in, focus out and Enter; see eventFilter.
    edtOutputFile_->installEventFilter(this);

    auto* files = new QGridLayout(gbOutputFile);
    files->addWidget(label(gbOutputFile, "lblOutputForder", langText("Optionsfrm", "Output")), 0, 0);
    files->addWidget(edtOutput_, 0, 1);
    files->addWidget(btnOutput, 0, 2);
    files->addWidget(label(gbOutputFile, "lblFileName", langText("Selectfrm", "FileName")), 1, 0);
    files->addWidget(edtOutputFile_, 1, 1, 1, 2);
    files->setColumnStretch(1, 1);

    btnOK_ = new QPushButton(langText("ToolBar", "StartConvert"), this);
    btnOK_->setObjectName(QStringLiteral("btnOK"));
    connect(btnOK_, &QPushButton::clicked, this, &OutputDialog::start);
    btnCancel_ = new QPushButton(QStringLiteral("取消(&C)"), this);
    btnCancel_->setObjectName(QStringLiteral("btnCancel"));
    connect(btnCancel_, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(btnOK_);
    buttons->addWidget(btnCancel_);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(gbVideoSettings);
    layout->addWidget(gbOutputFile);
    layout->addStretch(1);
    layout->addLayout(buttons);
    resize(480, hasMusic ? kHeightWithMusic : kHeightWithoutMusic);
}

QString OutputDialog::defaultName() const
{
    return defaultOutputFileName(folder_, documentPath_, extension_);
}

OutputDialog::NameCheck OutputDialog::checkName(const QString& text, QString& name, QString& problem) const
{
    // The edit's text goes through stripExtension, and extension_ is appended again at the end.
    // For example, base "trip" with ".mp4" is checked as "trip.mp4" inside folder_.
    const QString base = stripExtension(text, extension_);
    // Empty text is not an error: it takes the default name, and `problem` is left unset.
    if (base.isEmpty()) {
        name = defaultName();
        return NameCheck::Free;
    }
    problem = fileNameProblem(base);
    if (!problem.isEmpty())
        return NameCheck::Illegal;
    name = base + extension_;
    // The name is valid but already taken. `name` is still filled in, and `problem` gets the
    // FileExist text with the name put into it.
    if (QFileInfo::exists(platform::joinPath(folder_, name))) {
        problem = platform::formatText(langText("Selectfrm", "FileExist"), {name});
        return NameCheck::Taken;
    }
    return NameCheck::Free;
}

bool OutputDialog::takeName(bool report)
{
    QString name, problem;
    const NameCheck check = checkName(edtOutputFile_->text(), name, problem);
    // An accepted name is written back in full, with its extension, so the edit shows the file
    // that will be written.
    if (check == NameCheck::Free) {
        fileName_ = name;
        edtOutputFile_->setText(name);
        return true;
    }
    if (report) {
        notifier_->error(problem);
        // An illegal entry goes back to the last accepted name. A taken name stays as typed so the
        // user can alter it.
        if (check == NameCheck::Illegal)
            edtOutputFile_->setText(fileName_);
        // When called from the deferred check in leaveNameEdit, the edit lacks focus. Focusing it
        // raises FocusIn, so enterNameEdit strips the extension again before the selection.
        edtOutputFile_->setFocus(Qt::OtherFocusReason);
        edtOutputFile_->selectAll();
    }
    return false;
}

void OutputDialog::enterNameEdit()
{
    // While editing, the user sees only the base name; takeName adds extension_ back when the edit
    // is left.
    edtOutputFile_->setText(stripExtension(edtOutputFile_->text(), extension_));
    // After a mouse press has placed the cursor.
    QTimer::singleShot(0, edtOutputFile_, [edit = edtOutputFile_] { edit->selectAll(); });
}

void OutputDialog::leaveNameEdit(Qt::FocusReason reason)
{
    // Switching windows or opening a menu does not leave the edit.
    if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason)
        return;
    QWidget* next = QApplication::focusWidget();
    // Leaving for Cancel discards the typed name without checking it and shows the default name.
    if (next == btnCancel_) {
        fileName_ = defaultName();
        edtOutputFile_->setText(fileName_);
        return;
    }
    // A keyboard move to OK, such as Tab or the Enter handling in eventFilter, takes the deferred,
    // reporting path below instead.
    if (next == btnOK_ && reason == Qt::MouseFocusReason) {
        takeName(false);   // the click follows and tells what is wrong
        return;
    }
    // Asked once the focus has settled, not in the middle of its change.
    QTimer::singleShot(0, this, [this] {
        // Nothing is reported if the dialog has closed or the focus has come back to the edit
        // meanwhile.
        if (isVisible() && !edtOutputFile_->hasFocus())
            takeName(true);
    });
}

void OutputDialog::showDecorations(const model::Decorations& decorations, int sceneMode, int showMode,
                                   DecorationEditor edit)
{
    editDecorations_ = std::move(edit);
    // The edge and the background belong to the template when it has a scene.
    for (int page : {DecorationsDialog::EdgePage, DecorationsDialog::BackgroundPage})
        decorationBoxes_[size_t(page)]->setVisible(DecorationsDialog::pageOffered(page, sceneMode, showMode));
    tickDecorations(decorations);
}

void OutputDialog::tickDecorations(const model::Decorations& d)
{
    // The array holds one switch per page, in the same order as the five boxes.
    const std::array<bool, 5> on = DecorationsDialog::switchesByPage(d);
    for (size_t page = 0; page < decorationBoxes_.size(); ++page)
        decorationBoxes_[page]->setChecked(on[page]);
}

void OutputDialog::editDecorations(int page)
{
    // Without an editor, a press opens nothing and the boxes keep their ticks.
    if (editDecorations_)
        tickDecorations(editDecorations_(page));
}

bool OutputDialog::eventFilter(QObject* watched, QEvent* event)
{
    // A press on a decoration box opens its page instead of ticking it.
    for (size_t page = 0; page < decorationBoxes_.size(); ++page) {
        if (watched != decorationBoxes_[page])
            continue;
        // A mouse press or Space counts as the press that opens the page.
        const bool pressed = event->type() == QEvent::MouseButtonPress ||
                             (event->type() == QEvent::KeyPress &&
                              static_cast<QKeyEvent*>(event)->key() == Qt::Key_Space);
        // The matching releases and double clicks are swallowed as well, so the box never toggles
        // itself; its tick changes only through tickDecorations. Other events, such as Tab or
        // painting, reach it normally.
        const bool swallowed = pressed || event->type() == QEvent::MouseButtonRelease ||
                               event->type() == QEvent::MouseButtonDblClick || event->type() == QEvent::KeyRelease;
        if (pressed)
            editDecorations(int(page));
        if (swallowed)
            return true;
    }
    if (watched == edtOutputFile_) {
        switch (event->type()) {
        case QEvent::FocusIn:
            enterNameEdit();
            break;
        case QEvent::FocusOut:
            leaveNameEdit(static_cast<QFocusEvent*>(event)->reason());
            break;
        case QEvent::KeyPress: {
            const int key = static_cast<QKeyEvent*>(event)->key();
            // Enter moves the focus to OK with OtherFocusReason. The resulting FocusOut is not a
            // mouse focus, so leaveNameEdit runs the deferred, reporting check.
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                // Enter leaves the edit; it does not start the run.
                btnOK_->setFocus(Qt::OtherFocusReason);
                return true;
            }
            break;
        }
        default:
            break;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void OutputDialog::mousePressEvent(QMouseEvent* event)
{
    // A press on the dialog's background moves the focus off the edit, so the name is checked as
    // if the user had tabbed away.
    if (edtOutputFile_->hasFocus())
        btnOK_->setFocus(Qt::OtherFocusReason);
    QDialog::mousePressEvent(event);
}

void OutputDialog::browseOutputFolder()
{
    const QString folder = QFileDialog::getExistingDirectory(this, langText("Optionsfrm", "SelOutPutDir"), folder_);
    if (folder.isEmpty())
        return;
    // The chosen folder goes through chooseOutputFolder; an empty answer means it was refused and
    // the current folder stays.
    const QString chosen = chooseOutputFolder(folder, store_, *notifier_);
    if (chosen.isEmpty())
        return;
    // From here on, checkName and defaultName look for files in the new folder.
    folder_ = chosen;
    edtOutput_->setText(chosen);
}

void OutputDialog::start()
{
    // On refusal, takeName has reported the problem and put the focus back in the edit, and the
    // dialog stays open.
    if (takeName(true))
        accept();
}

} // namespace vexa::app
