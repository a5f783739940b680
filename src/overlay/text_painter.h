#pragma once

#include <QRectF>
#include <QSize>
#include <QString>

#include "model/layer_codec.h"
#include "platform/bitmap.h"

class QPainter;

// Text layers drawn onto pictures and frames: gradient fill, outline halo,
// plate, rotation, vertical writing.
namespace vexa::overlay {

// How a text layer lying outside the surface is brought back.
enum class OutsideRule {
    Static,  // picture texts: to the middle of the surface
    Timed,   // timed texts: 20 pixels in from the far edge
};

struct TextDrawOptions {
    double scale = 1.0;       // surface pixels per drawn pixel (the editor's preview draws smaller)
    QSize surface;            // the decorated picture's size in layer pixels, for bringing layers back
    OutsideRule outside = OutsideRule::Static;
    int fadeProgress = 100;   // every alpha of the layer times this / 100
};

// Draws one text layer; returns the rectangle it covers (the rotated
// layer's bounding box), in the painter's pixels.
QRectF drawTextLayer(QPainter& painter, const QString& text, const model::TextLayer& layer,
                     const TextDrawOptions& options);

// `DrawTextLayers`: every shown text layer of `list`, in string order.
void DrawTextLayers(platform::Bitmap& surface, const QString& list, double scale = 1.0);

// `DrawTimedTextLayers`: every shown timed text of `list`; with `fade`, all
// alphas are multiplied by progress / 100.
void DrawTimedTextLayers(platform::Bitmap& surface, const QString& list, double scale = 1.0, bool fade = false,
                         int progress = 100);

} // namespace vexa::overlay
