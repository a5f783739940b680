#pragma once

#include <QPoint>
#include <QWidget>
#include <functional>
#include <optional>

class QCheckBox;
class QComboBox;
class QPushButton;
class QSpinBox;
class QVBoxLayout;

namespace vexa::platform { class Notifier; }

namespace vexa::app {

class ColourButton;
class EditorLayerListView;
class EditorStickerLayers;
enum class StickerTab;

// The sticker controls of the picture editor, shared by the sticker tab
// (with the gallery above them) and the picture-in-picture tab (with the
// browse button): the list, and the controls of the selected sticker.
class EditorStickerTab : public QWidget {
    Q_OBJECT
public:
    // Where a new sticker starts inside the crop marks, when they show.
    using CropStart = std::function<std::optional<QPoint>()>;
    // Asks for a picture file; empty when none was chosen.
    using FileChooser = std::function<QString()>;

    EditorStickerTab(EditorStickerLayers& stickers, CropStart cropStart, FileChooser chooseFile,
                     platform::Notifier& notifier, QWidget* parent = nullptr);

    // The gallery shown above the controls on the sticker tab.
    void setGallery(QWidget* gallery);
    // Moves the controls onto the page of `tab`.
    void showOn(StickerTab tab, QWidget* page);
    void refresh();

    // A gallery thumbnail was clicked.
    void addFromGallery(const QString& path);
    // "添加图片" on the picture-in-picture tab.
    void addFromFile();

signals:
    void changed();
    void selectionChanged();

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    void buildControls();
    void showControls();
    void controlChanged();
    void scaleTyped(bool width);
    bool added(const QString& path, StickerTab look);

    EditorStickerLayers& stickers_;
    CropStart cropStart_;
    FileChooser chooseFile_;
    platform::Notifier& notifier_;
    bool filling_ = false;

    QVBoxLayout* layout_ = nullptr;
    QWidget* gallery_ = nullptr;
    QPushButton* browse_ = nullptr;
    EditorLayerListView* list_ = nullptr;
    QSpinBox* left_ = nullptr;
    QSpinBox* top_ = nullptr;
    QSpinBox* widthScale_ = nullptr;
    QSpinBox* heightScale_ = nullptr;
    QCheckBox* keepProportion_ = nullptr;
    QSpinBox* opacity_ = nullptr;
    QSpinBox* rotation_ = nullptr;
    QComboBox* mirror_ = nullptr;
    QComboBox* shape_ = nullptr;
    QSpinBox* border_ = nullptr;
    ColourButton* borderColour_ = nullptr;
};

} // namespace vexa::app
