#include "platform/archive_7z.h"
#include "platform/plain_name.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QMap>
#include <QProcess>
#include <QProcessEnvironment>
#include <QSet>
#include <QStandardPaths>
#include <QStorageInfo>
#include <QStringList>
#include <QTemporaryDir>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <limits>
#include <optional>
#include <sys/prctl.h>
#include <csignal>

namespace vexa::platform {
namespace {

// How often a busy archiver hands control back to the progress callback.
constexpr int kPollMs = 100;

ArchiveOutcome failure(const QString& why)
{
    return {false, why};
}

ArchiveOutcome cancelledOutcome()
{
    return failure(QStringLiteral("cancelled"));
}

QString missingArchiver()
{
    return QStringLiteral("the 7-Zip archiver (7zz) is not installed; install the package \"7zip\"");
}

// The password goes to 7-Zip as one line of standard input.
std::optional<QString> passwordProblem(const QString& password)
{
    if (password.isEmpty())
        return QStringLiteral("a password is required");
    if (password.contains(QLatin1Char('\n')) || password.contains(QLatin1Char('\r'))
        || password.contains(QChar(0)))
        return QStringLiteral("the password cannot contain line breaks or NUL characters");
    return std::nullopt;
}

// Picks the percentages out of 7-Zip's progress output, which redraws one
// status ("  42% 3 + name") in place with backspaces.
class PercentReader {
public:
    // The last percentage completed by these bytes, or -1.
    int feed(const QByteArray& bytes)
    {
        pending_ += bytes;
        int last = -1;
        qsizetype start = 0;
        for (qsizetype i = 0; i < pending_.size(); ++i) {
            const char c = pending_.at(i);
            if (c != '\b' && c != '\r' && c != '\n')
                continue;
            if (const int p = percentOf(pending_.mid(start, i - start)); p >= 0)
                last = p;
            start = i + 1;
        }
        pending_.remove(0, start);
        return last;
    }

private:
    static int percentOf(const QByteArray& segment)
    {
        const QByteArray s = segment.trimmed();
        int value = 0;
        qsizetype i = 0;
        for (; i < s.size() && i < 3 && s.at(i) >= '0' && s.at(i) <= '9'; ++i)
            value = value * 10 + (s.at(i) - '0');
        if (i == 0 || i >= s.size() || s.at(i) != '%')
            return -1;
        return qMin(value, 100);
    }

    QByteArray pending_;
};

struct Run {
    bool started = false;
    bool cancelled = false;
    bool succeeded = false; // exited normally with code 0
    QString startError;
    QByteArray out;
    QByteArray err;
};

// Runs the archiver with `input` on its standard input (then closed) and
// reports the percentages it prints as a share of `total`. No time limit: the
// wait returns every kPollMs so the callback can keep the caller alive and
// cancel.
Run runArchiver(const QString& program, const QStringList& args, const QString& workDir,
                const QByteArray& input, qint64 total, const ArchiveProgress& progress)
{
    Run run;
    QProcess proc;
    proc.setProgram(program);
    proc.setArguments(args);
    if (!workDir.isEmpty())
        proc.setWorkingDirectory(workDir);
    // Member names on disk and in the listing are UTF-8, as Qt's file names.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
    proc.setProcessEnvironment(env);
    // The archiver ends with us: a killed run must not go on writing into
    // a folder the next start cleans up.
    proc.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGKILL); });
    proc.start(QIODevice::ReadWrite);
    if (!proc.waitForStarted(-1)) {
        run.startError = proc.errorString();
        return run;
    }
    run.started = true;
    proc.write(input);
    proc.closeWriteChannel();

    PercentReader percent;
    qint64 done = 0;
    // waitForFinished keeps draining both output pipes while it waits.
    while (!proc.waitForFinished(kPollMs) && proc.state() != QProcess::NotRunning) {
        const QByteArray out = proc.readAllStandardOutput();
        run.out += out;
        run.err += proc.readAllStandardError();
        if (const int p = percent.feed(out); p >= 0)
            done = qMax(done, total / 100 * p + total % 100 * p / 100);
        if (progress && !progress(done, total)) {
            proc.kill();
            proc.waitForFinished(-1);
            run.cancelled = true;
            return run;
        }
    }
    run.out += proc.readAllStandardOutput();
    run.err += proc.readAllStandardError();
    run.succeeded = proc.exitStatus() == QProcess::NormalExit && proc.exitCode() == 0;
    return run;
}

