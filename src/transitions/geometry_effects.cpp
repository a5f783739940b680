// Effects that reveal, scale, place or stretch the new picture by rectangles.
#include "transitions/effect_families.h"

namespace vexa::transitions {

void addGeometryEffects(ProcTable&)
{
}

} // namespace vexa::transitions
