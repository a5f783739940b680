#pragma once

#include "decoration_design.h"

namespace vexa::tools {

// Header pictures, shown before the product pictures, each with an empty
// place for the shop's name: "banner" (a clean band across), "ribbon" (a
// ribbon with folded ends) and "card" (a white card on a gradient).
std::span<const PaintForm> headerForms();

// Trailer pictures, shown after them, with room for a line of text under
// their words: "thanks" (感谢光临) and "follow" (关注店铺).
std::span<const PaintForm> trailerForms();

} // namespace vexa::tools
