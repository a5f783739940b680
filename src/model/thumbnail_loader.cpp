/*
 * Reads the size, the frame rate or thumbnail, and any problem for a batch of pictures or clips on
 * up to four threads. start stops any earlier batch, stores the files and handlers, splits the
 * indices with thumbnailAssignment and runs one thread per share. Each worker probes its files in
 * order and reports under a mutex, and the last worker to end reports the finish.
 */
#include "model/thumbnail_loader.h"

#include <algorithm>

#include "model/media_check.h"
#include "platform/media_probe.h"
#include "platform/picture_probe.h"
#include "platform/picture_thumbnail.h"

namespace vexa::model {

namespace {

QString sizeText(int width, int height)
{
    return QStringLiteral("%1*%2").arg(width).arg(height);
}

ThumbnailResult clipInfo(const QString& path)
{
    ThumbnailResult r;
    // The message is preset so that each early return below reports the file as unreadable.
    // clipProblem replaces it once a size is known.
    r.problem = platform::unreadableFileMessage(path);
    const auto info = platform::probeMedia(path);
    if (!info || info->videoStreams == 0)
        return r;
    const int w = static_cast<int>(platform::mediaNumber(info->width).value_or(0));
    const int h = static_cast<int>(platform::mediaNumber(info->height).value_or(0));
    // A missing or zero width or height reads as 0 and refuses the clip.
    if (w <= 0 || h <= 0)
        return r;
    r.problem = clipProblem(path);
    if (!r.problem.isEmpty())
        return r;
    r.ok = true;
    r.sizeEntry = sizeText(w, h);
    r.frameRate = static_cast<long double>(platform::mediaNumber(info->frameRate).value_or(0));
    return r;
}

} // namespace

ThumbnailResult loadThumbnailInfo(const QString& path, bool isClip)
{
    if (isClip)
        return clipInfo(path);
    ThumbnailResult r;
    const PictureCheck picture =
        checkPicture(path, QSize(platform::kThumbnailPixels, platform::kThumbnailPixels));
    r.problem = picture.problem;
    r.ok = r.problem.isEmpty();
    if (r.ok) {
        r.sizeEntry = sizeText(picture.size.width(), picture.size.height());
        r.thumbnail = platform::centredSquare(picture.reduced, platform::kThumbnailPixels);
    }
    return r;
}

std::vector<std::vector<int>> thumbnailAssignment(int fileCount)
{
    std::vector<std::vector<int>> workers;
    if (fileCount <= 0)
        return workers;
    if (fileCount <= kMaxThumbnailWorkers) {
        for (int i = 0; i < fileCount; ++i)
            workers.push_back({i});
        return workers;
    }
    // With 37 files, the chunk is 4 and there are 10 chunks. Worker 0 gets 0–3, 16–19 and 32–35;
    // worker 1 gets 4–7, 20–23 and 36.
    const int chunk = std::min(fileCount / kMaxThumbnailWorkers, kMaxThumbnailWorkers);
    const int chunks = (fileCount + chunk - 1) / chunk;
    workers.resize(kMaxThumbnailWorkers);
    for (int c = 0; c < chunks; ++c) {
        auto& files = workers[static_cast<std::size_t>(c % kMaxThumbnailWorkers)];
        for (int i = c * chunk; i < std::min(fileCount, (c + 1) * chunk); ++i)
            files.push_back(i);
    }
    return workers;
}

ThumbnailLoader::ThumbnailLoader(Probe probe) : probe_(std::move(probe)) {}

ThumbnailLoader::~ThumbnailLoader()
{
    cancel();
    wait();
}

void ThumbnailLoader::start(const QStringList& files, bool isClip, ResultHandler onResult,
                            FinishedHandler onFinished)
{
    // The earlier batch's threads still read files_ and the handlers, so they are stopped and
    // joined before those members are replaced.
    cancel();
    wait();
    files_ = files;
    isClip_ = isClip;
    onResult_ = std::move(onResult);
    onFinished_ = std::move(onFinished);
    cancelled_ = false;
    const auto assignment = thumbnailAssignment(static_cast<int>(files.size()));
    // The count is set before any thread starts, so no worker can count down to zero early.
    running_ = static_cast<int>(assignment.size());
    // An empty batch finishes at once, on the caller's thread.
    if (assignment.empty()) {
        if (onFinished_)
            onFinished_();
        return;
    }
    for (const auto& indices : assignment)
        workers_.emplace_back([this, indices] { runWorker(indices); });
}

void ThumbnailLoader::cancel()
{
    cancelled_ = true;
}

void ThumbnailLoader::wait()
{
    for (auto& w : workers_)
        if (w.joinable())
            w.join();
    workers_.clear();
}

void ThumbnailLoader::runWorker(const std::vector<int>& indices)
{
    for (const int i : indices) {
        if (cancelled_)
            break;
        ThumbnailResult r = probe_(files_.at(i), isClip_);
        r.index = i;
        // Probing runs in parallel, and only reporting is serialized. cancelled_ is checked again
        // here because cancel may come while the file is being probed.
        const std::lock_guard lock(reportMutex_);
        if (!cancelled_ && onResult_)
            onResult_(r);
    }
    // The last worker to end closes the batch.
    if (running_.fetch_sub(1) == 1 && !cancelled_ && onFinished_)
        onFinished_();
}

} // namespace vexa::model
