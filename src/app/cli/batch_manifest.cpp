/*
 * Turns a batch manifest (CSV, TSV or JSON Lines) into a Manifest: lowercased column names, plus
 * rows of trimmed text values keyed by column. readManifest reads the file and passes its bytes to
 * parseManifest. parseManifest drops a UTF-8 byte order mark and picks a parser by extension.
 * delimitedRecords splits CSV or TSV text into records, the first being the header, while
 * parseJsonLines takes one object a line and gathers columns as they appear. Both end in
 * checkColumns; a fault of the whole manifest goes in Manifest::error and a fault of one row in
 * its ManifestRow::error, so readable rows are kept.
 */
#include "cli/batch_manifest.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace vexa::cli {

namespace {

// The records of a delimited text, each a list of fields. Quoted fields may
// hold the delimiter, line breaks and doubled quotes.
std::vector<QStringList> delimitedRecords(const QString& text, QChar delimiter)
{
    std::vector<QStringList> records;
    QStringList record;
    QString field;
    // `quoted` holds between an opening and a closing quote. `fieldStarted` marks that the current
    // field has taken a character or opened a quote.
    bool quoted = false;
    bool fieldStarted = false;
    const auto endField = [&] {
        record << field;
        field.clear();
        fieldStarted = false;
    };
    const auto endRecord = [&] {
        endField();
        // A record whose only field is blanks is a blank line and is dropped, but a line such as
        // "," has two empty fields and is kept.
        const bool blank = record.size() == 1 && record.first().trimmed().isEmpty();
        if (!blank)
            records.push_back(record);
        record.clear();
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (quoted) {
            // Inside quotes a doubled quote stands for one quote and skips its second half, so
            // "a""b" gives a"b.
            if (c == QLatin1Char('"') && i + 1 < text.size() && text.at(i + 1) == QLatin1Char('"')) {
                field += c;
                ++i;
            } else if (c == QLatin1Char('"')) {
                // Closing the quote leaves fieldStarted set, so text after it joins the same
                // field: "ab"c gives abc.
                quoted = false;
            } else {
                field += c;
            }
        } else if (c == QLatin1Char('"') && !fieldStarted) {
            quoted = true;
            fieldStarted = true;
        } else if (c == delimiter) {
            endField();
        } else if (c == QLatin1Char('\n')) {
            endRecord();
        } else if (c != QLatin1Char('\r')) {
            field += c;
            fieldStarted = true;
        }
    }
    // Closes a last record with no line break after it; text ending in a newline leaves nothing
    // open and gets no extra empty record.
    if (fieldStarted || !field.isEmpty() || !record.isEmpty())
        endRecord();
    return records;
}

QString columnName(const QString& given)
{
    // Header names and JSON keys compare without surrounding blanks and case: " Music " becomes
    // music.
    return given.trimmed().toLower();
}

QString unknownColumnsError(const QStringList& unknown)
{
    // Each unknown name appears once, quoted, followed by the allowed columns, e.g. unknown
    // columns "a", "b" (columns: pictures, music, ...).
    return QStringLiteral("unknown column%1 %2 (columns: %3)")
        .arg(unknown.size() == 1 ? QString() : QStringLiteral("s"),
             QLatin1Char('"') + unknown.join(QStringLiteral("\", \"")) + QLatin1Char('"'),
             manifestColumns().join(QStringLiteral(", ")));
}

void checkColumns(Manifest& manifest)
{
    QStringList unknown;
    for (const QString& c : manifest.columns)
        if (!manifestColumns().contains(c) && !unknown.contains(c))
            unknown << c;
    if (!unknown.isEmpty())
        manifest.error = unknownColumnsError(unknown);
}

Manifest parseDelimited(const QString& text, QChar delimiter)
{
    Manifest manifest;
    std::vector<QStringList> records = delimitedRecords(text, delimiter);
    if (records.empty()) {
        manifest.error = QStringLiteral("there is no header row naming the columns");
        return manifest;
    }
    for (const QString& c : records.front())
        manifest.columns << columnName(c);
    checkColumns(manifest);
    // An empty name is also unknown to checkColumns, so this message replaces the one it set.
    if (manifest.columns.contains(QString()))
        manifest.error = QStringLiteral("a column of the header row has no name");
    for (std::size_t r = 1; r < records.size(); ++r) {
        ManifestRow row;
        // Record 0 is the header, so the first data row is 1; blank lines were already dropped, so
        // numbers count non-blank records.
        row.number = static_cast<int>(r);
        const QStringList& fields = records[r];
        // A row with too many fields is marked but still keeps its first values; with too few, the
        // missing columns are absent and read as empty.
        if (fields.size() > manifest.columns.size())
            row.error = QStringLiteral("%1 fields, but the header names %2 columns")
                            .arg(fields.size())
                            .arg(manifest.columns.size());
        for (qsizetype i = 0; i < fields.size() && i < manifest.columns.size(); ++i)
            row.values.insert(manifest.columns.at(i), fields.at(i).trimmed());
        manifest.rows.push_back(row);
    }
    return manifest;
}

// A JSON value as a cell: text as it is, numbers as written, lists joined by "|".
std::optional<QString> cellOf(const QJsonValue& value)
{
    if (value.isString())
        return value.toString().trimmed();
    if (value.isDouble())
        return QString::number(value.toDouble(), 'g', 15);
    if (value.isNull())
        return QString();
    if (value.isArray()) {
        QStringList parts;
        for (const QJsonValue& v : value.toArray()) {
            // Nested lists are refused: ["a",2] gives "a|2", while [1,["a"]] fails.
            const std::optional<QString> part = v.isArray() ? std::nullopt : cellOf(v);
            if (!part)
                return std::nullopt;
            parts << *part;
        }
        return parts.join(QLatin1Char('|'));
    }
    // Booleans and objects have no cell form.
    return std::nullopt;
}

Manifest parseJsonLines(const QByteArray& text)
{
    Manifest manifest;
    QStringList unknown;
    int number = 0;
    // Numbers count only non-blank lines, as blank lines are no rows.
    for (const QByteArray& line : text.split('\n')) {
        if (line.trimmed().isEmpty())
            continue;
        ManifestRow row;
        row.number = ++number;
        QJsonParseError parseError;
        const QJsonDocument doc = QJsonDocument::fromJson(line, &parseError);
        if (!doc.isObject()) {
            // A line that fails to parse gives a null document and the parser's own message; valid
            // JSON that is not an object, such as an array, is refused as such.
            row.error = doc.isNull() ? QStringLiteral("not JSON: %1").arg(parseError.errorString())
                                     : QStringLiteral("not a JSON object");
            manifest.rows.push_back(row);
            continue;
        }
        const QJsonObject object = doc.object();
        // Columns are added in the order first seen across rows, so a key only in row 5 still
        // becomes a column; keys differing only in case share one column.
        for (auto it = object.begin(); it != object.end(); ++it) {
            const QString column = columnName(it.key());
            if (!manifest.columns.contains(column))
                manifest.columns << column;
            const std::optional<QString> cell = cellOf(it.value());
            // The row keeps its other values; when several are bad, the last one read names the
            // error.
            if (!cell)
                row.error = QStringLiteral("column %1: a value must be text, a number or a list of them").arg(column);
            else
                row.values.insert(column, *cell);
        }
        manifest.rows.push_back(row);
    }
    // Columns are checked after all rows, so a key in any row can refuse the whole manifest.
    checkColumns(manifest);
    return manifest;
}

} // namespace

