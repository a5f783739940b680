#pragma once

#include <QDialog>

#include "shell/settings_store.h"
#include "window/qt_notifier.h"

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
};

} // namespace vexa::app
