/*
 * Turns a name read from a data-folder description file into a path to open, or into the reason it
 * is refused. resolveDataFile checks the text itself first (empty, absolute, '..' parts, control
 * characters) and only then looks at the disk, falling back to a match in another case.
 * dataFileProblemText words each refusal with the name as given.
 */
#include "render/data_file_reference.h"

#include <QDir>
#include <QFileInfo>

#include "platform/app_paths.h"
#include "platform/file_case.h"

namespace vexa::render {

DataFileReference resolveDataFile(const QString& given, const QString& dataDir)
{
    DataFileReference ref;
    ref.given = given;
    QString name = given.trimmed();
    // 'Effects\Fire.png' becomes 'Effects/Fire.png', so the checks below only need '/'.
    name.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (name.isEmpty()) {
        ref.problem = DataFileReference::Problem::Empty;
        return ref;
    }
    // "C:/..." as well as "/...": both name places outside the data folder.
    if (name.startsWith(QLatin1Char('/')) || (name.size() > 1 && name[1] == QLatin1Char(':'))) {
        ref.problem = DataFileReference::Problem::Absolute;
        return ref;
    }
    for (const QString& part : name.split(QLatin1Char('/'))) {
        // Only a whole '..' part is refused: 'a/../b' is, '..x' is not.
        if (part == QLatin1String("..")) {
            ref.problem = DataFileReference::Problem::ClimbsOut;
            return ref;
        }
    }
    for (const QChar c : name) {
        // A name with a control character is refused as not a file, before any disk lookup.
        if (c.unicode() < 0x20) {
            ref.problem = DataFileReference::Problem::NotAFile;
            return ref;
        }
    }
    QString path = platform::joinPath(dataDir, name);
    QFileInfo info(path);
    if (!info.exists()) {
        // An empty result means no name matching in another case was found either.
        const QString other = platform::fileInAnyCase(path);
        if (other.isEmpty()) {
            ref.problem = DataFileReference::Problem::Missing;
            return ref;
        }
        path = other;
        info = QFileInfo(path);
    }
    // Directories and other entries that are not regular files are refused even though they exist.
    if (!info.isFile()) {
        ref.problem = DataFileReference::Problem::NotAFile;
        return ref;
    }
    ref.path = path;
    return ref;
}

QString dataFileProblemText(const DataFileReference& ref)
{
    using P = DataFileReference::Problem;
    switch (ref.problem) {
    case P::None:
        return {};
    case P::Empty:
        return QStringLiteral("no file given");
    case P::Absolute:
        return QStringLiteral("\"%1\" is not a name inside the data folder").arg(ref.given);
    case P::ClimbsOut:
        return QStringLiteral("\"%1\" leaves the data folder (\"..\"); refused").arg(ref.given);
    case P::Missing:
        return QStringLiteral("\"%1\" does not exist in the data folder").arg(ref.given);
    case P::NotAFile:
        return QStringLiteral("\"%1\" is not a regular file").arg(ref.given);
    }
    // Reached only for a value outside the enum's listed cases.
    return {};
}

} // namespace vexa::render
