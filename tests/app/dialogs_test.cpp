/*
 * Tests the options, hint, output and output-settings dialogs against a settings file in a temp
 * folder. Each dialog is built on a SettingsStore together with the Settings it initialised or a
 * loaded profile table. Its controls are set directly, and OK or Cancel is clicked by object name.
 * Results are checked both in memory and by re-reading the file with IniFile. Refused input is
 * reported to a RecordingNotifier, so messages can be counted without a modal box.
 */
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <gtest/gtest.h>
#include <memory>
#include <optional>

#include "encode/profile_table.h"
#include "platform/ini_file.h"
#include "platform/text_format.h"
#include "shell/output_folder.h"
#include "shell/profile_choices.h"
#include "shell/settings_store.h"
#include "shell/text_table.h"
#include "support/recording_notifier.h"
#include "support/temp_dir.h"
#include "window/hint_dialog.h"
#include "window/options_dialog.h"
#include "window/output_dialog.h"
#include "window/output_settings_dialog.h"

using namespace vexa::app;
using vexa::encode::ProfileTable;
using vexa::platform::IniFile;

namespace {

// Finds a named child of the given type. A missing one fails the test with its name and returns
// null.
template <typename T>
T* child(const QObject& parent, const char* name)
{
    T* found = parent.findChild<T*>(QLatin1String(name));
    EXPECT_NE(found, nullptr) << name;
    return found;
}

// Clicks through QAbstractButton, so any kind of button or box can be pressed by name.
void click(const QObject& dialog, const char* button)
{
    child<QAbstractButton>(dialog, button)->click();
}

// A settings file as a fresh installation has it.
struct FreshSettings {
    // Members are built in declaration order, so the temp folder exists before the store's path
    // inside it, and Init runs last.
    vexa::test::TempDir dir;
    SettingsStore store{dir.file(QStringLiteral("Settings.vxs"))};
    Settings settings = store.Init(dir.path() + QStringLiteral("/"));

    // The [options] keys in file order: a new key goes to the end.
    std::string keys() const
    {
        // The keys are joined with commas in file order, so a whole string comparison checks both
        // which keys were written and where they went.
        return IniFile(store.path()).keys(QStringLiteral("options")).join(u',').toStdString();
    }
    QString read(const QString& key) const
    {
        return IniFile(store.path()).readString(QStringLiteral("options"), key, QStringLiteral("<none>"));
    }
};

} // namespace

TEST(OptionsDialog, OkWritesTheKeysInOrderAndKeepsTransientChoicesInMemory)
{
    struct Case {
        int afterDone;
        bool saveLoadList, tensile, autoModifyTime;
        QStringList keys;
        QString tensileId;
    };
    const QStringList common{"AutoUpdate", "AutoSaveLoadList", "TensileID", "AutoModifyTime", "AutoCutImage",
                             "SpeedMode"};
    // AfterDone 3 is kept in settings.AfterDone but never written, so that key is missing from the
    // file. In the other case, 2 is written first among the new keys.
    const Case cases[] = {
        {3, false, true, false, common, "100"},                     // shutting down is not stored
        {2, true, false, true, QStringList{"AfterDone"} + common, "101"},
    };
    for (const Case& c : cases) {
        FreshSettings f;
        // The keys the fresh file already had are taken before OK, and new keys must follow them.
        const std::string before = f.keys();
        OptionsDialog dialog(f.settings, f.store);
        child<QComboBox>(dialog, "cbAfterDone")->setCurrentIndex(c.afterDone);
        child<QComboBox>(dialog, "cboSpeedMode")->setCurrentIndex(1);
        child<QCheckBox>(dialog, "chkSaveLoadList")->setChecked(c.saveLoadList);
        child<QCheckBox>(dialog, "chkTensile")->setChecked(c.tensile);
        child<QCheckBox>(dialog, "chkAutoModifyTime")->setChecked(c.autoModifyTime);
        click(dialog, "btnOK");

        EXPECT_EQ(dialog.result(), QDialog::Accepted);
        // With AfterDone 2, for example, the expected order is the fresh keys, then AfterDone,
        // then the common keys in their listed order.
        EXPECT_EQ(f.keys(), before + "," + c.keys.join(u',').toStdString());
        EXPECT_EQ(f.read("AfterDone"), c.afterDone < 3 ? QString::number(c.afterDone) : "<none>");
        EXPECT_EQ(f.read("AutoSaveLoadList"), c.saveLoadList ? "1" : "0");
        // TensileID is written as "100" when the enlarge box is ticked and "101" when it is not,
        // as the two cases show.
        EXPECT_EQ(f.read("TensileID"), c.tensileId);
        EXPECT_EQ(f.read("SpeedMode"), "1");
        EXPECT_EQ(f.settings.AfterDone, c.afterDone);
        EXPECT_EQ(f.settings.AutoSaveLoadList, c.saveLoadList);
        EXPECT_EQ(f.settings.enlargeSmallPictures, c.tensile);
        EXPECT_EQ(f.settings.SpeedMode, 1);
        // The fresh settings had the re-fit on.
        EXPECT_FALSE(dialog.autoModifyTimeTurnedOn());
        // A change is reported only when the box is cleared, since the setting started on.
        EXPECT_EQ(dialog.autoModifyTimeTurnedOff(), !c.autoModifyTime);
    }
}

