/*
 * Times how long 500 photos of 4000x3000 pixels take to become rows in the main window's picture
 * list, then how long each screen of that list takes to draw, and reports the process's peak
 * memory. One JPEG is written once and reached under 500 names. Each iteration builds a fresh
 * Session, with its own settings and cache folders in a temporary folder. It calls addPictureFiles
 * and pumps the event loop until the project holds every row. The reported time covers only that
 * adding phase; the scroll timings and memory are reported as counters beside it.
 */
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QRandomGenerator>
#include <QScrollBar>
#include <QTemporaryDir>
#include <algorithm>
#include <memory>

#include "platform/app_paths.h"
#include "platform/notifier.h"
#include "window/main_window.h"
#include "window/picture_list_view.h"
#include "window/thumbnail_cache.h"

// A seller adds 500 twelve-megapixel photos: how long until every row is
// usable (its item made, its thumbnail shown), how long a screen of rows
// takes to draw while scrolling, and how much memory the program holds.
// Run with: build/bench/vexa-bench-window --benchmark_filter=PictureList
// Targets: all rows within 10 s, a screen redrawn in 16 ms, under 400 MB.

namespace {

using namespace vexa;

constexpr int kPictures = 500;

// Reads the VmHWM line of /proc/self/status, which is in kB, and returns whole MB. For example
// "VmHWM:   409600 kB" gives "409600", and 409600 / 1024 = 400. Returns -1 when the file cannot be
// opened or has no such line.
long long peakResidentMegabytes()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').first().toLongLong() / 1024;
    return -1;
}

// A photo-like picture (gradients and grain, so the decoder has real work),
// saved once and linked under 500 names.
QStringList makePhotos(const QTemporaryDir& dir)
{
    QImage photo(4000, 3000, QImage::Format_RGB32);
    QPainter painter(&photo);
    QLinearGradient sky(0, 0, 4000, 3000);
    sky.setColorAt(0, QColor(230, 200, 160));
    sky.setColorAt(1, QColor(40, 80, 130));
    painter.fillRect(photo.rect(), sky);
    // The fixed seed makes every run draw the same 4000 squares of 40 by 40 pixels, so every run
    // decodes the same picture.
    QRandomGenerator grain(7);
    for (int i = 0; i < 4000; ++i)
        painter.fillRect(grain.bounded(4000), grain.bounded(3000), 40, 40,
                         QColor::fromRgb(grain.generate() | 0xff000000));
    painter.end();
    const QString first = dir.filePath(QStringLiteral("photo-000.jpg"));
    // This is the only encoded photo; each of the other 499 names points at it.
    photo.save(first, "JPG", 90);
    QStringList files{first};
    for (int i = 1; i < kPictures; ++i) {
        const QString name = dir.filePath(QStringLiteral("photo-%1.jpg").arg(i, 3, 10, QLatin1Char('0')));
        // QFile::link makes a symbolic link on Unix. Where that fails, a full copy keeps the name
        // usable. The three-digit padding (photo-001 … photo-499) keeps name order equal to number
        // order.
        if (!QFile::link(first, name))
            QFile::copy(first, name);
        files << name;
    }
    return files;
}

// Members are destroyed in reverse order: the window first, then the notifier it was given, and
// the temporary folder holding its settings last.
struct Session {
    QTemporaryDir dir;
    platform::SilentNotifier quiet;
    std::unique_ptr<app::MainWindow> window;
    app::PictureListView* list = nullptr;

    Session()
    {
        // The paths must be set before the window is built, so that the window reads its settings
        // from, and keeps its cache in, this temporary folder.
        platform::AppPaths::configure(QStringLiteral(VEXA_SOURCE_DATA_DIR), dir.filePath("config"),
                                      dir.filePath("cache"));
        QDir().mkpath(dir.filePath("config"));
        QFile settings(dir.filePath("config/Settings.vxs"));
        settings.open(QIODevice::WriteOnly);
        // The settings file is written before the window exists, so the window starts with these
        // options instead of its defaults.
        settings.write("[Options]\nAfterDone=0\nNoShowHelp=1\n[Hint]\nEditImage=1\n");
        settings.close();
        window = std::make_unique<app::MainWindow>(QString(), &quiet);
        window->resize(1000, 800);
        window->show();
        list = window->findChild<app::PictureListView*>(QStringLiteral("PanelShowImage"));
    }
};

void PictureListAdd(benchmark::State& state)
{
    // The photos are made outside the timed loop, so their encoding is never counted.
    QTemporaryDir photos;
    const QStringList files = makePhotos(photos);
    for (auto _ : state) {
        Session session;
        QElapsedTimer clock;
        clock.start();
        session.window->addPictureFiles(files);
        // Events are processed in slices of 5 ms until the project is no longer Opening and holds
        // all 500 rows. After 120 s the wait gives up, and the count check below then skips the
        // run.
        while (session.window->project().Opening || session.window->project().pictures.size() < kPictures) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
            if (clock.elapsed() > 120000)
                break;
        }
        // The time is read before the thumbnails are checked, so the check itself is not counted.
        const double seconds = clock.nsecsElapsed() / 1e9;
        // Only a run that made every row with its thumbnail counts.
        int thumbnails = 0;
        for (const model::TMyRec& item : session.window->project().pictures)
            thumbnails += !app::ThumbnailCache::shared().pixmapFor(item.ImageFileName).isNull();
        if (session.window->project().pictures.size() != kPictures || thumbnails != kPictures) {
            state.SkipWithError("not every picture became a usable row");
            return;
        }
        // With UseManualTime, this value is the iteration's time, so the scrolling below does not
        // count towards it.
        state.SetIterationTime(seconds);
        state.counters["rows"] = kPictures;
        state.counters["peak_MB"] = static_cast<double>(peakResidentMegabytes());

        // Scrolling: each step moves a screen down and draws it.
        QScrollBar* bar = session.list->verticalScrollBar();
        std::vector<double> frames;
        // The loop steps one viewport height at a time and stops at the scroll bar's maximum or
        // after 60 screens. When the list does not scroll at all, no frame is measured.
        for (int top = 0; top < bar->maximum() && frames.size() < 60; top += session.list->viewport()->height()) {
            bar->setValue(top);
            QElapsedTimer paint;
            paint.start();
            // repaint draws at once rather than queueing an update, so the timer measures the
            // drawing itself.
            session.list->viewport()->repaint();
            frames.push_back(paint.nsecsElapsed() / 1e6);
        }
        std::sort(frames.begin(), frames.end());
        // Once sorted, the middle entry is the median; with 11 screens it is frames[5]. The value
        // is -1 when nothing was measured.
        state.counters["screen_ms_median"] = frames.empty() ? -1 : frames[frames.size() / 2];
        state.counters["screen_ms_worst"] = frames.empty() ? -1 : frames.back();
        // The shared thumbnail cache is emptied, so the next Session does not start with
        // thumbnails already made.
        app::ThumbnailCache::shared().forgetAll();
    }
    // The application paths are cleared, so nothing later reads the deleted temporary folders.
    platform::AppPaths::configure({}, {}, {});
}
BENCHMARK(PictureListAdd)->UseManualTime()->Unit(benchmark::kSecond)->Iterations(1);

} // namespace
