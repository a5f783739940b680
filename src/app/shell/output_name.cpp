#include "shell/output_name.h"

#include <QFileInfo>

#include "platform/app_paths.h"
#include "shell/text_table.h"

namespace vexa::app {

namespace {

bool taken(const QString& folder, const QString& name)
{
    return QFileInfo::exists(platform::joinPath(folder, name));
}

} // namespace

QString defaultOutputFileName(const QString& folder, const QString& documentPath, const QString& extension)
{
    const QString album = langText("Selectfrm", "MyVideoAlbum");
    QString base = documentPath.isEmpty() ? QString() : QFileInfo(documentPath).completeBaseName();
    // A document name the edit would refuse must not become the suggestion.
    if (base.isEmpty() || !fileNameProblem(base).isEmpty())
        base = album;
    QString candidate = base + extension;
    for (int n = 1; taken(folder, candidate); ++n)
        candidate = album + QString::number(n) + extension;
    return candidate;
}

QString fileNameProblem(const QString& text)
{
    static const QString forbidden = QStringLiteral("/\\|<>?:*\"");
    const QString trimmed = text.trimmed();
    // Besides what Windows refuses: names the file system treats as folders,
    // names a command line would read as an option, control characters, and
    // names longer than a file name may be (with room for the extension).
    bool bad = trimmed.isEmpty() || trimmed == u"." || trimmed == u".." || text.startsWith(u'-')
               || text.toUtf8().size() > 240;
    for (const QChar c : text)
        bad = bad || forbidden.contains(c) || c.category() == QChar::Other_Control;
    return bad ? langText("Selectfrm", "IllegalFN") : QString();
}

QString stripExtension(const QString& text, const QString& extension)
{
    if (extension.isEmpty() || !text.endsWith(extension, Qt::CaseInsensitive))
        return text;
    return text.left(text.size() - extension.size());
}

} // namespace vexa::app
