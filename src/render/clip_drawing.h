#pragma once

#include "model/media_item.h"
#include "platform/bitmap.h"
#include "render/motion_geometry.h"

namespace vexa::render {

// How a clip's frames are shown: display aspect, crop and turn.
struct ClipLook {
    double aspect = 0;          // display aspect of the frame (0: its pixel shape)
    int cutMode = 0;            // 0 no crop; 1 and 2 use the rectangle
    double cutX = 0, cutY = 0, cutWidth = 0, cutHeight = 0;
    int rotateMode = 0;         // 0 none, 1 quarter clockwise, 2 quarter counter-clockwise, 3 half

    static ClipLook of(const model::TMyRec& clip);
};

// The decoded frame as it is seen: turned, given its display shape (pixels
// need not be square) or cropped. The crop rectangle is taken within the
// aspect-corrected frame and held inside it.
platform::Bitmap shapedClipFrame(const platform::Bitmap& frame, const ClipLook& look);

// Draws the frame into the picture-area bitmap `area` (cleared to
// transparent first) with the cover geometry in fill mode, else fitted.
void drawClipFrame(platform::Bitmap& area, const platform::Bitmap& frame, const ClipLook& look, const PictureFit& fit);

} // namespace vexa::render
