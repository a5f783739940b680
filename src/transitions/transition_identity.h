#pragma once

#include <cstdint>

#include "platform/bitmap.h"

namespace vexa::transitions {

// An identity derived from a picture: a hash of its size and a few sampled
// pixels. It stays fixed while the picture stays, and differs between most
// pictures; never 0 (0 stands for "derive one").
std::uint32_t pictureIdentity(const platform::Bitmap& picture);

} // namespace vexa::transitions
