/*
 * Rebuilds the totals and the parameter table's picture and music columns from the two lists.
 * scanPictureList and GetMusicPara each reset their own part of the Timeline, clear their columns,
 * write one row per item plus an end-marker row, and return the item count. statusTexts then
 * formats the label texts from those totals.
 */
#include "model/timeline.h"

#include "model/duration_text.h"
#include "model/media_list.h"
#include "model/param_grid.h"
#include "platform/text_format.h"

namespace vexa::model {

namespace {

QString number(long long v) { return QString::number(v); }

} // namespace

int scanPictureList(const MediaList& pictures, ParamGrid& grid, Timeline& t)
{
    // The Timeline is reused between refreshes, so the picture counters and sums are reset before
    // the walk.
    t.ImageWidth = t.ImageHeight = 0;
    t.VideoDuration = 0;
    t.FirstClipFrameRate = 0;
    t.MixedClipAudioCount = 0;
    t.PausedClipCount = 0;
    t.AddVideoCount = 0;
    bool firstClipSeen = false;

    // Clearing first keeps rows from a formerly longer list from staying below the new end marker.
    for (int c : {int(ParamGrid::ImageFile), int(ParamGrid::Transition), int(ParamGrid::TransitionTime),
                  int(ParamGrid::DisplayTime), int(ParamGrid::MotionKind), int(ParamGrid::MotionDirection)})
        grid.clearColumn(c);

    int row = 0;
    for (const TMyRec& item : pictures) {
        if (item.isVideo) {
            ++t.AddVideoCount;
            if (!firstClipSeen) {
                firstClipSeen = true;
                // The frame rate read from the stream is preferred, and 0 there falls back to
                // VideoFrameRate.
                t.FirstClipFrameRate = item.ReadVideoFrameRate != 0 ? item.ReadVideoFrameRate
                                                                    : item.VideoFrameRate;
            }
            if (item.hasAudio && item.keepAudio)
                ++t.MixedClipAudioCount;
        }
        if (item.AudioPaused)
            ++t.PausedClipCount;
        // The first landscape item (height under width) fixes the reference size, and later items
        // do not change it.
        if (t.ImageWidth == 0 && t.ImageHeight == 0 && item.ImageSizeH < item.ImageSizeW) {
            t.ImageWidth = t.OrgImageWidth = item.ImageSizeW;
            t.ImageHeight = t.OrgImageHeight = item.ImageSizeH;
        }
        grid.setCell(ParamGrid::ImageFile, row, item.ImageFileName);
        grid.setCell(ParamGrid::Transition, row, number(item.TransitionID));
        grid.setCell(ParamGrid::TransitionTime, row, number(item.TransitionDelay));
        grid.setCell(ParamGrid::DisplayTime, row, number(item.PictureDelay));
        grid.setCell(ParamGrid::MotionKind, row, number(item.motionKind));
        grid.setCell(ParamGrid::MotionDirection, row, number(item.motionDirection));
        // Each item adds its display and transition time. A first picture of 3 s with a 0.2 s
        // entry and a second picture of 3 s with a 1 s transition give 7.2 s.
        t.VideoDuration += item.PictureDelay + item.TransitionDelay;
        ++row;
    }
    // The marker goes in the row after the last item, which is row 0 for an empty list.
    grid.setCell(ParamGrid::ImageFile, row, QLatin1String(ParamGrid::kEndMarker));

    // No landscape item: the last item gives the reference size.
    if (t.ImageWidth == 0 && t.ImageHeight == 0 && !pictures.empty()) {
        const TMyRec& last = *pictures.at(pictures.size() - 1);
        t.ImageWidth = t.OrgImageWidth = last.ImageSizeW;
        t.ImageHeight = t.OrgImageHeight = last.ImageSizeH;
    }
    t.PicCount = row;
    return row;
}

int GetMusicPara(const MediaList& music, ParamGrid& grid, Timeline& t)
{
    // Only the music part of the Timeline is reset here; the picture part is left to
    // scanPictureList.
    t.AudioFileStr.clear();
    t.AudioDuration = 0;
    for (int c : {int(ParamGrid::MusicFile), int(ParamGrid::MusicTime), int(ParamGrid::LyricsProperty)})
        grid.clearColumn(c);

    int row = 0;
    for (const TMyRec& item : music) {
        t.AudioDuration += item.MusicDuration;
        grid.setCell(ParamGrid::MusicFile, row, item.ImageFileName);
        grid.setCell(ParamGrid::MusicTime, row, number(item.MusicDuration));
        grid.setCell(ParamGrid::LyricsProperty, row, item.LrcTextProperty);
        t.AudioFileStr.append(item.ImageFileName);
        ++row;
    }
    grid.setCell(ParamGrid::MusicFile, row, QLatin1String(ParamGrid::kEndMarker));
    t.MusicCount = row;
    return row;
}

StatusTexts statusTexts(const Timeline& t)
{
    using platform::formatText;
    return StatusTexts{
        formatText(QStringLiteral("输入图像时长：%s "), {durationText(t.VideoDuration)}),
        t.VideoDuration >= kImageTimeWarningFrom,
        formatText(QStringLiteral("输入声音时长：%s "), {durationText(t.AudioDuration)}),
    };
}

} // namespace vexa::model
