/*
 * Implements the batch command. runBatch parses the options, reads the manifest and plans only
 * this shard's rows. It then either prints what each row would make (--dry-run) or hands the rows
 * to BatchRunner. BatchRunner starts this same executable once per row, with that row's arguments,
 * up to a job limit. A 100 ms timer, plus each process's finished signal, drives step: it reads
 * child output, collects ended processes and starts queued rows. summarise then writes the report
 * and chooses the exit status from the row results and any stop request.
 */
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <csignal>
#include <cstdio>
#include <memory>
#include <optional>
#include <unistd.h>

#include "cli/argument_names.h"
#include "cli/batch_manifest.h"
#include "cli/batch_report.h"
#include "cli/batch_rows.h"
#include "cli/cli_command.h"
#include "cli/exit_status.h"
#include "cli/option_reader.h"
#include "cli/stop_signals.h"
#include "platform/output_file.h"

namespace vexa::cli {

namespace {

// The default job count is half of QThread's ideal thread count, never below one: 8 gives 4, and 1
// gives 1. Shard 0 of 1 selects every row.
struct BatchOptions {
    QString manifest;
    QString outFolder = QStringLiteral(".");
    QString report;
    int jobs = std::max(1, QThread::idealThreadCount() / 2);
    int shard = 0;
    int shards = 1;
    bool force = false;
    bool dryRun = false;
    bool progressLines = false;
};

bool readShard(const QString& value, BatchOptions& o)
{
    // K and M have at most six digits each. "2/4" is accepted; "4/4" and "0/0" fail the range
    // check and print the usage message.
    static const QRegularExpression form(QStringLiteral("^(\\d{1,6})/(\\d{1,6})$"));
    const QRegularExpressionMatch m = form.match(value);
    if (m.hasMatch()) {
        o.shard = m.captured(1).toInt();
        o.shards = m.captured(2).toInt();
        if (o.shards >= 1 && o.shard < o.shards)
            return true;
    }
    std::fprintf(stderr, "vexa-cli: --shard takes K/M with 0 <= K < M, for example 0/4 (\"%s\" is not)\n",
                 qUtf8Printable(value));
    return false;
}

std::optional<BatchOptions> parse(const QStringList& args)
{
    BatchOptions o;
    OptionReader reader(args);
    QStringList files;
    bool bad = false;
    while (!reader.atEnd() && !bad) {
        const QString a = reader.next();
        // When takeFile takes the argument, the option tests below are skipped.
        if (reader.takeFile(a, files))
            continue;
        if (a == QLatin1String("-j") || a == QLatin1String("--jobs"))
            OptionReader::take(reader.wholeNumber("-j", 1, 256), o.jobs, bad);
        else if (a == QLatin1String("--out"))
            OptionReader::take(reader.text("--out"), o.outFolder, bad);
        else if (a == QLatin1String("--report"))
            OptionReader::take(reader.text("--report"), o.report, bad);
        else if (a == QLatin1String("--shard")) {
            const std::optional<QString> value = reader.text("--shard");
            // A missing value and a malformed value both make the command line bad.
            bad = !value || !readShard(*value, o);
        } else if (a == QLatin1String("--force"))
            o.force = true;
        else if (a == QLatin1String("--dry-run"))
            o.dryRun = true;
        else if (a == QLatin1String("--progress"))
            o.progressLines = true;
        else {
            std::fprintf(stderr, "vexa-cli: unknown option %s (see vexa-cli help batch)\n", qUtf8Printable(a));
            bad = true;
        }
    }
    // The loop above stops at the first bad option, so only that one is reported.
    if (bad)
        return std::nullopt;
    if (files.size() != 1) {
        std::fprintf(stderr, "vexa-cli: batch takes one manifest (CSV, .tsv or .jsonl)\n");
        return std::nullopt;
    }
    o.manifest = files.first();
    // With --shard 1/3, the default report is batch-report-1-of-3.csv in the output folder. Shards
    // that write to one folder therefore keep separate reports.
    if (o.report.isEmpty())
        o.report = QDir(o.outFolder).filePath(o.shards > 1 ? QStringLiteral("batch-report-%1-of-%2.csv").arg(o.shard).arg(o.shards)
                                                           : QStringLiteral("batch-report.csv"));
    return o;
}

QString rowLabel(const RowJob& job)
{
    return job.column.isEmpty() ? QStringLiteral("row %1").arg(job.number)
                                : QStringLiteral("row %1, column %2").arg(job.number).arg(job.column);
}

QString clockText(double seconds)
{
    // Rounds to whole seconds and shows minutes:seconds; 125.6 s gives "2:06". Negative times show
    // "0:00".
    const int s = std::max(0, static_cast<int>(seconds + 0.5));
    return QStringLiteral("%1:%2").arg(s / 60).arg(s % 60, 2, 10, QLatin1Char('0'));
}

QString quotedArgument(const QString& a)
{
    // Text made only of these characters is printed bare. Anything else is single-quoted, with
    // each quote written as '\'' so a POSIX shell reads it back: it's becomes 'it'\''s'.
    static const QRegularExpression plain(QStringLiteral("^[\\w@%+=:,./-]+$"));
    if (plain.match(a).hasMatch())
        return a;
    QString q = a;
    q.replace(QLatin1Char('\''), QStringLiteral("'\\''"));
    return QLatin1Char('\'') + q + QLatin1Char('\'');
}

// The lines a render wrote to its standard error, without its own prefix.
QStringList messageLines(const QByteArray& err)
{
    QStringList lines;
    for (QString line : QString::fromUtf8(err).split(QLatin1Char('\n'))) {
        // Only the text after the last carriage return is kept, so a progress line redrawn in
        // place leaves only its final state. The leading program prefix, 10 characters, is then
        // cut off.
        line = line.section(QLatin1Char('\r'), -1).trimmed();
        if (line.startsWith(QLatin1String("vexa-cli: ")))
            line = line.mid(10);
        if (!line.isEmpty())
            lines << line;
    }
    return lines;
}

// Runs the rows' renders, at most `jobs` at a time, each its own vexa-cli
// process: a row's pictures are in memory only while it is made, and one
// row failing or crashing leaves the others alone.
class BatchRunner {
public:
    // BatchRunner keeps references to the rows and the options, and queue_ points into rows_, so
    // both must outlive the runner.
    BatchRunner(const std::vector<RowJob>& rows, const BatchOptions& o) : rows_(rows), o_(o)
    {
        // The terminal line is used only on a terminal and without --progress; --progress writes
        // its lines to standard output instead.
        terminal_ = isatty(STDERR_FILENO) && !o.progressLines;
    }

