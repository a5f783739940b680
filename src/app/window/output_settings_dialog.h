#pragma once

#include <QDialog>

#include "shell/settings_store.h"
#include "window/qt_notifier.h"

class QComboBox;
class QLabel;
class QSpinBox;

namespace vexa::encode { class ProfileTable; }

namespace vexa::app {

// `TfrmSettings`: size, codecs, rate and quality of the output profiles.
// Choosing another profile takes effect at once (row() tells which; storing
// ProfileIndex is the caller's part); restore defaults changes the table in
// memory; OK stores the edited profile and the custom size.
class OutputSettingsDialog final : public QDialog {
    Q_OBJECT
public:
    OutputSettingsDialog(encode::ProfileTable& table, int row, const SettingsStore& store, Settings& settings,
                         QWidget* parent = nullptr);

    // The profile row in force.
    int row() const { return row_; }

    // Messages go to `notifier` instead of message boxes.
    void setNotifier(platform::Notifier& notifier) { notifier_ = &notifier; }

private:
    void profileChosen(int row);
    void fill(const QString& profileText);   // SetParams
    void showCustomSize(bool shown);
    void videoCodecChosen(int index);
    void restoreDefaults();
    void storeAndClose();
    bool customSelected() const;

    encode::ProfileTable& table_;
    SettingsStore store_;
    Settings& settings_;
    int row_ = 0;
    int customWidth_ = 0;
    int customHeight_ = 0;
    QtNotifier boxes_{this};
    platform::Notifier* notifier_ = &boxes_;

    QComboBox* cbxProfile_ = nullptr;
    QComboBox* cmbVClass_ = nullptr;
    QComboBox* cboFrameSize_ = nullptr;
    QSpinBox* edtWidth_ = nullptr;
    QSpinBox* edtHeight_ = nullptr;
    QLabel* lblTimes_ = nullptr;
    QComboBox* cboFrameRate_ = nullptr;
    QComboBox* cboVEncoder_ = nullptr;
    QComboBox* cboAEncoder_ = nullptr;
};

} // namespace vexa::app