// The lines of 7-Zip's output that say what went wrong, in short; empty if
// they would show the password.
QString archiverDetail(const Run& run, const QString& password)
{
    QStringList lines;
    bool takeNext = false;
    const QString text = QString::fromUtf8(run.err + '\n' + run.out);
    for (QString line : text.split(QLatin1Char('\n'))) {
        line = line.mid(line.lastIndexOf(QLatin1Char('\b')) + 1).trimmed();
        if (line.isEmpty())
            continue;
        // "ERRORS:" and the like announce the reason on the next line.
        const bool heading =
            line.endsWith(QLatin1Char(':')) && line.contains(QLatin1String("ERROR"), Qt::CaseInsensitive);
        if (!heading && (takeNext || line.contains(QLatin1String("ERROR:"))) && !lines.contains(line))
            lines.append(line);
        takeNext = heading;
    }
    const QString detail = lines.mid(0, 3).join(QLatin1String("; "));
    return detail.contains(password) ? QString() : detail;
}

QString withDetail(const QString& sentence, const Run& run, const QString& password)
{
    if (!run.started)
        return QStringLiteral("%1: the archiver could not be started (%2)").arg(sentence, run.startError);
    const QString detail = archiverDetail(run, password);
    return detail.isEmpty() ? sentence : QStringLiteral("%1 (7-Zip: %2)").arg(sentence, detail);
}

QString openError(const Run& run, const QString& password)
{
    return withDetail(QStringLiteral("the document cannot be opened: wrong password or damaged file"), run,
                      password);
}

QString refusedMember(const QString& name)
{
    return QStringLiteral("the document cannot be opened: it holds \"%1\", which is not a plain file at the "
                          "archive root")
        .arg(name);
}

bool renameReplacing(const QString& from, const QString& to, QString* why)
{
    if (std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0)
        return true;
    *why = QString::fromLocal8Bit(std::strerror(errno));
    return false;
}

struct Member {
    QString name;
    bool plainFile = true;
    qint64 size = 0;
    qint64 packedSize = 0;  // solid archives give it on a block's first member only
    QString block;          // empty for members without data
};

qint64 listedNumber(const QString& value)
{
    bool ok = false;
    const qint64 n = value.toLongLong(&ok);
    return ok && n >= 0 ? n : 0;
}

bool onlyOf(QStringView text, QStringView chars)
{
    return std::all_of(text.begin(), text.end(), [chars](QChar c) { return chars.contains(c); });
}

// Windows attribute letters (D folder, L reparse point, d device) or a Unix
// mode ("-rw-r--r--", "lrwxrwxrwx") as 7-Zip lists them.
bool plainFileAttributes(const QString& attributes)
{
    for (const QString& token : attributes.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const QStringView t(token);
        if (t.size() == 10 && onlyOf(t.first(1), u"-dlcbps") && onlyOf(t.sliced(1), u"rwxsStT-")) {
            if (t.front() != QLatin1Char('-'))
                return false;
        } else if (onlyOf(t, u"RHS8DAdNTsLCOIEV") && !onlyOf(t, u"RHS8ANTsCOIEV")) {
            return false;
        }
    }
    return true;
}

