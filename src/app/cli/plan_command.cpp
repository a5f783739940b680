#include <cstdio>

#include "cli/cli_command.h"
#include "cli/option_reader.h"
#include "cli/project_options.h"
#include "cli/project_report.h"
#include "model/project.h"
#include "platform/notifier.h"

namespace vexa::cli {

int runPlan(const QStringList& args)
{
    ProjectOptions options;
    OptionReader reader(args);
    bool bad = false;
    while (!reader.atEnd() && !bad) {
        const QString a = reader.next();
        if (readProjectOption(a, reader, options, bad))
            continue;
        if (a.startsWith(QLatin1Char('-')) && a.size() > 1) {
            std::fprintf(stderr, "vexa-cli: unknown option %s (see vexa-cli help plan)\n", qUtf8Printable(a));
            return 2;
        }
        options.files << a;
    }
    if (bad)
        return 2;
    if (options.files.isEmpty()) {
        std::fprintf(stderr, "vexa-cli: plan needs at least one picture\n");
        return 2;
    }
    platform::ConsoleNotifier notifier;
    model::Project project;
    if (!buildProject(options, project, notifier))
        return 1;
    printProjectReport(project, stdout);
    return project.pictures.size() + project.music.size() == options.files.size() ? 0 : 1;
}

Command planCommand()
{
    static const QByteArray usage =
        QByteArray("plan [options] PICTURE...\n\nBuilds the project and prints its timeline.\n") +
        projectOptionsHelp();
    return {"plan", "build a project from pictures and print its timeline", usage.constData(), runPlan};
}

} // namespace vexa::cli
