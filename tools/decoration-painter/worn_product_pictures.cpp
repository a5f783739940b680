/*
 * Paints four product pictures: a shoe, a handbag, a watch and headphones. Each one first calls
 * paintStudio for the backdrop and the Stage, then drawFloorShadow under the product, then draws
 * the product's parts back to front so later shapes overlap earlier ones. Every coordinate goes
 * through Stage::at in hundredths, x right of the floor centre and y up from the floor, so y 0 is
 * where the product touches the floor. Two local helpers give the lit-from-above gradient and
 * dashed stitching; studio.h gives round shading, tubes and glints.
 */
#include "worn_product_pictures.h"

#include <QConicalGradient>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <cmath>
#include <numbers>

#include "studio.h"

namespace vexa::tools {

namespace {

// Top lighter than bottom, for shapes lit from above.
QLinearGradient litFromAbove(QPointF top, QPointF bottom, const QColor& colour)
{
    // The gradient runs between the two given points, so callers pass their shape's own top and
    // bottom. For the shoe's upper this is y 31 down to y 7.
    QLinearGradient shade(top, bottom);
    shade.setColorAt(0, colour.lighter(130));
    shade.setColorAt(1, colour.darker(125));
    return shade;
}

// Stitching: a dashed line just inside a seam.
void drawStitches(QPainter& p, const QPainterPath& seam, const QColor& colour, qreal u)
{
    // The brush is cleared so an open seam path is only stroked. FlatCap ends each dash exactly at
    // its length.
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(colour, 0.3 * u, Qt::DashLine, Qt::FlatCap));
    p.drawPath(seam);
}

} // namespace

// A trainer seen from its outer side, the toe to the right.
void paintShoe(QPainter& p, const DecorationDesign& d)
{
    const Stage s = paintStudio(p, d, QColor(0xe3, 0xea, 0xf2), QColor(0xcf, 0xd9, 0xe4));
    // The shadow is 90 wide and 8 deep, shifted 1 unit toward the toe.
    drawFloorShadow(p, d, s, 90, 8, 1);
    const QColor navy(0x26, 0x46, 0x6e), coral(0xf2, 0x6d, 0x5b);

    QPainterPath upper;
    // The outline climbs the heel at x -40 to the collar around y 27 to 31, runs down the instep
    // to the toe at x 43, and closes back along y 7, where the sole starts.
    upper.moveTo(s.at(-40, 7));
    upper.lineTo(s.at(-39, 27));
    upper.quadTo(s.at(-30, 30), s.at(-20, 24));
    upper.quadTo(s.at(-16, 31), s.at(-11, 31));
    upper.lineTo(s.at(16, 17));
    upper.quadTo(s.at(36, 15), s.at(43, 8));
    upper.closeSubpath();
    p.setPen(QPen(navy.darker(150), 0.3 * s.u));
    p.setBrush(litFromAbove(s.at(0, 31), s.at(0, 7), navy));
    p.drawPath(upper);

    // A curved side panel and a heel tab in a second colour.
    p.save();
    // Clipping keeps the side panel and the toe highlight inside the upper. restore() drops the
    // clip before the heel tab, which sticks out past the upper to x -41.
    p.setClipPath(upper);
    QPainterPath panel;
    panel.moveTo(s.at(-30, 7));
    panel.quadTo(s.at(-12, 24), s.at(18, 12));
    panel.lineTo(s.at(22, 7));
    panel.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(litFromAbove(s.at(0, 24), s.at(0, 7), coral));
    p.drawPath(panel);
    p.setBrush(QColor(255, 255, 255, 40));
    p.drawEllipse(s.at(35, 12), 10 * s.u, 6 * s.u);
    p.restore();
    p.setPen(Qt::NoPen);
    p.setBrush(litFromAbove(s.at(0, 28), s.at(0, 14), coral));
    p.drawRoundedRect(QRectF(s.at(-41, 28), s.at(-36.5, 15)), s.u, s.u);

    // Laces across the instep, over eyelets.
    for (int i = 0; i < 5; ++i) {
        // Eyelets step 5.2 right and 2.6 down along the instep's slope, from (-9, 28) to (11.8,
        // 17.6). Each lace is drawn after its eyelet, so it lies over it.
        const QPointF at = s.at(-9 + i * 5.2, 28 - i * 2.6);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0xdd, 0xdd, 0xdd));
        p.drawEllipse(at, 0.8 * s.u, 0.8 * s.u);
        p.setPen(QPen(QColor(0xfa, 0xfa, 0xfa), 1.1 * s.u, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(at + QPointF(-1.5 * s.u, -1.2 * s.u), at + QPointF(2.5 * s.u, 2.2 * s.u));
    }

    // The sole: a white midsole on a grey tread.
    QPainterPath sole;
    // The sole spans y 9 to 0 and bulges to x 46 at the toe and x -44 at the heel. It is drawn
    // after the upper, so it covers the upper's bottom edge.
    sole.moveTo(s.at(-41, 9));
    sole.lineTo(s.at(42, 9));
    sole.quadTo(s.at(46, 6), s.at(43, 2));
    sole.lineTo(s.at(-40, 0));
    sole.quadTo(s.at(-44, 4), s.at(-41, 9));
    p.setPen(Qt::NoPen);
    p.setBrush(litFromAbove(s.at(0, 9), s.at(0, 0), QColor(0xf7, 0xf7, 0xf5)));
    p.drawPath(sole);
    p.setBrush(QColor(0x6b, 0x70, 0x78));
    // The grey tread is the bottom 2 units, painted over the midsole.
    p.drawRect(QRectF(s.at(-40, 2), s.at(42, 0)));
    QPainterPath seam;
    // The stitching runs 1 unit below the midsole's top edge.
    seam.moveTo(s.at(-39, 8));
    seam.lineTo(s.at(40, 8));
    drawStitches(p, seam, QColor(0x9a, 0xa0, 0xa8), s.u);
    drawGlint(p, QRectF(s.at(22, 16), s.at(38, 14)), 90);
}

