/*
 * Runs apply-to-all on a snapshot of the picture list and puts the outcome into the project.
 * runApplyToAll lets model::applyToAll build the changed items, bakes each one again when the
 * result asks for it, and reports progress. writeBackApplied later copies those items into the
 * live project, matching each one by Id rather than by position.
 */
#include "shell/apply_to_all_run.h"

#include "model/project.h"
#include "platform/bitmap.h"
#include "render/bake_cache.h"
#include "render/picture_bake.h"

namespace vexa::app {

model::ApplyToAllResult runApplyToAll(const std::vector<model::TMyRec>& items, int editedPosition,
                                      const model::ApplyToAllRequest& request, const QString& bakeFolder,
                                      platform::Notifier& notifier,
                                      const std::function<void(int done, int total)>& progress)
{
    // All the copying is done by applyToAll before the loop; the loop below only bakes and counts.
    model::ApplyToAllResult result = model::applyToAll(items, editedPosition, request);
    const int total = static_cast<int>(result.items.size());
    int done = 0;
    for (model::AppliedItem& applied : result.items) {
        if (result.rebake) {
            platform::Bitmap workingCopy;
            // workingCopy goes out of scope right after the call, so the bitmap itself is not
            // kept.
            render::showPreviewPic(applied.item, workingCopy, true, render::BakeCache(bakeFolder), notifier);
        }
        // Progress counts every item, baked or not: with 3 items the calls are (1,3), (2,3) and
        // (3,3).
        if (progress)
            progress(++done, total);
    }
    return result;
}

int writeBackApplied(model::Project& project, const std::vector<model::AppliedItem>& applied)
{
    int written = 0;
    for (const model::AppliedItem& a : applied) {
        // The list may have changed while the worker ran: the Id finds the picture.
        const int position = project.pictures.indexOfId(a.item.Id);
        if (position < 0)
            continue;
        *project.pictures.at(position) = a.item;
        project.pictures.touch(position);
        ++written;
    }
    return written;
}

} // namespace vexa::app
