#include "overlay/text_painter.h"

#include <QPainter>
#include <QPainterPath>
#include <QTransform>
#include <algorithm>
#include <cmath>

#include "overlay/colour_ref.h"
#include "overlay/font_map.h"
#include "overlay/text_path.h"
#include "overlay/text_strokes.h"

namespace vexa::overlay {

namespace {

// Layer pixels to drawn pixels, rounded half up.
int scaled(int value, double scale)
{
    return int(std::floor(value / scale + 0.5));
}

// A layer placed outside the surface (a document made for a larger picture)
// is brought back onto it, then scaled to the drawn pixels.
QPoint drawnCorner(const model::TextLayer& layer, const TextDrawOptions& options, double scale)
{
    const int width = options.surface.width(), height = options.surface.height();
    int left = layer.left, top = layer.top;
    if (options.outside == OutsideRule::Static) {
        if (width >= 1 && left >= width)
            left = width / 2;
        if (height >= 1 && top >= height)
            top = height / 2;
    } else if (height > 0) {
        if (left >= width)
            left = width - 20;
        if (top >= height)
            top = height - 20;
    }
    return {scaled(left, scale), scaled(top, scale)};
}

struct TextAlphas {
    int fill;
    int plate;
    int outline;  // the halo stays light: it is drawn many times over
};

TextAlphas alphasOf(const model::TextLayer& layer, int fadeProgress)
{
    const int fade = std::clamp(fadeProgress, 0, 100);
    return {layer.opacity * 255 / 100 * fade / 100, layer.plateOpacity * 255 / 100 * fade / 100,
            layer.opacity * 62 / 100 * fade / 100};
}

// Turns the drawing about the text's middle.
QTransform turnAbout(const QRectF& box, int degrees)
{
    QTransform turn;
    if (degrees != 0)
        turn.translate(box.center().x(), box.center().y()).rotate(degrees).translate(-box.center().x(),
                                                                                      -box.center().y());
    return turn;
}

// Plate, halo and fill, back to front.
void paintLayer(QPainter& painter, const QPainterPath& path, const model::TextLayer& layer, int outlineWidth,
                const TextAlphas& alphas)
{
    const QRectF bounds = path.boundingRect();
    if (layer.plate)
        drawPlate(painter, bounds, layer.plateMargin, colourOf(layer.plateColour, alphas.plate));
    strokeWidening(painter, path, outlineWidth, QColor(0, 2, 2, alphas.outline));
    painter.fillPath(path, textGradient(bounds, layer.gradient, layer.writing == 1,
                                        colourOf(layer.colour1, alphas.fill), colourOf(layer.colour2, alphas.fill)));
}

} // namespace

QRectF drawTextLayer(QPainter& painter, const QString& text, const model::TextLayer& layer,
                     const TextDrawOptions& options)
{
    const double scale = options.scale > 0 ? options.scale : 1.0;
    const QFont font = layerFont(familyForText(layer.font, text), scaled(layer.size, scale), layer.style);
    QPainterPath path = textPath(text, font, layer.writing == 1);
    if (path.isEmpty())
        return {};
    // The visible top-left corner of the letters, not the pen origin, goes
    // where the layer says.
    const QPoint corner = drawnCorner(layer, options, scale);
    path.translate(QPointF(corner) - path.boundingRect().topLeft());
    const QRectF bounds = path.boundingRect();
    const QTransform turn = turnAbout(bounds, layer.rotation);

    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setTransform(turn, true);
    paintLayer(painter, path, layer, scaled(layer.stroke, scale), alphasOf(layer, options.fadeProgress));
    painter.restore();
    return turn.mapRect(bounds);
}

namespace {

// The decorated picture's size in layer pixels: the editor draws a smaller
// preview of it at `scale`.
QSize layerSurface(const platform::Bitmap& surface, double scale)
{
    if (scale <= 0)
        scale = 1.0;
    return QSize(int(surface.width() * scale + 0.5), int(surface.height() * scale + 0.5));
}

void drawShownTexts(platform::Bitmap& surface, const QString& list, const TextDrawOptions& options)
{
    if (surface.isNull())
        return;
    QPainter painter(&surface.image());
    for (const model::ShownText& shown : model::shownTextLayers(list))
        drawTextLayer(painter, shown.text, shown.layer, options);
}

} // namespace

void DrawTextLayers(platform::Bitmap& surface, const QString& list, double scale)
{
    drawShownTexts(surface, list, {scale, layerSurface(surface, scale), OutsideRule::Static, 100});
}

void DrawTimedTextLayers(platform::Bitmap& surface, const QString& list, double scale, bool fade, int progress)
{
    drawShownTexts(surface, list, {scale, layerSurface(surface, scale), OutsideRule::Timed, fade ? progress : 100});
}

} // namespace vexa::overlay
