#include "audio/track_spans.h"

namespace vexa::audio {

namespace {

SoundSegment soundOf(const render::SegmentSetup& segment)
{
    return {segment.enabled, segment.isVideo, !hasOwnSound(segment)};
}

} // namespace

TrackSpans trackSpansOf(const render::Schedule& plan)
{
    const render::RenderSetup& setup = plan.setup;
    TrackSpans spans;
    spans.H = setup.clock.timeOf(plan.headerFrames);
    spans.TimeLength = plan.length();
    // The body reaches the trailer: frames the pictures leave before it hold
    // the last picture, with the music going on.
    const Micros bodyEnd = plan.trailerFirst >= 0 ? setup.clock.timeOf(plan.trailerFirst)
                                                  : setup.clock.timeOf(plan.bodyEnd);
    spans.D = bodyEnd - spans.H;
    spans.T = spans.TimeLength - bodyEnd;
    spans.header = soundOf(setup.header);
    spans.trailer = soundOf(setup.trailer);
    const bool pictureHeader = setup.header.enabled && !setup.header.isVideo;
    spans.X = pictureHeader && setup.header.musicFromStart ? -spans.H : 0;
    return spans;
}

} // namespace vexa::audio
