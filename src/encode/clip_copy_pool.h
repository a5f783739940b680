#pragma once

#include <QString>
#include <QStringList>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "model/clip_conversion_tasks.h"
#include "render/clip_copies.h"

namespace vexa::encode {

class ClipCopyMaker;

// The clip the run is waiting for, and how far its copy has come.
struct ClipWait {
    QString file;
    double percent = 0;
};

// A finished constant-rate copy, for the list's owner to record.
struct ClipCopy {
    std::int32_t taskId = 0;
    QString file;
};

// Converts clips into constant-rate copies in the video buffer on a few
// worker threads beside the main encoding. A worker takes the next clip
// whose weight still fits the capacity, the clip the run waits for first,
// writes "<name>.tmp" and renames it to "<name>100.tmp" only once complete.
// A conversion that fails or is stopped leaves no file; a failed clip is not
// tried again in this run and plays from its own file. The workers only read
// their task list: the project's records are the list owner's to update from
// finishedCopies().
class ClipCopyPool final : public render::ClipCopies {
public:
    // `rate`: the frame-input rate of the run the copies are for.
    ClipCopyPool(std::vector<model::ClipCopyTask> tasks, double rate, int converters);
    ~ClipCopyPool() override;   // stops and joins
    ClipCopyPool(const ClipCopyPool&) = delete;
    ClipCopyPool& operator=(const ClipCopyPool&) = delete;

    void start();
    // Ends the conversions under way (their unfinished copies are deleted),
    // wakes a waiting run and joins the workers.
    void stop();
    // Waits at most this long for every conversion to end; true once they
    // have (or the pool was stopped or never started).
    bool waitAllFor(int milliseconds);

    std::optional<QString> awaitCopy(std::int32_t taskId) override;

    // The clip a run waits for now, if any.
    std::optional<ClipWait> waited() const;
    // Of all conversions: how many have ended, and the progress of them all.
    int endedCount() const;
    int taskCount() const { return static_cast<int>(tasks_.size()); }
    double overallPercent() const;
    std::vector<ClipCopy> finishedCopies() const;
    // Why conversions failed, each naming its clip.
    QStringList failures() const;

private:
    enum class State { Waiting, Taken, Done, Failed };
    struct Task {
        model::ClipCopyTask task;
        State state = State::Waiting;
        std::atomic<double> percent{0};   // written by the converter's encoder thread
        QString copy;
        QString error;
    };

    void work(int slot);
    // The next task a worker may take, or null; called with the lock held.
    Task* nextTask();
    bool anyWaiting() const;
    Task* taskOf(std::int32_t taskId);
    void convert(Task& task, int slot);

    std::vector<Task> tasks_;         // made once: workers keep pointers into it
    double rate_;
    int converters_;
    mutable std::mutex mutex_;
    std::condition_variable changed_;
    int load_ = 0;                    // AllConvertCount: the weights under way
    std::optional<std::int32_t> waitedTask_;   // the clip the run waits for
    bool started_ = false;
    bool stopping_ = false;
    std::vector<ClipCopyMaker*> makers_;   // by worker: the conversion under way
    std::vector<std::thread> workers_;
};

} // namespace vexa::encode
