/*
 * Paints the shop edges. Each form draws a thin frame with edgeBand or a broad one with
 * forEachSide, then adds a promotional mark: a price band, a corner ribbon, a hanging banner or
 * gold corner brackets. Text goes through drawFittedText into rectangles measured in unit(). The
 * red fills share the vertical gradient from redDown. shopRimForms maps each variant name to its
 * painter.
 */
#include "shop_rim_pictures.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <array>

#include "sticker_design.h"

namespace vexa::tools {

namespace {

// Colours shared by several forms.
const QColor kShopRed(0xe6, 0x1e, 0x2b);
const QColor kDeepRed(0x9b, 0x0d, 0x14);
const QColor kGold(0xff, 0xd1, 0x66);

void drawThinFrame(QPainter& p, const DecorationDesign& d, const QColor& colour)
{
    // 1.6 units, about 11.5 pixels on 1280x720.
    p.fillPath(edgeBand(d.size, 1.6 * unit(d)), colour);
}

QLinearGradient redDown(qreal top, qreal bottom)
{
    // The gradient runs vertically between the two given y values, so callers pass a shape's own
    // top and bottom to stretch it over that shape.
    QLinearGradient red(0, top, 0, bottom);
    red.setColorAt(0, kShopRed.lighter(115));
    red.setColorAt(1, kDeepRed);
    return red;
}

void paintPriceBand(QPainter& p, const DecorationDesign& d)
{
    const qreal u = unit(d), w = d.size.width(), h = d.size.height();
    drawThinFrame(p, d, kShopRed);
    // An 18-unit band across the bottom, starting at y 590.4 on 1280x720.
    const QRectF band(0, h - 18 * u, w, 18 * u);
    p.fillRect(band, redDown(band.top(), band.bottom()));
    // A thin gold line along the band's top edge.
    p.fillRect(QRectF(0, band.top(), w, 0.6 * u), kGold);
    // The label box is 3 units in from the band's left and top, and 26 units wide.
    const QRectF word(band.left() + 3 * u, band.top() + 3 * u, 26 * u, band.height() - 6 * u);
    drawFittedText(p, word, Qt::white, QStringLiteral("到手价"));
    // The empty field where the shop types its price.
    const QRectF field(word.right() + 3 * u, band.top() + 3.5 * u, w - word.right() - 6 * u, band.height() - 6 * u);
    p.setPen(QPen(kGold, 0.5 * u));
    p.setBrush(QColor(0xff, 0xfb, 0xf0));
    // Corner radii of half the height give the field round ends.
    p.drawRoundedRect(field, field.height() / 2, field.height() / 2);
}

// A ribbon across a top corner, with its word along it.
void drawCornerRibbon(QPainter& p, const DecorationDesign& d, bool right, const QColor& colour, const QString& word)
{
    // reach sets where the ribbon crosses its corner: its centre is reach / 2 in from the top and
    // side edges.
    const qreal u = unit(d), reach = 30 * u, thick = 9.5 * u;
    p.save();
    // Moving to a point on the corner's diagonal and turning there lays the ribbon across the
    // corner: -45 degrees for the left corner and 45 for the right.
    p.translate(right ? d.size.width() - reach / 2 : reach / 2, reach / 2);
    p.rotate(right ? 45 : -45);
    // The ribbon is three reaches long, so both its ends lie beyond the canvas edges.
    const QRectF ribbon(-reach * 1.5, -thick / 2, reach * 3, thick);
    QLinearGradient shade(0, ribbon.top(), 0, ribbon.bottom());
    shade.setColorAt(0, colour.lighter(120));
    shade.setColorAt(1, colour.darker(120));
    p.setPen(Qt::NoPen);
    p.fillRect(ribbon, shade);
    p.setPen(QPen(QColor(255, 255, 255, 200), 0.3 * u, Qt::DashLine));
    for (const qreal y : {ribbon.top() + 0.9 * u, ribbon.bottom() - 0.9 * u})
        p.drawLine(QPointF(ribbon.left(), y), QPointF(ribbon.right(), y));
    // The text box is centred on the ribbon, 1.2 reaches long.
    drawFittedText(p, QRectF(-reach * 0.6, ribbon.top() + 1.2 * u, reach * 1.2, thick - 2.4 * u), Qt::white, word);
    p.restore();
}

void paintFreeShipping(QPainter& p, const DecorationDesign& d)
{
    const QColor blue(0x11, 0x8a, 0xb2);
    drawThinFrame(p, d, blue);
    drawCornerRibbon(p, d, false, blue, QStringLiteral("包邮"));
}

void paintNewArrival(QPainter& p, const DecorationDesign& d)
{
    const QColor green(0x2a, 0x9d, 0x8f);
    drawThinFrame(p, d, green);
    drawCornerRibbon(p, d, true, green, QStringLiteral("新品"));
}

void paintHotSale(QPainter& p, const DecorationDesign& d)
{
    const QColor orange(0xf3, 0x5b, 0x04);
    drawThinFrame(p, d, orange);
    drawCornerRibbon(p, d, false, orange, QStringLiteral("热卖"));
}

// A banner hanging from the top edge, narrower at its lower side.
void paintLimitedOffer(QPainter& p, const DecorationDesign& d)
{
    const qreal u = unit(d), w = d.size.width();
    drawThinFrame(p, d, kShopRed);
    // Half the banner's lower width, at most 30% of the width so narrow pictures keep it on the
    // canvas. On 1280x720 the 38-unit figure is 273.6 pixels, below the 384 cap.
    const qreal half = std::min(w * 0.3, 38 * u), deep = 14 * u;
    // The top edge reaches 4 units further on each side than the bottom, which slopes the banner's
    // sides.
    const QPolygonF banner({QPointF(w / 2 - half - 4 * u, 0), QPointF(w / 2 + half + 4 * u, 0),
                            QPointF(w / 2 + half, deep), QPointF(w / 2 - half, deep)});
    p.setPen(QPen(kGold, 0.6 * u));
    // The red gradient spans the banner from its top at 0 down to deep.
    p.setBrush(redDown(0, deep));
    p.drawPolygon(banner);
    drawFittedText(p, QRectF(w / 2 - half, 2 * u, 2 * half, deep - 4 * u), kGold.lighter(115),
                   QStringLiteral("限时特价"));
}

// A broad red frame with a gold line inside and gold brackets in the corners.
void paintRedPromo(QPainter& p, const DecorationDesign& d)
{
    const qreal u = unit(d), t = 5 * u;
    // Each side is clipped to its mitred trapezoid, so the gradient runs from the outer to the
    // inner edge on all four sides, turned ones included.
    forEachSide(p, d.size, t, [&](qreal length) { p.fillRect(QRectF(0, 0, length, t), redDown(0, t)); });
    const QRectF inside = canvasRect(d).adjusted(t, t, -t, -t);
    p.setPen(QPen(kGold, 0.5 * u));
    p.setBrush(Qt::NoBrush);
    p.drawRect(canvasRect(d).adjusted(t * 0.45, t * 0.45, -t * 0.45, -t * 0.45));
    p.setPen(QPen(kGold, 1.2 * u, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    const qreal arm = 9 * u;
    for (const QPointF corner : {inside.topLeft(), inside.topRight(), inside.bottomRight(), inside.bottomLeft()}) {
        // The sign of each arm comes from which half of the canvas the corner is in, so every
        // bracket opens towards the middle.
        const qreal dx = corner.x() < d.size.width() / 2.0 ? arm : -arm;
        const qreal dy = corner.y() < d.size.height() / 2.0 ? arm : -arm;
        // The elbow moves 0.6 unit further inwards, so the outer half of the 1.2-unit stroke just
        // meets the band.
        const QPointF in = corner + QPointF(dx > 0 ? 0.6 * u : -0.6 * u, dy > 0 ? 0.6 * u : -0.6 * u);
        p.drawPolyline(QPolygonF({in + QPointF(dx, 0), in, in + QPointF(0, dy)}));
    }
}

} // namespace

std::span<const PaintForm> shopRimForms()
{
    // These names are what --variant must match for the shop-rim kind.
    static constexpr std::array<PaintForm, 6> kShopRims = {{{"price-band", paintPriceBand},
                                                            {"free-shipping", paintFreeShipping},
                                                            {"new-arrival", paintNewArrival},
                                                            {"hot-sale", paintHotSale},
                                                            {"limited-offer", paintLimitedOffer},
                                                            {"red-promo", paintRedPromo}}};
    return kShopRims;
}

} // namespace vexa::tools
