#pragma once

#include <QList>
#include <QPair>
#include <QString>

namespace vexa::platform {
class IniFile;
class Notifier;
} // namespace vexa::platform

namespace vexa::app {

// The settings of the main window as read at start. Everything here is
// stored in section [options] of the settings file, except the flags marked
// as kept in memory only.
struct Settings {
    QString OPP;                    // output folder, with a trailing '/'
    int ProfileIndex = 1;
    int ProfileVersion = 0;
    int CustomWidth = 1280;
    int CustomHeight = 852;
    int Template = 1;               // the preset in force
    QString CurTemplate = QStringLiteral("F.vxt");
    QString CTCaption = QStringLiteral("无场景");
    int AfterDone = 1;              // 0..5; 3 to 5 hold until the program exits
    bool AutoSaveLoadList = true;
    bool AutoModifyTime = true;
    bool AutoCutImage = true;
    int SpeedMode = 0;              // 0 speed, 1 quality
    bool AutoUpdate = true;
    QString NonNormalExit = QStringLiteral("0");
    QString LastFileName;
    // The password of project documents; never shown.
    QString DocumentPassword;
    // The lyrics editor program; empty: its default name in the program's
    // own folder (lyrics_editor.h).
    QString LyricsEditor;
    // Initial folders of the file dialogs.
    QString IOD, VOD, AOD, ODD, SDD, DOD, HOD, TOD, BOD, VBD;

    // Kept in memory only; every start begins with these values.
    bool enlargeSmallPictures = true;
    bool ZPVLengthLimited = true;
};

// The settings file (Settings.vxs in the user's configuration folder): read
// once at start, written one key at a time. Each write re-reads the file and
// replaces it atomically, so keys written by other parts of the program (the
// output profiles, the hints) and keys of older versions stay as they are.
class SettingsStore {
public:
    // The settings file of this process.
    static SettingsStore current();
    explicit SettingsStore(QString path);

    const QString& path() const { return path_; }

    // Creates the file holding "[Options]" when it does not exist, drops
    // profile changes of an older version, then reads every key with its
    // default. A stored output folder that no
    // longer exists gives way to defaultOutputFolder (not stored).
    // A file that is there but cannot be read (too large, not a file, no
    // permission) is never replaced: it is renamed aside and a fresh file
    // made, or, when it cannot be moved, left alone with the defaults in
    // force and nothing written. Either way `notifier` is told.
    Settings Init(const QString& defaultOutputFolder, platform::Notifier* notifier = nullptr) const;

    // Writes one key of section [options] at once. False when the file
    // cannot be written, or cannot be read (its keys would be lost); the
    // caller's in-memory value stays in force.
    bool SaveOptionsToINI(const QString& key, const QString& value) const;
    bool SaveOptionsToINI(const QString& key, long long value) const;
    bool SaveOptionsToINI(const QString& key, bool value) const;

    // Hints not to be shown again: a key present in section [Hint].
    bool hintSuppressed(const QString& key) const;
    bool suppressHint(const QString& key) const;
    // The tutorial's "do not show again" ([Options] NoShowHelp).
    bool tutorialSuppressed() const;
    bool suppressTutorial() const;

    // Every key of the table with its effective value, in table order.
    static QList<QPair<QString, QString>> effectiveValues(const Settings& s);

private:
    static Settings readSettings(const platform::IniFile& ini, const QString& defaultOutputFolder);
    bool writeKey(const QString& section, const QString& key, const QString& value) const;

    QString path_;
};

// The default folders of the file dialogs and of the output.
QString defaultDialogFolder();
QString defaultMusicFolder();
QString defaultPicturesFolder();
QString defaultBackgroundVideoFolder();

} // namespace vexa::app
