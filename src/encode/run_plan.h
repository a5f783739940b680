#pragma once

#include <memory>
#include <vector>

#include "encode/run_frames.h"
#include "render/render_setup.h"
#include "render/schedule.h"
#include "templates/template_record.h"

namespace vexa::model { class Project; }

namespace vexa::encode {

struct RunRequest;

// The renderer's set-up for a run with `frames` and the picture options of
// `request`, over `timeLength`, with the scene of the request's template
// (from the installed templates folder) when it names one; what the user is
// told about the template goes to *templateNotes. The run's seed is drawn
// from the process-wide generator (fixed by --seed).
render::RenderSetup renderSetupFor(const RunFrames& frames, const RunRequest& request, model::Micros timeLength,
                                   std::vector<templates::TemplateNote>* templateNotes = nullptr);

// The plan of a run of `project`'s pictures with `frames` and `request`: the
// same for the video, the frames written alone and the preview.
std::shared_ptr<const render::Schedule> runPlanFor(const model::Project& project, const RunFrames& frames,
                                                   const RunRequest& request, model::Micros timeLength,
                                                   std::vector<templates::TemplateNote>* templateNotes = nullptr);

} // namespace vexa::encode
