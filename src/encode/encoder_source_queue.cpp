/*
 * Implements a bounded hand-over guarded by one mutex and one condition variable. Every change
 * notifies all waiters, and each wait rechecks its own condition or stopped_. Canvas slots move
 * from freeCanvases_ to the source, travel inside Frame items, and come back through giveBack.
 */
#include "encode/encoder_source_queue.h"

namespace vexa::encode {

SourceQueue::SourceQueue(int canvasCount, QSize canvasSize, std::size_t maxItems) : maxItems_(maxItems)
{
    // Every canvas starts out opaque black and free.
    for (int i = 0; i < canvasCount; ++i) {
        canvases_.emplace_back(canvasSize);
        canvases_.back().fill(platform::kOpaqueBlack);
        freeCanvases_.push_back(i);
    }
}

std::optional<int> SourceQueue::takeCanvas()
{
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [&] { return stopped_ || !freeCanvases_.empty(); });
    if (stopped_)
        return std::nullopt;
    // The slot freed most recently is reused first.
    const int slot = freeCanvases_.back();
    freeCanvases_.pop_back();
    return slot;
}

bool SourceQueue::push(SourceItem item)
{
    std::unique_lock lock(mutex_);
    // Blocks while maxItems_ items are waiting. A stop wakes the caller and refuses the push.
    changed_.wait(lock, [&] { return stopped_ || items_.size() < maxItems_; });
    if (stopped_)
        return false;
    items_.push_back(std::move(item));
    changed_.notify_all();
    return true;
}

std::optional<SourceItem> SourceQueue::pop()
{
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [&] { return stopped_ || !items_.empty(); });
    // Once the queue is stopped, items still queued are never handed out.
    if (stopped_)
        return std::nullopt;
    SourceItem item = std::move(items_.front());
    items_.pop_front();
    changed_.notify_all();
    return item;
}

void SourceQueue::giveBack(int slot)
{
    std::lock_guard lock(mutex_);
    freeCanvases_.push_back(slot);
    changed_.notify_all();
}

bool SourceQueue::waitWhilePaused()
{
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [&] { return stopped_ || !paused_; });
    return !stopped_;
}

void SourceQueue::setPaused(bool paused)
{
    std::lock_guard lock(mutex_);
    paused_ = paused;
    changed_.notify_all();
}

bool SourceQueue::isPaused() const
{
    std::lock_guard lock(mutex_);
    return paused_;
}

void SourceQueue::stop()
{
    std::lock_guard lock(mutex_);
    stopped_ = true;
    changed_.notify_all();
}

bool SourceQueue::isStopped() const
{
    std::lock_guard lock(mutex_);
    return stopped_;
}

} // namespace vexa::encode
