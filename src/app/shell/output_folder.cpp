/*
 * Checks and stores the output folder. The default lies under the Documents folder; a chosen
 * folder must exist and take a test write, and one that passes is saved as the OPP setting with a
 * trailing separator.
 */
#include "shell/output_folder.h"

#include <QFileInfo>
#include <QTemporaryFile>

#include "platform/app_paths.h"
#include "platform/notifier.h"
#include "shell/settings_store.h"
#include "shell/text_table.h"

namespace vexa::app {

QString defaultOutputFolder()
{
    // No separator is added after documentsDir, so its value must already end in one.
    return platform::AppPaths::current().documentsDir() + QStringLiteral("Vexa软件/Vexa/") +
           platform::withTrailingSeparator(langText("Main", "Output"));
}

QString outputFolderProblem(const QString& folder)
{
    const QFileInfo info(folder);
    if (folder.isEmpty() || !info.isDir())
        return langText("Optionsfrm", "ReSelect");
    // A read-only medium or a folder of another user: only a real write tells.
    QTemporaryFile probe(platform::joinPath(folder, QStringLiteral(".vexa-write-test-XXXXXX")));
    // QTemporaryFile deletes its file when probe goes out of scope, so a successful check leaves
    // nothing behind.
    if (!probe.open())
        return QStringLiteral("无法写入所选的输出目录，请选择一个可以写入的目录！");
    return {};
}

QString chooseOutputFolder(const QString& folder, const SettingsStore& settings, platform::Notifier& notifier)
{
    const QString problem = outputFolderProblem(folder);
    if (!problem.isEmpty()) {
        notifier.error(problem);
        return {};
    }
    // A relative path is made absolute before it is stored, so the setting does not depend on the
    // current folder.
    const QString chosen = platform::withTrailingSeparator(QFileInfo(folder).absoluteFilePath());
    settings.SaveOptionsToINI(QStringLiteral("OPP"), chosen);
    return chosen;
}

} // namespace vexa::app
