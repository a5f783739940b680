/*
 * Turns argv into text arguments. A raw name that does not survive a decode and re-encode round
 * trip is replaced by a symbolic link with a readable name, but only if the file exists. A single
 * function-local registry records each link's typed text and every inexact argument.
 * decodeArguments fills that registry. typedName, withTypedNames and isExactName only read it, so
 * they see nothing before decodeArguments has run.
 */
#include "cli/argument_names.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <climits>
#include <sys/stat.h>
#include <unistd.h>

namespace vexa::cli {

namespace {

// typedByStandIn maps each link path to the argument's decoded text.
struct Names {
    QHash<QString, QString> typedByStandIn;
    QSet<QString> inexact;   // stand-ins and lossy texts
};

Names& names()
{
    static Names n;
    return n;
}

QByteArray absoluteBytes(const QByteArray& path)
{
    if (path.startsWith('/'))
        return path;
    char cwd[PATH_MAX];
    // A relative target is made absolute from the current folder, because a symbolic link resolves
    // from its own folder. If getcwd fails, the path is used as given.
    return ::getcwd(cwd, sizeof cwd) ? QByteArray(cwd) + '/' + path : path;
}

// A link named like the file (its name decoded for display, so the extension
// still tells pictures, clips and music apart) in a folder of its own.
QString makeStandIn(const QByteArray& bytes, const QString& decoded, int index, const QString& standInFolder)
{
    if (standInFolder.isEmpty())
        return {};
    const QString folder = QDir(standInFolder).filePath(QStringLiteral("names/%1").arg(index));
    if (!QDir().mkpath(folder))
        return {};
    QString name = QFileInfo(decoded).fileName();
    // A name that gives no usable file name, such as one ending in "/", or "." or "..", becomes
    // "file".
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        name = QStringLiteral("file");
    const QString link = QDir(folder).filePath(name);
    if (::symlink(absoluteBytes(bytes).constData(), QFile::encodeName(link).constData()) != 0)
        return {};
    return link;
}

} // namespace

QStringList decodeArguments(int argc, char** argv, const QString& standInFolder)
{
    QStringList args;
    for (int i = 1; i < argc; ++i) {
        const QByteArray bytes(argv[i]);
        const QString text = QFile::decodeName(bytes);
        // Bytes that come back unchanged after decoding are kept as plain text and not marked
        // inexact.
        if (QFile::encodeName(text) == bytes) {
            args << text;
            continue;
        }
        struct stat status {};
        // lstat also accepts a dangling symbolic link. A missing file, or a link that cannot be
        // made, leaves the lossy text in place and marks it inexact.
        const QString standIn =
            ::lstat(bytes.constData(), &status) == 0 ? makeStandIn(bytes, text, i, standInFolder) : QString();
        if (standIn.isEmpty()) {
            names().inexact.insert(text);
            args << text;
        } else {
            names().typedByStandIn.insert(standIn, text);
            names().inexact.insert(standIn);
            args << standIn;
        }
    }
    return args;
}

QString typedName(const QString& path)
{
    return names().typedByStandIn.value(path, path);
}

QString withTypedNames(QString message)
{
    // Every link path found in the message is replaced by its typed name.
    for (auto it = names().typedByStandIn.cbegin(); it != names().typedByStandIn.cend(); ++it)
        message.replace(it.key(), it.value());
    return message;
}

bool isExactName(const QString& argument)
{
    return !names().inexact.contains(argument);
}

} // namespace vexa::cli
