#pragma once

#include <QString>
#include <algorithm>
#include <cstdint>
#include <optional>

#include "encode/output_profile.h"
#include "encode/run_frames.h"
#include <memory>
#include <vector>

#include "encode/conversion_run.h"
#include "model/run_length.h"
#include "render/decoration_pictures.h"
#include "render/edited_pictures.h"
#include "render/schedule.h"
#include "templates/template_record.h"

namespace vexa::model { class Project; }

namespace vexa::cli {

// How the frames of a run are drawn and timed with a profile, decided by the
// same steps as the video's run, so a frame written on its own equals the
// video's frame at that time.
struct FrameSetup {
    encode::RunFrames frames;
    std::shared_ptr<const render::Schedule> plan;
    std::vector<templates::TemplateNote> templateNotes;   // for the caller to tell
    std::vector<render::DecorationNote> decorationNotes;  // likewise
    std::vector<model::LengthChange> lengthChanges;       // likewise
    std::vector<render::BakeNote> bakeNotes;              // likewise

    // The nearest frame to `seconds`; a time before the video's end never
    // rounds past its last frame (a video of one frame has it at every time).
    std::int64_t frameAt(double seconds) const
    {
        const std::int64_t nearest = frames.frameAt(seconds);
        return seconds < secondsOf(frameCount()) ? std::min(nearest, frameCount() - 1) : nearest;
    }
    double secondsOf(std::int64_t frame) const { return frames.secondsOf(frame); }
    // The number of frames of the video.
    std::int64_t frameCount() const { return plan->totalFrames; }
};

// The frame size, rate and encoder settings of a run of `project` with
// `profile`; nothing, with the reason in *why, when the profile cannot be used.
std::optional<encode::RunFrames> runFramesOf(const model::Project& project, const encode::OutputProfile& profile,
                                             QString* why);

// The set-up of a run of `project` with `profile` (the profile of the video,
// changes of this run included) and the picture options of `request`;
// nothing, with the reason in *why, when the profile cannot be used.
std::optional<FrameSetup> frameSetupFor(const model::Project& project, const encode::OutputProfile& profile,
                                        const encode::RunRequest& request, QString* why);

} // namespace vexa::cli
