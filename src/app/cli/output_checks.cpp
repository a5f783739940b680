/*
 * Checks and carries out the command line's file writes. outputAllowed is asked about an output
 * name before any work starts: it refuses a name that is not exact, and any clash
 * platform::outputClash reports. writePng saves a frame under the name partFileFor gives and then
 * moves it onto the target. The part file is removed if either step fails.
 */
#include "cli/output_checks.h"

#include <QFile>
#include <cstdio>

#include "cli/argument_names.h"
#include "platform/bitmap.h"
#include "platform/output_file.h"

namespace vexa::cli {

bool outputAllowed(const QString& output, bool overwrite, const QStringList& inputs)
{
    const QByteArray shown = typedName(output).toUtf8();
    // A name that fails isExactName is refused before the file system is asked about clashes.
    if (!isExactName(output)) {
        std::fprintf(stderr, "vexa-cli: the output name \"%s\" is not valid UTF-8; choose another name\n",
                     shown.constData());
        return false;
    }
    const platform::OutputClash clash = platform::outputClash(output, overwrite, inputs);
    // Each clash kind prints its own reason, and only Kind::None lets the write go ahead.
    switch (clash.kind) {
    case platform::OutputClash::Kind::IsInput:
        std::fprintf(stderr, "vexa-cli: the output %s is the input %s; it is never replaced\n", shown.constData(),
                     qUtf8Printable(typedName(clash.input)));
        return false;
    case platform::OutputClash::Kind::Exists:
        std::fprintf(stderr, "vexa-cli: %s already exists; give -y to replace it\n", shown.constData());
        return false;
    case platform::OutputClash::Kind::None:
        break;
    }
    return true;
}

bool writePng(const platform::Bitmap& frame, const QString& path, bool overwrite)
{
    const QString part = platform::partFileFor(path);
    // Because of the &&, a failed save never reaches moveIntoPlace, so its message is this
    // default; a failed move may replace it through &why.
    QString why = QStringLiteral("cannot write the picture");
    if (frame.image().save(part, "PNG") && platform::moveIntoPlace(part, path, overwrite, &why))
        return true;
    // Runs after a failure in either step, so no part file is left behind.
    QFile::remove(part);
    std::fprintf(stderr, "vexa-cli: cannot write %s: %s\n", qUtf8Printable(typedName(path)),
                 qUtf8Printable(withTypedNames(why)));
    return false;
}

} // namespace vexa::cli
