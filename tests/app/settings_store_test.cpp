/*
 * Exercises SettingsStore against real INI files in temporary folders. Init reads the options,
 * creating the file when it is absent, and replaces missing, out-of-range or vanished values with
 * defaults in memory only. SaveOptionsToINI and the hint and tutorial calls write single keys and
 * leave unrelated keys and sections alone. Lookups go through IniFile, and the mixed
 * "Options"/"options" reads show that section names compare without case. An unreadable file is
 * renamed aside with a notice and never overwritten. chooseOutputFolder stores a folder only when
 * it is usable.
 */
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <functional>
#include <gtest/gtest.h>

#include "platform/ini_file.h"
#include "shell/output_folder.h"
#include "shell/settings_store.h"
#include "support/recording_notifier.h"
#include "support/temp_dir.h"

using vexa::app::Settings;
using vexa::app::SettingsStore;
using vexa::platform::IniFile;

namespace {

QString read(const QString& path, const QString& section, const QString& key)
{
    return IniFile(path).readString(section, key, QStringLiteral("<none>"));
}

} // namespace

TEST(SettingsStore, FreshStartCreatesTheFileAndUsesTheDefaults)
{
    vexa::test::TempDir dir;
    // The config subfolder does not exist yet, so Init must create the folder as well as the file.
    const SettingsStore store(dir.file("config/Settings.vxs"));
    // The argument is the default output folder, used whenever OPP is not stored or not usable.
    const Settings s = store.Init(dir.path() + "/out/");
    EXPECT_TRUE(IniFile(store.path()).hasSection("Options"));
    EXPECT_EQ(s.OPP, dir.path() + "/out/");   // not stored: the default stands in
    EXPECT_EQ(s.Template, 1);
    EXPECT_EQ(s.CurTemplate, "F.vxt");
    EXPECT_EQ(s.CTCaption, "无场景");
    EXPECT_TRUE(s.AutoModifyTime);
    EXPECT_TRUE(s.AutoCutImage);
    EXPECT_TRUE(s.AutoSaveLoadList);
    EXPECT_EQ(s.SpeedMode, 0);
    EXPECT_EQ(s.AfterDone, 1);
    EXPECT_EQ(s.ProfileIndex, 1);
    EXPECT_TRUE(s.enlargeSmallPictures);
}

TEST(SettingsStore, AChangedSettingSurvivesARestartAndOtherKeysStay)
{
    vexa::test::TempDir dir;
    // An unrelated key and a Profile section at version 110 are written first; each later write
    // must keep them.
    const QString path = dir.write("Settings.vxs", "[Options]\nOldKey=kept\nProfileVersion=110\n[Profile]\n1=ABCD\n");
    const SettingsStore store(path);
    ASSERT_TRUE(store.SaveOptionsToINI(QStringLiteral("AutoSaveLoadList"), false));
    // Passing 1LL stores an integer, which is written as the text "1".
    ASSERT_TRUE(store.SaveOptionsToINI(QStringLiteral("SpeedMode"), 1LL));
    ASSERT_TRUE(store.SaveOptionsToINI(QStringLiteral("OPP"), dir.path() + "/"));
    ASSERT_TRUE(store.SaveOptionsToINI(QStringLiteral("CTCaption"), QStringLiteral("春季新品")));

    // A new store on the same path must read back what the first one wrote, as after a restart.
    const Settings s = SettingsStore(path).Init(QStringLiteral("/nowhere/"));
    EXPECT_FALSE(s.AutoSaveLoadList);   // unticking is stored as "0"
    EXPECT_EQ(read(path, "options", "AutoSaveLoadList"), "0");
    EXPECT_EQ(s.SpeedMode, 1);
    EXPECT_EQ(s.OPP, dir.path() + "/");
    EXPECT_EQ(s.CTCaption, "春季新品");
    EXPECT_EQ(read(path, "options", "OldKey"), "kept");
    EXPECT_EQ(read(path, "Profile", "1"), "ABCD");
}