void paintHandbag(QPainter& p, const DecorationDesign& d)
{
    const Stage s = paintStudio(p, d, QColor(0xf5, 0xef, 0xe6), QColor(0xe8, 0xdc, 0xcb));
    // The shadow is 66 wide and 10 deep, shifted 3 units right.
    drawFloorShadow(p, d, s, 66, 10, 3);
    const QColor tan(0xb0, 0x62, 0x2c), gold(0xd9, 0xb1, 0x5c);

    QPainterPath handle;
    handle.moveTo(s.at(-14, 38));
    // The handle is drawn before the body, so the body covers its ends at y 38. With both control
    // points at 66, the arch peaks at (38 + 3·66 + 3·66 + 38) / 8 = 59.
    handle.cubicTo(s.at(-14, 66), s.at(14, 66), s.at(14, 38));
    drawTube(p, handle, tan.darker(120), 3.6 * s.u);

    QPainterPath body;
    // The body widens from ±23 at the top to ±29 at the floor and has rounded corners.
    body.moveTo(s.at(-23, 38));
    body.lineTo(s.at(23, 38));
    body.quadTo(s.at(25, 38), s.at(26, 35));
    body.lineTo(s.at(29, 3));
    body.quadTo(s.at(29, 0), s.at(26, 0));
    body.lineTo(s.at(-26, 0));
    body.quadTo(s.at(-29, 0), s.at(-29, 3));
    body.lineTo(s.at(-26, 35));
    body.quadTo(s.at(-25, 38), s.at(-23, 38));
    p.setPen(Qt::NoPen);
    p.setBrush(roundShade(s.at(-29, 0).x(), s.at(29, 0).x(), tan));
    p.drawPath(body);
    p.setBrush(QColor(0, 0, 0, 40));
    // The bottom 4 units are darkened over the body's shading.
    p.drawRect(QRectF(s.at(-29, 4), s.at(29, 0)));

    QPainterPath flap;
    // The flap drops from the top edge to y 24 at its sides and curves down to about y 21 in the
    // middle. The stitched seam follows it about 1.5 units inside.
    flap.moveTo(s.at(-24, 38));
    flap.lineTo(s.at(-21, 24));
    flap.quadTo(s.at(0, 18), s.at(21, 24));
    flap.lineTo(s.at(24, 38));
    flap.closeSubpath();
    p.setBrush(litFromAbove(s.at(0, 38), s.at(0, 20), tan.darker(110)));
    p.drawPath(flap);
    QPainterPath flapSeam;
    flapSeam.moveTo(s.at(-22, 37));
    flapSeam.lineTo(s.at(-19.5, 25.5));
    flapSeam.quadTo(s.at(0, 20), s.at(19.5, 25.5));
    flapSeam.lineTo(s.at(22, 37));
    drawStitches(p, flapSeam, QColor(0xf3, 0xde, 0xc0), s.u);

    // The clasp and the rings that hold the handle.
    const QRectF clasp(s.at(-4, 23.5), s.at(4, 18));
    // The clasp rectangle goes from y 23.5 down to y 18. It sits on the flap's lowest part and is
    // shaded from its own top to its own bottom.
    p.setPen(QPen(gold.darker(150), 0.3 * s.u));
    p.setBrush(litFromAbove(clasp.topLeft(), clasp.bottomLeft(), gold));
    p.drawRoundedRect(clasp, s.u, s.u);
    // The rings sit at x ±14, where the handle's ends meet the body.
    for (const qreal x : {-14.0, 14.0}) {
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(gold, 0.9 * s.u));
        p.drawEllipse(s.at(x, 38.5), 1.6 * s.u, 1.6 * s.u);
    }
    drawGlint(p, QRectF(s.at(-22, 18), s.at(-18, 4)), 60);
}