TEST(OptionsDialog, CancelChangesNothingAndTheTextsComeFromTheTable)
{
    FreshSettings f;
    // The setting is turned off in memory only, so the dialog opens with the box clear.
    f.settings.AutoModifyTime = false;
    const std::string before = f.keys();
    OptionsDialog dialog(f.settings, f.store);
    // The texts are compared with the language table through langText rather than with literals.
    EXPECT_EQ(dialog.windowTitle(), titledCaption(langText("Optionsfrm", "Caption")));
    EXPECT_EQ(child<QCheckBox>(dialog, "chkSaveLoadList")->text(), langText("Optionsfrm", "SaveLoadList"));
    EXPECT_EQ(child<QComboBox>(dialog, "cbAfterDone")->itemText(5), langText("Optionsfrm", "AfterDone5"));
    EXPECT_EQ(child<QLineEdit>(dialog, "edtOutput")->text(), f.settings.OPP);
    child<QCheckBox>(dialog, "chkAutoModifyTime")->setChecked(true);
    child<QCheckBox>(dialog, "chkSaveLoadList")->setChecked(false);
    // Cancel writes no key and keeps the in-memory settings. The ticked box is not reported as
    // turned on.
    click(dialog, "btnCancel");
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_EQ(f.keys(), before);
    EXPECT_TRUE(f.settings.AutoSaveLoadList);
    EXPECT_FALSE(dialog.autoModifyTimeTurnedOn());

    // The new dialog is built on the same settings, which are still off, so ticking the box and
    // pressing OK now reports a turn on.
    OptionsDialog again(f.settings, f.store);
    child<QCheckBox>(again, "chkAutoModifyTime")->setChecked(true);
    click(again, "btnOK");
    EXPECT_TRUE(again.autoModifyTimeTurnedOn());
    EXPECT_FALSE(again.autoModifyTimeTurnedOff());
}

