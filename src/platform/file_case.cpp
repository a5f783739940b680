/*
 * Finds the actual on-disk name of a file whose name may differ from the asked one only in case,
 * by listing its folder and comparing names case-insensitively.
 */
#include "platform/file_case.h"

#include <QDir>
#include <QFileInfo>

#include "platform/app_paths.h"

namespace vexa::platform {

QString fileInAnyCase(const QString& path)
{
    const QFileInfo info(path);
    const QString name = info.fileName();
    if (name.isEmpty())
        return {};
    const QString folder = info.path();
    // Hidden files are listed too, and sorting by name makes the first of several case variants
    // the one returned.
    const QStringList files = QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    for (const QString& file : files)
        if (file.compare(name, Qt::CaseInsensitive) == 0)
            return joinPath(folder, file);
    return {};
}

} // namespace vexa::platform
