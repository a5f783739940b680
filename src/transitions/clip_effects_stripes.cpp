// Reveals through stripes (crossed or not), ragged water-like edges and spots.
#include "transitions/clip_effects.h"
#include "transitions/region_builders.h"
#include "transitions/region_mask.h"

namespace vexa::transitions {

using platform::Bitmap;

namespace {

// Reach 2 doubles the extents: the first stripes fill in the first half of the
// transition and the ones between them in the second.
template <int RowsKind, int ColumnsKind, int Reach>
void stripes(Bitmap& display, const Bitmap& image, const StepContext& step)
{
    // A new mask is built on every step from that step's extents alone, so the stripe pattern
    // depends only on the template arguments and the current x and y.
    const int w = step.w, h = step.h, x = step.x, y = step.y;
    RegionMask mask(w, h);
    // Example: at x = 30 and y = 20, Reach 2 hands addStripes 60 and 40, while Reach 1 hands it
    // the unchanged 30 and 20.
    addStripes(mask, RowsKind, ColumnsKind, Reach * x, Reach * y);
    clipReveal(display, image, mask);
}

// No. 99: where the stripes from the bottom right meet those from the top left.
void crossedDiagonalStripes(Bitmap& display, const Bitmap& image, const StepContext& step)
{
    const int w = step.w, h = step.h, x = step.x, y = step.y;
    RegionMask mask(w, h);
    // Both masks get the same doubled extents, so the two patterns advance together; intersectWith
    // keeps in mask only the pixels set in both, and only those are revealed.
    addStripes(mask, 1, 1, 2 * x, 2 * y);
    RegionMask other(w, h);
    addStripes(other, 2, 2, 2 * x, 2 * y);
    mask.intersectWith(other);
    clipReveal(display, image, mask);
}

template <int RowsKind, int ColumnsKind>
void ragged(Bitmap& display, const Bitmap& image, const StepContext& step)
{
    const int w = step.w, h = step.h, x = step.x, y = step.y;
    RegionMask mask(w, h);
    // The generator is seeded with both the transition seed and the progress, so the edge changes
    // from step to step yet comes out the same whenever the same step is drawn again.
    platform::RandomGenerator random = step.stepGenerator();
    addRagged(mask, RowsKind, ColumnsKind, x, y, random);
    clipReveal(display, image, mask);
}

template <int RowsKind, int ColumnsKind>
void spots(Bitmap& display, const Bitmap& image, const StepContext& step)
{
    const int w = step.w, h = step.h, x = step.x, y = step.y;
    RegionMask mask(w, h);
    // Spots also draw from the per-step generator rather than generator(), so their placement is
    // drawn anew for each progress value.
    platform::RandomGenerator random = step.stepGenerator();
    addSpots(mask, RowsKind, ColumnsKind, x, y, random);
    clipReveal(display, image, mask);
}

} // namespace

// setProc stores number n at index n - 1. Every stripes entry that uses kind 3 on either axis has
// Reach 1, and all the others have Reach 2.
void addStripeClipEffects(ProcTable& procs)
{
    setProc(procs, 60, stripes<1, 0, 2>);
    setProc(procs, 61, stripes<2, 0, 2>);
    setProc(procs, 62, stripes<4, 0, 2>);
    setProc(procs, 63, stripes<5, 0, 2>);
    setProc(procs, 64, stripes<3, 0, 1>);
    setProc(procs, 71, stripes<0, 1, 2>);
    setProc(procs, 72, stripes<0, 2, 2>);
    setProc(procs, 73, stripes<0, 4, 2>);
    setProc(procs, 74, stripes<0, 5, 2>);
    setProc(procs, 75, stripes<0, 3, 1>);
    setProc(procs, 86, stripes<1, 1, 2>);
    setProc(procs, 87, stripes<1, 2, 2>);
    setProc(procs, 88, stripes<2, 1, 2>);
    setProc(procs, 89, stripes<2, 2, 2>);
    setProc(procs, 90, stripes<4, 4, 2>);
    setProc(procs, 91, stripes<4, 5, 2>);
    setProc(procs, 92, stripes<5, 4, 2>);
    setProc(procs, 93, stripes<5, 5, 2>);
    setProc(procs, 94, stripes<1, 3, 1>);
    setProc(procs, 95, stripes<2, 3, 1>);
    setProc(procs, 96, stripes<3, 1, 1>);
    setProc(procs, 97, stripes<3, 2, 1>);
    setProc(procs, 98, stripes<3, 3, 1>);
    setProc(procs, 99, crossedDiagonalStripes);

    // Ragged entries 65 to 68 set only RowsKind, 76 to 79 only ColumnsKind, and 100 to 109 set
    // both.
    setProc(procs, 65, ragged<1, 0>);
    setProc(procs, 66, ragged<2, 0>);
    setProc(procs, 67, ragged<3, 0>);
    setProc(procs, 68, ragged<4, 0>);
    setProc(procs, 76, ragged<0, 1>);
    setProc(procs, 77, ragged<0, 2>);
    setProc(procs, 78, ragged<0, 3>);
    setProc(procs, 79, ragged<0, 4>);
    setProc(procs, 100, ragged<1, 1>);
    setProc(procs, 101, ragged<1, 2>);
    setProc(procs, 102, ragged<2, 1>);
    setProc(procs, 103, ragged<2, 2>);
    setProc(procs, 104, ragged<1, 3>);
    setProc(procs, 105, ragged<2, 3>);
    setProc(procs, 106, ragged<3, 1>);
    setProc(procs, 107, ragged<3, 2>);
    setProc(procs, 108, ragged<3, 3>);
    setProc(procs, 109, ragged<4, 4>);

    setProc(procs, 124, spots<1, 0>);
    setProc(procs, 125, spots<2, 0>);
    setProc(procs, 126, spots<0, 1>);
    setProc(procs, 127, spots<0, 2>);
}

} // namespace vexa::transitions
