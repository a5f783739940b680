#pragma once

#include <QSize>
#include <atomic>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <stop_token>
#include <thread>

#include "render/collage_background.h"

namespace vexa::render {

// Owns the show-mode-2 backdrop between runs: builds it on a worker thread
// from a snapshot of the picture list, keeps the last one built with the
// output frame it was built for, and keeps the cursor and the placed-picture
// count from one build to the next. Whoever shows frames waits for a build
// and then holds the collage it got (it never changes afterwards).
class CollageBuilder {
public:
    CollageBuilder() = default;
    // Stops a running build and waits for its thread.
    ~CollageBuilder();
    CollageBuilder(const CollageBuilder&) = delete;
    CollageBuilder& operator=(const CollageBuilder&) = delete;

    // Whether a run or an editor of show mode `showMode` must start a build:
    // with show mode 2, always for show style 1 (its backdrop goes with the
    // template), and for show style 0 when no build runs and the collage is
    // missing or was built for another output frame.
    bool needsBuild(int showMode, int showStyle, QSize outputFrame) const;

    // Starts a build (stopping one still running). The cursor starts at the
    // first item of the list, as every build does; the placed-picture count
    // goes on. `finished` is called on the worker thread when the collage is
    // there, before waiters wake (not when the build is stopped); it hands the news to the UI thread as a queued
    // call and never waits for that thread or starts a build itself.
    // start() and cancel() belong to the owner's thread.
    void start(CollageRequest request, std::function<void()> finished = {});

    // Stops a running build and waits for its thread; the last collage built
    // stays.
    void cancel();

    // Waits until no build runs; the last collage built (null when none).
    std::shared_ptr<const Collage> wait();
    // The same, giving up (null) when `stop` is asked first: a run that is
    // stopped while its backdrop is built stops waiting at once.
    std::shared_ptr<const Collage> wait(std::stop_token stop);

    bool busy() const;
    // The last collage built (null when none) and whether one is there.
    std::shared_ptr<const Collage> collage() const;
    bool ready() const { return collage() != nullptr; }
    CollageCursor cursor() const;

private:
    void join();

    mutable std::mutex lock_;
    std::condition_variable_any ended_;
    bool busy_ = false;
    std::shared_ptr<const Collage> collage_;
    CollageCursor cursor_;
    std::atomic<bool> cancel_{false};
    std::thread worker_;
};

} // namespace vexa::render
