#include <QDir>
#include <QFileInfo>
#include <cstdio>
#include <optional>

#include "cli/cli_command.h"
#include "cli/project_report.h"
#include "model/length_fit.h"
#include "model/picture_intake.h"
#include "model/preset_rules.h"
#include "model/project.h"
#include "platform/notifier.h"

namespace vexa::cli {

namespace {

struct PlanOptions {
    std::optional<int> fitSeconds;
    bool noLimit = false;
    int preset = model::kDefaultPresetTag;
    QStringList files;
};

// Parses the options; prints the problem and returns nothing when they are wrong.
std::optional<PlanOptions> parse(const QStringList& args)
{
    PlanOptions o;
    for (int i = 0; i < args.size(); ++i) {
        const QString& a = args[i];
        auto number = [&](const char* name, int lo, int hi) -> std::optional<int> {
            bool ok = false;
            const int v = i + 1 < args.size() ? args[++i].toInt(&ok) : 0;
            if (!ok || v < lo || v > hi) {
                std::fprintf(stderr, "vexa-cli: %s takes a whole number from %d to %d\n", name, lo, hi);
                return std::nullopt;
            }
            return v;
        };
        if (a == QLatin1String("--fit")) {
            o.fitSeconds = number("--fit", 1, 3600);
            if (!o.fitSeconds)
                return std::nullopt;
        } else if (a == QLatin1String("--preset")) {
            const auto p = number("--preset", 0, model::kPresetCount - 1);
            if (!p)
                return std::nullopt;
            o.preset = *p;
        } else if (a == QLatin1String("--no-limit")) {
            o.noLimit = true;
        } else if (a.startsWith(QLatin1String("--"))) {
            std::fprintf(stderr, "vexa-cli: unknown option %s\n", qUtf8Printable(a));
            return std::nullopt;
        } else {
            o.files << QFileInfo(a).absoluteFilePath();
        }
    }
    if (o.files.isEmpty()) {
        std::fprintf(stderr, "vexa-cli: plan needs at least one picture\n");
        return std::nullopt;
    }
    return o;
}

} // namespace

int runPlan(const QStringList& args)
{
    const std::optional<PlanOptions> o = parse(args);
    if (!o)
        return 2;
    platform::ConsoleNotifier notifier;
    model::Project project;
    project.CurrentPresetTag = o->preset;
    if (o->noLimit)
        model::toggleLengthLimit(project, &notifier);
    const int added = model::addPictureFiles(project, o->files, notifier);
    if (added == 0) {
        std::fprintf(stderr, "vexa-cli: no usable picture among the files given\n");
        return 1;
    }
    if (o->fitSeconds && model::fitToLength(project, *o->fitSeconds, &notifier) != model::FitOutcome::Fitted)
        return 1;
    printProjectReport(project, stdout);
    return added == o->files.size() ? 0 : 1;
}

Command planCommand()
{
    return {"plan", "build a project from pictures and print its timeline",
            "plan [--preset 0..13] [--fit SECONDS] [--no-limit] PICTURE...", runPlan};
}

} // namespace vexa::cli
