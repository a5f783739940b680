#include "overlay/sticker_border.h"

#include <QPainterPathStroker>

namespace vexa::overlay {

namespace {

// How far a pointed corner of the band may reach, in band widths; a star's
// points stay sharp without spikes running off across the picture.
constexpr qreal kMiterLimit = 10;

} // namespace

QPainterPath borderBand(const QPainterPath& outline, int width)
{
    if (width <= 0 || outline.isEmpty())
        return {};
    // A stroke twice as wide, centred on the outline, less the inside.
    QPainterPathStroker stroker;
    stroker.setWidth(2.0 * width);
    stroker.setJoinStyle(Qt::MiterJoin);
    stroker.setMiterLimit(kMiterLimit);
    QPainterPath band = stroker.createStroke(outline).subtracted(outline);
    band.setFillRule(Qt::WindingFill);
    return band;
}

} // namespace vexa::overlay