    std::vector<RowResult> run()
    {
        const StopSignals stopSignals;
        clock_.start();
        // Bad rows and up-to-date rows get their result at once. Only the remaining rows are
        // queued and counted in toMake_.
        for (const RowJob& row : rows_) {
            if (row.bad())
                finish(row, 0, QStringLiteral("failed"), rowLabel(row) + QStringLiteral(": ") + row.error);
            else if (row.upToDate)
                finish(row, 0, QStringLiteral("skipped"), QStringLiteral("up to date"));
            else
                queue_.push_back(&row);
        }
        toMake_ = static_cast<int>(queue_.size());
        QEventLoop loop;
        QTimer tick;
        // The loop ends when nothing is running and either the queue is empty or a stop was asked.
        // Rows still queued after a stop are never started.
        QObject::connect(&tick, &QTimer::timeout, [&] {
            step();
            if (running_.empty() && (queue_.empty() || stopAsked()))
                loop.quit();
        });
        tick.start(100);
        // The first step runs before the loop, so rows start at once. When step leaves nothing
        // running or queued, the loop is never entered.
        step();
        if (!running_.empty() || (!queue_.empty() && !stopAsked()))
            loop.exec();
        // Rows still queued here were held back by a stop request.
        for (const RowJob* row : queue_)
            finish(*row, 0, QStringLiteral("stopped"), QStringLiteral("not started"));
        showProgress(true);
        // A render killed outright cannot remove its temporary file.
        QSet<QString> folders;
        for (const RowJob& row : rows_)
            if (!row.output.isEmpty())
                folders.insert(QFileInfo(row.output).absolutePath());
        for (const QString& folder : folders)
            platform::removeStalePartFiles(folder);
        // Results arrive in the order rows end, so they are sorted by row number for the report.
        std::sort(results_.begin(), results_.end(),
                  [](const RowResult& a, const RowResult& b) { return a.number < b.number; });
        return results_;
    }

private:
    // Owns the calls scheduled on this runner, so none outlives it.
    QObject context_;

