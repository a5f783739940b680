#pragma once

#include <cstdint>

#include "platform/bitmap.h"

namespace vexa::transitions {

// The identity of the transition being stepped on this thread. Seeded entries
// seed a generator of their own with it, so every step of one transition
// draws the same pattern and consecutive transitions draw different ones.
// 0 outside a step.
std::uint32_t transitionIdentity();

// Sets the identity for the lifetime of the scope (one step) and restores the
// previous value afterwards, so nested steps on one thread stay correct.
class TransitionIdentityScope {
public:
    explicit TransitionIdentityScope(std::uint32_t identity);
    ~TransitionIdentityScope();
    TransitionIdentityScope(const TransitionIdentityScope&) = delete;
    TransitionIdentityScope& operator=(const TransitionIdentityScope&) = delete;

private:
    std::uint32_t previous_;
};

// An identity derived from a picture: a hash of its size and a few sampled
// pixels. It stays fixed while the picture stays, and differs between most
// pictures; never 0 (0 stands for "derive one").
std::uint32_t pictureIdentity(const platform::Bitmap& picture);

} // namespace vexa::transitions
