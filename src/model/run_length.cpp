#include "model/run_length.h"

#include <algorithm>

#include "model/decorations.h"
#include "model/duration_text.h"
#include "model/timeline.h"
#include "platform/text_format.h"

namespace vexa::model {

SegmentLength SegmentLength::of(const SegmentDecoration& segment)
{
    if (!segment.enabled)
        return {};
    return {segment.duration, segment.isClip(), segment.file};
}

namespace {

QString segmentName(bool header)
{
    return header ? QStringLiteral("片头") : QStringLiteral("片尾");
}

// A stored length outside what the settings offer is brought inside.
Micros withinRange(const SegmentLength& s, bool header, QStringList& notes)
{
    if (s.duration <= 0)
        return 0;
    const Micros kept = s.isClip ? std::min(s.duration, kMaxSegment) : std::clamp(s.duration, kMinSegment, kMaxSegment);
    if (kept != s.duration && !s.isClip)
        notes << platform::formatText(QStringLiteral("%s时长 %s 不在 2～100 秒之间，按 %s 制作。"),
                                      {segmentName(header), durationText(s.duration), durationText(kept)});
    else if (kept != s.duration)
        notes << platform::formatText(QStringLiteral("%s视频“%s”长于 100 秒，只使用其前 100 秒。"),
                                      {segmentName(header), s.file});
    return kept;
}

// A clip gives up its end to the limit, keeping at least 2 s.
Micros cutClip(const SegmentLength& s, Micros duration, Micros room, bool header, QStringList& notes)
{
    if (!s.isClip || duration <= 0)
        return duration;
    const Micros kept = std::min(duration, std::max(kMinSegment, room));
    if (kept < duration)
        notes << platform::formatText(QStringLiteral("%s视频“%s”超出视频总长度限制，只使用其前 %s。"),
                                      {segmentName(header), s.file, durationText(kept)});
    return kept;
}

} // namespace

RunLengths runLengths(const Timeline& timeline, const LengthLimit& limit, const SegmentLength& header,
                      const SegmentLength& trailer)
{
    RunLengths r;
    r.headerDuration = withinRange(header, true, r.notes);
    r.trailerDuration = withinRange(trailer, false, r.notes);
    r.FOutputDuration = timeline.VideoDuration;
    if (limit.ZPVLengthLimited) {
        if (timeline.VideoDuration > LengthLimit::ZPVTimeLimited) {
            r.refused = true;
            r.refusal = QStringLiteral("输出视频总长度最长不能超过 60 秒！请重新调整输入图像时长！");
            return r;
        }
        const Micros room = LengthLimit::ZPVTimeLimited - timeline.VideoDuration;
        r.headerDuration = cutClip(header, r.headerDuration, room - r.trailerDuration, true, r.notes);
        r.trailerDuration = cutClip(trailer, r.trailerDuration, room - r.headerDuration, false, r.notes);
    }
    r.TimeLength = r.headerDuration + timeline.VideoDuration + r.trailerDuration;
    if (limit.ZPVLengthLimited && r.TimeLength > LengthLimit::ZPVTimeLimited) {
        r.TimeLength = LengthLimit::ZPVTimeLimited;
        // The trailer keeps its place at the end: the pictures give up theirs.
        const Micros shown =
            std::max<Micros>(0, LengthLimit::ZPVTimeLimited - r.headerDuration - r.trailerDuration);
        r.notes << platform::formatText(
            QStringLiteral("片头、图片和片尾共长 %s，超过 60 秒的限制：图片只显示前 %s。"),
            {durationText(r.headerDuration + timeline.VideoDuration + r.trailerDuration), durationText(shown)});
    }
    return r;
}

RunLengths runLengths(const Timeline& timeline, const LengthLimit& limit, Micros headerDuration,
                      Micros trailerDuration)
{
    return runLengths(timeline, limit, SegmentLength{headerDuration, false, {}},
                      SegmentLength{trailerDuration, false, {}});
}

} // namespace vexa::model
