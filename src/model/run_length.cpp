/*
 * Works out the header, picture and trailer lengths of a run and records each length it changes.
 * Each segment is brought into range first. With the 60-second limit on, clips are then cut to the
 * room the pictures leave, and the total is capped with the pictures giving way.
 */
#include "model/run_length.h"

#include <algorithm>

#include "model/decorations.h"
#include "model/timeline.h"

namespace vexa::model {

SegmentLength SegmentLength::of(const SegmentDecoration& segment)
{
    // A disabled segment counts as none: duration 0.
    if (!segment.enabled)
        return {};
    return {segment.duration, segment.isClip(), segment.file};
}

namespace {

using Kind = LengthChange::Kind;

// A stored length outside what the settings offer is brought inside.
Micros withinRange(const SegmentLength& s, bool header, std::vector<LengthChange>& changes)
{
    if (s.duration <= 0)
        return 0;
    // A 1 s picture becomes 2 s (OutOfRange), a 120 s clip becomes 100 s (ClipOverMaximum), and a
    // 1 s clip stays 1 s.
    const Micros kept = s.isClip ? std::min(s.duration, kMaxSegment) : std::clamp(s.duration, kMinSegment, kMaxSegment);
    if (kept != s.duration)
        changes.push_back({s.isClip ? Kind::ClipOverMaximum : Kind::OutOfRange, header, s.file, s.duration, kept});
    return kept;
}

// A clip gives up its end to the limit, keeping at least 2 s.
Micros cutClip(const SegmentLength& s, Micros duration, Micros room, bool header, std::vector<LengthChange>& changes)
{
    if (!s.isClip || duration <= 0)
        return duration;
    // Room under 2 s still leaves 2 s: with 0.5 s of room, a 10 s clip keeps 2 s.
    const Micros kept = std::min(duration, std::max(kMinSegment, room));
    if (kept < duration)
        changes.push_back({Kind::ClipOverLimit, header, s.file, duration, kept});
    return kept;
}

} // namespace

RunLengths runLengths(const Timeline& timeline, const LengthLimit& limit, const SegmentLength& header,
                      const SegmentLength& trailer)
{
    RunLengths r;
    r.headerDuration = withinRange(header, true, r.changes);
    r.trailerDuration = withinRange(trailer, false, r.changes);
    r.FOutputDuration = timeline.VideoDuration;
    if (limit.ZPVLengthLimited) {
        if (timeline.VideoDuration > LengthLimit::ZPVTimeLimited) {
            r.refused = true;
            r.refusal = QStringLiteral("输出视频总长度最长不能超过 60 秒！请重新调整输入图像时长！");
            return r;
        }
        const Micros room = LengthLimit::ZPVTimeLimited - timeline.VideoDuration;
        // The header is cut against the room minus the in-range trailer, and the trailer then gets
        // what the cut header leaves. Example: with 50 s of pictures, a 30 s header clip and a 5 s
        // picture trailer, the room is 10 s, the header is cut to 5 s and the total is 60 s.
        r.headerDuration = cutClip(header, r.headerDuration, room - r.trailerDuration, true, r.changes);
        r.trailerDuration = cutClip(trailer, r.trailerDuration, room - r.headerDuration, false, r.changes);
    }
    r.TimeLength = r.headerDuration + timeline.VideoDuration + r.trailerDuration;
    // Example: with a 5 s picture header, 55 s of pictures and an 8 s picture trailer, the 68 s
    // total becomes 60 s and the pictures show 47 s.
    if (limit.ZPVLengthLimited && r.TimeLength > LengthLimit::ZPVTimeLimited) {
        r.TimeLength = LengthLimit::ZPVTimeLimited;
        // The trailer keeps its place at the end: the pictures give up theirs.
        const Micros shown =
            std::max<Micros>(0, LengthLimit::ZPVTimeLimited - r.headerDuration - r.trailerDuration);
        r.changes.push_back({Kind::PicturesCut, false, {},
                             r.headerDuration + timeline.VideoDuration + r.trailerDuration, shown});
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
