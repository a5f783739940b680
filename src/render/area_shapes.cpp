#include "render/area_shapes.h"

#include "overlay/sticker_shapes.h"
#include "render/picture_window.h"

namespace vexa::render {

QPainterPath areaShapePath(const PictureArea& a)
{
    // The window is cut like a sticker, except that the rectangle and the
    // star cut nothing.
    if (a.ShapeMode == 0 || a.ShapeMode == 3 || !overlay::stickerShapeClips(a.ShapeMode))
        return {};
    return overlay::stickerOutline(a.ShapeMode, QRect(a.X1, a.Y1, a.W1, a.H1));
}

} // namespace vexa::render
