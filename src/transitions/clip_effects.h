#pragma once

#include "transitions/effect_families.h"

// The parts of the clip family: each reveals the new picture through a region
// built for the step (a RegionMask) and leaves the rest of the display alone.
namespace vexa::transitions {

// Rounded rectangles and ellipses: 58, 59, 69, 70, 80 to 85.
void addCurveClipEffects(ProcTable& procs);
// Stripes, ragged edges and spots: 60 to 79, 86 to 109, 124 to 127.
void addStripeClipEffects(ProcTable& procs);
// Triangles, V shapes, bow-ties, zigzags and diamonds: 110 to 118, 154 to 167.
void addPolygonClipEffects(ProcTable& procs);
// Random squares, blinds, bands, squares and discs: 128, 137 to 143, 146 to 149, 153.
void addGridClipEffects(ProcTable& procs);
// Fans and turning shapes: 144, 145, 150 to 152.
void addTurningClipEffects(ProcTable& procs);

} // namespace vexa::transitions
