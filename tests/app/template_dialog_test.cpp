#include <QApplication>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QMovie>
#include <QPushButton>
#include <gtest/gtest.h>

#include "app/main_window_fixture.h"
#include "model/preset_rules.h"
#include "platform/ini_file.h"
#include "window/template_dialog.h"

using namespace vexa;
using test::MainWindowTest;
using app::MainWindow;

namespace {

QListWidgetItem* rowWith(QListWidget* list, const QVariant& data)
{
    for (int i = 0; i < list->count(); ++i)
        if (list->item(i)->data(Qt::UserRole) == data)
            return list->item(i);
    return nullptr;
}

} // namespace

// The template button opens "模版设置": the person picks a preset with its
// standard times and a scene template, presses 确定, and the pictures take
// the preset, the project is modified, the scene is remembered in the
// settings and both template panels show the choice.
TEST_F(MainWindowTest, TheTemplateDialogAppliesThePresetAndTheScene)
{
    MainWindow window({}, &notifier);
    window.show();
    addTwoPictures(window, 6);
    window.project().ProjectModified = false;

    bool answered = false;
    whenModalShows(QStringLiteral("frmTemplate"), [&](QWidget* dialog) {
        auto* presets = dialog->findChild<QListWidget*>(QStringLiteral("lbTemplates"));
        ASSERT_TRUE(presets);
        EXPECT_EQ(presets->count(), model::kPresetCount);
        presets->setCurrentItem(rowWith(presets, 10));
        // The preset's animated preview shows once made (data/Template).
        auto* preview = dialog->findChild<QLabel*>(QStringLiteral("imgPreview"));
        ASSERT_TRUE(preview);
        EXPECT_EQ(preview->movie() != nullptr, QFileInfo::exists(app::presetPreviewFile(10)));
        dialog->findChild<QCheckBox*>(QStringLiteral("chbApplyTemplateTimes"))->setChecked(true);
        auto* scenes = dialog->findChild<QListWidget*>(QStringLiteral("lbScenes"));
        ASSERT_TRUE(scenes);
        ASSERT_TRUE(rowWith(scenes, QStringLiteral("wood-desk.vxt")));
        scenes->setCurrentItem(rowWith(scenes, QStringLiteral("wood-desk.vxt")));
        dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
        answered = true;
    });
    window.findChild<QPushButton*>(QStringLiteral("btnTemplate"))->click();
    ASSERT_TRUE(answered);

    const model::Project& p = window.project();
    EXPECT_TRUE(p.ProjectModified);
    EXPECT_EQ(p.CurrentPresetTag, 10);
    // Preset 10 with its standard times walks its fixed set: 139, 140.
    EXPECT_EQ(p.pictures.at(0)->TransitionID, 139);
    EXPECT_EQ(p.pictures.at(1)->TransitionID, 140);
    EXPECT_EQ(p.pictures.at(0)->TransitionDelay, 200000);
    EXPECT_EQ(p.pictures.at(1)->PictureDelay, 1000000);
    EXPECT_EQ(window.findChild<QLabel*>(QStringLiteral("spSkinStatusPanelTran"))->text(),
              QString::fromUtf8(model::presetCaption(10)));
    EXPECT_EQ(window.findChild<QLabel*>(QStringLiteral("spSkinStatusPanelScene"))->text(),
              QStringLiteral("原木桌面（横屏）"));
    const platform::IniFile settings(platform::AppPaths::current().settingsFile());
    EXPECT_EQ(settings.readString(QStringLiteral("options"), QStringLiteral("CurTemplate")),
              QStringLiteral("wood-desk.vxt"));
}
