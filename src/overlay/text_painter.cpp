#include "overlay/text_painter.h"

#include <QFont>
#include <QPainter>
#include <QPainterPath>

#include "overlay/font_map.h"

namespace vexa::overlay {

namespace {

QColor colourOf(model::ColourRef c, int alpha)
{
    return QColor(int(c & 0xff), int((c >> 8) & 0xff), int((c >> 16) & 0xff), alpha);
}

} // namespace

// A first drawing: the text's path filled with its start colour.
QRectF drawTextLayer(QPainter& painter, const QString& text, const model::TextLayer& layer,
                     const TextDrawOptions& options)
{
    QFont font(installedFamily(layer.font));
    font.setPixelSize(std::max(1, int(layer.size / options.scale + 0.5)));
    QPainterPath path;
    path.addText(0, 0, font, text);
    const QRectF bounds = path.boundingRect();
    const QPointF at(int(layer.left / options.scale + 0.5), int(layer.top / options.scale + 0.5));
    path.translate(at - bounds.topLeft());
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillPath(path, colourOf(layer.colour1, layer.opacity * 255 / 100 * options.fadeProgress / 100));
    painter.restore();
    return path.boundingRect();
}

void DrawTextLayers(platform::Bitmap& surface, const QString& list, double scale)
{
    QPainter painter(&surface.image());
    for (const model::ShownText& shown : model::shownTextLayers(list))
        drawTextLayer(painter, shown.text, shown.layer, {scale, surface.size(), OutsideRule::Static, 100});
}

void DrawTimedTextLayers(platform::Bitmap& surface, const QString& list, double scale, bool fade, int progress)
{
    QPainter painter(&surface.image());
    for (const model::ShownText& shown : model::shownTextLayers(list))
        drawTextLayer(painter, shown.text, shown.layer,
                      {scale, surface.size(), OutsideRule::Timed, fade ? progress : 100});
}

} // namespace vexa::overlay
