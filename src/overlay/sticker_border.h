#pragma once

#include <QPainterPath>

namespace vexa::overlay {

// The band `width` pixels wide that lies just outside `outline`: the border
// of a sticker, which never covers the sticker's own pixels.
QPainterPath borderBand(const QPainterPath& outline, int width);

} // namespace vexa::overlay
