#pragma once

#include <QSize>
#include <QWidget>
#include <functional>

#include "model/decorations.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;

namespace vexa::platform { class Notifier; }

namespace vexa::app {

// The page of the header or of the trailer: whether it shows, its picture
// (or clip), how long it lasts, the music or sound switch, and a preview of
// the picture as the video opens (or closes) with it.
class SegmentPage : public QWidget {
public:
    enum Which { Header, Trailer };

    // Asked for a file when "浏览..." is pressed (true: a clip); empty when
    // the person chose nothing.
    using FileChooser = std::function<QString(bool clip)>;
    // Called when "编辑" is pressed.
    using EditRequest = std::function<void(QPushButton* button)>;

    SegmentPage(Which which, const model::SegmentDecoration& segment, QSize outputFrame, FileChooser chooseFile,
                EditRequest onEdit, platform::Notifier& notifier, QWidget* parent = nullptr);

    // The segment as OK stores it: shown only when ticked and its file
    // exists; a picture lasts the chosen seconds, a clip its own length.
    // With no file its texts, stickers and edge go too.
    model::SegmentDecoration stored() const;
    // The texts, stickers and edge laid out in the picture editor.
    void setLayers(const QString& texts, const QString& stickers, const QString& edge);

private:
    bool clipKind() const;
    bool fileExists() const;
    void setFile(const QString& path);
    void browse();
    void refresh();

    Which which_;
    model::SegmentDecoration segment_;
    QString file_;
    QSize outputFrame_;
    FileChooser chooseFile_;
    platform::Notifier& notifier_;

    QGroupBox* group_ = nullptr;
    QRadioButton* pictureKind_ = nullptr;
    QRadioButton* clipKind_ = nullptr;
    QLineEdit* fileName_ = nullptr;
    QPushButton* edit_ = nullptr;
    QPushButton* remove_ = nullptr;
    QSpinBox* seconds_ = nullptr;
    QCheckBox* soundFlag_ = nullptr;
    QLabel* preview_ = nullptr;
};

// Shortest and longest picture header or trailer, in seconds.
inline constexpr int kShortestSegmentSeconds = 2;
inline constexpr int kLongestSegmentSeconds = 100;

} // namespace vexa::app
