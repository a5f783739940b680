/*
 * Reads and writes the program's settings file through platform::IniFile, holding nothing but its
 * path between calls. Init opens the file and moves an unreadable one aside with renameAside,
 * warning through the notifier. It then creates a missing file holding only an [Options] header,
 * lets encode::migrateStoredProfiles rewrite stored profiles, and hands the parsed file to
 * readSettings, which turns each key into a Settings field with its default and range check. Every
 * later write goes through writeKey, which re-reads the whole file, changes one key and saves it
 * again. effectiveValues lists in-memory values in key order for display.
 */
#include "shell/settings_store.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>

#include <cerrno>

#include "encode/profile_table.h"
#include "model/document.h"
#include "model/preset_rules.h"
#include "platform/app_paths.h"
#include "platform/atomic_file.h"
#include "platform/ini_file.h"
#include "platform/notifier.h"
#include "platform/text_format.h"

namespace vexa::app {

namespace {

const QString kOptions = QStringLiteral("options");
const QString kHint = QStringLiteral("Hint");

// A stored empty string is treated like a missing key, so the default applies in both cases.
QString folderOr(const platform::IniFile& ini, const QString& key, const QString& def)
{
    const QString v = ini.readString(kOptions, key, def);
    return v.isEmpty() ? def : v;
}

// Booleans are stored as "1" and "0"; effectiveValues uses the same spelling, so listed values
// match the file.
QString yesNo(bool b)
{
    return b ? QStringLiteral("1") : QStringLiteral("0");
}

// There but not readable as a settings file.
bool unusable(platform::IniFile::ReadStatus status)
{
    using Status = platform::IniFile::ReadStatus;
    // Missing counts as usable because Init then creates the file; any status other than Read and
    // Missing, such as TooLarge or NotAFile, makes the file unusable.
    return status != Status::Read && status != Status::Missing;
}

QString whyUnreadable(platform::IniFile::ReadStatus status)
{
    using Status = platform::IniFile::ReadStatus;
    // The reason goes into Init's warning; any status not listed falls back to the general
    // unreadable wording.
    switch (status) {
    case Status::TooLarge: return QStringLiteral("文件过大");
    case Status::NotAFile: return QStringLiteral("不是普通文件");
    default: return QStringLiteral("无法读取");
    }
}

// Moves the file out of the way under a name of its own beside it, never
// over another file; the new name, or empty when it cannot be moved.
QString renameAside(const QString& path)
{
    // The timestamp keeps names from separate starts apart; within one attempt the counter appends
    // -1, -2 and so on, for example Settings.vxs.unreadable-<stamp>-1.
    const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    for (int n = 0; n < 100; ++n) {
        const QString aside = QStringLiteral("%1.unreadable-%2%3")
                                  .arg(path, stamp, n == 0 ? QString() : QStringLiteral("-%1").arg(n));
        // A dangling symlink reports exists as false, so isSymLink is checked as well; either case
        // moves on to the next counter.
        if (QFileInfo::exists(aside) || QFileInfo(aside).isSymLink())
            continue;
        if (platform::renameWithoutReplacing(path, aside))
            return aside;
        // Only a name that appeared between the check and the rename is worth another try; any
        // other failure ends the loop and gives an empty name.
        if (errno != EEXIST)
            break;
    }
    return {};
}

} // namespace

QString defaultDialogFolder()
{
    return platform::withTrailingSeparator(QDir::homePath());
}

QString defaultMusicFolder()
{
    return platform::AppPaths::current().dataDir() + QStringLiteral("Music/");
}

QString defaultPicturesFolder()
{
    return platform::AppPaths::current().dataDir() + QStringLiteral("pictures/");
}

QString defaultBackgroundVideoFolder()
{
    // Background videos sit in the v/ subfolder of the pictures folder.
    return defaultPicturesFolder() + QStringLiteral("v/");
}

SettingsStore SettingsStore::current()
{
    return SettingsStore(platform::AppPaths::current().settingsFile());
}

SettingsStore::SettingsStore(QString path) : path_(std::move(path)) {}

Settings SettingsStore::Init(const QString& defaultOutputFolder, platform::Notifier* notifier) const
{
    platform::IniFile ini(path_);
    // The read status is checked before exists, so a file that is present but unreadable is never
    // taken as missing and overwritten.
    if (unusable(ini.readStatus())) {
        const QString why = whyUnreadable(ini.readStatus());
        const QString aside = renameAside(path_);
        if (notifier) {
            notifier->warn(aside.isEmpty()
                ? platform::formatText(QStringLiteral("设置文件 %s %s，也无法改名保存。本次使用默认设置，"
                                                      "设置的更改不会被保存。"),
                                       {path_, why})
                : platform::formatText(QStringLiteral("设置文件 %s %s，已改名保存为 %s。本次使用默认设置。"),
                                       {path_, why, aside}));
        }
        // When the file could not be moved, the defaults come from an empty IniFile and Init
        // returns before anything is written, leaving the unreadable file untouched.
        if (aside.isEmpty())
            return readSettings(platform::IniFile(), defaultOutputFolder);
        // After the rename the path is free, so re-opening gives a missing file and the block
        // below makes a fresh one.
        ini = platform::IniFile(path_);
    }
    if (!ini.exists()) {
        // The configuration folder may not exist yet on the first start.
        QDir().mkpath(QFileInfo(path_).absolutePath());
        ini = platform::IniFile::fromText(QStringLiteral("[Options]\n"));
        ini.saveAs(path_);   // a read-only folder leaves the defaults in force
    }
    // The file is saved only when the migration reports a change, so an unchanged file is not
    // rewritten at each start.
    if (encode::migrateStoredProfiles(ini))
        ini.saveAs(path_);
    return readSettings(ini, defaultOutputFolder);
}

Settings SettingsStore::readSettings(const platform::IniFile& ini, const QString& defaultOutputFolder)
{
    Settings s;
    // The stored folder gets a trailing separator; if it is not an existing directory, the default
    // replaces it in memory only and is not written back.
    s.OPP = platform::withTrailingSeparator(folderOr(ini, QStringLiteral("OPP"), defaultOutputFolder));
    if (!QFileInfo(s.OPP).isDir())
        s.OPP = defaultOutputFolder;
    s.ProfileIndex = static_cast<int>(ini.readInteger(kOptions, QStringLiteral("ProfileIndex"), 1));
    s.ProfileVersion = static_cast<int>(ini.readInteger(kOptions, QStringLiteral("ProfileVersion"), 0));
    s.CustomWidth = static_cast<int>(ini.readInteger(kOptions, QStringLiteral("CustomWidth"), 1280));
    s.CustomHeight = static_cast<int>(ini.readInteger(kOptions, QStringLiteral("CustomHeight"), 852));
    s.Template = static_cast<int>(ini.readInteger(kOptions, QStringLiteral("Template"), 1));
    // An out-of-range preset, for example -1, falls back to model::kDefaultPresetTag rather than
    // to the read default of 1.
    if (s.Template < 0 || s.Template >= model::kPresetCount)
        s.Template = model::kDefaultPresetTag;
    s.CurTemplate = ini.readString(kOptions, QStringLiteral("CurTemplate"), s.CurTemplate);
    s.CTCaption = ini.readString(kOptions, QStringLiteral("CTCaption"), s.CTCaption);
    s.AfterDone = static_cast<int>(ini.readInteger(kOptions, QStringLiteral("AfterDone"), 1));
    // An AfterDone value outside 0..5, for example 7, resets to 1.
    if (s.AfterDone < 0 || s.AfterDone > 5)
        s.AfterDone = 1;
    s.AutoSaveLoadList = ini.readBool(kOptions, QStringLiteral("AutoSaveLoadList"), true);
    s.AutoModifyTime = ini.readBool(kOptions, QStringLiteral("AutoModifyTime"), true);
    s.AutoCutImage = ini.readBool(kOptions, QStringLiteral("AutoCutImage"), true);
    // Only a stored 1 selects quality; any other number, for example 2, reads as 0.
    s.SpeedMode = ini.readInteger(kOptions, QStringLiteral("SpeedMode"), 0) == 1 ? 1 : 0;
    s.AutoUpdate = ini.readBool(kOptions, QStringLiteral("AutoUpdate"), true);
    s.NonNormalExit = ini.readString(kOptions, QStringLiteral("NonNormalExit"), s.NonNormalExit);
    s.LastFileName = ini.readString(kOptions, QStringLiteral("LastFileName"));
    s.DocumentPassword = ini.readString(kOptions, QStringLiteral("DocumentPassword"),
                                        QString::fromLatin1(model::kDefaultDocumentPassword));
    // A missing key and an empty stored value both end in model::kDefaultDocumentPassword.
    if (s.DocumentPassword.isEmpty())
        s.DocumentPassword = QString::fromLatin1(model::kDefaultDocumentPassword);
    s.LyricsEditor = ini.readString(kOptions, QStringLiteral("LyricsEditor"));

    // Unlike OPP, the dialog folders are not checked for existence; only an empty or missing value
    // gives the default.
    const QString dialogs = defaultDialogFolder();
    s.IOD = folderOr(ini, QStringLiteral("IOD"), dialogs);
    s.VOD = folderOr(ini, QStringLiteral("VOD"), dialogs);
    s.AOD = folderOr(ini, QStringLiteral("AOD"), defaultMusicFolder());
    s.ODD = folderOr(ini, QStringLiteral("ODD"), dialogs);
    s.SDD = folderOr(ini, QStringLiteral("SDD"), dialogs);
    s.DOD = folderOr(ini, QStringLiteral("DOD"), dialogs);
    s.HOD = folderOr(ini, QStringLiteral("HOD"), defaultPicturesFolder());
    s.TOD = folderOr(ini, QStringLiteral("TOD"), defaultPicturesFolder());
    s.BOD = folderOr(ini, QStringLiteral("BOD"), defaultPicturesFolder());
    s.VBD = folderOr(ini, QStringLiteral("VBD"), defaultBackgroundVideoFolder());
    return s;
}

bool SettingsStore::writeKey(const QString& section, const QString& key, const QString& value) const
{
    // The file is re-read on each write so keys set elsewhere survive. An unreadable file returns
    // false without saving, since a fresh file would drop its keys. A missing file starts from an
    // [Options] header, and saveAs runs only if writeString succeeds.
    platform::IniFile ini(path_);
    if (unusable(ini.readStatus()))
        return false;
    if (!ini.exists())
        ini = platform::IniFile::fromText(QStringLiteral("[Options]\n"));
    return ini.writeString(section, key, value) && ini.saveAs(path_);
}

bool SettingsStore::SaveOptionsToINI(const QString& key, const QString& value) const
{
    return writeKey(kOptions, key, value);
}

bool SettingsStore::SaveOptionsToINI(const QString& key, long long value) const
{
    return writeKey(kOptions, key, QString::number(value));
}

bool SettingsStore::SaveOptionsToINI(const QString& key, bool value) const
{
    return writeKey(kOptions, key, yesNo(value));
}

bool SettingsStore::hintSuppressed(const QString& key) const
{
    // Only the presence of the key in [Hint] is tested, whatever its value, and the file is opened
    // anew on each call.
    return platform::IniFile(path_).hasKey(kHint, key);
}

bool SettingsStore::suppressHint(const QString& key) const
{
    return writeKey(kHint, key, QStringLiteral("1"));
}

bool SettingsStore::tutorialSuppressed() const
{
    // Any value counts; only the presence of NoShowHelp is tested.
    return platform::IniFile(path_).hasKey(QStringLiteral("Options"), QStringLiteral("NoShowHelp"));
}

bool SettingsStore::suppressTutorial() const
{
    return writeKey(QStringLiteral("Options"), QStringLiteral("NoShowHelp"), QStringLiteral("1"));
}

QList<QPair<QString, QString>> SettingsStore::effectiveValues(const Settings& s)
{
    // Lists the in-memory values, not the file's, in the same encodings the file uses;
    // DocumentPassword is left out of the list.
    const auto n = [](int v) { return QString::number(v); };
    return {
        {"OPP", s.OPP},
        {"ProfileIndex", n(s.ProfileIndex)},
        {"ProfileVersion", n(s.ProfileVersion)},
        {"CustomWidth", n(s.CustomWidth)},
        {"CustomHeight", n(s.CustomHeight)},
        {"Template", n(s.Template)},
        {"CurTemplate", s.CurTemplate},
        {"CTCaption", s.CTCaption},
        {"AfterDone", n(s.AfterDone)},
        {"AutoSaveLoadList", yesNo(s.AutoSaveLoadList)},
        {"AutoModifyTime", yesNo(s.AutoModifyTime)},
        {"AutoCutImage", yesNo(s.AutoCutImage)},
        {"SpeedMode", n(s.SpeedMode)},
        {"AutoUpdate", yesNo(s.AutoUpdate)},
        {"NonNormalExit", s.NonNormalExit},
        {"LastFileName", s.LastFileName},
        {"LyricsEditor", s.LyricsEditor},
        {"IOD", s.IOD},
        {"VOD", s.VOD},
        {"AOD", s.AOD},
        {"ODD", s.ODD},
        {"SDD", s.SDD},
        {"DOD", s.DOD},
        {"HOD", s.HOD},
        {"TOD", s.TOD},
        {"BOD", s.BOD},
        {"VBD", s.VBD},
    };
}

} // namespace vexa::app
