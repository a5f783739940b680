/*
 * Gives archive code a callback that draws a single, throttled progress line on standard error.
 * The ProgressLine lives in a shared_ptr captured by the returned lambda. The line is therefore
 * ended with a newline only when the last copy of the callback is destroyed, and only if something
 * was drawn.
 */
#include "cli/archive_progress_line.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <cstdio>
#include <memory>
#include <unistd.h>

namespace vexa::cli {

namespace {

constexpr qint64 kQuietMs = 1000;
constexpr qint64 kRedrawMs = 250;
constexpr qint64 kMiB = 1048576;

class ProgressLine {
public:
    ProgressLine(QString verb, QString name) : verb_(std::move(verb)), name_(std::move(name)) { clock_.start(); }
    ~ProgressLine()
    {
        if (shown_)
            std::fputc('\n', stderr);
    }

    void show(qint64 done, qint64 total)
    {
        const qint64 now = clock_.elapsed();
        const bool last = total > 0 && done >= total;
        // Nothing is drawn in the first second. After that, redraws come at most every 250 ms,
        // except the final one. If a job finishes before anything was shown, it prints nothing at
        // all.
        if (now < kQuietMs || (!last && shown_ && now - lastDrawn_ < kRedrawMs) || (last && !shown_))
            return;
        lastDrawn_ = now;
        shown_ = true;
        // An unknown total (0) shows 0%. Megabytes are whole MiB, rounded down: 12.9 MiB done
        // shows as 12.
        const int percent = total > 0 ? static_cast<int>(done * 100 / total) : 0;
        std::fprintf(stderr, "\rvexa-cli: %s %s: %d%% (%lld of %lld MB)", qUtf8Printable(verb_),
                     qUtf8Printable(name_), percent, static_cast<long long>(done / kMiB),
                     static_cast<long long>(total / kMiB));
        std::fflush(stderr);
    }

private:
    QString verb_;
    QString name_;
    QElapsedTimer clock_;
    qint64 lastDrawn_ = 0;
    bool shown_ = false;
};

} // namespace

platform::ArchiveProgress archiveProgressLine(const QString& verb, const QString& path)
{
    // As the run's progress: on a terminal only.
    if (!isatty(STDERR_FILENO))
        return {};
    auto line = std::make_shared<ProgressLine>(verb, QFileInfo(path).fileName());
    return [line](qint64 done, qint64 total) {
        line->show(done, total);
        return true;
    };
}

} // namespace vexa::cli
