/*
 * Paints the sample product photos. Each form first lays down a studio backdrop and floor shadows,
 * then builds the product from turned bodies, tops, tubes, leaves and glints. Positions go through
 * the Stage returned by paintStudio and lengths through its unit, so shapes keep their proportions
 * at any size. Painting order decides what covers what, so parts meant to be hidden are drawn
 * first. The mug, cosmetics and plant are painted here; the other four forms are only listed in
 * the table.
 */
#include "product_pictures.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <array>

#include "studio.h"
#include "worn_product_pictures.h"

namespace vexa::tools {

namespace {

void paintMug(QPainter& p, const DecorationDesign& d)
{
    const Stage s = paintStudio(p, d, QColor(0xf3, 0xe9, 0xdc), QColor(0xe6, 0xd5, 0xc0));
    drawFloorShadow(p, d, s, 52, 10, 4);
    const QColor teal(0x2a, 0x9d, 0x8f);
    // The handle first: the body covers where it joins.
    QPainterPath handle;
    handle.moveTo(s.at(17, 36));
    handle.cubicTo(s.at(34, 38), s.at(34, 8), s.at(17, 9));
    drawTube(p, handle, teal.darker(115), 5 * s.u);
    drawTurnedBody(p, s, 44, 0, 20, 18, teal);
    // A cream band printed round the mug.
    drawTurnedBody(p, s, 30, 22, 19.4, 19.0, QColor(0xfa, 0xf3, 0xe3));
    // Two tops in turn: a lighter teal one and then a dark one with the smaller figure, painted
    // over it.
    drawTurnedTop(p, s, 44, 20, teal.lighter(110));
    drawTurnedTop(p, s, 44, 18.2, QColor(0x1b, 0x5e, 0x55));
    drawGlint(p, QRectF(s.at(-13, 41), s.at(-9, 4)), 120);
}

void paintCosmetics(QPainter& p, const DecorationDesign& d)
{
    const Stage s = paintStudio(p, d, QColor(0xfd, 0xe2, 0xe4), QColor(0xfa, 0xd2, 0xd6));
    // Both sub-stages keep the main stage's unit but take one of its points as their own, so the
    // bottle and jar use local numbers placed at -9 and 15.
    const Stage bottle{s.u, s.at(-9, 0)};
    const Stage jar{s.u, s.at(15, 0)};
    // Both shadows go down before either product, so neither product is painted over by the
    // other's shadow.
    drawFloorShadow(p, d, bottle, 30, 7, 2);
    drawFloorShadow(p, d, jar, 26, 6, 2);

    const QColor blush(0xf4, 0xa6, 0xb8), gold(0xd4, 0xa3, 0x73), white(0xfb, 0xfb, 0xfb);
    drawTurnedBody(p, bottle, 46, 0, 11, 11, blush);
    drawTurnedBody(p, bottle, 50, 46, 7, 11, blush);
    // The white label is drawn after the blush body, so it covers that part of it.
    drawTurnedBody(p, bottle, 26, 12, 11.05, 11.05, white);
    // Two short gold lines printed on the label, one above the other.
    p.setPen(QPen(gold, 0.4 * s.u));
    p.drawLine(bottle.at(-6, 21), bottle.at(6, 21));
    p.drawLine(bottle.at(-4, 18), bottle.at(4, 18));
    drawTurnedBody(p, bottle, 56, 50, 5, 5, gold);
    drawTurnedBody(p, bottle, 61, 56, 1.5, 1.5, white);
    drawTurnedBody(p, bottle, 66, 61, 4.5, 4.5, white);
    drawTurnedTop(p, bottle, 66, 4.5, white);
    // The pump's spout.
    p.setPen(Qt::NoPen);
    p.setBrush(white.darker(108));
    p.drawRoundedRect(QRectF(bottle.at(-11, 65), bottle.at(-3, 62.6)), 0.8 * s.u, 0.8 * s.u);
    drawGlint(p, QRectF(bottle.at(-7, 44), bottle.at(-4.5, 28)), 140);

    drawTurnedBody(p, jar, 12, 0, 11, 10, QColor(0xf7, 0xef, 0xe6));
    drawTurnedBody(p, jar, 19, 12, 11.4, 11.4, gold);
    drawTurnedTop(p, jar, 19, 11.4, gold.lighter(110));
    drawGlint(p, QRectF(jar.at(-8, 18), jar.at(-6, 13)), 150);
}

// A leaf from its stalk's end, turned `angle` degrees from upright.
void drawLeaf(QPainter& p, QPointF base, qreal angle, qreal length, qreal width, const QColor& green)
{
    // Saving and restoring keeps each leaf's translation and rotation local, so the loops can keep
    // drawing from the same root.
    p.save();
    p.translate(base);
    p.rotate(angle);
    QPainterPath leaf;
    leaf.moveTo(0, 0);
    // Two quadratic curves bulge out by width on each side and meet at the tip, length above the
    // base (up is -y).
    leaf.quadTo(width, -length * 0.55, 0, -length);
    leaf.quadTo(-width, -length * 0.55, 0, 0);
    // The gradient runs across the leaf, lighter on the left and darker on the right.
    QLinearGradient shade(-width / 2, 0, width / 2, 0);
    shade.setColorAt(0, green.lighter(125));
    shade.setColorAt(1, green.darker(130));
    p.setPen(Qt::NoPen);
    p.setBrush(shade);
    p.drawPath(leaf);
    // The midrib stops at 90% of the length, short of the tip.
    p.setPen(QPen(green.lighter(150), width / 12));
    p.drawLine(QPointF(0, 0), QPointF(0, -length * 0.9));
    p.restore();
}

void paintPlant(QPainter& p, const DecorationDesign& d)
{
    const Stage s = paintStudio(p, d, QColor(0xee, 0xf3, 0xea), QColor(0xdd, 0xe5, 0xd6));
    drawFloorShadow(p, d, s, 44, 9, 3);
    const QColor green(0x4f, 0x8a, 0x3c);
    const QPointF root = s.at(0, 33);
    // Back leaves darker, front leaves lighter.
    const struct {
        // shade is passed to QColor::darker: 125 is the darkest here, and 95, being under 100,
        // lightens slightly.
        qreal angle, length, width, shade;
    } leaves[] = {{-58, 30, 9, 125}, {52, 32, 9, 125}, {-28, 38, 10, 110}, {22, 40, 10, 110},
                  {-4, 44, 10, 100}, {-78, 24, 8, 95},  {76, 26, 8, 95}};
    // This first pass draws every leaf before the pot, so the pot then hides their lower parts.
    for (const auto& leaf : leaves)
        drawLeaf(p, root, leaf.angle, leaf.length * s.u, leaf.width * s.u, green.darker(static_cast<int>(leaf.shade)));
    const QColor clay(0xc8, 0x64, 0x3b);
    drawTurnedBody(p, s, 30, 0, 16, 12, clay);
    drawTurnedBody(p, s, 36, 30, 18, 18, clay.lighter(105));
    drawTurnedTop(p, s, 36, 18, clay.lighter(110));
    // The dark soil top is drawn over the clay rim top, which was painted just before it.
    drawTurnedTop(p, s, 36, 16, QColor(0x4a, 0x33, 0x22));
    // The leaves stand in the soil, in front of the pot's far rim.
    for (const auto& leaf : leaves)
        if (std::abs(leaf.angle) < 30)
            drawLeaf(p, root, leaf.angle, leaf.length * s.u, leaf.width * s.u,
                     green.darker(static_cast<int>(leaf.shade)));
    drawGlint(p, QRectF(s.at(-11, 28), s.at(-8, 4)), 70);
}

} // namespace

std::span<const PaintForm> productForms()
{
    // The order here is the order formNames uses when it lists the products in a message.
    static constexpr std::array<PaintForm, 7> kProducts = {{{"mug", paintMug},
                                                            {"shoe", paintShoe},
                                                            {"cosmetics", paintCosmetics},
                                                            {"handbag", paintHandbag},
                                                            {"watch", paintWatch},
                                                            {"headphones", paintHeadphones},
                                                            {"plant", paintPlant}}};
    return kProducts;
}

} // namespace vexa::tools
