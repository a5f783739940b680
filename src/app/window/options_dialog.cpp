/*
 * Builds the options dialog from the in-memory Settings, lets the user change them, and on OK
 * writes each value to the settings store first and then into `settings_`. The after-conversion
 * choice and the speed mode are combo indices clamped into range. The output folder is read-only
 * text that only the browse button changes. `writeAndClose` also compares the final
 * auto-modify-time tick with its state at opening, and the main window reads that result
 * afterwards. Cancel leaves the keys and `settings_` untouched, except for a folder already taken
 * by browsing.
 */
#include "window/named_widgets.h"
#include "window/options_dialog.h"

#include <algorithm>
#include <utility>

#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "shell/output_folder.h"
#include "shell/text_table.h"
#include "window/qt_notifier.h"

namespace vexa::app {

namespace {

// The "after conversion" choices that outlive the program: shutting down,
// hibernating or standing by hold only until it exits.
constexpr int kStoredAfterDoneChoices = 3;
// The chkTensile_ tick is stored under TensileID as one of these two values rather than as a bool,
// while settings_.enlargeSmallPictures keeps the bool.
constexpr int kTensileOn = 100;
constexpr int kTensileOff = 101;

const QString kAutoCutInfo = QStringLiteral(
    "　　设置自动裁剪后，相册中若有图片和视频画面的宽高比与输出视频的宽高比不同，如图片宽高比是 4:3 ，而输出视频\r\n\r\n"
    "宽高比是 16:9 时，软件将自动裁剪图片和视频画面，取其画面中间部分，如此可避免出现输出视频有黑边的情况。");

// Creates a tick box with a control name so tests and style sheets can find it. It starts ticked
// as `checked` says, and its parent owns it.
QCheckBox* checkBox(QWidget* parent, const char* name, const QString& text, bool checked)
{
    auto* box = new QCheckBox(text, parent);
    box->setObjectName(QLatin1String(name));
    box->setChecked(checked);
    return box;
}

} // namespace

// openedWithAutoModifyTime_ records the setting as it stands when the dialog opens. writeAndClose
// compares the final tick with it, so it must be captured here, before any change.
OptionsDialog::OptionsDialog(Settings& settings, const SettingsStore& store, QWidget* parent)
    : QDialog(parent), settings_(settings), store_(store), openedWithAutoModifyTime_(settings.AutoModifyTime)
{
    setObjectName(QStringLiteral("frmOptions"));
    setWindowTitle(titledCaption(langText("Optionsfrm", "Caption")));

    cbAfterDone_ = new QComboBox(this);
    cbAfterDone_->setObjectName(QStringLiteral("cbAfterDone"));
    // The entries are added in key order, so a combo index equals the AfterDone value it came from
    // and the value written back.
    for (const char* key : {"AfterDone0", "AfterDone1", "AfterDone2", "AfterDone3", "AfterDone4", "AfterDone5"})
        cbAfterDone_->addItem(langText("Optionsfrm", key));
    // A value out of range is clamped to a real entry: with six entries, -1 selects 0 and 9
    // selects 5.
    cbAfterDone_->setCurrentIndex(std::clamp(settings.AfterDone, 0, cbAfterDone_->count() - 1));

    cboSpeedMode_ = new QComboBox(this);
    cboSpeedMode_->setObjectName(QStringLiteral("cboSpeedMode"));
    cboSpeedMode_->addItems({QStringLiteral("速度模式 - 速度优先兼顾画质（推荐）"),
                             QStringLiteral("画质模式 - 画质优先兼顾速度")});
    cboSpeedMode_->setCurrentIndex(std::clamp(settings.SpeedMode, 0, cboSpeedMode_->count() - 1));

    edtOutput_ = new QLineEdit(this);
    edtOutput_->setObjectName(QStringLiteral("edtOutput"));
    edtOutput_->setReadOnly(true);
    // A stored OPP that is not an existing folder is replaced by the default folder. writeAndClose
    // later copies this text into settings_.OPP.
    edtOutput_->setText(QFileInfo(settings.OPP).isDir() ? settings.OPP : defaultOutputFolder());
    auto* btnOutput = new QToolButton(this);
    btnOutput->setObjectName(QStringLiteral("btnOutput"));
    btnOutput->setText(QStringLiteral("..."));
    connect(btnOutput, &QToolButton::clicked, this, &OptionsDialog::browseOutputFolder);

    chbAutoCutImage_ = checkBox(this, "chbAutoCutImage", QStringLiteral("自动裁剪图片和视频画面（避免输出视频出现黑边）"),
                                settings.AutoCutImage);
    // clicked comes from the user only, never from setChecked.
    connect(chbAutoCutImage_, &QCheckBox::clicked, this, &OptionsDialog::autoCutImageClicked);
    chkTensile_ = checkBox(this, "chkTensile", langText("Optionsfrm", "Tensile"), settings.enlargeSmallPictures);
    chkSaveLoadList_ = checkBox(this, "chkSaveLoadList", langText("Optionsfrm", "SaveLoadList"),
                                settings.AutoSaveLoadList);
    chkAutoModifyTime_ = checkBox(this, "chkAutoModifyTime",
                                  QStringLiteral("增减图片时保持输出视频时长不变（自动调整所有图片时长）"),
                                  settings.AutoModifyTime);
    chbAutoUpdate_ = checkBox(this, "chbAutoUpdate", langText("Optionsfrm", "AutoDetect"), settings.AutoUpdate);
    // Lyrics are not attached here: their boxes stay hidden and unticked.
    for (auto [name, text] : {std::pair{"chkAutoAddLRC", "自动添加同目录下的同名歌词"},
                              std::pair{"chbLRCBig2GB", "繁体中文歌词自动转换为简体中文"}})
        checkBox(this, name, QString::fromUtf8(text), false)->setVisible(false);

    auto* btnOK = new QPushButton(QStringLiteral("确定(&O)"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnOK->setDefault(true);
    connect(btnOK, &QPushButton::clicked, this, &OptionsDialog::writeAndClose);
    auto* btnCancel = new QPushButton(QStringLiteral("取消(&C)"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);

    auto* grid = new QGridLayout;
    grid->addWidget(label(this, "lblAfterConvertedDone", langText("Optionsfrm", "AfterDone")), 0, 0);
    grid->addWidget(cbAfterDone_, 0, 1, 1, 2);
    grid->addWidget(label(this, "lblSpeedMode", QStringLiteral("相册制作策略") + QStringLiteral("：")), 1, 0);
    grid->addWidget(cboSpeedMode_, 1, 1, 1, 2);
    grid->addWidget(label(this, "lblOutput", langText("Optionsfrm", "Output")), 2, 0);
    grid->addWidget(edtOutput_, 2, 1);
    grid->addWidget(btnOutput, 2, 2);
    grid->setColumnStretch(1, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(btnOK);
    buttons->addWidget(btnCancel);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    for (QCheckBox* box : {chbAutoCutImage_, chkTensile_, chkSaveLoadList_, chkAutoModifyTime_, chbAutoUpdate_})
        layout->addWidget(box);
    layout->addStretch(1);
    layout->addLayout(buttons);
    resize(533, 524 - 170);   // the output-mode group is not offered
}

void OptionsDialog::browseOutputFolder()
{
    const QString folder = QFileDialog::getExistingDirectory(this, langText("Optionsfrm", "SelOutPutDir"),
                                                             edtOutput_->text());
    // getExistingDirectory answers empty when the user cancels, so nothing changes.
    if (folder.isEmpty())
        return;
    QtNotifier notifier(this);
    const QString chosen = chooseOutputFolder(folder, store_, notifier);
    // chooseOutputFolder answers empty when it refuses the folder; it reports through `notifier`.
    // In that case the edit and OPP keep their previous values.
    if (chosen.isEmpty())
        return;
    // Stored at once, so it stays chosen even when the dialog is cancelled.
    edtOutput_->setText(chosen);
    settings_.OPP = chosen;
}

void OptionsDialog::autoCutImageClicked(bool checked)
{
    // Only ticking shows the information; unticking is silent.
    if (checked)
        QtNotifier(this).inform(kAutoCutInfo);
}

void OptionsDialog::writeAndClose()
{
    const int afterDone = cbAfterDone_->currentIndex();
    // Only indices 0 to 2 are written. Choosing index 4, for example, sets settings_.AfterDone to
    // 4 for this run, but the stored key keeps its previous value.
    if (afterDone < kStoredAfterDoneChoices)
        store_.SaveOptionsToINI(QStringLiteral("AfterDone"), static_cast<long long>(afterDone));
    store_.SaveOptionsToINI(QStringLiteral("AutoUpdate"), chbAutoUpdate_->isChecked());
    // Unticking is stored too, so the next start does not bring the list back.
    store_.SaveOptionsToINI(QStringLiteral("AutoSaveLoadList"), chkSaveLoadList_->isChecked());
    store_.SaveOptionsToINI(QStringLiteral("TensileID"),
                            static_cast<long long>(chkTensile_->isChecked() ? kTensileOn : kTensileOff));
    store_.SaveOptionsToINI(QStringLiteral("AutoModifyTime"), chkAutoModifyTime_->isChecked());
    store_.SaveOptionsToINI(QStringLiteral("AutoCutImage"), chbAutoCutImage_->isChecked());
    store_.SaveOptionsToINI(QStringLiteral("SpeedMode"), static_cast<long long>(cboSpeedMode_->currentIndex()));

    // The flags describe a change since opening. Opened ticked and OK'd unticked gives turnedOff_
    // true and turnedOn_ false; leaving the box as it was gives both false.
    const bool autoModifyTime = chkAutoModifyTime_->isChecked();
    turnedOn_ = autoModifyTime && !openedWithAutoModifyTime_;
    turnedOff_ = !autoModifyTime && openedWithAutoModifyTime_;

    // The in-memory settings are set only after every key has been written.
    settings_.AfterDone = afterDone;
    settings_.AutoUpdate = chbAutoUpdate_->isChecked();
    settings_.AutoSaveLoadList = chkSaveLoadList_->isChecked();
    settings_.enlargeSmallPictures = chkTensile_->isChecked();
    settings_.AutoModifyTime = autoModifyTime;
    settings_.AutoCutImage = chbAutoCutImage_->isChecked();
    settings_.SpeedMode = cboSpeedMode_->currentIndex();
    // This copies the folder shown, which may be the default that replaced a missing OPP.
    settings_.OPP = edtOutput_->text();
    accept();
}

} // namespace vexa::app
