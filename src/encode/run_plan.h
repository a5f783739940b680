#pragma once

#include <memory>
#include <vector>

#include "encode/run_frames.h"
#include "model/run_length.h"
#include "render/decoration_pictures.h"
#include "render/edited_pictures.h"
#include "render/render_setup.h"
#include "render/schedule.h"
#include "templates/template_record.h"

namespace vexa::model { class Project; }

namespace vexa::encode {

struct RunRequest;

// The lengths of a run of `project`: its pictures, with the header and the
// trailer its decorations add.
model::RunLengths runLengthsOf(const model::Project& project);

// The renderer's set-up for a run of `project` with `frames` and the picture
// options of `request`, over `lengths`, with the scene of the request's
// template (from the installed templates folder) when it names one and the
// project's decorations. What the user is told about the template goes to
// *templateNotes, what a decoration could not use to *decorationNotes. The
// run's seed is drawn from the process-wide generator (fixed by --seed).
render::RenderSetup renderSetupFor(const model::Project& project, const RunFrames& frames, const RunRequest& request,
                                   const model::RunLengths& lengths,
                                   std::vector<templates::TemplateNote>* templateNotes = nullptr,
                                   std::vector<render::DecorationNote>* decorationNotes = nullptr);

// The plan of a run of `project`'s pictures with `frames` and `request`: the
// same for the video, the frames written alone and the preview. Edited
// pictures are read from the user's bake cache (baked now when missing);
// those that cannot be baked show their own file and are noted in *bakeNotes.
std::shared_ptr<const render::Schedule> runPlanFor(const model::Project& project, const RunFrames& frames,
                                                   const RunRequest& request, const model::RunLengths& lengths,
                                                   std::vector<templates::TemplateNote>* templateNotes = nullptr,
                                                   std::vector<render::DecorationNote>* decorationNotes = nullptr,
                                                   std::vector<render::BakeNote>* bakeNotes = nullptr);

} // namespace vexa::encode