// A watch standing on its strap, face on, at ten past ten.
void paintWatch(QPainter& p, const DecorationDesign& d)
{
    const Stage s = paintStudio(p, d, QColor(0x3a, 0x40, 0x4a), QColor(0x2a, 0x2e, 0x36));
    // The shadow is 40 wide and 8 deep, shifted 2 units right.
    drawFloorShadow(p, d, s, 40, 8, 2);
    const QColor leather(0x7a, 0x4a, 0x2a);
    // The strap is 20 units wide and rises from the floor to 80 units.
    const QRectF strap(s.at(-10, 80), s.at(10, 0));
    QLinearGradient bend(0, strap.top(), 0, strap.bottom());
    // Darker where the strap curves away at the top and the bottom.
    bend.setColorAt(0, leather.darker(200));
    bend.setColorAt(0.2, leather);
    bend.setColorAt(0.8, leather);
    bend.setColorAt(1, leather.darker(200));
    p.setPen(Qt::NoPen);
    p.setBrush(bend);
    p.drawRoundedRect(strap, 3 * s.u, 3 * s.u);
    // The seams run 1.4 units inside each strap edge, from y 2 to 78.
    for (const qreal x : {-8.6, 8.6}) {
        QPainterPath seam;
        seam.moveTo(s.at(x, 78));
        seam.lineTo(s.at(x, 2));
        drawStitches(p, seam, QColor(0xe8, 0xd5, 0xb0), s.u);
    }
    p.setBrush(leather.darker(180));
    // The buckle holes sit at y 8, 12 and 16.
    for (int hole = 0; hole < 3; ++hole)
        p.drawEllipse(s.at(0, 8 + hole * 4), 0.8 * s.u, 1.1 * s.u);

    const QPointF centre = s.at(0, 42);
    // The conical gradient starts at 45° and alternates light and dark greys. Each colour's blue
    // is the grey plus 6, capped at 255.
    QConicalGradient steel(centre, 45);
    for (const auto& [at, grey] : {std::pair{0.0, 0xf0}, {0.25, 0x90}, {0.5, 0xe0}, {0.75, 0x80}, {1.0, 0xf0}})
        steel.setColorAt(at, QColor(grey, grey, grey + 6 > 255 ? 255 : grey + 6));
    p.setBrush(steel);
    // The crown reaches x 19.5 to 23 and is drawn before the case, whose 21-unit radius covers its
    // inner end.
    p.drawRoundedRect(QRectF(s.at(19.5, 43.5), s.at(23, 40.5)), 0.6 * s.u, 0.6 * s.u);
    p.setPen(QPen(QColor(0x50, 0x50, 0x55), 0.3 * s.u));
    p.drawEllipse(centre, 21 * s.u, 21 * s.u);
    QRadialGradient dial(centre - QPointF(4 * s.u, 4 * s.u), 20 * s.u);
    dial.setColorAt(0, QColor(0x24, 0x3b, 0x6b));
    dial.setColorAt(1, QColor(0x0b, 0x16, 0x30));
    p.setBrush(dial);
    p.setPen(QPen(QColor(0x30, 0x30, 0x34), 0.5 * s.u));
    p.drawEllipse(centre, 17 * s.u, 17 * s.u);

    for (int mark = 0; mark < 12; ++mark) {
        // Marks are 30° apart. The direction (sin a, -cos a) puts angle 0 straight up on screen
        // and turns clockwise. Marks 0, 3, 6 and 9 start further in, at 11.5, and are drawn
        // thicker.
        const qreal a = mark * std::numbers::pi / 6;
        const qreal outer = 15 * s.u, inner = (mark % 3 == 0 ? 11.5 : 13) * s.u;
        const QPointF dir(std::sin(a), -std::cos(a));
        p.setPen(QPen(QColor(0xf2, 0xf2, 0xf2), (mark % 3 == 0 ? 1.2 : 0.6) * s.u, Qt::SolidLine, Qt::FlatCap));
        p.drawLine(centre + dir * inner, centre + dir * outer);
    }
    // Hands: hour, minute, seconds, as angles from twelve.
    const struct {
        // turns is a fraction of a full turn from twelve; length and width are in units.
        qreal turns, length, width;
        QColor colour;
    } hands[] = {{10.17 / 12, 8.5, 1.3, QColor(0xf2, 0xf2, 0xf2)},
                 {2.0 / 12, 13, 0.9, QColor(0xf2, 0xf2, 0xf2)},
                 {0.55, 14, 0.3, QColor(0xe6, 0x39, 0x46)}};
    for (const auto& hand : hands) {
        // The hour hand at 10.17/12 ≈ 0.85 turn is about 305°, and the minute hand at 2/12 is 60°.
        // The seconds hand at 0.55 turn is 198°.
        const qreal a = hand.turns * 2 * std::numbers::pi;
        p.setPen(QPen(hand.colour, hand.width * s.u, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(centre, centre + QPointF(std::sin(a), -std::cos(a)) * hand.length * s.u);
    }
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xe6, 0x39, 0x46));
    // The red hub covers the point where the hands meet.
    p.drawEllipse(centre, 0.9 * s.u, 0.9 * s.u);
    // The glass catches the light above left.
    QPainterPath glare;
    glare.addEllipse(centre + QPointF(-6 * s.u, -8 * s.u), 9 * s.u, 5 * s.u);
    QPainterPath face;
    face.addEllipse(centre, 17 * s.u, 17 * s.u);
    p.setBrush(QColor(255, 255, 255, 35));
    // The glare ellipse is cut to the 17-unit dial circle, so it never spills onto the case.
    p.drawPath(glare.intersected(face));
}

