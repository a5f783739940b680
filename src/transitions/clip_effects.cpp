// Effects that reveal the new picture through a region built for each step.
#include "transitions/clip_effects.h"

namespace vexa::transitions {

void addClipEffects(ProcTable& procs)
{
    addCurveClipEffects(procs);
    addStripeClipEffects(procs);
    addPolygonClipEffects(procs);
    addGridClipEffects(procs);
    addTurningClipEffects(procs);
}

} // namespace vexa::transitions