const QStringList& manifestColumns()
{
    static const QStringList columns = {
        QStringLiteral("pictures"),    QStringLiteral("music"),          QStringLiteral("document"),
        QStringLiteral("template"),    QStringLiteral("preset"),         QStringLiteral("profile"),
        QStringLiteral("length"),      QStringLiteral("text"),           QStringLiteral("texts"),
        QStringLiteral("header"),      QStringLiteral("header_text"),    QStringLiteral("trailer"),
        QStringLiteral("trailer_text"), QStringLiteral("watermark"),     QStringLiteral("watermark_text"),
        QStringLiteral("output")};
    return columns;
}

Manifest parseManifest(const QByteArray& text, const QString& fileName)
{
    const QString suffix = QFileInfo(fileName).suffix().toLower();
    QByteArray bytes = text;
    // The mark is dropped for every format, so it cannot stick to the first column name.
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes.remove(0, 3);
    if (suffix == QLatin1String("jsonl"))
        return parseJsonLines(bytes);
    const QString decoded = QString::fromUtf8(bytes);
    // fromUtf8 yields U+FFFD for invalid sequences; a replacement character without encoded U+FFFD
    // in the bytes therefore comes from invalid input.
    if (decoded.contains(QChar::ReplacementCharacter) && !bytes.contains("\xEF\xBF\xBD")) {
        Manifest bad;
        bad.error = QStringLiteral("it is not UTF-8 text");
        return bad;
    }
    // Any extension but tsv or jsonl is read as comma-separated.
    return parseDelimited(decoded, suffix == QLatin1String("tsv") ? QLatin1Char('\t') : QLatin1Char(','));
}

Manifest readManifest(const QString& path)
{
    QFile file(path);
    // Folders and other non-files get the same message as a failed open.
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly)) {
        Manifest missing;
        missing.error = QStringLiteral("it cannot be read");
        return missing;
    }
    return parseManifest(file.readAll(), path);
}

} // namespace vexa::cli