// Reads `7zz l -slt`: after the "----------" line, one block of "Key = Value"
// lines per member, blocks parted by empty lines. Nothing when it is garbled.
std::optional<QList<Member>> parseListing(const QString& text)
{
    const QStringList lines = text.split(QLatin1Char('\n'));
    qsizetype i = lines.indexOf(QStringLiteral("----------"));
    if (i < 0)
        return std::nullopt;
    QList<Member> members;
    std::optional<Member> current;
    QSet<QString> keys;
    for (++i; i < lines.size(); ++i) {
        QString line = lines.at(i);
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        if (line.isEmpty()) {
            if (current)
                members.append(*current);
            current.reset();
            continue;
        }
        const qsizetype eq = line.indexOf(QLatin1String(" ="));
        if (eq <= 0)
            return std::nullopt;
        const QString key = line.left(eq);
        QString value = line.mid(eq + 2);
        if (value.startsWith(QLatin1Char(' ')))
            value.remove(0, 1);
        if (!current) {
            if (key != QLatin1String("Path"))
                break; // what follows the members (warnings)
            current = Member{value, true, 0, 0, {}};
            keys.clear();
            continue;
        }
        if (keys.contains(key))
            return std::nullopt;
        keys.insert(key);
        if (key == QLatin1String("Folder") || key == QLatin1String("Anti")) {
            current->plainFile = current->plainFile && value != QLatin1String("+");
        } else if (key == QLatin1String("Symbolic Link") || key == QLatin1String("Hard Link")) {
            current->plainFile = current->plainFile && value.isEmpty();
        } else if (key == QLatin1String("Attributes")) {
            current->plainFile = current->plainFile && plainFileAttributes(value);
        } else if (key == QLatin1String("Size")) {
            current->size = listedNumber(value);
        } else if (key == QLatin1String("Packed Size")) {
            current->packedSize = listedNumber(value);
        } else if (key == QLatin1String("Block")) {
            current->block = value;
        }
    }
    if (current)
        members.append(*current);
    return members;
}

// Every entry of `dir`, hidden ones included.
QFileInfoList entriesOf(const QString& dir)
{
    return QDir(dir).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                   QDir::Name);
}

// One extraction: the archive, the password line and the gauge.
struct Extraction {
    QString program;
    QString archive; // absolute
    QString password;
    qint64 total = 0;
    const ArchiveProgress& progress;

    Run run(const QStringList& args) const
    {
        // Without -p, 7-Zip asks for the password on standard input when it
        // needs it; -spd keeps wildcards in the archive's name literal.
        return runArchiver(program,
                           args + QStringList{QStringLiteral("-t7z"), QStringLiteral("-spd"),
                                              QStringLiteral("-sccUTF-8"), QStringLiteral("--"), archive},
                           {}, password.toUtf8() + '\n', total, progress);
    }
};

QString sizeText(qint64 bytes)
{
    return QLocale::c().formattedDataSize(bytes, 1, QLocale::DataSizeTraditionalFormat);
}

// The free bytes of the disk that will hold `folder`, found from its nearest
// existing ancestor; -1 when unknown.
qint64 freeBytesFor(const QString& folder)
{
    QFileInfo at(QFileInfo(folder).absoluteFilePath());
    while (!at.exists() && !at.isRoot())
        at = QFileInfo(at.absolutePath());
    const QStorageInfo storage(at.absoluteFilePath());
    return storage.isValid() ? storage.bytesAvailable() : -1;
}

// Why the members may not be written under `limits`, or nothing.
std::optional<QString> sizeProblem(const QList<Member>& members, const ExtractionLimits& limits,
                                   qint64 freeBytes)
{
    struct Block {
        qint64 size = 0;
        qint64 packed = 0;
        qint64 largest = -1;
        QString largestName;  // named in the message
    };
    QMap<QString, Block> blocks;
    qint64 total = 0;
    for (const Member& m : members) {
        total += m.size;
        if (total < 0)
            return QStringLiteral("the document cannot be opened: its members are impossibly large");
        if (m.block.isEmpty())
            continue;
        Block& b = blocks[m.block];
        b.size += m.size;
        b.packed += m.packedSize;
        if (m.size > b.largest) {
            b.largest = m.size;
            b.largestName = m.name;
        }
    }
    for (const Block& b : blocks) {
        const qint64 ratio = qMax<qint64>(1, limits.maxRatio);
        const qint64 byRatio = b.packed > std::numeric_limits<qint64>::max() / ratio
            ? std::numeric_limits<qint64>::max()
            : b.packed * ratio;
        if (b.size > qMax(limits.ratioAllowanceBytes, byRatio))
            return QStringLiteral("the document cannot be opened: \"%1\" would unpack to %2 from %3 stored, "
                                  "far beyond what a document holds")
                .arg(b.largestName, sizeText(b.size), sizeText(b.packed));
    }
    if (total > limits.maxTotalBytes)
        return QStringLiteral("the document cannot be opened: its members would unpack to %1, more than the "
                              "%2 a document may hold")
            .arg(sizeText(total), sizeText(limits.maxTotalBytes));
    if (freeBytes >= 0 && total > freeBytes - limits.reserveBytes)
        return QStringLiteral("the document cannot be opened: its members need %1 and the disk of the cache "
                              "folder has %2 free")
            .arg(sizeText(total + limits.reserveBytes), sizeText(freeBytes));
    return std::nullopt;
}

