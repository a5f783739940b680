#include "platform/resample_bands.h"

#include <QThread>
#include <QThreadPool>
#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>

#include "platform/resample.h"

namespace vexa::platform {

namespace {

std::atomic<int> requestedThreads{0};

void runGuarded(const std::function<void(int)>& work, int band)
{
    try {
        work(band);
    } catch (...) {
        // Out of memory for one band's buffers: leave the band undrawn rather
        // than end the program from a pool thread.
    }
}

// A pool of its own: long jobs on the global pool (thumbnails, encoding
// set-up) must not hold up a frame.
QThreadPool& resamplePool()
{
    static QThreadPool* pool = [] {
        auto* p = new QThreadPool;
        p->setMaxThreadCount(std::max(1, QThread::idealThreadCount()));
        return p;
    }();
    return *pool;
}

// Shared by the caller and the pool tasks; a task that starts after every
// band was taken finds nothing to do and only touches this object.
struct BandQueue {
    std::function<void(int)> work;
    int bands = 0;
    std::atomic<int> next{0};
    std::mutex mutex;
    std::condition_variable allDone;
    int done = 0;

    void drain()
    {
        for (int band = next.fetch_add(1); band < bands; band = next.fetch_add(1)) {
            runGuarded(work, band);
            std::lock_guard lock(mutex);
            if (++done == bands)
                allDone.notify_all();
        }
    }
};

} // namespace

void setResampleThreads(int threads)
{
    requestedThreads.store(std::clamp(threads, 0, 256));
}

int resampleThreads()
{
    const int requested = requestedThreads.load();
    return requested > 0 ? requested : std::max(1, QThread::idealThreadCount());
}

void runResampleBands(int bands, const std::function<void(int)>& work)
{
    if (bands <= 0)
        return;
    const int helpers = std::min(bands, resampleThreads()) - 1;
    if (helpers <= 0) {
        for (int band = 0; band < bands; ++band)
            runGuarded(work, band);
        return;
    }
    auto queue = std::make_shared<BandQueue>();
    queue->work = work;
    queue->bands = bands;
    for (int k = 0; k < helpers; ++k)
        resamplePool().start([queue] { queue->drain(); });
    queue->drain();
    std::unique_lock lock(queue->mutex);
    queue->allDone.wait(lock, [&] { return queue->done == queue->bands; });
}

} // namespace vexa::platform
