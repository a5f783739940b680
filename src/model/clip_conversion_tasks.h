#pragma once

#include <QString>
#include <algorithm>
#include <cstdint>
#include <vector>

#include "model/media_item.h"
#include "model/media_list.h"

namespace vexa::model {

// A clip whose picture and sound must stay in step but whose frames cannot
// be counted (variable rate, odd format, high rate) gets a constant-rate copy
// in the video buffer: "<name>.tmp" while it is written, "<name>100.tmp" once
// complete.
struct ClipCopyTask {
    std::int32_t taskId = 0;       // the clip's TaskID
    QString input;                 // the clip's own file
    QString bufferName;            // VideoBufferFileName: 32 hex digits
    int weight = 3;                // its share of the converters' capacity
    Micros length = 0;             // PictureDelay: how long the copy must run
    // Further clips of the same file (TaskIDs): one copy serves them all, so
    // two converters never write the same file.
    std::vector<std::int32_t> sharedBy;

    bool serves(std::int32_t id) const
    {
        return id == taskId || std::find(sharedBy.begin(), sharedBy.end(), id) != sharedBy.end();
    }
};

// The converters' combined capacity in weights (AllConvertCount's ceiling).
inline constexpr int kConversionCapacity = 18;

// A clip's weight by its frame width: 3, and 6 from 3600 pixels on.
int conversionWeight(int width);

// How many converters work for `clips` conversions on `processors` cores:
// one for a single clip or fewer than three cores, else the smallest of the
// clips, the cores less two, and five.
int converterCount(int clips, int processors);

// Brings every clip's converted-copy fields up to date with the buffer
// folder and returns the clips still to convert, in list order:
// - a copy named but gone is forgotten;
// - a finished copy found by the clip's buffer name is taken;
// - an unfinished copy left by a run that was cut off is deleted, since it
//   cannot be told from a broken file;
// - a clip is converted only when it needs it and keeps its own sound.
// Runs on the thread that owns the list.
std::vector<ClipCopyTask> clipCopyTasks(MediaList& pictures);

// The converted copy of `taskId` is `copy`: written back into the list by
// the thread that owns it, once the converter has finished.
void takeConvertedCopy(MediaList& pictures, std::int32_t taskId, const QString& copy);

} // namespace vexa::model
