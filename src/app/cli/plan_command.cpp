/*
 * Runs the plan command. It reads project, global and save options and the file arguments, then
 * builds the project and prints its timeline report to stdout, saving it as a document when --save
 * was given. The save target is checked against the inputs before the build, so a refused --save
 * costs no build work. After the build, every exit goes through endWithSummary with the list of
 * inputs left out. The exit status tells apart usage errors, failures, inputs left out under
 * strict, and success.
 */
#include <QFileInfo>
#include <cstdio>

#include "cli/cli_command.h"
#include "cli/cli_notifier.h"
#include "cli/exit_status.h"
#include "cli/global_options.h"
#include "cli/option_reader.h"
#include "cli/project_options.h"
#include "cli/output_checks.h"
#include "cli/project_report.h"
#include "cli/cli_settings.h"
#include "cli/document_save.h"
#include "cli/video_output.h"
#include "model/document.h"
#include "platform/app_paths.h"
#include "platform/ini_file.h"
#include "shell/document_options.h"
#include "model/project.h"

namespace vexa::cli {

int runPlan(const QStringList& args)
{
    ProjectOptions options;
    SaveOptions save;
    OptionReader reader(args);
    bool bad = false;
    // The loop stops at the first bad value. Option readers are tried in order (project, then
    // global, then save), and the first one that claims an argument wins.
    while (!reader.atEnd() && !bad) {
        const QString a = reader.next();
        if (reader.endsOptions(a))
            continue;
        // After "--", isOption is false for everything, so "-a.jpg" given after it is a picture.
        if (!reader.isOption(a)) {
            options.files << a;
            continue;
        }
        if (readProjectOption(a, reader, options, bad) || readGlobalOption(a, reader, bad))
            continue;
        if (readSaveOption(a, reader, save, bad))
            continue;
        // An option no reader claims ends the command at once with the usage status.
        std::fprintf(stderr, "vexa-cli: unknown option %s (see vexa-cli help plan)\n", qUtf8Printable(a));
        return kExitUsage;
    }
    if (bad)
        return kExitUsage;
    if (options.files.isEmpty()) {
        std::fprintf(stderr, "vexa-cli: plan needs at least one picture\n");
        return kExitUsage;
    }
    CliNotifier notifier;
    model::Project project;
    BuiltProject built;
    // The output is compared with every file argument, so --save can never name one of the inputs.
    if (!save.path.isEmpty() && !outputAllowed(save.path, save.overwrite, options.files))
        return kExitFailed;
    if (!buildProject(options, project, notifier, built, builtFrameOf))
        return endWithSummary(built.leftOut, kExitFailed);
    printProjectReport(project, stdout);
    // Flushed before the save, so the timeline is fully written before anything the save prints.
    std::fflush(stdout);
    if (!save.path.isEmpty() && !saveProjectDocument(save.path, project, built, notifier))
        return endWithSummary(built.leftOut, kExitFailed);
    // Under strict, a build that left inputs out ends with kExitInputsLeftOut even though the
    // report and save succeeded.
    return endWithSummary(built.leftOut, options.strict && !built.leftOut.isEmpty() ? kExitInputsLeftOut : kExitDone);
}

Command planCommand()
{
    // Kept in a static so the pointer from constData stays valid for as long as the program runs.
    static const QByteArray usage =
        QByteArray("plan [options] [DOCUMENT] PICTURE...\n\nBuilds the project and prints its timeline.\n"
                   "  --save DOCUMENT       save the project as a document (.pad keeps the files' paths,\n"
                   "                        .padx carries copies of them); -y replaces an existing one\n") +
        projectOptionsHelp() + globalOptionsHelp() + exitStatusHelp();
    return {"plan", "build a project from pictures and print its timeline", usage.constData(), runPlan};
}

} // namespace vexa::cli
