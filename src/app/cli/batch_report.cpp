/*
 * Writes each batch row's outcome as one CSV line under a fixed header, through QSaveFile so the
 * report replaces its file only once fully written.
 */
#include "cli/batch_report.h"

#include <QSaveFile>
#include <cstdio>

#include "cli/argument_names.h"

namespace vexa::cli {

QString csvField(const QString& value)
{
    // Quoted only when holding a comma, quote or line break: he said "hi" becomes "he said
    // ""hi""".
    if (!value.contains(QLatin1Char(',')) && !value.contains(QLatin1Char('"')) && !value.contains(QLatin1Char('\n'))
        && !value.contains(QLatin1Char('\r')))
        return value;
    QString quoted = value;
    quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

bool writeBatchReport(const QString& path, const std::vector<RowResult>& results)
{
    QSaveFile file(path);
    if (file.open(QIODevice::WriteOnly)) {
        file.write("row,output,seconds,status,message\n");
        for (const RowResult& r : results)
            file.write(QStringList{QString::number(r.number), csvField(r.output), QString::number(r.seconds, 'f', 1),
                                   r.status, csvField(r.message)}
                           .join(QLatin1Char(','))
                           .toUtf8()
                       + '\n');
        // A failed open or commit falls through to the message below.
        if (file.commit())
            return true;
    }
    std::fprintf(stderr, "vexa-cli: the report %s cannot be written: %s\n", qUtf8Printable(typedName(path)),
                 qUtf8Printable(file.errorString()));
    return false;
}

} // namespace vexa::cli
