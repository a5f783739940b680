#include <QDir>
#include <cstdio>

#include "cli/cli_command.h"
#include "cli/global_options.h"
#include "platform/app_paths.h"

namespace vexa::cli {

namespace {

// The bundled sample project: the product pictures installed with the
// program, made into a video with the profile in force.
int runDemo(const QStringList& given)
{
    if (!onlyGlobalOptions(given, "demo"))
        return 2;
    const QString folder = platform::AppPaths::current().dataDir() + QStringLiteral("samples/");
    const QStringList names = QDir(folder).entryList(
        {"*.jpg", "*.jpeg", "*.png", "*.gif", "*.bmp"}, QDir::Files, QDir::Name);
    if (names.isEmpty()) {
        std::fprintf(stderr, "vexa-cli: no sample pictures in %s\n", qUtf8Printable(folder));
        return 1;
    }
    QStringList args;
    for (const QString& n : names)
        args << folder + n;
    const QStringList music = QDir(folder).entryList({"*.mp3"}, QDir::Files, QDir::Name);
    for (const QString& n : music)
        args << folder + n;
    const QString output = platform::AppPaths::current().documentsDir() + QStringLiteral("vexa-sample.mp4");
    args << QStringLiteral("-o") << output << QStringLiteral("-y");
    std::printf("Sample project: %lld pictures from %s\n", static_cast<long long>(names.size()),
                qUtf8Printable(folder));
    if (runPlan(args.mid(0, names.size() + music.size())) > 1)
        return 1;
    return runRender(args);
}

} // namespace

Command demoCommand()
{
    return {"demo", "make the bundled sample project into a video", "demo", runDemo};
}

} // namespace vexa::cli
