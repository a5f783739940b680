#pragma once

#include <QDialog>
#include <QSize>
#include <QString>
#include <array>
#include <functional>
#include <optional>

#include "model/decorations.h"
#include "shell/settings_store.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;

namespace vexa::platform { class Notifier; }

namespace vexa::app {

class SegmentPage;

// `TfrmMoreSet` ("更多输出设置"): the decorations of the video on five pages,
// header, trailer, video edge, background and watermark. OK hands back the
// settings as they are stored (stored()); Cancel leaves them as they were.
class DecorationsDialog : public QDialog {
public:
    enum Page { HeaderPage = 0, TrailerPage, EdgePage, BackgroundPage, WatermarkPage };
    // Opens on the first page shown.
    static constexpr int kFirstShownPage = -1;

    struct Context {
        QSize outputFrame{1280, 720};   // previews are drawn at the video's size
        int sceneMode = 0;              // of the current template
        int showMode = 0;
        int pictureCount = 0;           // items of the picture list
        QString pictureFolder;          // where header pictures are looked for (HOD)
        // Lays the decoration of `page` out in the picture editor, starting
        // from `current`; what the editor stored, or nothing when cancelled.
        std::function<std::optional<model::Decorations>(int page, const model::Decorations& current)> editOnPicture;
    };

    DecorationsDialog(const model::Decorations& current, const Context& context, const SettingsStore& store,
                      int page, platform::Notifier& notifier, QWidget* parent = nullptr);

    // Whether `page` is offered for a template of these modes. The header and
    // trailer pages show only when the dialog is opened on them.
    static bool pageOffered(int page, int sceneMode, int showMode);

    // Which decorations are on, by page: what the "√" panels and the output
    // dialog's boxes show.
    static std::array<bool, 5> switchesByPage(const model::Decorations& d);

    model::Decorations stored() const;
    // The header picture folder after browsing (saved as HOD already).
    QString pictureFolder() const { return context_.pictureFolder; }

private:
    QWidget* edgePage();
    QWidget* backgroundPage();
    QWidget* watermarkPage();
    QString chooseFile(const QString& folder, const QString& filter);
    QString chooseSegmentFile(bool clip);
    // "编辑", "设置相册相框", "设置相册水印": they lay their decoration out in
    // the picture editor.
    void editOnPicture(QPushButton* button);
    void setBackgroundFile(const QString& path);
    void refreshBackground();
    void chooseColour();
    void showColour();

    model::Decorations current_;
    Context context_;
    SettingsStore store_;
    platform::Notifier& notifier_;

    QTabWidget* tabs_ = nullptr;
    SegmentPage* header_ = nullptr;
    SegmentPage* trailer_ = nullptr;
    QString backgroundFile_;
    model::ColourRef colour_ = 0xFFFFFF;
    QGroupBox* gbBG_ = nullptr;
    QLineEdit* backgroundName_ = nullptr;
    QPushButton* backgroundRemove_ = nullptr;
    QLabel* backgroundPreview_ = nullptr;
    QPushButton* btnColor_ = nullptr;
};

} // namespace vexa::app
