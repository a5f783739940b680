#pragma once

#include <QString>
#include <cstdint>
#include <optional>

#include "encode/encoder_config.h"
#include "encode/output_profile.h"
#include "render/render_setup.h"

namespace vexa::model { class Project; }

namespace vexa::cli {

// How the frames of a run are drawn and timed with a profile: the frame size,
// the rates and the picture options, decided as the video run decides them,
// so a frame written on its own equals the video's frame at that time.
struct FrameSetup {
    render::RenderSetup render;
    encode::Fraction rate;   // the video's frame rate

    // The time the encoder asks frame `frame` for.
    model::Micros timeOf(std::int64_t frame) const;
    // The frame shown at `seconds` (the nearest).
    std::int64_t frameAt(double seconds) const;
    // The number of frames the run's length holds.
    std::int64_t frameCount() const;
    // The start of frame `frame` in seconds.
    double secondsOf(std::int64_t frame) const;
};

// The set-up of a run of `project` with `profile` (the profile of the video,
// changes of this run included); nothing, with the reason in *why, when the
// profile cannot be used.
std::optional<FrameSetup> frameSetupFor(const model::Project& project, const encode::OutputProfile& profile,
                                        QString* why);

} // namespace vexa::cli