TEST(HintDialog, TickingTheBoxSuppressesTheHintForGood)
{
    FreshSettings f;
    const QString key = QStringLiteral("NoAudio");
    {
        HintDialog hint(titledCaption("提示"), "第一行\n第二行", key, f.store);
        // OK with the box left clear keeps the hint showing next time.
        click(hint, "btnOK");   // box not ticked
    }
    EXPECT_FALSE(f.store.hintSuppressed(key));
    {
        HintDialog hint(titledCaption("提示"), "第一行\n第二行", key, f.store);
        EXPECT_EQ(child<QCheckBox>(hint, "chkNoMore")->text(), "我已经知道，下次不用再提示");
        EXPECT_EQ(child<QPushButton>(hint, "btnOK")->text(), "知道了");
        child<QCheckBox>(hint, "chkNoMore")->setChecked(true);
        click(hint, "btnOK");
    }
    EXPECT_TRUE(f.store.hintSuppressed(key));
    // Suppression is stored as "1" under [Hint], keyed by the hint's own key.
    EXPECT_EQ(IniFile(f.store.path()).readString("Hint", key), "1");
    // A suppressed hint returns at once instead of waiting for the user.
    EXPECT_FALSE(showHintDialog(nullptr, titledCaption("提示"), "text", key, f.store));
    // Only the key that was ticked is suppressed.
    EXPECT_FALSE(f.store.hintSuppressed("Save"));
}

class OutputDialogTest : public testing::Test {
protected:
    FreshSettings f;
    vexa::test::TempDir out;
    vexa::test::RecordingNotifier notifier;

    std::unique_ptr<OutputDialog> dialog()
    {
        // Each call writes Taken.mp4 into the output folder so that this name counts as taken.
        out.write("Taken.mp4", "x");
        // The default name Shoes.mp4 comes from the project path with ".mp4" as the extension.
        auto d = std::make_unique<OutputDialog>(out.path(), "/projects/Shoes.pad", ".mp4", true, f.store);
        d->setNotifier(notifier);
        return d;
    }
};

TEST_F(OutputDialogTest, OkRefusesTakenAndIllegalNamesAndAcceptsAFreeOne)
{
    auto d = dialog();
    QLineEdit* name = child<QLineEdit>(*d, "edtOutputFile");
    EXPECT_EQ(name->text(), "Shoes.mp4");
    EXPECT_EQ(d->outputFolder(), out.path() + "/");
    EXPECT_EQ(child<QLineEdit>(*d, "edtOutput")->text(), out.path() + "/");
    EXPECT_EQ(child<QPushButton>(*d, "btnOK")->text(), langText("ToolBar", "StartConvert"));
    // btnMore is not visible in this dialog.
    EXPECT_FALSE(child<QPushButton>(*d, "btnMore")->isVisibleTo(d.get()));

    name->setText("Taken");
    // "Taken" without its extension is checked as Taken.mp4 and refused, and the message names the
    // full file.
    click(*d, "btnOK");
    EXPECT_NE(d->result(), QDialog::Accepted);
    ASSERT_EQ(notifier.messages.size(), 1u);
    EXPECT_EQ(notifier.messages[0].text,
              vexa::platform::formatText(langText("Selectfrm", "FileExist"), {QStringLiteral("Taken.mp4")}));

    name->setText("Taken.mp4");   // the shown form, extension included
    click(*d, "btnOK");
    EXPECT_NE(d->result(), QDialog::Accepted);
    EXPECT_EQ(notifier.messages.size(), 2u);

    // A name with ':' is refused with a different message, and the edit is reset to the last good
    // name.
    name->setText("a:b");
    click(*d, "btnOK");
    EXPECT_NE(d->result(), QDialog::Accepted);
    ASSERT_EQ(notifier.messages.size(), 3u);
    EXPECT_EQ(notifier.messages[2].text, langText("Selectfrm", "IllegalFN"));
    EXPECT_EQ(name->text(), "Shoes.mp4");   // the last good name comes back

    // A name that already ends in .mp4 is taken as typed, with no further extension added.
    name->setText("Free.mp4.mp4");
    click(*d, "btnOK");
    EXPECT_EQ(d->result(), QDialog::Accepted);
    EXPECT_EQ(d->outputFileName(), "Free.mp4.mp4");
    EXPECT_EQ(notifier.messages.size(), 3u);
}