void paintHeadphones(QPainter& p, const DecorationDesign& d)
{
    const Stage s = paintStudio(p, d, QColor(0xfd, 0xf0, 0xd5), QColor(0xf3, 0xdf, 0xb8));
    // The shadow is 72 wide and 9 deep, shifted 2 units right.
    drawFloorShadow(p, d, s, 72, 9, 2);
    const QColor coral(0xe7, 0x6f, 0x51), dark(0x2b, 0x2d, 0x42);
    QPainterPath band;
    band.moveTo(s.at(-25, 22));
    // The band spans the cup tops at y 22. With both control points at 78, it peaks at (22 + 3·78
    // + 3·78 + 22) / 8 = 64. It is drawn first, so the cups cover its ends.
    band.cubicTo(s.at(-27, 78), s.at(27, 78), s.at(25, 22));
    drawTube(p, band, dark, 5 * s.u);
    for (const qreal side : {-1.0, 1.0}) {
        const QPointF cup = s.at(side * 25, 16);
        p.setPen(Qt::NoPen);
        p.setBrush(dark.lighter(130));
        // The dark cushion is shifted 4 units toward the middle and drawn before the shell, so
        // only its inner rim shows.
        p.drawEllipse(cup - QPointF(side * 4 * s.u, 0), 7 * s.u, 13 * s.u);
        // The shell's gradient centre is 4 units left and 5 up from the cup's centre, so the shell
        // looks lit from the upper left.
        QRadialGradient shell(cup - QPointF(4 * s.u, 5 * s.u), 16 * s.u);
        shell.setColorAt(0, coral.lighter(135));
        shell.setColorAt(1, coral.darker(140));
        p.setBrush(shell);
        p.drawEllipse(cup, 9 * s.u, 14 * s.u);
        drawGlint(p, QRectF(cup + QPointF(-5 * s.u, -10 * s.u), QSizeF(2.5 * s.u, 12 * s.u)), 110);
    }
}

} // namespace vexa::tools
