/*
 * Runs clip copy tasks on a fixed number of worker threads. Each task moves from Waiting to Taken
 * to Done or Failed, and a stop returns it to Waiting. A worker takes a task only while the summed
 * weights of running tasks stay within the conversion capacity. A task that awaitCopy is waiting
 * for is taken first. All task state, the load and the running makers are guarded by mutex_, and
 * changed_ wakes workers and waiters whenever any of them changes.
 */
#include "encode/clip_copy_pool.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <chrono>

#include "encode/clip_copy_maker.h"
#include "model/clip_probe.h"

namespace vexa::encode {

ClipCopyPool::ClipCopyPool(std::vector<model::ClipCopyTask> tasks, double rate, int converters)
    : tasks_(tasks.size()), rate_(rate), converters_(std::max(1, converters))
{
    for (size_t k = 0; k < tasks.size(); ++k)
        tasks_[k].task = std::move(tasks[k]);
}

ClipCopyPool::~ClipCopyPool()
{
    // Stops and joins the workers before the tasks and the mutex they use are destroyed.
    stop();
}

void ClipCopyPool::start()
{
    const std::lock_guard lock(mutex_);
    // The pool starts once; after a stop it never starts again.
    if (started_ || stopping_)
        return;
    started_ = true;
    // One slot per worker, so stop() can reach each maker that is running.
    makers_.assign(static_cast<size_t>(converters_), nullptr);
    for (int slot = 0; slot < converters_; ++slot)
        workers_.emplace_back([this, slot] { work(slot); });
}

void ClipCopyPool::stop()
{
    {
        const std::lock_guard lock(mutex_);
        // stopping_ is set and the running makers are stopped under the lock; joining happens
        // after the lock is released, because workers must reacquire the mutex to finish.
        stopping_ = true;
        for (ClipCopyMaker* maker : makers_)
            if (maker)
                maker->stop();
    }
    changed_.notify_all();
    for (std::thread& t : workers_)
        if (t.joinable())
            t.join();
    workers_.clear();
}

bool ClipCopyPool::waitAllFor(int milliseconds)
{
    std::unique_lock lock(mutex_);
    // True once no task is Waiting or Taken, or on stop or if the pool never started; false if the
    // time runs out first.
    return changed_.wait_for(lock, std::chrono::milliseconds(milliseconds), [this] {
        return stopping_ || !started_ || std::none_of(tasks_.begin(), tasks_.end(), [](const Task& t) {
                   return t.state == State::Waiting || t.state == State::Taken;
               });
    });
}

// The caller must hold mutex_.
bool ClipCopyPool::anyWaiting() const
{
    return std::any_of(tasks_.begin(), tasks_.end(), [](const Task& t) { return t.state == State::Waiting; });
}

ClipCopyPool::Task* ClipCopyPool::taskOf(std::int32_t taskId)
{
    for (Task& t : tasks_)
        if (t.task.serves(taskId))
            return &t;
    return nullptr;
}

ClipCopyPool::Task* ClipCopyPool::nextTask()
{
    const auto fits = [this](const Task& t) {
        // For example, with load 3 a task of weight 2 fits only if 5 is within the capacity.
        return t.state == State::Waiting && load_ + t.task.weight <= model::kConversionCapacity;
    };
    if (waitedTask_) {
        if (Task* waited = taskOf(*waitedTask_); waited && fits(*waited))
            return waited;
    }
    for (Task& t : tasks_)
        if (fits(t))
            return &t;
    return nullptr;
}

void ClipCopyPool::work(int slot)
{
    std::unique_lock lock(mutex_);
    for (;;) {
        Task* task = nullptr;
        // A task too heavy for now waits until one under way ends.
        changed_.wait(lock, [&] { return stopping_ || !anyWaiting() || (task = nextTask()) != nullptr; });
        if (!task)
            return;
        task->state = State::Taken;
        load_ += task->task.weight;
        // The lock is released during conversion so that other workers and callers are not
        // blocked.
        lock.unlock();
        convert(*task, slot);
        lock.lock();
        load_ -= task->task.weight;
        // The freed capacity may let a waiting task fit, and waiters are watching the states.
        changed_.notify_all();
    }
}

void ClipCopyPool::convert(Task& task, int slot)
{
    const QString unfinished = model::unfinishedCopyPath(task.task.bufferName);
    QDir().mkpath(QFileInfo(unfinished).path());
    const QString finished = model::convertedCopyPath(task.task.bufferName);
    ClipCopyMaker maker(task.task, rate_);
    {
        const std::lock_guard lock(mutex_);
        // A stop after the task was taken puts it back to Waiting without starting.
        if (stopping_) {
            task.state = State::Waiting;
            return;
        }
        makers_[static_cast<size_t>(slot)] = &maker;
    }
    // The percent is written from the encoder's thread without the lock; t.percent.load()
    // elsewhere shows it is atomic.
    const ClipCopyMaker::Result result = maker.make(unfinished, [&task](double percent) { task.percent = percent; });

    const std::lock_guard lock(mutex_);
    makers_[static_cast<size_t>(slot)] = nullptr;
    if (result.outcome != Outcome::Finished) {
        QFile::remove(unfinished);
        // A stopped clip may be converted by a later run; a failed one plays
        // from its own file, since trying again would fail again.
        task.state = result.outcome == Outcome::Stopped ? State::Waiting : State::Failed;
        task.error = result.error;
        return;
    }
    // Any old copy is removed first, because QFile::rename does not replace an existing file.
    QFile::remove(finished);
    // Should the rename fail, the complete file serves under its first name.
    task.copy = QFile::rename(unfinished, finished) ? finished : unfinished;
    task.percent = 100;
    task.state = State::Done;
}

std::optional<QString> ClipCopyPool::awaitCopy(std::int32_t taskId)
{
    std::unique_lock lock(mutex_);
    Task* task = taskOf(taskId);
    if (!task)
        return std::nullopt;
    // Marks the task as waited for so that nextTask takes it ahead of the others, and wakes the
    // workers so they can check.
    waitedTask_ = taskId;
    changed_.notify_all();
    changed_.wait(lock, [&] {
        return stopping_ || task->state == State::Done || task->state == State::Failed || !started_;
    });
    waitedTask_.reset();
    if (task->state == State::Done)
        return task->copy;
    // Unknown ids, failed tasks and stops all return nullopt, so the caller falls back.
    return std::nullopt;
}

std::optional<ClipWait> ClipCopyPool::waited() const
{
    const std::lock_guard lock(mutex_);
    if (!waitedTask_)
        return std::nullopt;
    for (const Task& t : tasks_)
        if (t.task.serves(*waitedTask_))
            return ClipWait{t.task.input, t.percent.load()};
    return std::nullopt;
}

int ClipCopyPool::endedCount() const
{
    const std::lock_guard lock(mutex_);
    return static_cast<int>(std::count_if(tasks_.begin(), tasks_.end(), [](const Task& t) {
        return t.state == State::Done || t.state == State::Failed;
    }));
}

double ClipCopyPool::overallPercent() const
{
    const std::lock_guard lock(mutex_);
    if (tasks_.empty())
        return 100;
    double sum = 0;
    for (const Task& t : tasks_)
        sum += t.state == State::Done || t.state == State::Failed ? 100.0 : t.percent.load();
    return sum / static_cast<double>(tasks_.size());
}

std::vector<ClipCopy> ClipCopyPool::finishedCopies() const
{
    const std::lock_guard lock(mutex_);
    std::vector<ClipCopy> copies;
    for (const Task& t : tasks_) {
        if (t.state != State::Done)
            continue;
        copies.push_back({t.task.taskId, t.copy});
        // A copy shared by several ids is listed once for each of them.
        for (const std::int32_t id : t.task.sharedBy)
            copies.push_back({id, t.copy});
    }
    return copies;
}

QStringList ClipCopyPool::failures() const
{
    const std::lock_guard lock(mutex_);
    QStringList why;
    for (const Task& t : tasks_)
        if (t.state == State::Failed)
            why << t.error;
    return why;
}

} // namespace vexa::encode
