#pragma once

namespace vexa::encode {

// The sound every source delivers: interleaved signed 16-bit, 44100 Hz, stereo.
inline constexpr int kSourceSampleRate = 44100;
inline constexpr int kSourceChannels = 2;
inline constexpr int kSourceBytesPerFrame = kSourceChannels * 2;

} // namespace vexa::encode
