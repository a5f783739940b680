#pragma once

#include <QDialog>
#include <QString>

#include "shell/settings_store.h"

class QCheckBox;

namespace vexa::app {

// `TfrmHint`: a hint with "知道了" and the box "我已经知道，下次不用再提示";
// closing with the box ticked stores the hint's key in [Hint], so the hint
// is not shown again.
class HintDialog final : public QDialog {
    Q_OBJECT
public:
    HintDialog(const QString& title, const QString& texts, const QString& key, const SettingsStore& store,
               QWidget* parent = nullptr);

private:
    QCheckBox* chkNoMore_ = nullptr;
    SettingsStore store_;
};

// Shows the hint modally unless its key is stored in [Hint]. True when it
// was shown.
bool showHintDialog(QWidget* parent, const QString& title, const QString& texts, const QString& key,
                    const SettingsStore& store);

} // namespace vexa::app
