/*
 * Gives a picture a 32-bit identity by feeding its width, height and 25 sampled pixels into
 * FNV-1a, one byte at a time, low byte first.
 */
#include "transitions/transition_identity.h"

namespace vexa::transitions {

namespace {

// FNV-1a over 32-bit words.
constexpr std::uint32_t kFnvOffset = 2166136261u;
constexpr std::uint32_t kFnvPrime = 16777619u;

std::uint32_t mix(std::uint32_t hash, std::uint32_t word)
{
    for (int shift = 0; shift < 32; shift += 8) {
        hash ^= (word >> shift) & 0xFFu;
        hash *= kFnvPrime;
    }
    return hash;
}

} // namespace

std::uint32_t pictureIdentity(const platform::Bitmap& picture)
{
    std::uint32_t hash = mix(mix(kFnvOffset, static_cast<std::uint32_t>(picture.width())),
                             static_cast<std::uint32_t>(picture.height()));
    if (!picture.isNull()) {
        // A 5 x 5 grid of samples, corners included.
        constexpr int kSamples = 5;
        for (int i = 0; i < kSamples; ++i) {
            // Samples sit at quarters of each side, e.g. x = 0, 25, 50, 75, 100 for width 101; a
            // one-pixel side repeats position 0.
            const int y = (picture.height() - 1) * i / (kSamples - 1);
            for (int j = 0; j < kSamples; ++j) {
                const int x = (picture.width() - 1) * j / (kSamples - 1);
                hash = mix(hash, picture.pixel(x, y));
            }
        }
    }
    // 0 is remapped because callers read it as a request to derive one.
    return hash == 0 ? 1u : hash;
}

} // namespace vexa::transitions
