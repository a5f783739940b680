#pragma once

#include <QColor>

#include "model/layer_codec.h"

namespace vexa::overlay {

// A stored Windows colour value (red in the low byte) with `alpha`.
inline QColor colourOf(model::ColourRef c, int alpha)
{
    return QColor(int(c & 0xff), int((c >> 8) & 0xff), int((c >> 16) & 0xff), alpha);
}

} // namespace vexa::overlay
