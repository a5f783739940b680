// Effects that reveal the new picture through a region built for each step.
#include "transitions/effect_families.h"

namespace vexa::transitions {

void addClipEffects(ProcTable&)
{
}

} // namespace vexa::transitions
