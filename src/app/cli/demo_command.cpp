#include <QDir>
#include <cstdio>

#include "cli/cli_command.h"
#include "cli/global_options.h"
#include "platform/app_paths.h"

namespace vexa::cli {

namespace {

// The decorations of the sample project: a header with the shop's name, price
// texts on some pictures, a sticker, a watermark and a closing card, from the
// pictures installed with the program.
QStringList sampleDecorations(const QString& data)
{
    const QString pictures = data + QStringLiteral("pictures/");
    return {QStringLiteral("--header"), pictures + QStringLiteral("header/header-banner-16x9.jpg"),
            QStringLiteral("--header-length"), QStringLiteral("3"),
            QStringLiteral("--header-text"), QStringLiteral("Vexa 精选小店"),
            QStringLiteral("--trailer"), pictures + QStringLiteral("header/trailer-thanks-16x9.jpg"),
            QStringLiteral("--trailer-length"), QStringLiteral("3"),
            QStringLiteral("--texts"), data + QStringLiteral("samples/texts.txt"),
            QStringLiteral("--text-style"), QStringLiteral("tag"),
            QStringLiteral("--sticker"), pictures + QStringLiteral("adorn/badge-new-cn.png@20,20"),
            QStringLiteral("--watermark-text"), QStringLiteral("Vexa 精选小店")};
}

// The bundled sample project: the product pictures installed with the
// program, on a scene template, with a header, price texts, a sticker, a
// watermark and a trailer, made into a video with the profile in force.
int runDemo(const QStringList& given)
{
    if (!onlyGlobalOptions(given, "demo"))
        return 2;
    const QString data = platform::AppPaths::current().dataDir();
    const QString folder = data + QStringLiteral("samples/");
    const QStringList names = QDir(folder).entryList(
        {"*.jpg", "*.jpeg", "*.png", "*.gif", "*.bmp"}, QDir::Files, QDir::Name);
    if (names.isEmpty()) {
        std::fprintf(stderr, "vexa-cli: no sample pictures in %s\n", qUtf8Printable(folder));
        return 1;
    }
    // The pictures leave room for the header and the trailer: a minute in all.
    QStringList project = sampleDecorations(data) + QStringList{QStringLiteral("--length"), QStringLiteral("54")};
    for (const QString& n : names)
        project << folder + n;
    for (const QString& n : QDir(folder).entryList({"*.mp3"}, QDir::Files, QDir::Name))
        project << folder + n;
    const QString output = platform::AppPaths::current().documentsDir() + QStringLiteral("vexa-sample.mp4");
    std::printf("Sample project: %lld pictures from %s\n", static_cast<long long>(names.size()),
                qUtf8Printable(folder));
    if (runPlan(project) > 1)
        return 1;
    return runRender(project + QStringList{QStringLiteral("--template"), QStringLiteral("polaroid-tilted"),
                                           QStringLiteral("-o"), output, QStringLiteral("-y")});
}

} // namespace

Command demoCommand()
{
    return {"demo", "make the bundled sample project into a video", "demo", runDemo};
}

} // namespace vexa::cli
