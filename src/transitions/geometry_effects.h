#pragma once

#include <vector>

#include "transitions/effect_families.h"

// The parts of the geometry family (Nos. 1 to 57), one file each.
namespace vexa::transitions {

void addSideEffects(ProcTable& procs);    // left/right and top/bottom unfold, slide, reveal, pull, build
void addCornerEffects(ProcTable& procs);  // corners, centre, edges and quarters (35 to 57)
void addRollEffects(ProcTable& procs);    // the rolls 14, 15, 31, 32

// Width of the roll strip for a revealed extent on a side of `size` pixels:
// a tenth of the side, no wider than what is revealed, and never so wide
// that the back of the roll would be read from beyond the frame.
int rollWidth(int extent, int size);

// The shading added to blue, green and red across a roll strip of width r,
// one offset per column (or row) of the strip: -64 at both edges rising
// toward 0 in the middle. Empty when r <= 1 (nothing is shaded).
std::vector<int> rollShadeOffsets(int r);

} // namespace vexa::transitions
