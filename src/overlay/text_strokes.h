#pragma once

#include <QColor>
#include <QLinearGradient>
#include <QPainterPath>
#include <QRectF>

class QPainter;

// The parts of a text layer around its letters: the gradient of the fill,
// the dark outline halo and the plate behind the text.
namespace vexa::overlay {

// The fill gradient of a text whose outline bounds are `bounds`: direction
// 0 top to bottom, 1 left to right, 2 top-left to bottom-right, 3 bottom-left
// to top-right; the diagonals reach past the bounds along the text's run.
QLinearGradient textGradient(const QRectF& bounds, int direction, bool vertical, const QColor& from,
                             const QColor& to);

// `path` drawn `count` times with round-joined pens of width 1 .. count in a
// translucent colour: the overlaps make a band that darkens towards the path.
void strokeWidening(QPainter& painter, const QPainterPath& path, int count, const QColor& colour);

// The plate behind a text: its bounds grown by 10 pixels, a darker margin of
// `margin` widening strokes, then filled.
void drawPlate(QPainter& painter, const QRectF& textBounds, int margin, const QColor& colour);

} // namespace vexa::overlay
