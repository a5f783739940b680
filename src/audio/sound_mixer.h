#pragma once

#include <cstdint>

namespace vexa::audio {

// The loudest mixing volume: a source added at its own level.
inline constexpr int kFullVolume = 128;

// A percentage of the item record as a mixing volume: percent × 128 ÷ 100,
// kept within 0..128 (the record allows more than 100 %).
int mixingVolume(int percent);

// Adds `count` 16-bit samples of `source` at volume v (0..128) into `target`:
// 0 adds nothing, 128 adds the sample itself, others add sample × v ÷ 128
// rounded toward zero; each sum is clamped to 16 bits.
void mixSamples(std::int16_t* target, const std::int16_t* source, int count, int volume);

} // namespace vexa::audio
