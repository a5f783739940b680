#pragma once

#include <QSize>
#include <memory>
#include <vector>

#include "platform/bitmap.h"

namespace vexa::render {

// Pictures drawn anew for every frame (the motion step, the transition step,
// a clip's frame in the picture area) reuse their memory. A fresh block of
// several megabytes comes from the system, which then takes a page fault for
// every 4 KiB of its first touch: on a virtual machine that costs more than
// drawing the picture.
class ReusedBitmaps {
public:
    // A bitmap of the size that nobody else holds; its pixels are what its
    // last use left. When every kept one is held, a new one is made.
    std::shared_ptr<platform::Bitmap> take(QSize size);

private:
    // A frame holds at most three at once: the outgoing and incoming
    // pictures of a transition and the step drawn from them.
    static constexpr std::size_t kKept = 3;
    std::vector<std::shared_ptr<platform::Bitmap>> kept_;
};

} // namespace vexa::render
