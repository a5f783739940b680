/*
 * Finds the picture-list items whose files fail to decode and removes them. Positions are split
 * into pictures and clips, and each group is decoded by a ThumbnailLoader whose result callback
 * records failed positions under a mutex, since it may run on several threads. The merged failures
 * are sorted, turned into DroppedItem records while the items still exist, and only then removed
 * from the last position back.
 */
#include "model/undecodable_items.h"

#include <QStringList>
#include <algorithm>
#include <mutex>

#include "model/project.h"
#include "model/thumbnail_loader.h"

namespace vexa::model {

namespace {

// The positions among `positions` whose files do not decode as `isClip` says.
std::vector<int> undecodable(const Project& project, const std::vector<int>& positions, bool isClip)
{
    QStringList files;
    for (int p : positions)
        files << project.pictures.at(p)->OriginalImageFileName;
    std::vector<int> failed;
    if (files.isEmpty())
        return failed;
    std::mutex lock;
    ThumbnailLoader loader;
    loader.start(
        files, isClip,
        [&](const ThumbnailResult& r) {
            if (r.ok)
                return;
            std::lock_guard guard(lock);
            // r.index counts within `files`, which follows `positions`; with positions {1, 4, 7},
            // index 2 maps back to list position 7.
            failed.push_back(positions[static_cast<std::size_t>(r.index)]);
        },
        [] {});
    // The callback captures `failed` and `lock` by reference, so the loader must finish before
    // they go out of scope.
    loader.wait();
    return failed;
}

} // namespace

std::vector<DroppedItem> removeUndecodableItems(Project& project)
{
    // Pictures and clips in two passes, as the thumbnails load.
    std::vector<int> pictures, clips;
    for (int p = 0; p < project.pictures.size(); ++p)
        (project.pictures.at(p)->isClip() ? clips : pictures).push_back(p);
    std::vector<int> failed = undecodable(project, pictures, false);
    const std::vector<int> failedClips = undecodable(project, clips, true);
    failed.insert(failed.end(), failedClips.begin(), failedClips.end());
    // Results arrive in completion order, with pictures and clips in separate groups; sorting
    // restores list order.
    std::sort(failed.begin(), failed.end());

    std::vector<DroppedItem> dropped;
    for (int p : failed) {
        const TMyRec& item = *project.pictures.at(p);
        dropped.push_back({p + 1, item.Text, item.OriginalImageFileName});
    }
    // Removing from the highest position down keeps every lower index still pointing at the same
    // item.
    for (auto it = failed.rbegin(); it != failed.rend(); ++it)
        project.RemoveImageFromList(*it, nullptr);
    return dropped;
}

} // namespace vexa::model
