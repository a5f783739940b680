/*
 * Runs the clip settings dialog on a ClipEditor model. Keep-sound, convert, crop mode, rotation
 * and the four crop fields write into the model as they change. After each crop or rotation
 * change, showCrop() copies the model's crop back into the fields and redraws the darkened
 * preview. The filling_ flag keeps those copies from being applied back as typed values. The
 * volume, edge, logo and fade-in controls are read only when stored() merges everything into a
 * copy of the clip.
 */
#include "window/clip_editor_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QSpinBox>
#include <QVBoxLayout>

#include "platform/notifier.h"
#include "render/clip_thumbnail.h"
#include "shell/text_table.h"
#include "window/named_widgets.h"
#include "window/dialog_buttons.h"

namespace vexa::app {

namespace {

// Thumbnail width; the preview label is this wide and three quarters as tall, so 320 by 240.
constexpr int kPreviewSide = 320;

// Keyboard tracking is off, so valueChanged fires once a typed value is committed, not on each
// keystroke.
QSpinBox* spin(QWidget* parent, const char* name, int lo, int hi)
{
    auto* box = named(new QSpinBox(parent), name);
    box->setRange(lo, hi);
    box->setKeyboardTracking(false);
    return box;
}

} // namespace

ClipEditorDialog::ClipEditorDialog(const model::TMyRec& clip, double outputAspect, platform::Notifier& notifier,
                                   QWidget* parent)
    : QDialog(parent), clip_(clip), editor_(clip, outputAspect), notifier_(notifier)
{
    setObjectName(QStringLiteral("frmEditVideo"));
    setWindowTitle(QStringLiteral("视频参数设置"));
    // The frame as the crop sees it: not turned, not cropped.
    model::TMyRec whole = clip;
    whole.VideoRotateMode = 0;
    whole.CutImageMode = 0;
    frame_ = render::clipThumbnail(whole, kPreviewSide);
    // buildControls() must come first, because showCrop() writes into the widgets it creates.
    buildControls();
    showCrop();
}

void ClipEditorDialog::buildControls()
{
    auto* layout = new QVBoxLayout(this);
    keepSound_ = named(new QCheckBox(QStringLiteral("保留视频中的音频"), this), "chbEnableAudio");
    // A clip without sound cannot keep any, but the box still shows the model's setting.
    keepSound_->setEnabled(clip_.hasAudio);
    keepSound_->setChecked(editor_.keepSound);
    layout->addWidget(keepSound_);

    mix_ = named(new QGroupBox(QStringLiteral("混音"), this), "spSkinGroupBox1");
    auto* mixForm = new QFormLayout(mix_);
    mixForm->addRow(new QLabel(QStringLiteral("当相册添加音乐时，视频的音频将与其进行混音，在下面设置音量大小。"), mix_));
    volume_ = spin(mix_, "spSkinSpinEdit1", 0, 100);
    musicVolume_ = spin(mix_, "spSkinSpinEdit2", 0, 100);
    volume_->setValue(editor_.volume);
    musicVolume_->setValue(editor_.musicVolume);
    mixForm->addRow(QStringLiteral("视频的音频音量："), volume_);
    mixForm->addRow(QStringLiteral("添加的音乐音量："), musicVolume_);
    // The volumes matter only while the sound is kept, so the group follows the check box here and
    // in its toggled handler.
    mix_->setEnabled(editor_.keepSound);
    layout->addWidget(mix_);

    showEdge_ = named(new QCheckBox(QStringLiteral("当前视频中显示相册相框（若已添加）"), this), "chbVideoShowEdge");
    showLogo_ = named(new QCheckBox(QStringLiteral("当前视频中显示相册水印（若已添加）"), this), "chbVideoShowLogo");
    needConvert_ = named(new QCheckBox(QStringLiteral("对此视频进行预处理以确保画面与声音同步（可能会增加相册制作时间）"), this),
                         "chbNeedConverted");
    fadeIn_ = named(new QCheckBox(QStringLiteral("视频转场出现"), this), "chbAddEffect");
    showEdge_->setChecked(editor_.showEdge);
    showLogo_->setChecked(editor_.showLogo);
    needConvert_->setChecked(editor_.needConvert());
    fadeIn_->setChecked(editor_.fadeIn);
    for (QCheckBox* box : {showEdge_, showLogo_, needConvert_, fadeIn_})
        layout->addWidget(box);

    auto* cut = named(new QGroupBox(QStringLiteral("画面裁剪"), this), "gbCut");
    auto* cutLayout = new QHBoxLayout(cut);
    auto* cutForm = new QFormLayout;
    cropMode_ = named(new QComboBox(cut), "cboCutMode");
    cropMode_->addItems({QStringLiteral("不裁剪"), QStringLiteral("按输出视频宽高比裁剪"), QStringLiteral("自由裁剪")});
    rotate_ = named(new QComboBox(cut), "cboRotate");
    rotate_->addItems({QStringLiteral("不旋转"), langText("Editfrm", "TurnRight"), langText("Editfrm", "TurnLeft"),
                       langText("Editfrm", "180")});
    x_ = named(new QDoubleSpinBox(cut), "edtX");
    y_ = named(new QDoubleSpinBox(cut), "edtY");
    for (QDoubleSpinBox* box : {x_, y_}) {
        box->setDecimals(0);
        box->setKeyboardTracking(false);
    }
    // The crop size cannot exceed the model's frame. The x and y ranges are set in showCrop() from
    // the model on every refresh.
    width_ = spin(cut, "edtW", 1, editor_.frame().width());
    height_ = spin(cut, "edtH", 1, editor_.frame().height());
    cutForm->addRow(QStringLiteral("裁剪方式："), cropMode_);
    cutForm->addRow(QStringLiteral("X："), x_);
    cutForm->addRow(QStringLiteral("Y："), y_);
    cutForm->addRow(QStringLiteral("尺寸："), width_);
    cutForm->addRow(QString(), height_);
    cutForm->addRow(QStringLiteral("视频画面旋转："), rotate_);
    cutLayout->addLayout(cutForm);
    preview_ = named(new QLabel(cut), "imgPreview");
    preview_->setFixedSize(kPreviewSide, kPreviewSide * 3 / 4);
    preview_->setAlignment(Qt::AlignCenter);
    cutLayout->addWidget(preview_);
    layout->addWidget(cut);
    layout->addWidget(okCancelButtons(this));

    connect(keepSound_, &QCheckBox::toggled, this, [this](bool on) {
        editor_.keepSound = on;
        mix_->setEnabled(on);
    });
    connect(needConvert_, &QCheckBox::toggled, this, [this](bool on) {
        // Only the warning is acted on; the box stays as the person left it.
        if (const std::optional<QString> warning = editor_.setNeedConvert(on))
            notifier_.warn(*warning);
    });
    // activated fires only on a person's choice and not on setCurrentIndex. The combo's item order
    // must match the ClipCropMode values, because showCrop() casts back the same way.
    connect(cropMode_, &QComboBox::activated, this, [this](int mode) {
        editor_.setCropMode(static_cast<ClipCropMode>(mode));
        showCrop();
    });
    connect(rotate_, &QComboBox::activated, this, [this](int mode) {
        editor_.setRotateMode(mode);
        showCrop();
    });
    // Wraps a model setter. It is ignored while showCrop() fills the fields; otherwise the setter
    // runs and showCrop() re-reads the model, so every field shows what the model made of the
    // typed value.
    const auto typed = [this](auto apply) {
        return [this, apply](auto value) {
            if (filling_)
                return;
            apply(value);
            showCrop();
        };
    };
    connect(x_, &QDoubleSpinBox::valueChanged, this, typed([this](double v) { editor_.typeX(v); }));
    connect(y_, &QDoubleSpinBox::valueChanged, this, typed([this](double v) { editor_.typeY(v); }));
    connect(width_, &QSpinBox::valueChanged, this, typed([this](int v) { editor_.typeWidth(v); }));
    connect(height_, &QSpinBox::valueChanged, this, typed([this](int v) { editor_.typeHeight(v); }));
}

void ClipEditorDialog::showCrop()
{
    // setRange and setValue below emit valueChanged, which the typed handlers would otherwise feed
    // back into the model.
    filling_ = true;
    const ClipCrop& crop = editor_.crop();
    const bool cropping = editor_.cropMode() != ClipCropMode::None;
    cropMode_->setCurrentIndex(static_cast<int>(editor_.cropMode()));
    rotate_->setCurrentIndex(editor_.rotateMode());
    // Ranges are set before values, so a new x or y is not clamped to the previous maximum.
    x_->setRange(0, editor_.maxX());
    y_->setRange(0, editor_.maxY());
    x_->setValue(crop.x);
    y_->setValue(crop.y);
    width_->setValue(crop.width);
    height_->setValue(crop.height);
    // Outside a crop mode the fields only show the model's crop.
    for (QWidget* field : {static_cast<QWidget*>(x_), static_cast<QWidget*>(y_), static_cast<QWidget*>(width_),
                           static_cast<QWidget*>(height_)})
        field->setEnabled(cropping);
    filling_ = false;
    showPreview();
}

void ClipEditorDialog::showPreview()
{
    // Without a thumbnail the label shows the word "视频" instead.
    if (frame_.isNull()) {
        preview_->setText(QStringLiteral("视频"));
        return;
    }
    // The kept area stays bright; the rest is darkened.
    QImage shown = frame_.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    // Crop values are in frame pixels. For example, a 1920-wide frame shown 320 wide gives a scale
    // of 1/6, so a crop x of 600 is drawn at 100.
    const double scale = double(shown.width()) / editor_.frame().width();
    const ClipCrop& crop = editor_.crop();
    const QRectF kept(crop.x * scale, crop.y * scale, crop.width * scale, crop.height * scale);
    QPainter painter(&shown);
    QPainterPath outside;
    outside.addRect(QRectF(shown.rect()));
    QPainterPath inside;
    inside.addRect(kept);
    // Subtracting the kept rectangle from the whole image darkens only the area outside the crop.
    painter.fillPath(outside.subtracted(inside), QColor(0, 0, 0, 150));
    painter.setPen(QPen(Qt::white, 1, Qt::DashLine));
    // Shrunk by one pixel so the dashed outline stays within the kept area's right and bottom
    // edges.
    painter.drawRect(kept.adjusted(0, 0, -1, -1));
    painter.end();
    preview_->setPixmap(QPixmap::fromImage(shown));
}

model::TMyRec ClipEditorDialog::stored() const
{
    // Works on copies, so neither clip_ nor the live model changes. The volume, edge, logo and
    // fade-in boxes have no handlers and are read only here.
    model::TMyRec clip = clip_;
    ClipEditor result = editor_;
    result.volume = volume_->value();
    result.musicVolume = musicVolume_->value();
    result.showEdge = showEdge_->isChecked();
    result.showLogo = showLogo_->isChecked();
    result.fadeIn = fadeIn_->isChecked();
    result.storeInto(clip);
    return clip;
}

} // namespace vexa::app
