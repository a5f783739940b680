/*
 * Turns a batch of chosen files into project records. batchAfterList seeds a MediaBatch with the
 * project's current items, and firstNew marks where new files begin. The caller appends files,
 * sizes and optionally frameRates and failed. AddImagesToList then adds a record per new file,
 * trims the batch to what it processed and takes failed files back out. replacePicture swaps the
 * file of one picture item in place.
 */
#include "model/media_intake.h"

#include "model/clip_probe.h"
#include "model/item_templates.h"
#include "model/length_fit.h"
#include "model/project.h"
#include "platform/notifier.h"
#include "platform/picture_probe.h"

namespace vexa::model {

namespace {

// Drops the batch entries from `index` on, so nothing of them stays behind.
void truncateBatch(MediaBatch& batch, int index)
{
    // Only files and sizes are trimmed; frameRates and failed keep their length.
    while (batch.files.size() > index)
        batch.files.removeLast();
    while (batch.sizes.size() > index)
        batch.sizes.removeLast();
}

} // namespace

TMyRec newItemRecord(const QString& path, const QString& sizeEntry, bool isClip,
                     long double readFrameRate, platform::Notifier& notifier)
{
    // Size text that does not parse falls back to a default SizeEntry.
    const SizeEntry size = parseSizeText(sizeEntry).value_or(SizeEntry{});
    TMyRec d = pictureTemplate(path, size.width, size.height);
    // The crop rectangle is zeroed, whatever the picture template set.
    d.CutX = d.CutY = d.CutWidth = d.CutHeight = 0;
    d.TextTransitionMode = 0;
    if (isClip)
        fillClipFields(d, path, readFrameRate, notifier);
    return d;
}

MediaBatch batchAfterList(const Project& project, bool isClip)
{
    MediaBatch batch;
    batch.isClip = isClip;
    for (const TMyRec& item : project.pictures) {
        batch.files << item.ImageFileName;
        // Sizes use the form "W*H", for example "1920*1080".
        batch.sizes << QStringLiteral("%1*%2").arg(item.ImageSizeW).arg(item.ImageSizeH);
    }
    batch.firstNew = static_cast<int>(batch.files.size());
    return batch;
}

int AddImagesToList(Project& project, MediaBatch& batch, std::atomic<bool>& CancelAdd,
                    platform::Notifier& notifier,
                    const std::function<void(const QString& path)>& beforeFile)
{
    // Reset at the start, so a cancel left over from an earlier run does not stop this one.
    CancelAdd = false;
    const int base = project.pictures.size();
    const int end = static_cast<int>(batch.files.size());
    int next = batch.firstNew;
    for (; next < end; ++next) {
        // The callback runs before the cancel check, so a cancel it sets stops the run before this
        // file is added.
        if (beforeFile)
            beforeFile(batch.files.at(next));
        if (CancelAdd)
            break;
        // frameRates and failed are indexed from firstNew, sizes by absolute position; a missing
        // rate reads as 0.
        const auto offset = static_cast<std::size_t>(next - batch.firstNew);
        const QString size = next < batch.sizes.size() ? batch.sizes.at(next) : QString();
        const long double rate = offset < batch.frameRates.size() ? batch.frameRates[offset] : 0;
        project.AddNodeToList(newItemRecord(batch.files.at(next), size, batch.isClip, rate, notifier));
        project.ProjectModified = true;
    }
    // After a cancel, the unprocessed files are dropped from the batch.
    truncateBatch(batch, next);

    // Last to first, so the positions still to remove stay valid.
    for (int i = next - 1; i >= batch.firstNew; --i) {
        const auto offset = static_cast<std::size_t>(i - batch.firstNew);
        if (offset < batch.failed.size() && batch.failed[offset]) {
            // Project position of the record added for batch entry i.
            project.RemoveImageFromList(base + (i - batch.firstNew), nullptr);
            batch.files.removeAt(i);
            if (i < batch.sizes.size())
                batch.sizes.removeAt(i);
        }
    }
    project.Opening = false;
    project.updateStatus();
    autoRefit(project);
    // Net number of records the project gained, with failed ones already removed.
    return project.pictures.size() - base;
}

bool replacePicture(Project& project, int position, const QString& path,
                    const std::optional<QString>& sizeEntry, platform::Notifier& notifier)
{
    TMyRec* item = project.itemAt(position);
    // Video items and positions without an item are refused without a message.
    if (!item || item->isVideo)
        return false;
    const auto size = sizeEntry ? parseSizeText(*sizeEntry) : std::nullopt;
    if (!size) {
        notifier.error(platform::undecodableFileMessage(path));
        return false;
    }
    item->OriginalImageFileName = item->ImageFileName = path;
    // A side that does not read as a number keeps its old value.
    if (size->width > 0)
        item->ImageSizeW = size->width;
    if (size->height > 0)
        item->ImageSizeH = size->height;
    project.pictures.touch(position);
    project.ProjectModified = true;
    return true;
}

} // namespace vexa::model
