#pragma once

#include "decoration_design.h"

namespace vexa::tools {

// Sample product photos: a thing a shop sells, shaded, on a studio sweep
// with a soft shadow. Forms: "mug", "shoe", "cosmetics", "handbag",
// "watch", "headphones", "plant".
std::span<const PaintForm> productForms();

} // namespace vexa::tools
