#pragma once

#include <QWidget>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QSpinBox;

namespace vexa::app {

class ColourButton;
class EditorLayerListView;
class EditorTextLayers;

// The text tab of the picture editor: the text layer list, the text field
// and the controls of one layer; in the timed-text, header and trailer modes
// also the enter and exit effects (and, for timed texts, the display mode).
class EditorTextTab : public QWidget {
    Q_OBJECT
public:
    enum class Effects { None, EnterExit, EnterExitAndMode };

    EditorTextTab(EditorTextLayers& texts, Effects effects, QWidget* parent = nullptr);

    // Shows the layers and the selected layer's values as they are now.
    void refresh();

signals:
    // The layer string changed.
    void changed();
    // The selection changed (the frame follows it).
    void selectionChanged();
    // "预览" beside an effect list: play the selected text's enter (or exit) effect.
    void effectPreviewRequested(bool exit);

protected:
    // A click beside the controls drops the selection.
    void mousePressEvent(QMouseEvent* event) override;

private:
    void buildControls();
    void showControls();
    void controlChanged();
    void typed(const QString& text);
    void add();
    void updateButtons();

    EditorTextLayers& texts_;
    Effects effects_;
    bool filling_ = false;

    EditorLayerListView* list_ = nullptr;
    QLineEdit* text_ = nullptr;
    QPushButton* add_ = nullptr;
    QSpinBox* left_ = nullptr;
    QSpinBox* top_ = nullptr;
    QComboBox* font_ = nullptr;
    QSpinBox* size_ = nullptr;
    QSpinBox* stroke_ = nullptr;
    ColourButton* colour1_ = nullptr;
    ColourButton* colour2_ = nullptr;
    QComboBox* style_ = nullptr;
    QComboBox* gradient_ = nullptr;
    QSpinBox* opacity_ = nullptr;
    QComboBox* writing_ = nullptr;
    QSpinBox* rotation_ = nullptr;
    QCheckBox* plate_ = nullptr;
    ColourButton* plateColour_ = nullptr;
    QSpinBox* plateMargin_ = nullptr;
    QSpinBox* plateOpacity_ = nullptr;
    QComboBox* enter_ = nullptr;
    QComboBox* exit_ = nullptr;
    QPushButton* enterPreview_ = nullptr;
    QPushButton* exitPreview_ = nullptr;
    QComboBox* displayMode_ = nullptr;
};

} // namespace vexa::app