// Lists the members into `names`, refusing any that is not a plain file at
// the archive root, or members that would unpack beyond the limits.
ArchiveOutcome listMembers(const Extraction& job, const QString& folder, const ExtractionLimits& limits,
                           QSet<QString>* names)
{
    const Run listing = job.run({QStringLiteral("l"), QStringLiteral("-slt")});
    if (listing.cancelled)
        return cancelledOutcome();
    if (!listing.succeeded)
        return failure(openError(listing, job.password));
    const auto members = parseListing(QString::fromUtf8(listing.out));
    if (!members)
        return failure(QStringLiteral("the document cannot be opened: its list of members is unreadable"));
    for (const Member& member : *members) {
        if (!member.plainFile || !isPlainMemberName(member.name))
            return failure(refusedMember(member.name));
        names->insert(member.name);
    }
    if (const auto problem = sizeProblem(*members, limits, freeBytesFor(folder)))
        return failure(*problem);
    return {true, {}};
}

// Extracts into a private folder inside `into` and moves the members up
// only when all came out as the listing said: a wrong password still writes
// garbage files, and a name 7-Zip lists in disguise (control characters)
// shows here.
ArchiveOutcome extractMembers(const Extraction& job, const QSet<QString>& names, const QDir& into)
{
    QTemporaryDir staging(into.filePath(QStringLiteral(".vexa-extract-XXXXXX")));
    if (!staging.isValid())
        return failure(QStringLiteral("cannot write into %1: %2").arg(into.path(), staging.errorString()));
    const Run run = job.run({QStringLiteral("x"), QStringLiteral("-y"), QStringLiteral("-bso0"),
                             QStringLiteral("-bsp1"), QStringLiteral("-o") + staging.path()});
    if (run.cancelled)
        return cancelledOutcome();
    if (!run.succeeded)
        return failure(openError(run, job.password));

    const QFileInfoList extracted = entriesOf(staging.path());
    for (const QFileInfo& entry : extracted) {
        if (entry.isSymLink() || !entry.isFile() || !names.contains(entry.fileName()))
            return failure(refusedMember(entry.fileName()));
    }
    if (extracted.size() != names.size())
        return failure(QStringLiteral("the document cannot be opened: not every member could be extracted"));

    QStringList placed;
    for (const QFileInfo& entry : extracted) {
        const QString to = into.filePath(entry.fileName());
        QString why;
        if (!renameReplacing(entry.absoluteFilePath(), to, &why)) {
            for (const QString& done : placed)
                QFile::remove(done);
            return failure(QStringLiteral("cannot place %1 into %2: %3").arg(entry.fileName(), into.path(), why));
        }
        placed.append(to);
    }
    return {true, {}};
}

// The archiver (into `program`) and the password, or why no run can start.
std::optional<QString> startProblem(const QString& password, QString& program)
{
    program = archiverProgram();
    if (program.isEmpty())
        return missingArchiver();
    return passwordProblem(password);
}

} // namespace

QString archiverProgram()
{
    const QString program = QStandardPaths::findExecutable(QStringLiteral("7zz"));
    return program.isEmpty() ? QStandardPaths::findExecutable(QStringLiteral("7z")) : program;
}

bool isPlainMemberName(const QString& name)
{
    return isPlainFileName(name);
}

