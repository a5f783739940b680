/*
 * Tests how thumbnail work is split and how ThumbnailLoader runs it. thumbnailAssignment deals
 * file indices in chunks, in turn, to at most four workers. The loader probes each file on worker
 * threads, reports each result through a callback and then calls an end callback once; cancel
 * stops the batch without that end call. A last test runs loadThumbnailInfo on real pictures and,
 * when ffmpeg is present, on a generated clip.
 */
#include <gmock/gmock.h>

#include <QImage>
#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <set>

#include "model/thumbnail_loader.h"
#include "support/clip_fixtures.h"
#include "support/temp_dir.h"

using namespace vexa::model;
using Files = std::vector<int>;

namespace {

Files range(int from, int to) // [from, to)
{
    Files f;
    for (int i = from; i < to; ++i)
        f.push_back(i);
    return f;
}

Files join(Files a, const Files& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

} // namespace

TEST(ThumbnailSchedule, ChunksGoToFourWorkersInTurn)
{
    // Up to 5 files the chunks hold one file each; at 16 they hold four. With 17, the leftover
    // chunk of one goes back to worker 0. With 40, ten chunks give workers 0 and 1 three each and
    // workers 2 and 3 two each.
    const struct {
        int k;
        std::vector<Files> workers;
    } cases[] = {
        {1, {{0}}},
        {2, {{0}, {1}}},
        {3, {{0}, {1}, {2}}},
        {4, {{0}, {1}, {2}, {3}}},
        {5, {{0, 4}, {1}, {2}, {3}}}, // chunks of one; worker 0 takes chunk 4 too
        {16, {range(0, 4), range(4, 8), range(8, 12), range(12, 16)}},
        {17, {join(range(0, 4), {16}), range(4, 8), range(8, 12), range(12, 16)}},
        {40, {join(join(range(0, 4), range(16, 20)), range(32, 36)),
              join(join(range(4, 8), range(20, 24)), range(36, 40)),
              join(range(8, 12), range(24, 28)),
              join(range(12, 16), range(28, 32))}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.k);
        EXPECT_EQ(thumbnailAssignment(c.k), c.workers);
    }
}

TEST(ThumbnailSchedule, EveryFileOnceAndNeverMoreThanFourWorkers)
{
    // From 0 files to 70, every index appears exactly once across the workers.
    for (int k = 0; k <= 70; ++k) {
        SCOPED_TRACE(k);
        const auto workers = thumbnailAssignment(k);
        EXPECT_LE(workers.size(), 4u);
        std::multiset<int> seen;
        for (const Files& w : workers)
            seen.insert(w.begin(), w.end());
        const Files all = range(0, k);
        EXPECT_EQ(seen, std::multiset<int>(all.begin(), all.end()));
    }
}

TEST(ThumbnailLoader, ReportsEveryFileThenTheEndWithAtMostFourAtOnce)
{
    std::mutex m;
    std::condition_variable cv;
    int inFlight = 0;
    int mostInFlight = 0;
    std::set<int> reported;
    bool finished = false;
    int resultsAtFinish = -1;

    // The probe counts concurrent calls under the mutex and records the peak, which must stay at 4
    // or below.
    ThumbnailLoader loader([&](const QString& path, bool isClip) {
        {
            const std::lock_guard lock(m);
            mostInFlight = std::max(mostInFlight, ++inFlight);
        }
        ThumbnailResult r;
        r.ok = !path.endsWith("bad");
        r.sizeEntry = r.ok ? "10*20" : "";
        r.frameRate = isClip ? 25 : 0;
        const std::lock_guard lock(m);
        --inFlight;
        return r;
    });
    QStringList files;
    // Only file 9 gets a name ending in "bad", so it is the only failure.
    for (int i = 0; i < 17; ++i)
        files << QStringLiteral("f%1%2").arg(i).arg(i == 9 ? "bad" : "");
    // Passing true marks every file as a clip, so the probe gives all of them a frame rate of 25.
    loader.start(files, true, [&](const ThumbnailResult& r) {
        const std::lock_guard lock(m);
        EXPECT_EQ(r.ok, r.index != 9);
        EXPECT_EQ(r.frameRate, 25);
        reported.insert(r.index);
    }, [&] {
        const std::lock_guard lock(m);
        finished = true;
        resultsAtFinish = static_cast<int>(reported.size());
        cv.notify_all();
    });
    {
        std::unique_lock lock(m);
        // Blocks until the end callback runs; loader.wait then joins the worker threads.
        cv.wait(lock, [&] { return finished; });
    }
    loader.wait();
    EXPECT_EQ(resultsAtFinish, 17);
    EXPECT_LE(mostInFlight, 4);
}

TEST(ThumbnailLoader, CancelStopsTheBatchWithoutItsEnd)
{
    std::atomic<int> probed{0};
    std::atomic<bool> finished{false};
    std::atomic<int> reported{0};
    {
        ThumbnailLoader* self = nullptr;
        // The probe cancels the loader from inside a worker on the third file.
        ThumbnailLoader loader([&](const QString&, bool) {
            if (++probed == 3)
                self->cancel();
            return ThumbnailResult{};
        });
        // Set after construction, because the probe needs the loader's address.
        self = &loader;
        QStringList files;
        for (int i = 0; i < 40; ++i)
            files << QString::number(i);
        loader.start(files, false, [&](const ThumbnailResult&) { ++reported; },
                     [&] { finished = true; });
        // Leaving the scope cancels and joins.
    }
    // The end callback never runs after a cancel.
    EXPECT_FALSE(finished);
    EXPECT_LT(reported.load(), 40);
    EXPECT_LE(probed.load(), 3 + 3); // the other workers finish the file they were on
}

TEST(ThumbnailLoader, ReadsRealPicturesAndClips)
{
    vexa::test::TempDir dir;
    QImage img(123, 45, QImage::Format_RGB32);
    img.fill(Qt::green);
    ASSERT_TRUE(img.save(dir.file("p.png")));
    const QString junk = dir.write("junk.png", "not a picture");

    const ThumbnailResult picture = loadThumbnailInfo(dir.file("p.png"), false);
    EXPECT_TRUE(picture.ok);
    // The size entry is written as width*height.
    EXPECT_EQ(picture.sizeEntry, "123*45");
    EXPECT_FALSE(loadThumbnailInfo(junk, false).ok);
    // Junk text fails whether it is probed as a picture or as a clip.
    EXPECT_FALSE(loadThumbnailInfo(junk, true).ok);
    EXPECT_FALSE(loadThumbnailInfo(dir.file("missing.mp4"), true).ok);

    // Only the clip part is skipped here, after the picture checks have already run.
    if (vexa::test::ffmpegProgram().isEmpty())
        GTEST_SKIP() << "ffmpeg is not installed";
    ASSERT_TRUE(vexa::test::runFfmpeg(vexa::test::clipArgs("30000/1001", false) << dir.file("c.mp4")));
    const ThumbnailResult clip = loadThumbnailInfo(dir.file("c.mp4"), true);
    EXPECT_TRUE(clip.ok);
    EXPECT_EQ(clip.sizeEntry, "320*240");
    EXPECT_NEAR(static_cast<double>(clip.frameRate), 29.97, 1e-9);
}
