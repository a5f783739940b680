/*
 * Runs one collage build at a time on a worker thread and publishes its result under a mutex.
 * start() stops and joins any previous worker, marks the builder busy and launches a worker. The
 * worker copies the cursor, builds, and on success stores a new immutable collage together with
 * the moved cursor. busy_ is cleared and waiters are woken whether or not the build was cancelled.
 */
#include "render/collage_builder.h"

namespace vexa::render {

CollageBuilder::~CollageBuilder()
{
    cancel();
}

bool CollageBuilder::needsBuild(int showMode, int showStyle, QSize outputFrame) const
{
    if (showMode != 2)
        return false;
    if (showStyle != 0)
        return true;
    std::lock_guard guard(lock_);
    // While a build runs no new one is asked for, even for another output frame.
    return !busy_ && (!collage_ || collage_->showStyle != 0 || collage_->builtFor != outputFrame);
}

void CollageBuilder::start(CollageRequest request, std::function<void()> finished)
{
    cancel();
    {
        std::lock_guard guard(lock_);
        // Set before the thread exists, so a wait() right after start() cannot find the builder
        // idle.
        busy_ = true;
        cursor_.item = 0;
    }
    // Cleared only after cancel() has joined the old worker, which therefore saw it set.
    cancel_ = false;
    worker_ = std::thread([this, request = std::move(request), finished = std::move(finished)] {
        CollageCursor cursor;
        {
            std::lock_guard guard(lock_);
            cursor = cursor_;
        }
        std::optional<Collage> built = BuildCollageBackground(request, cursor, cancel_);
        if (built) {
            {
                std::lock_guard guard(lock_);
                collage_ = std::make_shared<const Collage>(std::move(*built));
                // Collage and cursor change together under the lock, so readers never see one
                // without the other.
                cursor_ = cursor;
            }
            // Before the build counts as ended, so a waiter that wakes knows
            // the news is on its way.
            if (finished)
                finished();
        }
        {
            std::lock_guard guard(lock_);
            // Cleared on the cancelled path too, so wait() does not hang on a build that gave
            // nothing; collage_ then keeps the previous result.
            busy_ = false;
        }
        ended_.notify_all();
    });
}

void CollageBuilder::cancel()
{
    cancel_ = true;
    join();
}

void CollageBuilder::join()
{
    if (worker_.joinable())
        worker_.join();
}

std::shared_ptr<const Collage> CollageBuilder::wait()
{
    std::unique_lock guard(lock_);
    ended_.wait(guard, [this] { return !busy_; });
    return collage_;
}

std::shared_ptr<const Collage> CollageBuilder::wait(std::stop_token stop)
{
    std::unique_lock guard(lock_);
    // The stop-token wait returns the predicate's value, which is false only when the stop came
    // while a build still ran.
    if (!ended_.wait(guard, stop, [this] { return !busy_; }))
        return nullptr;
    return collage_;
}

bool CollageBuilder::busy() const
{
    std::lock_guard guard(lock_);
    return busy_;
}

std::shared_ptr<const Collage> CollageBuilder::collage() const
{
    std::lock_guard guard(lock_);
    return collage_;
}

CollageCursor CollageBuilder::cursor() const
{
    std::lock_guard guard(lock_);
    return cursor_;
}

} // namespace vexa::render
