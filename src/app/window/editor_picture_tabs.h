#pragma once

#include <QWidget>

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QPushButton;
class QRadioButton;

namespace vexa::platform { class Notifier; }

// The tabs of the picture editor that change the picture itself rather than
// its layers: crop, turn and flip, transition.
namespace vexa::app {

class EditorSession;

// "裁剪": the crop mode and the buttons that apply and cancel a crop. The
// window carries out the buttons (the surface is read again).
class EditorCropTab : public QWidget {
    Q_OBJECT
public:
    explicit EditorCropTab(EditorSession& session, QWidget* parent = nullptr);
    void refresh();

signals:
    void modeChosen(int mode);
    void applyPressed();
    void cancelPressed();

private:
    EditorSession& session_;
    QComboBox* mode_ = nullptr;
    QPushButton* apply_ = nullptr;
    QPushButton* cancel_ = nullptr;
};

// "旋转翻转": the turn, the mirrors and the colour effect.
class EditorTurnTab : public QWidget {
    Q_OBJECT
public:
    explicit EditorTurnTab(EditorSession& session, QWidget* parent = nullptr);
    void refresh();

signals:
    void changed();

private:
    void turnChanged();

    EditorSession& session_;
    bool filling_ = false;
    QCheckBox* turn_ = nullptr;
    QRadioButton* turn90_ = nullptr;
    QRadioButton* turn180_ = nullptr;
    QRadioButton* turn270_ = nullptr;
    QCheckBox* mirror_ = nullptr;
    QCheckBox* flip_ = nullptr;
    QComboBox* effect_ = nullptr;
};

// "过渡效果": the transition into the picture, its display mode and times.
class EditorTransitionTab : public QWidget {
    Q_OBJECT
public:
    EditorTransitionTab(EditorSession& session, platform::Notifier& notifier, QWidget* parent = nullptr);
    void refresh();

signals:
    void changed();
    void previewRequested();

private:
    void transitionChosen(int position);
    void displayModeChosen(int position);

    EditorSession& session_;
    platform::Notifier& notifier_;
    bool filling_ = false;
    QComboBox* transition_ = nullptr;
    QComboBox* displayMode_ = nullptr;
    QDoubleSpinBox* pictureDelay_ = nullptr;
    QDoubleSpinBox* transitionDelay_ = nullptr;
};

} // namespace vexa::app
