/*
 * Finds, checks and starts the external lyrics editor: the program comes from the setting or from
 * the default name in the program folder, and launching checks first that it is an absolute
 * executable file.
 */
#include "shell/lyrics_editor.h"

#include <QFileInfo>
#include <QProcess>

#include "platform/app_paths.h"

namespace vexa::app {

QString lyricsEditorProgram(const QString& setting, const QString& programFolder)
{
    // A setting of blanks only counts as empty, and blanks around a set path are dropped.
    if (!setting.trimmed().isEmpty())
        return setting.trimmed();
    return platform::joinPath(programFolder, QString::fromLatin1(kLyricsEditorName));
}

QStringList lyricsEditorArguments()
{
    return {QStringLiteral("--caller"), QStringLiteral("vexa")};
}

bool lyricsEditorInstalled(const QString& program)
{
    const QFileInfo file(program);
    // A relative path is refused even when it would resolve from the working folder.
    return file.isAbsolute() && file.isFile() && file.isExecutable();
}

bool launchLyricsEditor(const QString& program)
{
    return lyricsEditorInstalled(program) && QProcess::startDetached(program, lyricsEditorArguments());
}

} // namespace vexa::app
