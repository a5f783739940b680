#pragma once

#include <QImage>
#include <QString>
#include <QStringList>
#include <atomic>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace vexa::model {

// What loading one file of a batch found: its "W*H" size entry and, for a
// clip, its frame rate; `ok` is false when the file cannot be read, and
// `problem` then says why, naming the file.
struct ThumbnailResult {
    int index = 0;               // position of the file in the batch
    bool ok = false;
    QString sizeEntry;
    long double frameRate = 0;
    QString problem;
    QImage thumbnail;            // a picture's list thumbnail (clips make theirs later)
};

// Reads the size (and a clip's frame rate) of one file, and makes sure its
// pixels decode (media_check.h): a file that only looks like media (a cut
// clip, a picture without its end) is refused here rather than failing later.
// A picture's thumbnail comes from the same decode.
ThumbnailResult loadThumbnailInfo(const QString& path, bool isClip);

// The most workers a batch ever runs at once.
inline constexpr int kMaxThumbnailWorkers = 4;

// The files each worker loads, in order. With k files: k <= 4 gives k
// workers of one file each; otherwise four workers over chunks of
// min(k div 4, 4) files, worker i taking chunks i, i + 4, i + 8, ...
std::vector<std::vector<int>> thumbnailAssignment(int fileCount);

// Loads a batch on at most four threads. Results and the end of the batch
// are reported on the worker threads (one at a time): a window forwards them
// to its own thread, and never starts, waits for or destroys the loader from
// inside a handler. Destroying the loader cancels and joins it.
class ThumbnailLoader {
public:
    using Probe = std::function<ThumbnailResult(const QString& path, bool isClip)>;
    using ResultHandler = std::function<void(const ThumbnailResult&)>;
    using FinishedHandler = std::function<void()>;

    explicit ThumbnailLoader(Probe probe = loadThumbnailInfo);
    ~ThumbnailLoader();
    ThumbnailLoader(const ThumbnailLoader&) = delete;
    ThumbnailLoader& operator=(const ThumbnailLoader&) = delete;

    // Starts loading `files` (a batch running before is cancelled first).
    // `onFinished` runs once, after the last result, unless cancelled.
    void start(const QStringList& files, bool isClip, ResultHandler onResult,
               FinishedHandler onFinished);
    // Stops after the files being read now; nothing more is reported.
    void cancel();
    // Waits for the workers to end.
    void wait();

private:
    void runWorker(const std::vector<int>& indices);

    Probe probe_;
    QStringList files_;
    bool isClip_ = false;
    ResultHandler onResult_;
    FinishedHandler onFinished_;
    std::atomic<bool> cancelled_{false};
    std::atomic<int> running_{0};
    std::mutex reportMutex_;
    std::vector<std::thread> workers_;
};

} // namespace vexa::model
