/*
 * Builds a two-tab dialog. The first tab lists the transition presets in the model's menu order,
 * each row tagged with its number, beside a GIF preview and the apply-times box. The second tab
 * lists the given scene templates, each row tagged with its file. The rows matching the passed
 * preset tag and scene file start selected. A change of preset row reloads the preview through
 * showPreview, and choice() reads the current rows and the box back into a Choice.
 */
#include "window/template_dialog.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMovie>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "model/preset_rules.h"
#include "platform/app_paths.h"
#include "window/dialog_buttons.h"

namespace vexa::app {

// For tag 7 this gives "<dataDir>/Template/T7.gif".
QString presetPreviewFile(int presetTag)
{
    return platform::joinPath(platform::AppPaths::current().dataDir(),
                              QStringLiteral("Template/T%1.gif").arg(presetTag));
}

TemplateDialog::TemplateDialog(int presetTag, const QString& sceneFile,
                               std::vector<templates::TemplateSummary> scenes, QWidget* parent)
    : QDialog(parent), sceneList_(std::move(scenes))
{
    setObjectName(QStringLiteral("frmTemplate"));
    setWindowTitle(QStringLiteral("模版设置"));
    auto* tabs = new QTabWidget(this);

    // The transition presets in menu order, with the preview of the chosen one.
    auto* presetPage = new QWidget(tabs);
    presets_ = new QListWidget(presetPage);
    presets_->setObjectName(QStringLiteral("lbTemplates"));
    // Separators are skipped, so every row carries a real tag, and a row's index differs from its
    // menu position.
    for (int tag : model::presetMenuOrder()) {
        if (tag == model::kPresetSeparator)
            continue;
        auto* row = new QListWidgetItem(QString::fromUtf8(model::presetCaption(tag)), presets_);
        row->setData(Qt::UserRole, tag);
        // When no tag matches presetTag, no row is current, and choice() keeps Choice's default
        // tag.
        if (tag == presetTag)
            presets_->setCurrentItem(row);
    }
    preview_ = new QLabel(presetPage);
    preview_->setObjectName(QStringLiteral("imgPreview"));
    preview_->setMinimumSize(192, 108);
    preview_->setAlignment(Qt::AlignCenter);
    // A single movie, owned by the dialog, is reused for every preview.
    movie_ = new QMovie(this);
    applyTimes_ = new QCheckBox(QStringLiteral("应用模版的图片展示和转场时长参数到相册图片"), presetPage);
    applyTimes_->setObjectName(QStringLiteral("chbApplyTemplateTimes"));
    auto* presetColumn = new QVBoxLayout;
    presetColumn->addWidget(preview_, 1);
    presetColumn->addWidget(applyTimes_);
    auto* presetLayout = new QHBoxLayout(presetPage);
    presetLayout->addWidget(presets_);
    presetLayout->addLayout(presetColumn, 1);
    tabs->addTab(presetPage, QStringLiteral("转场模版"));
    // The lambda ignores the row number, and showPreview reads currentItem itself.
    connect(presets_, &QListWidget::currentRowChanged, this, [this] { showPreview(); });

    // The scene templates: the stage, its background, edge and window.
    auto* scenePage = new QWidget(tabs);
    scenes_ = new QListWidget(scenePage);
    scenes_->setObjectName(QStringLiteral("lbScenes"));
    // Rows are added in sceneList_'s order, so row i stands for sceneList_[i], which choice()
    // depends on. Sorting or reordering the list widget would break that match.
    for (const templates::TemplateSummary& scene : sceneList_) {
        auto* row = new QListWidgetItem(
            QStringLiteral("%1  (%2x%3)").arg(scene.caption).arg(scene.designSize.width()).arg(scene.designSize.height()),
            scenes_);
        row->setData(Qt::UserRole, scene.file);
        if (scene.file == sceneFile)
            scenes_->setCurrentItem(row);
    }
    auto* sceneLayout = new QVBoxLayout(scenePage);
    sceneLayout->addWidget(scenes_);
    tabs->addTab(scenePage, QStringLiteral("场景模版"));

    QDialogButtonBox* buttons = okCancelButtons(this);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tabs);
    layout->addWidget(buttons);
    // This shows the preview for the preselected preset, since no row-change signal fired while
    // the rows were being filled.
    showPreview();
}

void TemplateDialog::showPreview()
{
    // The movie is stopped first, so the previous GIF stops even when the new file is missing.
    movie_->stop();
    const QListWidgetItem* row = presets_->currentItem();
    const QString file = row ? presetPreviewFile(row->data(Qt::UserRole).toInt()) : QString();
    // An empty file name, meaning no current row, and a missing file both leave the label blank.
    if (file.isEmpty() || !QFileInfo(file).isFile()) {
        preview_->clear();
        return;
    }
    movie_->setFileName(file);
    preview_->setMovie(movie_);
    movie_->start();
}

TemplateDialog::Choice TemplateDialog::choice() const
{
    Choice c;
    if (const QListWidgetItem* row = presets_->currentItem())
        c.presetTag = row->data(Qt::UserRole).toInt();
    c.applyTimes = applyTimes_->isChecked();
    // With no scene row current, for example when sceneFile matched none, sceneFile and
    // sceneCaption stay empty.
    if (const QListWidgetItem* row = scenes_->currentItem()) {
        const int index = scenes_->row(row);
        c.sceneFile = sceneList_[static_cast<size_t>(index)].file;
        c.sceneCaption = sceneList_[static_cast<size_t>(index)].caption;
    }
    return c;
}

} // namespace vexa::app