    // Running holds one started process. out keeps any unfinished line of its standard output
    // between reads; fraction is the render's own reported progress, from 0 to 1.
    struct Running {
        const RowJob* row = nullptr;
        std::unique_ptr<QProcess> process;
        QElapsedTimer clock;
        double fraction = 0;
        // When the render should end, by its pace so far (ms on its clock).
        qint64 expectedEnd = -1;
        QByteArray out;
        QByteArray err;
    };

    void step()
    {
        // On the first step after a stop request, each started child gets SIGINT so it can stop
        // its own render. stopping_ makes sure this is sent only once.
        if (stopAsked() && !stopping_) {
            stopping_ = true;
            clearLine();
            std::fprintf(stderr, "vexa-cli: stopping the batch...\n");
            for (Running& r : running_)
                if (r.process->processId() > 0)
                    ::kill(static_cast<pid_t>(r.process->processId()), SIGINT);
        }
        // Each process's output is read first; any that have ended are then finished and removed.
        for (auto it = running_.begin(); it != running_.end();) {
            read(*it);
            if (it->process->state() == QProcess::NotRunning) {
                ended(*it);
                it = running_.erase(it);
            } else {
                ++it;
            }
        }
        // Rows that hang at their end cannot gather: at most one ends beside each job.
        while (!stopAsked() && !queue_.empty() && busyJobs() < o_.jobs &&
               static_cast<int>(running_.size()) < 2 * o_.jobs) {
            // Rows start in plan order. Both limits apply. With -j 4, a new row starts only while
            // fewer than 4 rows are counted busy, and never with 8 processes already running.
            const RowJob* row = queue_.front();
            queue_.erase(queue_.begin());
            start(*row);
        }
        showProgress(false);
    }

    void start(const RowJob& row)
    {
        // If the output folder cannot be made, the row fails without any process being started.
        if (!QDir().mkpath(QFileInfo(row.output).absolutePath())) {
            finish(row, 0, QStringLiteral("failed"),
                   QStringLiteral("row %1: cannot create the folder of %2").arg(row.number).arg(typedName(row.output)));
            return;
        }
        Running r;
        r.row = &row;
        r.process = std::make_unique<QProcess>();
        r.clock.start();
        // The next row starts as soon as one ends, not at the next tick.
        QObject::connect(r.process.get(), &QProcess::finished, &context_,
                         [this] { QTimer::singleShot(0, &context_, [this] { step(); }); });
        // The child is this same executable. Its standard input is closed at once, so a read from
        // it ends immediately.
        r.process->start(QCoreApplication::applicationFilePath(), row.arguments);
        r.process->closeWriteChannel();
        // The QProcess sits behind a unique_ptr, so moving Running into the vector leaves the
        // process at the same address.
        running_.push_back(std::move(r));
    }

    void read(Running& r)
    {
        // Past 64 KiB, only the last 32 KiB of standard error are kept. The final messages used to
        // explain a failure are in that tail.
        r.err += r.process->readAllStandardError();
        if (r.err.size() > 65536)
            r.err = r.err.right(32768);
        r.out += r.process->readAllStandardOutput();
        qsizetype newline;
        // Only complete lines are parsed; a partial line stays in out until the next read.
        while ((newline = r.out.indexOf('\n')) >= 0) {
            const QByteArray line = r.out.left(newline);
            r.out.remove(0, newline + 1);
            if (line.startsWith("progress=")) {
                // "progress=42.5 …" yields the text between the prefix and the first space, 42.5,
                // which becomes 0.425.
                r.fraction = std::clamp(line.mid(9, line.indexOf(' ') - 9).toDouble() / 100.0, 0.0, 1.0);
                if (r.fraction > 0.2) {
                    const qint64 now = r.clock.elapsed();
                    // The pace so far gives the end: at 30% after 6000 ms, 6000 + 6000 × 0.7 / 0.3
                    // = 20000 ms. Below 20%, where start-up weighs heavily, no estimate is made.
                    r.expectedEnd = now + static_cast<qint64>(static_cast<double>(now) * (1 - r.fraction) / r.fraction);
                }
            }
        }
    }

    // A render's first half second (start-up, pictures decoded) and its last
    // (the encoder's flush, the file closed) leave a core idle, so a row about
    // to end no longer holds its job: the next one starts beside its end.
    int busyJobs() const
    {
        // A row with no estimate always counts as busy. A row expected to end at 20000 ms counts
        // as busy only until 19400 ms.
        constexpr qint64 kOverlapMs = 600;
        int busy = 0;
        for (const Running& r : running_)
            if (r.expectedEnd < 0 || r.clock.elapsed() < r.expectedEnd - kOverlapMs)
                ++busy;
        return busy;
    }

