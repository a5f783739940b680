#include "model/clip_conversion_tasks.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>

#include "model/clip_probe.h"

namespace vexa::model {

namespace {

// The widest frames take twice the share.
constexpr int kWideFrame = 3600;
constexpr int kMostConverters = 5;
// Cores left to the main encoding.
constexpr int kCoresKept = 2;

// The clip's copy as the buffer folder holds it now.
void refreshCopy(TMyRec& clip)
{
    if (clip.hasConverted && !clip.hasConvertedFileName.isEmpty() && !QFileInfo::exists(clip.hasConvertedFileName)) {
        clip.hasConverted = false;
        clip.hasConvertedFileName.clear();
    }
    if (!isBufferName(clip.VideoBufferFileName))
        clip.VideoBufferFileName = videoBufferFileName(clip.ownFile());
    // Only this program writes the unfinished copy, and only while a run
    // lasts: one found now was cut off and is never a usable copy.
    QFile::remove(unfinishedCopyPath(clip.VideoBufferFileName));
    const QString finished = convertedCopyPath(clip.VideoBufferFileName);
    if (!clip.hasConverted && QFileInfo::exists(finished)) {
        clip.hasConvertedFileName = finished;
        clip.hasConverted = true;
    }
}

} // namespace

int conversionWeight(int width)
{
    return width >= kWideFrame ? 6 : 3;
}

int converterCount(int clips, int processors)
{
    if (clips < 2 || processors < 3)
        return 1;
    return std::min({clips, processors - kCoresKept, kMostConverters});
}

std::vector<ClipCopyTask> clipCopyTasks(MediaList& pictures)
{
    std::vector<ClipCopyTask> tasks;
    for (TMyRec& clip : pictures) {
        if (!clip.isClip())
            continue;
        refreshCopy(clip);
        if (!clip.NeedConvert || !clip.hasAudio || !clip.keepAudio || clip.hasConverted)
            continue;
        clip.Progress = 0;
        const auto same = std::find_if(tasks.begin(), tasks.end(),
                                       [&](const ClipCopyTask& t) { return t.bufferName == clip.VideoBufferFileName; });
        if (same != tasks.end()) {
            same->sharedBy.push_back(clip.TaskID);
            same->length = std::max(same->length, clip.PictureDelay);
            continue;
        }
        tasks.push_back({clip.TaskID, clip.ownFile(), clip.VideoBufferFileName, conversionWeight(clip.ImageSizeW),
                         clip.PictureDelay, {}});
    }
    return tasks;
}

void takeConvertedCopy(MediaList& pictures, std::int32_t taskId, const QString& copy)
{
    for (int k = 0; k < pictures.size(); ++k) {
        TMyRec& item = *pictures.at(k);
        if (item.TaskID != taskId || !item.isClip())
            continue;
        item.hasConverted = true;
        item.hasConvertedFileName = copy;
        item.Progress = 100;
        pictures.touch(k);
    }
}

} // namespace vexa::model
