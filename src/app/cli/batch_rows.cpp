/*
 * Turns one manifest row into a RowJob: the arguments of a render run, its output path, the files
 * it reads and whether it is already up to date. planRow hands the row to build. build reads every
 * column through a RowReader, which resolves paths against the manifest's folder and checks
 * numbers against their ranges. The first bad value throws BadValue, which planRow turns into the
 * job's column and error, so a bad row yields a failed job rather than ending the batch. Titles
 * per picture are written to a file in the work folder, and outputs go under the output folder.
 */
#include "cli/batch_rows.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <optional>

#include "cli/batch_manifest.h"
#include "cli/project_options.h"
#include "cli/template_option.h"
#include "cli/video_output.h"
#include "model/preset_rules.h"
#include "shell/media_file_kinds.h"

namespace vexa::cli {

namespace {

// Thrown by the readers below to end a row at its first bad value.
struct BadValue {
    // The column named back to the user as the job's column; `why` becomes the job's error.
    QString column;
    QString why;
};

class RowReader {
public:
    // Keeps references only, so a reader must not outlive the row and places it was given.
    RowReader(const ManifestRow& row, const BatchPlaces& places) : row_(row), places_(places) {}

    // A missing column and a blank cell both read as empty, so has() treats them alike.
    QString value(const QString& column) const { return row_.values.value(column); }
    bool has(const QString& column) const { return !value(column).isEmpty(); }

    // An existing file named in `column`, made absolute from the manifest's folder.
    QString file(const QString& column, const QString& given) const
    {
        // Relative names resolve against the manifest's folder; absolute names stay as given.
        const QString path = QDir(places_.manifestFolder).absoluteFilePath(given.trimmed());
        if (!QFileInfo(path).isFile())
            throw BadValue{column, QStringLiteral("there is no file \"%1\"").arg(given.trimmed())};
        return QDir::cleanPath(path);
    }

    QStringList files(const QString& column) const
    {
        QStringList paths;
        // Blank parts are skipped: "a.jpg| |b.jpg" names two files, each of which must exist.
        for (const QString& part : value(column).split(QLatin1Char('|'), Qt::SkipEmptyParts))
            if (!part.trimmed().isEmpty())
                paths << file(column, part);
        return paths;
    }

    // A folder's pictures and clips in name order, or the files listed.
    QStringList pictures() const
    {
        const QString given = value(QStringLiteral("pictures"));
        if (given.isEmpty() && has(QStringLiteral("document")))
            return {};   // the document brings its own
        if (given.isEmpty())
            throw BadValue{QStringLiteral("pictures"), QStringLiteral("a row needs its pictures (a folder or files)")};
        const QString path = QDir(places_.manifestFolder).absoluteFilePath(given);
        // A single name that is a folder takes its direct files that are pictures or clips;
        // subfolders are not searched.
        if (!given.contains(QLatin1Char('|')) && QFileInfo(path).isDir()) {
            QStringList found;
            const QDir folder(path);
            for (const QString& name : folder.entryList(QDir::Files, QDir::Name))
                if (app::isPictureFileName(name) || app::isClipFileName(name))
                    found << QDir::cleanPath(folder.absoluteFilePath(name));
            if (found.isEmpty())
                throw BadValue{QStringLiteral("pictures"),
                               QStringLiteral("the folder \"%1\" holds no pictures or clips").arg(given)};
            return found;
        }
        // A single existing name that is not a folder falls through to files(); with "|" each part
        // is checked there instead.
        if (!given.contains(QLatin1Char('|')) && !QFileInfo::exists(path))
            throw BadValue{QStringLiteral("pictures"), QStringLiteral("there is no folder or file \"%1\"").arg(given)};
        return files(QStringLiteral("pictures"));
    }

