#include <cstdio>

#include "cli/cli_command.h"
#include "cli/cli_notifier.h"
#include "cli/exit_status.h"
#include "cli/global_options.h"
#include "cli/option_reader.h"
#include "cli/project_options.h"
#include "cli/project_report.h"
#include "model/project.h"

namespace vexa::cli {

int runPlan(const QStringList& args)
{
    ProjectOptions options;
    OptionReader reader(args);
    bool bad = false;
    while (!reader.atEnd() && !bad) {
        const QString a = reader.next();
        if (reader.endsOptions(a))
            continue;
        if (!reader.isOption(a)) {
            options.files << a;
            continue;
        }
        if (readProjectOption(a, reader, options, bad) || readGlobalOption(a, reader, bad))
            continue;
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
    if (!buildProject(options, project, notifier, built))
        return endWithSummary(built.leftOut, kExitFailed);
    printProjectReport(project, stdout);
    std::fflush(stdout);
    return endWithSummary(built.leftOut, options.strict && !built.leftOut.isEmpty() ? kExitInputsLeftOut : kExitDone);
}

Command planCommand()
{
    static const QByteArray usage =
        QByteArray("plan [options] PICTURE...\n\nBuilds the project and prints its timeline.\n") +
        projectOptionsHelp() + globalOptionsHelp() + exitStatusHelp();
    return {"plan", "build a project from pictures and print its timeline", usage.constData(), runPlan};
}

} // namespace vexa::cli
