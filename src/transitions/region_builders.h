#pragma once

#include "platform/random.h"
#include "transitions/region_mask.h"

// The shared region shapes of the clip effects. Each adds to a mask whose size
// is the frame (W = mask.width(), H = mask.height()); rectangles are clipped to
// the frame by the mask.
namespace vexa::transitions {

// Stripes of thickness min(W, H) div 50 + 1. Rows grow by kind (1 from the
// right, 2 from the left, 3 alternately from both sides, 4 left then right,
// 5 right then left) to extent xp, which may reach 2W: the second half
// finishes the first stripes and grows the ones between. Columns do the same
// with yp (kind 1 from the bottom, 2 from the top). Kind 0 adds nothing.
void addStripes(RegionMask& mask, int rowsKind, int columnsKind, int xp, int yp);

// Bands of height (width) min(W, H) div 200 + 1 whose edges tremble around
// extent xp (yp) by up to a tenth of the side, drawn from `random`. Kind 1 from the right (bottom), 2 from the left (top), 3 from the
// middle outward, 4 from both ends.
void addRagged(RegionMask& mask, int rowsKind, int columnsKind, int xp, int yp, platform::RandomGenerator& random);

// A solid part to extent xp (yp) with random spots ahead of its edge, nearer
// spots more likely, drawn from `random`. Kind 1 from the
// right (bottom), 2 from the left (top).
void addSpots(RegionMask& mask, int rowsKind, int columnsKind, int xp, int yp, platform::RandomGenerator& random);

// A fan from the centre over `steps` steps of pi/50 starting straight up,
// clockwise for direction 1, anticlockwise for -1, with a radius that reaches
// the corners.
void addFan(RegionMask& mask, int steps, int direction);

} // namespace vexa::transitions