    void ended(Running& r)
    {
        // The wait and the second read collect whatever output remains after the process ended.
        r.process->waitForFinished(-1);
        read(r);
        const RowJob& row = *r.row;
        const double seconds = r.clock.elapsed() / 1000.0;
        const QStringList lines = messageLines(r.err);
        clearLine();
        for (const QString& line : lines)
            std::fprintf(stderr, "vexa-cli: row %d: %s\n", row.number, qUtf8Printable(line));
        QString why;
        // The reason shown for a failure is the last message that is neither a warning nor
        // indented.
        for (auto it = lines.rbegin(); it != lines.rend() && why.isEmpty(); ++it)
            if (!it->startsWith(QLatin1String("warning:")) && !it->startsWith(QLatin1String("  ")))
                why = *it;
        // A process that never started counts as having crashed.
        const bool crashed = r.process->exitStatus() == QProcess::CrashExit || r.process->error() == QProcess::FailedToStart;
        const int code = r.process->exitCode();
        // A row counts as made only with the done exit code and its output file present.
        if (!crashed && code == kExitDone && QFileInfo(row.output).isFile())
            finish(row, seconds, QStringLiteral("made"), QString());
        else if (stopping_ || (!crashed && code == kExitStopped))
            finish(row, seconds, QStringLiteral("stopped"), QStringLiteral("row %1: stopped").arg(row.number));
        else
            finish(row, seconds, QStringLiteral("failed"),
                   QStringLiteral("row %1: %2").arg(row.number).arg(
                       crashed ? QStringLiteral("the render ended abnormally (%1)").arg(r.process->errorString())
                               : why.isEmpty() ? QStringLiteral("the render failed (exit status %1)").arg(code) : why));
    }

    void finish(const RowJob& row, double seconds, const QString& status, const QString& message)
    {
        // made_ and failed_ feed the progress line. With --progress, each result also becomes one
        // line on standard output.
        results_.push_back({row.number, row.output, seconds, status, message});
        if (status == QLatin1String("made"))
            ++made_;
        else if (status == QLatin1String("failed"))
            ++failed_;
        if (o_.progressLines) {
            std::printf("row=%d status=%s seconds=%.1f output=%s\n", row.number, qUtf8Printable(status), seconds,
                        qUtf8Printable(row.output));
            std::fflush(stdout);
        }
    }

    void clearLine()
    {
        // Carriage return plus the escape sequence ESC[K moves to the start of the line and erases
        // it, so messages written after it do not mix with the progress line.
        if (terminal_ && lineShown_) {
            std::fprintf(stderr, "\r\033[K");
            lineShown_ = false;
        }
    }

    // Rows made of those to make, counting each running row by its progress.
    double fraction() const
    {
        // With nothing to make, the batch counts as complete.
        if (toMake_ == 0)
            return 1;
        // Rows no longer queued or running count as whole ones. With 10 to make, 3 queued and 2
        // running at 0.5 and 0.25: 10 − 3 − 2 + 0.75 = 5.75, which is 57.5%.
        double done = toMake_ - static_cast<double>(queue_.size()) - static_cast<double>(running_.size());
        for (const Running& r : running_)
            done += r.fraction;
        return std::clamp(done / toMake_, 0.0, 1.0);
    }

    void showProgress(bool last)
    {
        if (!terminal_ && !o_.progressLines)
            return;
        // Output is throttled to every 250 ms on the terminal and every 1000 ms for --progress;
        // the last call always prints. shownAt_ starts far in the past, so the first call prints
        // too.
        const qint64 now = clock_.elapsed();
        if (!last && now - shownAt_ < (o_.progressLines ? 1000 : 250))
            return;
        shownAt_ = now;
        const double f = fraction();
        const double elapsed = now / 1000.0;
        // Time left follows the pace: 60 s elapsed at 25% gives 60 × 0.75 / 0.25 = 180 s, shown
        // "3:00". Below 1%, and at the end, it shows --:--.
        const QString left = f > 0.01 && !last ? clockText(elapsed * (1 - f) / f) : QStringLiteral("--:--");
        const int finished = static_cast<int>(results_.size());
        if (o_.progressLines) {
            std::printf("rows=%zu done=%d failed=%d running=%zu progress=%.2f elapsed=%.1f remaining=%s%s\n",
                        rows_.size(), finished, failed_, running_.size(), f * 100, elapsed, qUtf8Printable(left),
                        last ? (stopAsked() ? " end=stopped" : " end=finished") : "");
            std::fflush(stdout);
            return;
        }
        std::fprintf(stderr, "\r\033[Kbatch: %d of %zu rows done, %d failed, %zu running  %5.1f%%  %s left",
                     finished, rows_.size(), failed_, running_.size(), f * 100, qUtf8Printable(left));
        lineShown_ = true;
        // The final terminal line is erased, so the summary starts on a clean line.
        if (last)
            clearLine();
    }

