#pragma once

#include "platform/bitmap.h"

namespace vexa::render {

// Draws the source into the whole destination, which already holds the
// window's background: cover crops the source to the window's aspect; fit
// shows all of it centred (bands keep what the destination held). Smaller
// pictures are enlarged unless enlargeSmall is false.
void DrawPictureInWindow(platform::Bitmap& dest, const platform::Bitmap& source, bool cover,
                         bool enlargeSmall = true);

// The picture area of a scene: where the picture sits in the output frame,
// how far it is turned and the shape it is clipped to.
struct PictureArea {
    int X1 = 0, Y1 = 0;    // top-left corner in the output frame
    int W1 = 0, H1 = 0;    // its size
    int Rotate = 0;        // degrees, clockwise on screen, about (X1, Y1)
    int ShapeMode = 0;     // 0 none, 1 ellipse, 2 circle, 4 pentagon, 5 hexagon,
                           // 6 diamond, 7 trapezoid, 8 parallelogram
};

// Draws img (already of the area's size) at the area's corner, turned about
// that corner, clipped to the area's shape (the clip turns with the picture),
// with opacity alphaPercent (100 = opaque). Edges are anti-aliased.
void RotateImage(platform::Bitmap& canvas, const platform::Bitmap& img, const PictureArea& area,
                 int alphaPercent);

} // namespace vexa::render
