#pragma once

#include <QString>
#include <QStringList>

// The lyrics editor is a separate program: the music list's "制作歌词"
// starts it and reads nothing back. Lyrics themselves are carried in the
// documents unchanged and never drawn.
namespace vexa::app {

// Its default name, looked for in the program's own folder.
inline constexpr const char* kLyricsEditorName = "RevoruZizur";

// The program the setting names, or the default one in `programFolder` when
// the setting is empty.
QString lyricsEditorProgram(const QString& setting, const QString& programFolder);

// The arguments it is started with: they name the caller.
QStringList lyricsEditorArguments();

// Whether `program` is an executable file.
bool lyricsEditorInstalled(const QString& program);

// Starts `program` detached, without waiting for it; nothing happens (false)
// when it is not installed or does not start.
bool launchLyricsEditor(const QString& program);

} // namespace vexa::app