ArchiveOutcome create7z(const QString& archivePath, const QString& folder, const QString& password,
                        const ArchiveProgress& progress)
{
    QString program;
    if (const auto problem = startProblem(password, program))
        return failure(*problem);
    const QFileInfo source(folder);
    if (!source.isDir())
        return failure(QStringLiteral("the folder %1 does not exist").arg(folder));

    QStringList names;
    qint64 total = 0;
    for (const QFileInfo& entry : entriesOf(source.absoluteFilePath())) {
        if (entry.isSymLink() || !entry.isFile())
            return failure(QStringLiteral("%1 is not a plain file; only the files directly in %2 can be archived")
                               .arg(entry.fileName(), folder));
        if (!isPlainMemberName(entry.fileName()))
            return failure(
                QStringLiteral("the file name \"%1\" cannot be stored in an archive").arg(entry.fileName()));
        names.append(entry.fileName());
        total += entry.size();
    }
    if (names.isEmpty())
        return failure(QStringLiteral("the folder %1 holds no files to archive").arg(folder));

    const QFileInfo target(archivePath);
    if (target.isDir())
        return failure(QStringLiteral("%1 is a folder, not a document file").arg(archivePath));
    if (!target.absoluteDir().exists())
        return failure(QStringLiteral("the folder of %1 does not exist").arg(archivePath));
    // Beside the target, so the final rename stays on one file system.
    QTemporaryDir scratch(target.absoluteDir().filePath(QStringLiteral(".vexa-archive-XXXXXX")));
    if (!scratch.isValid())
        return failure(QStringLiteral("cannot write beside %1: %2").arg(archivePath, scratch.errorString()));
    const QString temporary = scratch.filePath(QStringLiteral("archive.7z"));

    if (progress && !progress(0, total))
        return cancelledOutcome();
    // "-p" without a value makes 7-Zip read the password from standard input;
    // it is sent twice for an archiver that asks to verify it. "--" and "./"
    // keep names from being read as switches, -spd from being read as wildcards.
    QStringList args{QStringLiteral("a"),    QStringLiteral("-t7z"), QStringLiteral("-mx=0"),
                     QStringLiteral("-m0=Copy"), QStringLiteral("-p"), QStringLiteral("-spd"),
                     QStringLiteral("-sse"), QStringLiteral("-sccUTF-8"), QStringLiteral("-y"),
                     QStringLiteral("-bso0"), QStringLiteral("-bsp1"), QStringLiteral("--"),
                     temporary};
    for (const QString& name : names)
        args.append(QStringLiteral("./") + name);
    const QByteArray line = password.toUtf8() + '\n';
    const Run run = runArchiver(program, args, source.absoluteFilePath(), line + line, total, progress);
    if (run.cancelled)
        return cancelledOutcome();
    const QString sentence = QStringLiteral("the archive %1 could not be written").arg(archivePath);
    if (!run.succeeded || !QFileInfo(temporary).isFile())
        return failure(withDetail(sentence, run, password));
    QString why;
    if (!renameReplacing(temporary, target.absoluteFilePath(), &why))
        return failure(QStringLiteral("%1: %2").arg(sentence, why));
    if (progress)
        progress(total, total);
    return {true, {}};
}

ArchiveOutcome extract7z(const QString& archivePath, const QString& folder, const QString& password,
                         const ArchiveProgress& progress, const ExtractionLimits& limits)
{
    QString program;
    if (const auto problem = startProblem(password, program))
        return failure(*problem);
    const QFileInfo archive(archivePath);
    if (!archive.isFile())
        return failure(QStringLiteral("the document %1 does not exist").arg(archivePath));
    // The gauge runs over the document's size: its members are stored, so
    // that is their total give or take the headers.
    const Extraction job{program, archive.absoluteFilePath(), password, archive.size(), progress};
    if (progress && !progress(0, job.total))
        return cancelledOutcome();

    QSet<QString> names;
    if (const ArchiveOutcome listed = listMembers(job, folder, limits, &names); !listed.ok)
        return listed;
    const bool existed = QFileInfo::exists(folder);
    if (!QDir().mkpath(folder))
        return failure(QStringLiteral("cannot create the folder %1").arg(folder));
    const ArchiveOutcome outcome = extractMembers(job, names, QDir(QFileInfo(folder).absoluteFilePath()));
    if (!outcome.ok && !existed)
        QDir().rmdir(folder); // only goes when empty
    if (outcome.ok && progress)
        progress(job.total, job.total);
    return outcome;
}

} // namespace vexa::platform
