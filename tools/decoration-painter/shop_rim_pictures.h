#pragma once

#include "decoration_design.h"

namespace vexa::tools {

// The shop edges: a thin frame over the whole picture with a shop's sign on
// it, transparent in the middle. Forms: "price-band" (a band at the bottom
// with an empty field for a price), "free-shipping", "new-arrival",
// "hot-sale" (corner ribbons), "limited-offer" (a banner at the top) and
// "red-promo" (a broad red frame).
std::span<const PaintForm> shopRimForms();

} // namespace vexa::tools
