/*
 * Builds the crop, turn and flip, and transition tabs of the picture editor, each reading its
 * controls from the editor session in refresh and writing user changes back to it. The turn and
 * transition tabs set filling_ during refresh so that setting a control in code is not taken for a
 * user change. The crop tab only passes its choices on as signals. Session setters that refuse or
 * advise return a message, which the tab shows through the notifier.
 */
#include "window/editor_picture_tabs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <cmath>

#include "platform/notifier.h"
#include "render/image_effect.h"
#include "render/motion_list.h"
#include "shell/editor_messages.h"
#include "shell/editor_session.h"
#include "shell/text_table.h"
#include "window/named_widgets.h"
#include "transitions/effect.h"

namespace vexa::app {

namespace {

// Steps of 0.2 s shown to one decimal; with keyboard tracking off, valueChanged fires when typing
// ends, not at each keystroke, so a half-typed number never reaches the session.
QDoubleSpinBox* secondsBox(QWidget* parent, const char* name, double lo, double hi)
{
    auto* box = named(new QDoubleSpinBox(parent), name);
    box->setRange(lo, hi);
    box->setSingleStep(0.2);
    box->setDecimals(1);
    box->setKeyboardTracking(false);
    return box;
}

// Seconds and micros convert through model::kSecond micros per second; microsOf rounds to the
// nearest whole micro, so 2.5 s gives 2.5 × kSecond.
double secondsOf(model::Micros micros)
{
    return static_cast<double>(micros) / model::kSecond;
}

model::Micros microsOf(double seconds)
{
    return static_cast<model::Micros>(std::llround(seconds * model::kSecond));
}

} // namespace

EditorCropTab::EditorCropTab(EditorSession& session, QWidget* parent) : QWidget(parent), session_(session)
{
    setObjectName(QStringLiteral("TabCut"));
    auto* layout = new QFormLayout(this);
    mode_ = named(new QComboBox(this), "cboCutMode");
    mode_->addItems({QStringLiteral("按输出视频宽高比裁剪（无黑边）"), QStringLiteral("按原图片宽高比裁剪"),
                     QStringLiteral("按方形裁剪"), QStringLiteral("自由裁剪")});
    layout->addRow(QStringLiteral("裁剪方式："), mode_);
    auto* buttons = new QHBoxLayout;
    apply_ = named(new QPushButton(QStringLiteral("裁剪"), this), "btnCutImage");
    cancel_ = named(new QPushButton(QStringLiteral("取消裁剪"), this), "btnCancelCut");
    buttons->addWidget(apply_);
    buttons->addWidget(cancel_);
    layout->addRow(buttons);
    // activated fires only on user choice, not on refresh's setCurrentIndex, so this tab needs no
    // filling_ guard.
    connect(mode_, &QComboBox::activated, this, &EditorCropTab::modeChosen);
    connect(apply_, &QPushButton::clicked, this, &EditorCropTab::applyPressed);
    connect(cancel_, &QPushButton::clicked, this, &EditorCropTab::cancelPressed);
    refresh();
}

void EditorCropTab::refresh()
{
    // Once a crop is applied, the mode and the apply button stay locked until the crop is
    // cancelled.
    const bool applied = session_.crop().applied();
    mode_->setCurrentIndex(static_cast<int>(session_.crop().mode()));
    mode_->setEnabled(!applied);
    apply_->setEnabled(!applied);
    cancel_->setEnabled(applied);
}

EditorTurnTab::EditorTurnTab(EditorSession& session, QWidget* parent) : QWidget(parent), session_(session)
{
    setObjectName(QStringLiteral("tabRotationFlip"));
    auto* layout = new QVBoxLayout(this);
    turn_ = named(new QCheckBox(QStringLiteral("旋转"), this), "chbTurnRigth");
    turn90_ = named(new QRadioButton(QStringLiteral("右转90°"), this), "chbTurnRigth90");
    turn180_ = named(new QRadioButton(QStringLiteral("180°"), this), "chbTurnRigth180");
    turn270_ = named(new QRadioButton(QStringLiteral("左转90°"), this), "chbTurnRigth270");
    mirror_ = named(new QCheckBox(QStringLiteral("水平翻转"), this), "chbFlipReverse");
    flip_ = named(new QCheckBox(QStringLiteral("垂直翻转"), this), "chbVertReverse");
    effect_ = named(new QComboBox(this), "cmbImageEffects");
    // Effects 0 to 5 fill the list in order, so a list position is the effect number passed to
    // setEffect.
    for (int e = 0; e <= 5; ++e)
        effect_->addItem(QString::fromUtf8(render::imageEffectCaption(e)));
    layout->addWidget(turn_);
    auto* turns = new QHBoxLayout;
    for (QRadioButton* b : {turn90_, turn180_, turn270_})
        turns->addWidget(b);
    layout->addLayout(turns);
    layout->addWidget(mirror_);
    layout->addWidget(flip_);
    auto* effects = new QFormLayout;
    effects->addRow(QStringLiteral("滤镜效果："), effect_);
    layout->addLayout(effects);
    layout->addStretch();

    connect(turn_, &QCheckBox::toggled, this, &EditorTurnTab::turnChanged);
    // A radio switch toggles two buttons; only the one turned on calls turnChanged, so a switch
    // makes one change, not two.
    for (QRadioButton* b : {turn90_, turn180_, turn270_})
        connect(b, &QRadioButton::toggled, this, [this](bool on) {
            if (on)
                turnChanged();
        });
    connect(mirror_, &QCheckBox::toggled, this, [this](bool on) {
        if (filling_)
            return;
        session_.setMirror(on);
        emit changed();
    });
    connect(flip_, &QCheckBox::toggled, this, [this](bool on) {
        if (filling_)
            return;
        session_.setFlip(on);
        emit changed();
    });
    connect(effect_, &QComboBox::activated, this, [this](int effect) {
        session_.setEffect(effect);
        emit changed();
    });
    refresh();
}

void EditorTurnTab::turnChanged()
{
    if (filling_)
        return;
    const bool turning = turn_->isChecked();
    for (QRadioButton* b : {turn90_, turn180_, turn270_})
        b->setEnabled(turning);
    // With the box ticked but no direction checked the turn is 0; ticking the box on an unturned
    // picture leaves 0 until a direction is chosen.
    int degrees = 0;
    if (turning)
        degrees = turn90_->isChecked() ? 90 : turn180_->isChecked() ? 180 : turn270_->isChecked() ? 270 : 0;
    session_.setTurn(degrees);
    emit changed();
}

void EditorTurnTab::refresh()
{
    filling_ = true;
    const int turn = session_.turn();
    turn_->setChecked(turn != 0);
    for (QRadioButton* b : {turn90_, turn180_, turn270_}) {
        // An auto-exclusive radio button cannot be unchecked directly, so exclusivity is dropped
        // for the uncheck and restored after.
        b->setAutoExclusive(false);
        b->setChecked(false);
        b->setAutoExclusive(true);
        b->setEnabled(turn != 0);
    }
    (turn == 90 ? turn90_ : turn == 180 ? turn180_ : turn270_)->setChecked(turn != 0);
    mirror_->setChecked(session_.mirror());
    flip_->setChecked(session_.flip());
    effect_->setCurrentIndex(session_.effect());
    filling_ = false;
}

EditorTransitionTab::EditorTransitionTab(EditorSession& session, platform::Notifier& notifier, QWidget* parent)
    : QWidget(parent), session_(session), notifier_(notifier)
{
    setObjectName(QStringLiteral("TabSheetEffect"));
    auto* layout = new QFormLayout(this);
    transition_ = named(new QComboBox(this), "spSkinComboBox1");
    // Transitions are numbered from 1, so position p lists effect p + 1; the session is given and
    // asked for list positions, not effect numbers.
    for (int n = 1; n <= transitions::kEffectCount; ++n)
        transition_->addItem(transitionListText(n));
    displayMode_ = named(new QComboBox(this), "spSkinComboBox2");
    for (int p = 0; p < render::kMotionEntryCount; ++p)
        displayMode_->addItem(langText("Editfrm", QStringLiteral("Display%1").arg(p).toLatin1().constData()));
    // Picture time from 0.2 to 1000 s, transition time from 0.2 to 10 s.
    pictureDelay_ = secondsBox(this, "sePictureDelay", 0.2, 1000);
    transitionDelay_ = secondsBox(this, "seTransitionDelay", 0.2, 10);
    auto* preview = named(new QPushButton(QStringLiteral("预览"), this), "btnPreview");
    layout->addRow(QStringLiteral("图片过渡效果："), transition_);
    layout->addRow(QStringLiteral("图片显示方式："), displayMode_);
    layout->addRow(QStringLiteral("图片显示时长："), pictureDelay_);
    layout->addRow(QStringLiteral("过渡效果时长："), transitionDelay_);
    layout->addRow(preview);

    connect(transition_, &QComboBox::activated, this, &EditorTransitionTab::transitionChosen);
    connect(displayMode_, &QComboBox::activated, this, &EditorTransitionTab::displayModeChosen);
    connect(pictureDelay_, &QDoubleSpinBox::valueChanged, this, [this](double seconds) {
        if (filling_)
            return;
        // changed is emitted with or without advice; with advice the box takes focus before the
        // warning shows.
        if (const std::optional<QString> advice = session_.setPictureDelay(microsOf(seconds))) {
            pictureDelay_->setFocus();
            notifier_.warn(*advice);
        }
        emit changed();
    });
    connect(transitionDelay_, &QDoubleSpinBox::valueChanged, this, [this](double seconds) {
        if (filling_)
            return;
        session_.setTransitionDelay(microsOf(seconds));
        emit changed();
    });
    connect(preview, &QPushButton::clicked, this, &EditorTransitionTab::previewRequested);
    refresh();
}

void EditorTransitionTab::refresh()
{
    filling_ = true;
    transition_->setCurrentIndex(session_.transitionPosition());
    displayMode_->setCurrentIndex(session_.displayModePosition());
    pictureDelay_->setValue(secondsOf(session_.pictureDelay()));
    transitionDelay_->setValue(secondsOf(session_.transitionDelay()));
    filling_ = false;
}

void EditorTransitionTab::transitionChosen(int position)
{
    // Only an accepted choice emits changed; a refusal is shown and the list is put back.
    if (const std::optional<QString> refusal = session_.chooseTransition(position)) {
        notifier_.warn(*refusal);
        refresh();  // the list goes back to the choice in force
        return;
    }
    emit changed();
}

void EditorTransitionTab::displayModeChosen(int position)
{
    if (const std::optional<QString> refusal = session_.chooseDisplayMode(position)) {
        notifier_.warn(*refusal);
        refresh();
        return;
    }
    emit changed();
}

} // namespace vexa::app