TEST_F(OutputDialogTest, AnEmptyNameBecomesTheDefaultAndAMissingFolderGivesWayToTheDefaultFolder)
{
    auto d = dialog();
    // An empty name is replaced by the default and accepted.
    child<QLineEdit>(*d, "edtOutputFile")->setText("");
    click(*d, "btnOK");
    EXPECT_EQ(d->result(), QDialog::Accepted);
    EXPECT_EQ(d->outputFileName(), "Shoes.mp4");

    // A folder that does not exist is replaced by defaultOutputFolder().
    OutputDialog missing(out.file("gone"), {}, ".mp4", false, f.store);
    EXPECT_EQ(missing.outputFolder(), defaultOutputFolder());
}

TEST_F(OutputDialogTest, LeavingTheEditChecksTheNameUnlessCancelTakesTheFocus)
{
    auto d = dialog();
    d->show();
    d->activateWindow();
    QApplication::processEvents();
    QLineEdit* name = child<QLineEdit>(*d, "edtOutputFile");
    name->setFocus();
    QApplication::processEvents();
    // Everything below depends on keyboard focus, so the test is skipped where the platform gives
    // none.
    if (!name->hasFocus())
        GTEST_SKIP() << "the platform gives no keyboard focus";
    // While being edited the name is shown without its extension.
    EXPECT_EQ(name->text(), "Shoes");   // edited without its extension

    name->setText("Taken");
    // When Cancel takes the focus, the typed name is not checked. The edit goes back to the last
    // good full name and no message is raised.
    child<QPushButton>(*d, "btnCancel")->setFocus(Qt::MouseFocusReason);
    QApplication::processEvents();
    EXPECT_EQ(name->text(), "Shoes.mp4");
    EXPECT_TRUE(notifier.messages.empty());

    name->setFocus();
    name->setText("Taken");
    // Return in the edit checks the name. A refused name raises one message and keeps the focus in
    // the edit.
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(name, &enter);
    QApplication::processEvents();
    EXPECT_NE(d->result(), QDialog::Accepted);   // Enter leaves the edit, it does not start
    ASSERT_EQ(notifier.messages.size(), 1u);
    EXPECT_TRUE(name->hasFocus());

    name->setText("New");
    QApplication::sendEvent(name, &enter);
    QApplication::processEvents();
    // An accepted name gets its extension back and raises no message.
    EXPECT_EQ(name->text(), "New.mp4");
    EXPECT_EQ(notifier.messages.size(), 1u);
    d->reject();
}

class OutputSettingsDialogTest : public testing::Test {
protected:
    FreshSettings f;
    // The table is loaded from the delivered profile file together with the fresh settings. It is
    // declared after f, so the settings file exists first.
    std::optional<ProfileTable> table = loadTable();

    std::optional<ProfileTable> loadTable() const
    {
        IniFile settings(f.store.path());
        return ProfileTable::load(ProfileTable::deliveredFilePath(), settings);
    }
};

