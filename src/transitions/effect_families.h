#pragma once

#include <array>

#include "transitions/effect.h"

namespace vexa::transitions {

// The drawing procedure of every number; index n - 1 for number n.
using ProcTable = std::array<TEffectProc, kEffectCount>;

// Each family of effects enters its procedures into the table.
void addGeometryEffects(ProcTable& procs);  // reveal, scale, place, stretch, rolls
void addClipEffects(ProcTable& procs);      // effects that reveal through a region
void addPixelEffects(ProcTable& procs);     // fades, turns, pushes, seeded and per-pixel effects

// Registers a procedure under its catalogue number.
inline void setProc(ProcTable& procs, int number, TEffectProc proc)
{
    procs[static_cast<size_t>(number - 1)] = proc;
}

} // namespace vexa::transitions
