/*
 * Reads the map file into a hash from control name to rectangle, and gives nothing only when the
 * file cannot be opened.
 */
#include "widget_map.h"

#include <QFile>

namespace vexa::tools {

std::optional<QHash<QString, QRect>> readWidgetMap(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    QHash<QString, QRect> map;
    for (const QByteArray& line : file.readAll().split('\n')) {
        const QList<QByteArray> fields = line.trimmed().split('\t');
        // Blank lines and lines without exactly five tab-separated fields are skipped.
        if (fields.size() != 5)
            continue;
        bool ok[4];
        const QRect rect(fields[1].toInt(&ok[0]), fields[2].toInt(&ok[1]), fields[3].toInt(&ok[2]),
                         fields[4].toInt(&ok[3]));
        // A non-number field or an empty rectangle drops the line. A repeated name keeps the later
        // line.
        if (ok[0] && ok[1] && ok[2] && ok[3] && !rect.isEmpty())
            map.insert(QString::fromUtf8(fields[0]), rect);
    }
    return map;
}

} // namespace vexa::tools
