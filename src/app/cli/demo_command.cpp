#include <QDir>
#include <cstdio>

#include "cli/cli_command.h"
#include "platform/app_paths.h"

namespace vexa::cli {


namespace {

// The bundled sample project: the product pictures installed with the program.
int runDemo(const QStringList&)
{
    const QString folder = platform::AppPaths::current().dataDir() + QStringLiteral("samples/");
    const QStringList names = QDir(folder).entryList(
        {"*.jpg", "*.jpeg", "*.png", "*.gif", "*.bmp"}, QDir::Files, QDir::Name);
    if (names.isEmpty()) {
        std::fprintf(stderr, "vexa-cli: no sample pictures in %s\n", qUtf8Printable(folder));
        return 1;
    }
    QStringList files;
    for (const QString& n : names)
        files << folder + n;
    std::printf("Sample project: %lld pictures from %s\n", static_cast<long long>(files.size()),
                qUtf8Printable(folder));
    return runPlan(files);
}

} // namespace

Command demoCommand()
{
    return {"demo", "the bundled sample project", "demo", runDemo};
}

} // namespace vexa::cli