TEST(SettingsStore, OutOfRangeOrVanishedValuesFallBack)
{
    vexa::test::TempDir dir;
    const QString path =
        dir.write("Settings.vxs", "[options]\nOPP=/no/such/folder/\nTemplate=99\nAfterDone=9\nSpeedMode=x\n");
    const Settings s = SettingsStore(path).Init(QStringLiteral("/default/"));
    EXPECT_EQ(s.OPP, "/default/");
    EXPECT_EQ(s.Template, 1);
    EXPECT_EQ(s.AfterDone, 1);
    EXPECT_EQ(s.SpeedMode, 0);
    // The vanished folder is replaced for this run only.
    EXPECT_EQ(read(path, "options", "OPP"), "/no/such/folder/");
}

TEST(SettingsStore, HintsStaySuppressedUntilTheirKeyIsRemoved)
{
    vexa::test::TempDir dir;
    const SettingsStore store(dir.write("Settings.vxs", "[Options]\n"));
    EXPECT_FALSE(store.hintSuppressed("NoAudio"));
    ASSERT_TRUE(store.suppressHint("NoAudio"));
    // Hint names match without case, so "noaudio" finds the key stored as "NoAudio".
    EXPECT_TRUE(store.hintSuppressed("noaudio"));
    EXPECT_EQ(read(store.path(), "Hint", "NoAudio"), "1");

    // The key is erased through a separate IniFile, so the store must see changes made to the file
    // outside it.
    IniFile ini(store.path());
    ini.eraseKey("Hint", "NoAudio");
    ASSERT_TRUE(ini.save());
    EXPECT_FALSE(store.hintSuppressed("NoAudio"));

    EXPECT_FALSE(store.tutorialSuppressed());
    store.suppressTutorial();
    EXPECT_TRUE(store.tutorialSuppressed());
}

TEST(SettingsStore, AnUnwritableFileLeavesTheInMemoryValues)
{
    // Nothing can be created under /proc, so the file can be neither made nor written.
    const SettingsStore store(QStringLiteral("/proc/vexa-settings/Settings.vxs"));
    const Settings s = store.Init(QStringLiteral("/default/"));
    EXPECT_TRUE(s.AutoCutImage);
    // The failed write returns false, and the value already read in s stays true.
    EXPECT_FALSE(store.SaveOptionsToINI(QStringLiteral("AutoCutImage"), false));
}

TEST(OutputFolder, MissingAndUnwritableFoldersAreRefusedAndNothingIsStored)
{
    vexa::test::TempDir dir;
    const SettingsStore store(dir.write("Settings.vxs", "[Options]\n"));
    vexa::test::RecordingNotifier notifier;
    // A missing folder and an existing but unwritable one are both refused with an empty result
    // and one notice each, and neither is stored.
    for (const QString& bad : {dir.path() + "/missing", QStringLiteral("/proc")}) {
        SCOPED_TRACE(bad.toStdString());
        EXPECT_TRUE(vexa::app::chooseOutputFolder(bad, store, notifier).isEmpty());
    }
    EXPECT_EQ(notifier.messages.size(), 2u);
    EXPECT_FALSE(IniFile(store.path()).hasKey("options", "OPP"));

    QDir().mkpath(dir.path() + "/videos");
    EXPECT_EQ(vexa::app::chooseOutputFolder(dir.path() + "/videos", store, notifier), dir.path() + "/videos/");
    EXPECT_EQ(read(store.path(), "options", "OPP"), dir.path() + "/videos/");
    // The accepted folder must stay empty, so checking that it is writable leaves no file behind.
    EXPECT_EQ(QDir(dir.path() + "/videos").entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).size(), 0);
}

TEST(SettingsStore, ProfileChangesOfAnOlderVersionAreDroppedAtStart)
{
    vexa::test::TempDir dir;
    // Version 109 is older than 110, so Init drops the Profile section and rewrites the version as
    // 110.
    const QString path = dir.write("Settings.vxs", "[options]\nProfileVersion=109\n[Profile]\n1=ABCD\n");
    const Settings s = SettingsStore(path).Init(dir.path() + "/");
    EXPECT_EQ(s.ProfileVersion, 110);
    EXPECT_FALSE(IniFile(path).hasSection("Profile"));
    EXPECT_EQ(read(path, "options", "ProfileVersion"), "110");
}

