/*
 * Adds picture or clip files without a window. Every file is loaded on the thumbnail loader, and
 * the call waits for all of them. Only the loaded files then go into a batch that starts after the
 * current list. The batch is passed to AddImagesToList with a cancel flag that nothing sets, after
 * the project's Opening flag is raised.
 */
#include "model/picture_intake.h"

#include <QFileInfo>
#include <mutex>
#include <vector>

#include "model/media_intake.h"
#include "model/project.h"
#include "model/thumbnail_loader.h"
#include "platform/notifier.h"
#include "platform/picture_probe.h"

namespace vexa::model {

namespace {

std::vector<ThumbnailResult> loadAll(const QStringList& paths, bool isClip)
{
    // One slot per path, filled by each result's own index, so the results line up with `paths`
    // whatever order loading finishes in. The mutex serialises the writes.
    std::vector<ThumbnailResult> results(static_cast<std::size_t>(paths.size()));
    std::mutex m;
    ThumbnailLoader loader;
    loader.start(paths, isClip, [&](const ThumbnailResult& r) {
        const std::lock_guard lock(m);
        results[static_cast<std::size_t>(r.index)] = r;
    }, {});
    // Blocks until loading ends, so the captured vector and mutex outlive every callback.
    loader.wait();
    return results;
}

int addToPictureList(Project& project, const QStringList& paths, bool isClip, platform::Notifier& notifier)
{
    project.Opening = true;
    MediaBatch batch = batchAfterList(project, isClip);
    const std::vector<ThumbnailResult> results = loadAll(paths, isClip);
    for (int i = 0; i < paths.size(); ++i) {
        const ThumbnailResult& r = results[static_cast<std::size_t>(i)];
        const QString& path = paths.at(i);
        // Unlike the window, which shows every file before it knows, a file
        // that failed never becomes an item here: it is only reported.
        if (!r.ok) {
            notifier.error(r.problem.isEmpty() ? platform::unreadableFileMessage(path) : r.problem);
            continue;
        }
        batch.files << path;
        batch.sizes << r.sizeEntry;
        // Rates and failure marks are pushed only for kept files, because these vectors cover just
        // the new files of the batch.
        batch.frameRates.push_back(r.frameRate);
        batch.failed.push_back(false);
    }
    // Never set here, so every kept file becomes an item.
    std::atomic<bool> cancel{false};
    return AddImagesToList(project, batch, cancel, notifier);
}

} // namespace

int addPictureFiles(Project& project, const QStringList& paths, platform::Notifier& notifier)
{
    return addToPictureList(project, paths, false, notifier);
}

int addClipFiles(Project& project, const QStringList& paths, platform::Notifier& notifier)
{
    return addToPictureList(project, paths, true, notifier);
}

} // namespace vexa::model
