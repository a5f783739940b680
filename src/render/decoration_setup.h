#pragma once

#include <vector>

#include "model/decorations.h"
#include "render/decoration_pictures.h"
#include "render/render_setup.h"

namespace vexa::render {

// Fills the set-up of a run from the video's decorations, after its template
// was applied: the fill colour, the header and the trailer, the video edge and
// the background picture (only without a scene: a scene brings its own), and
// the watermark. Pictures are loaded now; what cannot be read is returned as
// notes and stays off.
std::vector<DecorationNote> applyDecorations(RenderSetup& setup, const model::Decorations& decorations);

} // namespace vexa::render
