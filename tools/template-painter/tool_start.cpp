/*
 * Start-up and exit helpers the painting tools share. readKindAndOptions registers options and
 * processes the command line in one step. Every failure, including a failed save, ends through
 * refuseAs.
 */
#include "tool_start.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QImage>
#include <cstdio>
#include <cstdlib>

namespace vexa::tools {

void paintHeadless()
{
    // A platform already chosen in the environment is left as it is.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
}

void addValueOptions(QCommandLineParser& args, std::initializer_list<const char*> names)
{
    for (const char* name : names)
        args.addOption(QCommandLineOption(QString::fromLatin1(name), QString(), QStringLiteral("value")));
}

QString readKindAndOptions(QCommandLineParser& args, const QCoreApplication& app,
                           std::initializer_list<const char*> options)
{
    args.addPositionalArgument(QStringLiteral("kind"), QStringLiteral("what to paint"));
    addValueOptions(args, options);
    // process() ends the program itself on an option it does not know.
    args.process(app);
    const QStringList positional = args.positionalArguments();
    return positional.size() == 1 ? positional.first() : QString();
}

void refuseAs(const char* tool, const QString& what)
{
    std::fprintf(stderr, "%s: %s\n", tool, qPrintable(what));
    std::exit(2);
}

void savePngAs(const char* tool, const QImage& image, const QString& path)
{
    if (path.isEmpty())
        refuseAs(tool, QStringLiteral("no output file (-o)"));
    if (!image.save(path, "PNG", 0))
        refuseAs(tool, QStringLiteral("cannot write %1").arg(path));
}

} // namespace vexa::tools
