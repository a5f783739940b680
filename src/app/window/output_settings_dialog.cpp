/*
 * Edits one row of an encoding profile table. The row's text is broken into choice lists by
 * `profileChoices` and shown in combo boxes; a last size entry, "custom", shows two side spin
 * boxes. On OK, `composeProfile` rebuilds the row's text from the current picks. `storeChange`
 * then writes it through an INI file at the store's path. Only after that succeeds are the custom
 * width and height stored as their own keys and in `settings_`. Choosing another profile, or
 * restoring defaults, refills every combo from that row's text. Some video codecs lock the size to
 * the first entry.
 */
#include "window/output_settings_dialog.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QVBoxLayout>

#include "encode/profile_table.h"
#include "platform/ini_file.h"
#include "shell/profile_choices.h"
#include "shell/text_table.h"

namespace vexa::app {

namespace {

// Marks the size entry that stands for the custom size.
constexpr int kCustomRole = Qt::UserRole + 1;

QComboBox* comboBox(QWidget* parent, const char* name)
{
    auto* box = new QComboBox(parent);
    box->setObjectName(QLatin1String(name));
    return box;
}

// Creates a hidden side box limited to kMinCustomSide..kMaxCustomSide and stepped by 2; setValue
// keeps the start value inside that range. showCustomSize reveals it only while the custom entry
// is selected.
QSpinBox* sideBox(QWidget* parent, const char* name, int value)
{
    auto* box = new QSpinBox(parent);
    box->setObjectName(QLatin1String(name));
    box->setRange(kMinCustomSide, kMaxCustomSide);
    box->setSingleStep(2);
    box->setValue(value);
    box->hide();
    return box;
}

QString fieldLabel(const char* section, const char* key)
{
    return langText(section, key) + QStringLiteral(" : ");
}

// Replaces a combo's entries with the list and selects its `selected` index. Clearing the size
// combo fires currentIndexChanged, so the custom-size boxes are re-hidden or re-shown as the
// selection passes.
void refill(QComboBox* box, const ChoiceList& list)
{
    box->clear();
    box->addItems(list.entries);
    box->setCurrentIndex(list.selected);
}

} // namespace

// row_ is the row the table accepts for `row`. The custom sides start from the stored settings,
// passed through customSide.
OutputSettingsDialog::OutputSettingsDialog(encode::ProfileTable& table, int row, const SettingsStore& store,
                                           Settings& settings, QWidget* parent)
    : QDialog(parent), table_(table), store_(store), settings_(settings), row_(table.validRow(row)),
      customWidth_(customSide(settings.CustomWidth)), customHeight_(customSide(settings.CustomHeight))
{
    setObjectName(QStringLiteral("frmSettings"));
    setWindowTitle(titledCaption(langText("Settingsfrm", "Caption")));

    cbxProfile_ = comboBox(this, "cbxProfile");
    for (int r = 0; r < table.rowCount(); ++r) {
        const QString caption = profileCaption(table.current(r));
        cbxProfile_->addItem(caption);
        // The full caption is also the tooltip, so a caption too long for the combo can still be
        // read.
        cbxProfile_->setItemData(r, caption, Qt::ToolTipRole);
    }
    cbxProfile_->setCurrentIndex(row_);
    // The connection is made after the row is selected, so the initial choice does not call
    // profileChosen.
    connect(cbxProfile_, &QComboBox::currentIndexChanged, this, &OutputSettingsDialog::profileChosen);

    cmbVClass_ = comboBox(this, "cmbVClass");
    cmbVClass_->addItems(qualityEntries());
    cmbVClass_->setCurrentIndex(0);

    cboFrameSize_ = comboBox(this, "cboFrameSize");
    connect(cboFrameSize_, &QComboBox::currentIndexChanged, this,
            [this] { showCustomSize(customSelected()); });
    edtWidth_ = sideBox(this, "edtWidth", customWidth_);
    edtHeight_ = sideBox(this, "edtHeight", customHeight_);
    // These keep customWidth_ and customHeight_ current as the user edits, so they are not lost
    // while the custom entry is deselected.
    connect(edtWidth_, &QSpinBox::valueChanged, this, [this](int v) { customWidth_ = v; });
    connect(edtHeight_, &QSpinBox::valueChanged, this, [this](int v) { customHeight_ = v; });
    lblTimes_ = new QLabel(QStringLiteral("*"), this);
    lblTimes_->hide();

    cboFrameRate_ = comboBox(this, "cboFrameRate");
    cboVEncoder_ = comboBox(this, "cboVEncoder");
    // activated fires only on the user's choice, so refilling the codecs in fill does not apply
    // the size lock.
    connect(cboVEncoder_, &QComboBox::activated, this, &OutputSettingsDialog::videoCodecChosen);
    cboAEncoder_ = comboBox(this, "cboAEncoder");

    auto* btnOK = new QPushButton(QStringLiteral("确定(&O)"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnOK->setDefault(true);
    connect(btnOK, &QPushButton::clicked, this, &OutputSettingsDialog::storeAndClose);
    auto* btnCancel = new QPushButton(QStringLiteral("取消(&C)"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    auto* btnDefualt = new QPushButton(langText("Settingsfrm", "Default"), this);
    btnDefualt->setObjectName(QStringLiteral("btnDefualt"));
    connect(btnDefualt, &QPushButton::clicked, this, &OutputSettingsDialog::restoreDefaults);

    auto* customSize = new QHBoxLayout;
    customSize->addWidget(edtWidth_);
    customSize->addWidget(lblTimes_);
    customSize->addWidget(edtHeight_);
    customSize->addStretch(1);

    auto* grid = new QGridLayout;
    int line = 0;
    const auto addRow = [&](const QString& text, QWidget* field) {
        grid->addWidget(new QLabel(text, this), line, 0);
        grid->addWidget(field, line++, 1);
    };
    addRow(langText("Selectfrm", "Formats"), cbxProfile_);
    addRow(QStringLiteral("清晰度") + QStringLiteral(" : "), cmbVClass_);
    addRow(fieldLabel("Main", "Resolution"), cboFrameSize_);
    grid->addLayout(customSize, line++, 1);
    addRow(fieldLabel("Main", "FrameRate"), cboFrameRate_);
    addRow(fieldLabel("Main", "VideoEncoder"), cboVEncoder_);
    addRow(fieldLabel("Main", "AudioEncoder"), cboAEncoder_);
    grid->setColumnStretch(1, 1);

    auto* notes = new QVBoxLayout;
    for (const QString& text : {QStringLiteral("说明："),
                                QStringLiteral("1、一般情况下，设置分辨率越大，输出视频画面越清晰，同时输出速度越慢；"),
                                QStringLiteral("2、视频分辨率的比例最好与输入图片分辨率比例一致，否则会有黑边。"),
                                QStringLiteral("3、若之后再调整分辨率，则与之关联的一些参数可能也需要进行相应调整。")}) {
        auto* note = new QLabel(text, this);
        note->setWordWrap(true);
        notes->addWidget(note);
    }

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(btnDefualt);
    buttons->addStretch(1);
    buttons->addWidget(btnOK);
    buttons->addWidget(btnCancel);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(notes);
    layout->addStretch(1);
    layout->addLayout(buttons);
    resize(520, 400);

    // The combos are filled last, once every widget they touch exists.
    fill(table.current(row_));
    cbxProfile_->setFocus();
}

bool OutputSettingsDialog::customSelected() const
{
    // The custom entry carries true under kCustomRole; any other entry, or no selection, gives
    // false.
    return cboFrameSize_->currentData(kCustomRole).toBool();
}

void OutputSettingsDialog::fill(const QString& profileText)
{
    // Profile text that does not parse leaves every combo as it was.
    const auto choices = profileChoices(profileText);
    if (!choices)
        return;   // the table holds checked profiles only
    refill(cboFrameSize_, choices->sizes);
    // The custom size follows the profile's own entries.
    cboFrameSize_->addItem(QStringLiteral("自定义分辨率"));
    // The custom entry is always appended last, after the profile's sizes, so count() - 1 is its
    // index.
    cboFrameSize_->setItemData(cboFrameSize_->count() - 1, true, kCustomRole);
    // A profile that already holds a custom size replaces the remembered sides and selects the
    // custom entry; otherwise refill's selection stands.
    if (choices->customSize) {
        customWidth_ = choices->customSize->width();
        customHeight_ = choices->customSize->height();
        cboFrameSize_->setCurrentIndex(cboFrameSize_->count() - 1);
    }
    // Re-enabled here because a codec lock from videoCodecChosen belongs to the previous profile.
    cboFrameSize_->setEnabled(true);
    showCustomSize(customSelected());

    // A negative quality keeps the quality entry already selected.
    if (choices->quality >= 0)
        cmbVClass_->setCurrentIndex(choices->quality);
    refill(cboVEncoder_, choices->videoCodecs);
    refill(cboFrameRate_, choices->frameRates);
    refill(cboAEncoder_, choices->audioCodecs);
}

void OutputSettingsDialog::showCustomSize(bool shown)
{
    if (shown) {
        // With signals blocked, loading the remembered sides does not run the valueChanged
        // handlers back into customWidth_ and customHeight_.
        const QSignalBlocker blockWidth(edtWidth_);
        const QSignalBlocker blockHeight(edtHeight_);
        edtWidth_->setValue(customWidth_);
        edtHeight_->setValue(customHeight_);
    }
    edtWidth_->setVisible(shown);
    lblTimes_->setVisible(shown);
    edtHeight_->setVisible(shown);
}

void OutputSettingsDialog::profileChosen(int row)
{
    // A row of -1 comes from an empty combo. Picking the same row again keeps the user's unsaved
    // picks.
    if (row < 0 || row == row_)
        return;
    row_ = row;
    fill(table_.current(row_));
}

void OutputSettingsDialog::videoCodecChosen(int index)
{
    const bool locked = sizeLockedByVideoCodec(row_, index);
    // A locking codec forces the first size entry and disables the combo. An unlocking codec
    // re-enables it but keeps the current size.
    if (locked)
        cboFrameSize_->setCurrentIndex(0);
    cboFrameSize_->setEnabled(!locked);
}

void OutputSettingsDialog::restoreDefaults()
{
    // The row is reset in table_ at once, not on OK, and every combo is refilled from the
    // delivered text.
    table_.resetToDelivered(row_);
    fill(table_.current(row_));
}

void OutputSettingsDialog::storeAndClose()
{
    const bool custom = customSelected();
    const int width = customSide(customWidth_);
    const int height = customSide(customHeight_);
    // The sides pass through customSide before being used. They are computed even when a listed
    // size is chosen, because they are stored below in either case.
    const QString size = custom ? customSizeText(width, height) : sizeOfEntry(cboFrameSize_->currentText());
    const QString text = composeProfile(table_.current(row_), size, cboVEncoder_->currentText(),
                                        cboFrameRate_->currentText(), cboAEncoder_->currentText(),
                                        cmbVClass_->currentIndex());
    platform::IniFile file(store_.path());
    QString error;
    // On failure the error is shown and the dialog stays open. Neither CustomWidth nor
    // CustomHeight is written, and settings_ is unchanged.
    if (!table_.storeChange(row_, text, file, &error)) {
        notifier_->error(QStringLiteral("无法保存输出参数：") + error);
        return;
    }
    // The custom sides are stored only after the profile row was written.
    store_.SaveOptionsToINI(QStringLiteral("CustomWidth"), static_cast<long long>(width));
    store_.SaveOptionsToINI(QStringLiteral("CustomHeight"), static_cast<long long>(height));
    settings_.CustomWidth = width;
    settings_.CustomHeight = height;
    accept();
}

} // namespace vexa::app
