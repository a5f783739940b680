/*
 * Works out the frames of a run from a project and an output profile. runFramesOf turns the
 * profile into an output record and then into frame size, rate and encoder settings, and stops at
 * the first refusal. frameSetupFor builds on that result, adding the run's lengths and the drawing
 * schedule, and collects the notes runPlanFor reports so the caller can tell them.
 */
#include "cli/frame_setup.h"

#include "encode/conversion_run.h"
#include "encode/output_record.h"
#include "encode/run_plan.h"
#include "model/project.h"
#include "model/run_length.h"

namespace vexa::cli {

std::optional<encode::RunFrames> runFramesOf(const model::Project& project, const encode::OutputProfile& profile,
                                             QString* why)
{
    auto record = encode::outputRecord(profile);
    // Either step can refuse. The refusal text is written to *why only when the caller passed
    // somewhere to put it, and nothing is returned.
    if (const auto* refused = std::get_if<encode::ProfileRefusal>(&record)) {
        if (why)
            *why = encode::refusalText(*refused);
        return std::nullopt;
    }
    auto frames = encode::runFramesFor(project, std::get<encode::OutputRecord>(record));
    if (const auto* refused = std::get_if<encode::ProfileRefusal>(&frames)) {
        if (why)
            *why = encode::refusalText(*refused);
        return std::nullopt;
    }
    return std::get<encode::RunFrames>(frames);
}

std::optional<FrameSetup> frameSetupFor(const model::Project& project, const encode::OutputProfile& profile,
                                        const encode::RunRequest& request, QString* why)
{
    const std::optional<encode::RunFrames> frames = runFramesOf(project, profile, why);
    if (!frames)
        return std::nullopt;
    FrameSetup s;
    s.frames = *frames;
    // The run lengths are worked out once and serve both lengthChanges and runPlanFor, so the
    // changes reported match the plan that is drawn.
    const model::RunLengths lengths = encode::runLengthsOf(project);
    s.lengthChanges = lengths.changes;
    s.plan = encode::runPlanFor(project, s.frames, request, lengths, &s.templateNotes, &s.decorationNotes,
                                &s.bakeNotes);
    return s;
}

} // namespace vexa::cli
