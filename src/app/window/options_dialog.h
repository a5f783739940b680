#pragma once

#include <QDialog>

#include "shell/settings_store.h"

class QCheckBox;
class QComboBox;
class QLineEdit;

namespace vexa::app {

// `TfrmOptions`: the program's options. OK writes the keys and sets the
// in-memory settings; Cancel changes nothing, except that an output folder
// chosen with the browse button stays chosen (it is stored at once).
// Refitting the project to the length setting is the main window's part.
class OptionsDialog final : public QDialog {
    Q_OBJECT
public:
    OptionsDialog(Settings& settings, const SettingsStore& store, QWidget* parent = nullptr);

    // After OK: the automatic re-fit was switched on (fit to 60 s) or off
    // (clear the length marks) compared with its state when the dialog
    // opened. Whether the length limit allows that is the caller's check.
    bool autoModifyTimeTurnedOn() const { return turnedOn_; }
    bool autoModifyTimeTurnedOff() const { return turnedOff_; }

private:
    void browseOutputFolder();
    void autoCutImageClicked(bool checked);
    void writeAndClose();

    Settings& settings_;
    SettingsStore store_;
    bool openedWithAutoModifyTime_;
    bool turnedOn_ = false;
    bool turnedOff_ = false;

    QComboBox* cbAfterDone_ = nullptr;
    QComboBox* cboSpeedMode_ = nullptr;
    QLineEdit* edtOutput_ = nullptr;
    QCheckBox* chbAutoCutImage_ = nullptr;
    QCheckBox* chkTensile_ = nullptr;
    QCheckBox* chkSaveLoadList_ = nullptr;
    QCheckBox* chkAutoModifyTime_ = nullptr;
    QCheckBox* chbAutoUpdate_ = nullptr;
};

} // namespace vexa::app
