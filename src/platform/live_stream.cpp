/*
 * One mutex guards a growing byte buffer, its open, finished or failed state and a wake counter,
 * and one condition variable is signalled after every write, close or wake. Readers wait on it
 * until bytes lie past their position, the stream closes, or the counter moves. Notifications go
 * out after the lock is released.
 */
#include "platform/live_stream.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace vexa::platform {

bool LiveStream::writeAt(std::int64_t position, const std::uint8_t* data, std::size_t size)
{
    {
        std::lock_guard lock(mutex_);
        if (state_ != State::Open || position < 0)
            return false;
        // A write that ends inside the stream only overwrites bytes and leaves the size unchanged,
        // so patching a header does not grow the stream.
        const std::size_t end = static_cast<std::size_t>(position) + size;
        try {
            if (end > bytes_.size())
                bytes_.resize(end);
        } catch (const std::bad_alloc&) {
            return false;
        }
        if (size > 0)
            std::memcpy(bytes_.data() + position, data, size);
    }
    changed_.notify_all();
    return true;
}

void LiveStream::finish() { close(State::Finished); }

void LiveStream::fail() { close(State::Failed); }

void LiveStream::close(State state)
{
    {
        std::lock_guard lock(mutex_);
        // Closing happens once: a stream already finished or failed keeps its first state, and
        // readers are not woken again.
        if (state_ != State::Open)
            return;
        state_ = state;
    }
    changed_.notify_all();
}

LiveStream::State LiveStream::state() const
{
    std::lock_guard lock(mutex_);
    return state_;
}

std::int64_t LiveStream::size() const
{
    std::lock_guard lock(mutex_);
    return static_cast<std::int64_t>(bytes_.size());
}

LiveStream::Read LiveStream::read(std::int64_t position, std::uint8_t* into, int size,
                                  std::chrono::milliseconds timeout) const
{
    if (position < 0)
        return {ReadStatus::End, 0};
    if (size <= 0)
        return {ReadStatus::Data, 0};
    std::unique_lock lock(mutex_);
    // The counter is read before waiting, so only a wake after this call began ends the wait
    // early.
    const std::uint64_t wakes = wakeCount_;
    const auto available = [&] { return static_cast<std::int64_t>(bytes_.size()) - position; };
    changed_.wait_for(lock, timeout, [&] {
        return available() > 0 || state_ != State::Open || wakeCount_ != wakes;
    });
    // After a wake or timeout with nothing new, an open stream answers TimedOut, while a closed
    // one answers End.
    if (available() <= 0)
        return {state_ == State::Open ? ReadStatus::TimedOut : ReadStatus::End, 0};
    const int count = static_cast<int>(std::min<std::int64_t>(size, available()));
    std::memcpy(into, bytes_.data() + position, static_cast<std::size_t>(count));
    return {ReadStatus::Data, count};
}

void LiveStream::wakeReaders() const
{
    {
        std::lock_guard lock(mutex_);
        ++wakeCount_;
    }
    changed_.notify_all();
}

} // namespace vexa::platform
