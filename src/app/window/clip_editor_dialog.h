#pragma once

#include <QDialog>
#include <QImage>

#include "shell/clip_editor.h"

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QGroupBox;
class QLabel;
class QSpinBox;

namespace vexa::platform { class Notifier; }

namespace vexa::app {

// "视频参数设置" (`TfrmEditVideo`): how a clip plays in the video. It shows
// the clip editor model; OK writes it into the clip (stored()).
class ClipEditorDialog : public QDialog {
    Q_OBJECT
public:
    ClipEditorDialog(const model::TMyRec& clip, double outputAspect, platform::Notifier& notifier,
                     QWidget* parent = nullptr);

    // The clip as OK leaves it.
    model::TMyRec stored() const;

private:
    void buildControls();
    void showCrop();
    void showPreview();

    model::TMyRec clip_;
    ClipEditor editor_;
    platform::Notifier& notifier_;
    QImage frame_;   // the clip's first frame, unturned, in the crop frame's shape
    bool filling_ = false;

    QCheckBox* keepSound_ = nullptr;
    QGroupBox* mix_ = nullptr;
    QSpinBox* volume_ = nullptr;
    QSpinBox* musicVolume_ = nullptr;
    QCheckBox* showEdge_ = nullptr;
    QCheckBox* showLogo_ = nullptr;
    QCheckBox* needConvert_ = nullptr;
    QCheckBox* fadeIn_ = nullptr;
    QComboBox* cropMode_ = nullptr;
    QComboBox* rotate_ = nullptr;
    QDoubleSpinBox* x_ = nullptr;
    QDoubleSpinBox* y_ = nullptr;
    QSpinBox* width_ = nullptr;
    QSpinBox* height_ = nullptr;
    QLabel* preview_ = nullptr;
};

} // namespace vexa::app