TEST_F(OutputSettingsDialogTest, OkStoresTheChangedProfileAndTheCustomSize)
{
    ASSERT_TRUE(table);
    // This is row 1's profile as delivered, which the changed profile is composed from.
    const QString delivered = table->delivered(1);
    OutputSettingsDialog dialog(*table, 1, f.store, f.settings);
    EXPECT_EQ(dialog.windowTitle(), titledCaption(langText("Settingsfrm", "Caption")));
    auto* profiles = child<QComboBox>(dialog, "cbxProfile");
    ASSERT_EQ(profiles->count(), table->rowCount());
    EXPECT_EQ(profiles->currentIndex(), 1);
    EXPECT_EQ(profiles->itemText(1), profileCaption(delivered));
    auto* sizes = child<QComboBox>(dialog, "cboFrameSize");
    // Row 1 starts at 1280*720.
    EXPECT_EQ(sizes->currentText(), "1280*720 (16:9)");

    // Size index 2 is 960*540, as the composed profile below shows. The rate, audio encoder and
    // class are changed, while the video encoder stays H264.
    sizes->setCurrentIndex(2);
    child<QComboBox>(dialog, "cboFrameRate")->setCurrentText("30");
    child<QComboBox>(dialog, "cboAEncoder")->setCurrentText("MP3");
    child<QComboBox>(dialog, "cmbVClass")->setCurrentIndex(2);
    click(dialog, "btnOK");
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    const QString changed = composeProfile(delivered, "960*540", "H264", "30", "MP3", 2);
    // OK updates the table in memory and in the file, so a fresh load gives the same profile.
    EXPECT_EQ(table->current(1), changed);
    EXPECT_EQ(loadTable()->current(1), changed);   // stored for the next start
    // The custom size already held in settings, 1280 by 852, is written out on OK even though it
    // was not chosen.
    EXPECT_EQ(f.read("CustomWidth"), "1280");
    EXPECT_EQ(f.read("CustomHeight"), "852");

    // The custom size: held even, stored with the profile.
    OutputSettingsDialog custom(*table, 1, f.store, f.settings);
    // The last size entry is the custom one, and it shows the width field.
    sizes = child<QComboBox>(custom, "cboFrameSize");
    sizes->setCurrentIndex(sizes->count() - 1);
    EXPECT_TRUE(child<QSpinBox>(custom, "edtWidth")->isVisibleTo(&custom));
    // The odd width 1001 is held even as 1000, which goes into both the profile text and the
    // stored CustomWidth.
    child<QSpinBox>(custom, "edtWidth")->setValue(1001);
    click(custom, "btnOK");
    EXPECT_TRUE(table->current(1).contains("@1000*852&")) << table->current(1).toStdString();
    EXPECT_EQ(f.read("CustomWidth"), "1000");
    EXPECT_EQ(f.settings.CustomWidth, 1000);
}

TEST_F(OutputSettingsDialogTest, AnotherProfileTakesEffectAndRestoreDefaultsBringsBackTheDelivered)
{
    ASSERT_TRUE(table);
    // A change to row 3 is stored in the file before the dialog opens.
    const QString changed = composeProfile(table->delivered(3), "540*960", "MPEG4", "15", "MP3", 3);
    IniFile settings(f.store.path());
    ASSERT_TRUE(table->storeChange(3, changed, settings));

    OutputSettingsDialog dialog(*table, 1, f.store, f.settings);
    // Choosing another profile makes row() 3 and loads that row's changed values.
    child<QComboBox>(dialog, "cbxProfile")->setCurrentIndex(3);
    EXPECT_EQ(dialog.row(), 3);
    EXPECT_EQ(child<QComboBox>(dialog, "cboFrameSize")->currentText(), "540*960 (9:16)");
    EXPECT_EQ(child<QComboBox>(dialog, "cboVEncoder")->currentText(), "MPEG4");

    // Restoring defaults puts the delivered profile back into the table at once, and the controls
    // show its 720*1280 at 25.
    click(dialog, "btnDefualt");
    EXPECT_EQ(table->current(3), table->delivered(3));
    EXPECT_EQ(child<QComboBox>(dialog, "cboFrameSize")->currentText(), "720*1280 (9:16)");
    EXPECT_EQ(child<QComboBox>(dialog, "cboFrameRate")->currentText(), "25");
    // The dialog keeps row 3 after Cancel, but the file is left as it was.
    click(dialog, "btnCancel");
    EXPECT_EQ(dialog.row(), 3);
    EXPECT_EQ(loadTable()->current(3), changed);   // the file changes only with OK
}

TEST_F(OutputSettingsDialogTest, ARefusedStoreKeepsTheDialogOpen)
{
    ASSERT_TRUE(table);
    // A settings "file" that is a folder cannot be written.
    const SettingsStore blocked(f.dir.path());
    vexa::test::RecordingNotifier notifier;
    OutputSettingsDialog dialog(*table, 1, blocked, f.settings);
    dialog.setNotifier(notifier);
    // OK cannot write to a folder. The dialog stays open with one message, and
    // settings.CustomWidth keeps 1280.
    click(dialog, "btnOK");
    EXPECT_NE(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(notifier.messages.size(), 1u);
    EXPECT_EQ(f.settings.CustomWidth, 1280);
}
