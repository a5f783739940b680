#pragma once

#include "decoration_design.h"

namespace vexa::tools {

// The decorative video edges: a frame over the whole picture, fully
// transparent in the middle where the video shows. Forms: "white",
// "double", "soft-shadow", "wood", "gold", "film", "polaroid", "dotted".
std::span<const PaintForm> rimForms();

} // namespace vexa::tools
