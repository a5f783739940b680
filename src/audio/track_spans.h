#pragma once

#include "audio/audio_track.h"
#include "render/schedule.h"

namespace vexa::audio {

// The spans of the sound of a run, read from its plan: the header and the
// trailer as the frames show them, the body between them, and where the
// music starts.
TrackSpans trackSpansOf(const render::Schedule& plan);

// The header or trailer has a sound of its own to open.
inline bool hasOwnSound(const render::SegmentSetup& segment)
{
    return segment.enabled && segment.isVideo && segment.soundKept;
}

} // namespace vexa::audio
