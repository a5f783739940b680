#pragma once

#include <vector>

#include "render/render_setup.h"
#include "templates/scene_state.h"

namespace vexa::render {

// Sets up the scene of a run from the current template (already scaled to
// the run's output frame): the picture window, the template's still
// background, its edge pictures and its foreground, loaded now. Parts whose
// picture cannot be read stay off. Returns the template's notes and those of
// this step: show modes other than 0 run as show mode 0, and a background
// video is not drawn.
std::vector<templates::TemplateNote> applyTemplate(RenderSetup& setup, const templates::CurrentTemplate& current);

} // namespace vexa::render
