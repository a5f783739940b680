#pragma once

#include <QString>

#include "model/media_item.h"

namespace vexa::app {

// What the picture list shows in one row. Pictures fill the transition,
// display and timed-text texts; clips fill the clip texts instead, in the
// same places.
struct PictureRowTexts {
    QString resolution;          // "图片分辨率：…" / "视频分辨率：…"
    bool resolutionWarning = false;  // red and bold: the shape does not suit the video
    QString resolutionHint;
    QString second;              // transition / clip length
    QString third;               // transition time / frame rate
    QString fourth;              // display mode / sound length
    QString fifth;               // display time / channel count
    QString timedText;           // "动态文字： …"; empty for clips
    QString firstTimedText;      // the first shown timed text itself
    QString rowNumber;           // ".N."
    QString tooltip;             // position, file name and size
};

// What the texts depend on beyond the item: the output size label of the
// main window ("1280*720 (16:9)") and the option that crops pictures to the
// video's shape by itself.
struct RowTextContext {
    QString outputResolution;
    bool autoCutImage = true;
};

// The texts of row `row` showing `item`.
PictureRowTexts pictureRowTexts(const model::TMyRec& item, int row, const RowTextContext& context);

// The resolution text of an item, "W*H (aspect)": the crop when there is one,
// else the file's own size.
QString itemResolutionText(const model::TMyRec& item);

} // namespace vexa::app
