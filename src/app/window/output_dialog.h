#pragma once

#include <QDialog>
#include <functional>
#include <vector>

#include "model/decorations.h"

#include "shell/settings_store.h"
#include "window/qt_notifier.h"

class QCheckBox;
class QLineEdit;
class QPushButton;

namespace vexa::app {

// `TfrmSelect`: where the video goes and what it is called, shown before a
// run starts; the run starts only when exec() answers Accepted. The name is
// checked when the user leaves its edit and again on OK, so an existing file
// is never overwritten.
class OutputDialog final : public QDialog {
    Q_OBJECT
public:
    // `outputFolder` is the folder in force (the default folder stands in
    // when it does not exist); `documentPath` the current document, or empty;
    // `extension` the profile's, with its leading '.'.
    OutputDialog(const QString& outputFolder, const QString& documentPath, const QString& extension, bool hasMusic,
                 const SettingsStore& store, QWidget* parent = nullptr);

    // The folder of the video, with its trailing '/' (changed by the browse
    // button, which has stored it as OPP already).
    QString outputFolder() const { return folder_; }
    // The video's file name with its extension, no folder.
    QString outputFileName() const { return fileName_; }

    // Opens the decoration settings on a page (header 0, trailer 1, edge 2,
    // background 3, watermark 4) and answers the decorations afterwards.
    using DecorationEditor = std::function<model::Decorations(int page)>;
    // The decoration boxes for a template of these modes: they mirror the
    // switches of `decorations`, and a press on one opens `edit` on its page.
    void showDecorations(const model::Decorations& decorations, int sceneMode, int showMode, DecorationEditor edit);

    // Messages go to `notifier` instead of message boxes.
    void setNotifier(platform::Notifier& notifier) { notifier_ = &notifier; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    enum class NameCheck { Free, Illegal, Taken };
    NameCheck checkName(const QString& text, QString& name, QString& problem) const;
    QString defaultName() const;
    void enterNameEdit();
    void leaveNameEdit(Qt::FocusReason reason);
    // Takes the edit's text as the file name; on refusal, with `report`,
    // tells why and puts the user back into the edit.
    bool takeName(bool report);
    void browseOutputFolder();
    void start();
    void tickDecorations(const model::Decorations& decorations);
    void editDecorations(int page);

    SettingsStore store_;
    QString documentPath_;
    QString extension_;
    QString folder_;
    QString fileName_;
    QtNotifier boxes_{this};
    platform::Notifier* notifier_ = &boxes_;

    QLineEdit* edtOutput_ = nullptr;
    QLineEdit* edtOutputFile_ = nullptr;
    QPushButton* btnOK_ = nullptr;
    QPushButton* btnCancel_ = nullptr;
    // chkAddHeader, chkAddTrailer, chkAddVedioFrame, chbAddBG, chbAddLogo: by page.
    std::vector<QCheckBox*> decorationBoxes_;
    DecorationEditor editDecorations_;
};

} // namespace vexa::app
