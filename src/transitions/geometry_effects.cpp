// Effects that reveal, scale, place or stretch the new picture by rectangles.
#include "transitions/geometry_effects.h"

namespace vexa::transitions {

void addGeometryEffects(ProcTable& procs)
{
    addSideEffects(procs);
    addCornerEffects(procs);
    addRollEffects(procs);
}

} // namespace vexa::transitions
