#pragma once

#include <QFormLayout>
#include <QStringList>
#include <functional>

class QCheckBox;
class QComboBox;
class QPushButton;
class QSpinBox;
class QWidget;

namespace vexa::app {

class ColourButton;

// Builds the labelled controls of an editor tab into a form, each named for
// tests and wired to one change handler.
class TabControls {
public:
    TabControls(QWidget* owner, QFormLayout* form, std::function<void()> changed)
        : owner_(owner), form_(form), changed_(std::move(changed))
    {
    }

    QSpinBox* spin(const char* name, const char* label, int lo, int hi, const QString& suffix = {});
    QComboBox* combo(const char* name, const char* label, const QStringList& items);
    ColourButton* colour(const char* name, const char* label);
    QCheckBox* check(const char* name, const char* caption);
    // A button in the row of `beside` (the effect lists' "预览").
    QPushButton* buttonBeside(QWidget* beside, const char* name, const char* caption);

private:
    QWidget* owner_;
    QFormLayout* form_;
    std::function<void()> changed_;
};

} // namespace vexa::app