TEST(SettingsStore, AnUnreadableFileIsKeptAsideWithANoticeAndNeverReplaced)
{
    // Each case makes the settings path unreadable in its own way, checks the copy set aside, and
    // gives the reason the notice must name.
    struct Case {
        const char* label;
        std::function<void(const QString& path)> make;
        std::function<void(const QString& aside)> kept;
        QString why;
    };
    const QByteArray saved = "[options]\nSpeedMode=1\n";
    const Case cases[] = {
        {"over the size cap",
         [&](const QString& path) {
             QFile f(path);
             ASSERT_TRUE(f.open(QIODevice::WriteOnly) && f.write(saved) == saved.size());
             // The saved text stays at the start, but the file ends one byte past
             // IniFile::kMaxFileBytes and is too large to load.
             ASSERT_TRUE(f.resize(IniFile::kMaxFileBytes + 1));
         },
         [&](const QString& aside) {
             QFile f(aside);
             ASSERT_TRUE(f.open(QIODevice::ReadOnly));
             EXPECT_EQ(f.size(), IniFile::kMaxFileBytes + 1);
             EXPECT_EQ(f.read(saved.size()), saved);
         },
         QStringLiteral("文件过大")},
        {"a folder",
         [&](const QString& path) {
             // A folder sits where the file should be, and its content must survive being moved
             // aside.
             QDir().mkpath(path);
             QFile f(path + "/inside.txt");
             ASSERT_TRUE(f.open(QIODevice::WriteOnly) && f.write(saved) == saved.size());
         },
         [&](const QString& aside) { EXPECT_TRUE(QFileInfo(aside + "/inside.txt").isFile()); },
         QStringLiteral("不是普通文件")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        vexa::test::TempDir dir;
        const QString path = dir.file("config/Settings.vxs");
        QDir().mkpath(dir.file("config"));
        c.make(path);

        vexa::test::RecordingNotifier notifier;
        const SettingsStore store(path);
        // The notifier lets Init report the rename; SpeedMode 0 shows that the saved 1 was not
        // read.
        const Settings s = store.Init(QStringLiteral("/default/"), &notifier);
        EXPECT_EQ(s.SpeedMode, 0);
        // The aside name is the settings name followed by ".unreadable-" and a suffix, and exactly
        // one such entry must exist.
        const QStringList aside = QDir(dir.file("config")).entryList({"Settings.vxs.unreadable-*"},
                                                                     QDir::AllEntries | QDir::Hidden);
        ASSERT_EQ(aside.size(), 1);
        c.kept(dir.file("config/" + aside.front()));
        ASSERT_EQ(notifier.messages.size(), 1u);
        const QString& notice = notifier.messages.front().text;
        EXPECT_TRUE(notice.contains(path) && notice.contains(aside.front()) && notice.contains(c.why))
            << notice.toStdString();

        // A fresh file takes the settings from now on.
        EXPECT_TRUE(store.SaveOptionsToINI(QStringLiteral("SpeedMode"), 1LL));
        EXPECT_EQ(read(path, "options", "SpeedMode"), "1");
    }
}

TEST(SettingsStore, AWriteNeverReplacesAFileItCannotRead)
{
    vexa::test::TempDir dir;
    const QString path = dir.file("Settings.vxs");
    const SettingsStore store(path);
    // A folder at the settings path makes every write fail, and the folder must still be there
    // afterwards.
    QDir().mkpath(path);
    EXPECT_FALSE(store.SaveOptionsToINI(QStringLiteral("SpeedMode"), 1LL));
    EXPECT_FALSE(store.suppressHint(QStringLiteral("NoAudio")));
    EXPECT_TRUE(QFileInfo(path).isDir());
}