    const std::vector<RowJob>& rows_;
    const BatchOptions& o_;
    std::vector<const RowJob*> queue_;
    std::vector<Running> running_;
    std::vector<RowResult> results_;
    QElapsedTimer clock_;
    // Far below zero, so the first showProgress is never throttled.
    qint64 shownAt_ = -100000;
    int toMake_ = 0;
    int made_ = 0;
    int failed_ = 0;
    bool stopping_ = false;
    bool terminal_ = false;
    bool lineShown_ = false;
};

// Plans the rows of this shard; a later row writing the output of an
// earlier one is refused.
std::vector<RowJob> planRows(const Manifest& manifest, const BatchPlaces& places, const BatchOptions& o)
{
    std::vector<RowJob> jobs;
    QMap<QString, int> outputs;
    for (const ManifestRow& row : manifest.rows) {
        // Rows are picked by number modulo M; with --shard 1/3, rows 1, 4, 7 and so on are made.
        if (row.number % o.shards != o.shard)
            continue;
        RowJob job = planRow(row, places);
        // The first row naming an output keeps it. A later row naming the same output fails on its
        // output column, and the error names the earlier row.
        if (!job.bad() && outputs.contains(job.output)) {
            job.column = QStringLiteral("output");
            job.error = QStringLiteral("row %1 makes %2 already").arg(outputs.value(job.output)).arg(typedName(job.output));
        } else if (!job.bad()) {
            outputs.insert(job.output, job.number);
        }
        jobs.push_back(job);
    }
    return jobs;
}

// Rows that would be made are printed as quoted command lines that can be pasted into a shell.
// Nothing is written, and any bad row makes the exit status failed.
int dryRun(const std::vector<RowJob>& jobs)
{
    int bad = 0;
    for (const RowJob& job : jobs) {
        if (job.bad()) {
            ++bad;
            std::fprintf(stderr, "vexa-cli: %s: %s\n", qUtf8Printable(rowLabel(job)), qUtf8Printable(job.error));
            continue;
        }
        if (job.upToDate) {
            std::printf("row %d: up to date: %s\n", job.number, qUtf8Printable(typedName(job.output)));
            continue;
        }
        QStringList words{QStringLiteral("vexa-cli")};
        for (const QString& a : job.arguments)
            words << quotedArgument(a);
        std::printf("row %d: would make %s: %s\n", job.number, qUtf8Printable(typedName(job.output)),
                    qUtf8Printable(words.join(QLatin1Char(' '))));
    }
    return bad > 0 ? kExitFailed : kExitDone;
}

int summarise(const std::vector<RowResult>& results, const BatchOptions& o, double seconds)
{
    int made = 0, skipped = 0, failed = 0, stopped = 0;
    for (const RowResult& r : results) {
        made += r.status == QLatin1String("made");
        skipped += r.status == QLatin1String("skipped");
        failed += r.status == QLatin1String("failed");
        stopped += r.status == QLatin1String("stopped");
    }
    // The report is written before any message, and a report that cannot be written counts as a
    // failure.
    const bool reported = writeBatchReport(o.report, results);
    std::fprintf(stderr, "vexa-cli: batch: %d made, %d up to date, %d failed%s in %s%s%s\n", made, skipped, failed,
                 stopped ? qUtf8Printable(QStringLiteral(", %1 stopped").arg(stopped)) : "",
                 qUtf8Printable(clockText(seconds)), reported ? "; report: " : "",
                 reported ? qUtf8Printable(typedName(o.report)) : "");
    for (const RowResult& r : results)
        if (r.status == QLatin1String("failed"))
            std::fprintf(stderr, "vexa-cli:   %s\n", qUtf8Printable(r.message));
    // A stop wins over everything else: even when every row was made, a stop request gives the
    // stopped status.
    if (stopped > 0 || stopAsked())
        return kExitStopped;
    return failed > 0 || !reported ? kExitFailed : kExitDone;
}

int runBatch(const QStringList& args)
{
    const std::optional<BatchOptions> o = parse(args);
    if (!o)
        return kExitUsage;
    const Manifest manifest = readManifest(o->manifest);
    if (!manifest.error.isEmpty()) {
        std::fprintf(stderr, "vexa-cli: the manifest %s: %s\n", qUtf8Printable(typedName(o->manifest)),
                     qUtf8Printable(manifest.error));
        return kExitUsage;
    }
    // The work folder is removed when runBatch returns, which is after the runner has finished
    // with it.
    const QTemporaryDir work(QDir::temp().filePath(QStringLiteral("vexa-batch-XXXXXX")));
    if (!work.isValid()) {
        std::fprintf(stderr, "vexa-cli: no temporary folder can be made: %s\n", qUtf8Printable(work.errorString()));
        return kExitFailed;
    }
    // Both folders are made absolute here, so paths planned for the rows do not depend on the
    // current folder.
    const BatchPlaces places{QFileInfo(o->manifest).absolutePath(), QDir(o->outFolder).absolutePath(), work.path(),
                             o->force};
    const std::vector<RowJob> jobs = planRows(manifest, places, *o);
    // The dry run returns before the output folder is created, so it makes nothing on disk.
    if (o->dryRun)
        return dryRun(jobs);
    if (!QDir().mkpath(places.outFolder)) {
        std::fprintf(stderr, "vexa-cli: cannot create the folder %s\n", qUtf8Printable(typedName(o->outFolder)));
        return kExitFailed;
    }
    QElapsedTimer clock;
    clock.start();
    BatchRunner runner(jobs, *o);
    const std::vector<RowResult> results = runner.run();
    return summarise(results, *o, clock.elapsed() / 1000.0);
}

} // namespace

Command batchCommand()
{
    // The command's name, its one-line summary, its help text and the function that runs it.
    return {"batch", "make the videos of a whole catalogue, several at a time",
            "batch MANIFEST [-j N] [--out DIR] [options]\n\n"
            "Makes one video per row of MANIFEST: CSV with a header row (UTF-8), TSV when it ends in\n"
            ".tsv, JSON Lines when it ends in .jsonl. The columns name what a row sets:\n"
            "  pictures       a folder (its pictures and clips in name order) or files separated by \"|\"\n"
            "  music          music files separated by \"|\"\n"
            "  document       a .pad or .padx project to start from (pictures are then optional)\n"
            "  template       scene template (see vexa-cli templates)\n"
            "  preset, profile, length   as render's --preset, --profile and --length\n"
            "  text           a title on every picture, or titles per picture separated by \"|\"\n"
            "  texts          titles per picture, separated by \"|\" (the first picture's alone without)\n"
            "  header, trailer, watermark              picture or clip files\n"
            "  header_text, trailer_text, watermark_text   their texts\n"
            "  output         the video (relative to --out; default row-N with the profile's extension)\n"
            "Relative file names start at the manifest's folder. An unknown column stops the batch;\n"
            "a bad value fails its row, named with its column, and the other rows go on.\n"
            "Each row is an ordinary render in its own process; a row whose video exists and is\n"
            "newer than its inputs is skipped. Videos are written under temporary names and\n"
            "renamed when complete; Ctrl-C stops every job and leaves no partial video.\n"
            "  -j N                  rows made at a time (default: one per two cores, at least one);\n"
            "                        a row in its last half second lets the next one start\n"
            "  --out DIR             the folder of the videos and of the report (default: here)\n"
            "  --force               remake videos that are up to date\n"
            "  --dry-run             print what each row would make, make nothing\n"
            "  --progress            key=value lines on standard output instead of the progress line\n"
            "  --shard K/M           make only the rows whose number modulo M is K (rows count from 1)\n"
            "  --report FILE         the report (CSV: row, output, seconds, status, message;\n"
            "                        default DIR/batch-report.csv, or batch-report-K-of-M.csv with --shard)\n"
            "\nexit status: 0 every row made or up to date; 1 a row failed; 2 the command line or the\n"
            "manifest is wrong; 130 stopped (Ctrl-C, SIGTERM, SIGHUP)\n",
            runBatch};
}

} // namespace vexa::cli