    std::optional<int> wholeNumber(const QString& column, int lo, int hi) const
    {
        if (!has(column))
            return std::nullopt;
        bool ok = false;
        const int n = value(column).toInt(&ok);
        // toInt refuses text such as "3.5" or "two", and values outside lo..hi, with the same
        // message.
        if (!ok || n < lo || n > hi)
            throw BadValue{column, QStringLiteral("\"%1\" is not a whole number from %2 to %3")
                                       .arg(value(column))
                                       .arg(lo)
                                       .arg(hi)};
        return n;
    }

private:
    const ManifestRow& row_;
    const BatchPlaces& places_;
};

// The file of the titles per picture, one a line.
QString writeTexts(const QString& texts, int row, const BatchPlaces& places)
{
    // One file per row number, truncated on each run so a rerun replaces earlier titles.
    const QString path = QDir(places.workFolder).filePath(QStringLiteral("row-%1-texts.txt").arg(row));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw BadValue{QStringLiteral("texts"), QStringLiteral("the titles cannot be kept in %1").arg(path)};
    // Blank titles stay as empty lines, so "Sea| |Sun" writes three lines and the middle one is
    // empty.
    for (const QString& title : texts.split(QLatin1Char('|')))
        file.write(title.trimmed().toUtf8() + '\n');
    return path;
}

QString outputOf(const RowReader& r, int number, std::optional<int> profile, const BatchPlaces& places)
{
    QString given = r.value(QStringLiteral("output"));
    // A row without output is named by its number: row 4 gives row-4 in the output folder.
    if (given.isEmpty())
        given = QStringLiteral("row-%1").arg(number);
    QString path = QDir::cleanPath(QDir(places.outFolder).absoluteFilePath(given));
    if (QFileInfo(path).isDir())
        throw BadValue{QStringLiteral("output"), QStringLiteral("\"%1\" is a folder").arg(given)};
    // With no extension, the extension of the output profile from runProfile is appended; the
    // row's profile may be empty.
    if (QFileInfo(path).suffix().isEmpty()) {
        VideoOptions video;
        video.profile = profile;
        const std::optional<encode::OutputProfile> p = runProfile(video);
        if (!p)
            throw BadValue{QStringLiteral("profile"), QStringLiteral("the output profile cannot be used")};
        path += QLatin1Char('.') + p->extension;
    }
    return path;
}

bool newerThanAll(const QString& output, const QStringList& inputs)
{
    const QFileInfo out(output);
    // No output file yet means the row must be made.
    if (!out.isFile())
        return false;
    const QDateTime made = out.lastModified();
    // Up to date only when no input was modified after the output.
    for (const QString& input : inputs)
        if (QFileInfo(input).lastModified() > made)
            return false;
    return true;
}

void build(RowJob& job, const ManifestRow& row, const BatchPlaces& places)
{
    const RowReader r(row, places);
    QStringList options;
    QStringList files;
    if (r.has(QStringLiteral("document"))) {
        const QString document = r.file(QStringLiteral("document"), r.value(QStringLiteral("document")));
        if (!isDocumentFileName(document))
            throw BadValue{QStringLiteral("document"), QStringLiteral("a document is a .pad or .padx file")};
        // The document is checked before the pictures, and files keep the order document,
        // pictures, music.
        files << document;
    }
    const QStringList pictures = r.pictures();
    const QStringList music = r.files(QStringLiteral("music"));
    files << pictures << music;
    job.inputs = files;
    // A pictures folder joins the inputs as well, so its own modification time counts in
    // newerThanAll and a folder path used as output is caught.
    if (r.has(QStringLiteral("pictures")) && QFileInfo(QDir(places.manifestFolder).absoluteFilePath(r.value(QStringLiteral("pictures")))).isDir())
        job.inputs << QDir(places.manifestFolder).absoluteFilePath(r.value(QStringLiteral("pictures")));

    if (r.has(QStringLiteral("template"))) {
        QString why;
        const std::optional<QString> name = installedTemplateName(r.value(QStringLiteral("template")), &why);
        // installedTemplateName fills `why` when it refuses the name.
        if (!name)
            throw BadValue{QStringLiteral("template"), why};
        options << QStringLiteral("--template") << *name;
    }
    if (const std::optional<int> preset = r.wholeNumber(QStringLiteral("preset"), 0, model::kPresetCount - 1))
        options << QStringLiteral("--preset") << QString::number(*preset);
    const std::optional<int> profile = r.wholeNumber(QStringLiteral("profile"), 0, 999);
    if (profile) {
        const std::optional<encode::ProfileTable> table = loadProfiles();
        // The number is accepted only when validRow gives it back unchanged from a loaded table.
        if (!table || table->validRow(*profile) != *profile)
            throw BadValue{QStringLiteral("profile"),
                           QStringLiteral("there is no profile %1 (see vexa-cli render --list-profiles)").arg(*profile)};
        options << QStringLiteral("--profile") << QString::number(*profile);
    }
    // Lengths run from 1 to 3600.
    if (const std::optional<int> length = r.wholeNumber(QStringLiteral("length"), 1, 3600))
        options << QStringLiteral("--length") << QString::number(*length);
    // One title for every picture, or titles per picture separated by "|"
    // (in either column).
    const QString text = r.value(QStringLiteral("text"));
    // A "|" in text means titles per picture: "A|B" goes to a titles file, while "A" is passed
    // with --text.
    const bool textPerPicture = text.contains(QLatin1Char('|'));
    if (textPerPicture && r.has(QStringLiteral("texts")))
        throw BadValue{QStringLiteral("text"), QStringLiteral("give the titles per picture in text or in texts, not both")};
    if (!text.isEmpty() && !textPerPicture)
        options << QStringLiteral("--text") << text;
    if (textPerPicture || r.has(QStringLiteral("texts")))
        options << QStringLiteral("--texts")
                << writeTexts(textPerPicture ? text : r.value(QStringLiteral("texts")), job.number, places);
    // Files and texts of the decorations, each after its option.
    for (const char* name : {"header", "trailer", "watermark"}) {
        const QString column = QString::fromLatin1(name);
        if (r.has(column)) {
            const QString path = r.file(column, r.value(column));
            options << QStringLiteral("--") + column << path;
            job.inputs << path;
        }
        const QString textColumn = column + QStringLiteral("_text");
        if (r.has(textColumn))
            options << QStringLiteral("--%1-text").arg(column) << r.value(textColumn);
    }
    job.output = outputOf(r, job.number, profile, places);
    // Both paths are cleaned, so equal files compare as equal strings.
    if (job.inputs.contains(job.output))
        throw BadValue{QStringLiteral("output"), QStringLiteral("the output would replace one of the row's inputs")};
    // force makes every row run even when its output is newer than its inputs.
    job.upToDate = !places.force && newerThanAll(job.output, job.inputs);
    job.arguments = QStringList{QStringLiteral("render")} << options << QStringLiteral("--progress");
    // -y is added only when something already stands at the output path.
    if (QFileInfo::exists(job.output))
        job.arguments << QStringLiteral("-y");
    // Every file is absolute; "--" keeps them files all the same.
    job.arguments << QStringLiteral("-o") << job.output << QStringLiteral("--") << files;
}

} // namespace

RowJob planRow(const ManifestRow& row, const BatchPlaces& places)
{
    RowJob job;
    job.number = row.number;
    // A row the manifest could not read keeps its error and leaves column empty.
    if (!row.error.isEmpty()) {
        job.error = row.error;
        return job;
    }
    try {
        build(job, row, places);
    } catch (const BadValue& bad) {
        job.column = bad.column;
        job.error = bad.why;
    }
    return job;
}

} // namespace vexa::cli
