#pragma once

#include <QDialog>
#include <QString>
#include <vector>

#include "templates/template_list.h"

class QCheckBox;
class QLabel;
class QListWidget;
class QMovie;

namespace vexa::app {

// "模版设置": the transition preset with its animated preview and whether the
// pictures also take its standard times, and the scene template (the stage
// the pictures play on) among the installed ones.
class TemplateDialog : public QDialog {
public:
    struct Choice {
        int presetTag = 1;
        bool applyTimes = false;   // ApplyTemplateTimes
        QString sceneFile;         // CurTemplate
        QString sceneCaption;      // CTCaption
    };

    TemplateDialog(int presetTag, const QString& sceneFile, std::vector<templates::TemplateSummary> scenes,
                   QWidget* parent = nullptr);
    Choice choice() const;

private:
    void showPreview();

    QListWidget* presets_ = nullptr;
    QLabel* preview_ = nullptr;
    QMovie* movie_ = nullptr;
    QCheckBox* applyTimes_ = nullptr;
    QListWidget* scenes_ = nullptr;
    std::vector<templates::TemplateSummary> sceneList_;
};

// The animated preview of a preset ("Template/T<tag>.gif" in the data folder).
QString presetPreviewFile(int presetTag);

} // namespace vexa::app
