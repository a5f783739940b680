/*
 * Paints the video edges over a transparent canvas, leaving the middle fully transparent. Some
 * forms fill only an edge band; others fill the whole canvas and then clear the window with
 * clearInside. Every size is a multiple of unit(), so a frame keeps its proportions at any picture
 * size. The wood and gold frames paint one side at a time through forEachSide, in side-local
 * coordinates where the side runs along x and its inner edge lies at y = thickness. rimForms ties
 * each variant name to its painter.
 */
#include "rim_pictures.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRandomGenerator>
#include <array>
#include <cmath>


namespace vexa::tools {

namespace {

// A thin dark line just inside the window gives the picture some depth.
void drawInnerLine(QPainter& p, const QRectF& window, const QColor& colour, qreal width)
{
    // Growing the rectangle by half the pen on every side puts the whole stroke outside the
    // window, on the frame.
    p.setPen(QPen(colour, width));
    p.setBrush(Qt::NoBrush);
    p.drawRect(window.adjusted(-width / 2, -width / 2, width / 2, width / 2));
}

// The seams where a side meets its neighbours at the corners.
void drawMitres(QPainter& p, qreal length, qreal thickness, const QColor& colour, qreal width)
{
    // In forEachSide's side-local coordinates these lines follow the 45-degree seams from the
    // outer corners to the inner ones, matching the clip's trapezoid.
    p.setPen(QPen(colour, width));
    p.drawLine(QPointF(0, 0), QPointF(thickness, thickness));
    p.drawLine(QPointF(length, 0), QPointF(length - thickness, thickness));
}

void paintWhite(QPainter& p, const DecorationDesign& d)
{
    // 4.5 units, which is 32.4 pixels on 1280x720.
    const qreal t = 4.5 * unit(d);
    p.fillPath(edgeBand(d.size, t), QColor(0xfb, 0xfb, 0xf8));
    drawInnerLine(p, canvasRect(d).adjusted(t, t, -t, -t), QColor(0, 0, 0, 60), unit(d) * 0.25);
}

void paintDouble(QPainter& p, const DecorationDesign& d)
{
    const qreal u = unit(d);
    const QColor navy(0x1d, 0x35, 0x57);
    p.fillPath(edgeBand(d.size, 2.6 * u), navy);
    // A see-through gap, then a thin line.
    p.setPen(QPen(navy, 0.7 * u, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    p.setBrush(Qt::NoBrush);
    // The band ends at 2.6 units and the line is centred at 4.4. With its 0.7 width the line spans
    // 4.05 to 4.75, leaving a 1.45-unit gap.
    const qreal at = 4.4 * u;
    p.drawRect(canvasRect(d).adjusted(at, at, -at, -at));
}

void paintSoftShadow(QPainter& p, const DecorationDesign& d)
{
    const qreal u = unit(d), t = 6 * u;
    // This fills the whole canvas, so the window must be cleared afterwards.
    p.fillRect(canvasRect(d), QColor(0xf4, 0xf1, 0xec));
    QPainterPath window;
    window.addRoundedRect(canvasRect(d).adjusted(t, t, -t, -t), 3 * u, 3 * u);
    // The shadow is painted before the clear, so the part inside the window is erased and only the
    // blur spilling onto the frame stays. The radius is cut to whole pixels: 2.5 units on 1280x720
    // is 18.
    drawSoftShadow(p, d.size, window, 1.2 * u, static_cast<int>(2.5 * u), 0.55);
    clearInside(p, window);
}

// Planks along each side, mitred at the corners like a picture frame.
void paintWood(QPainter& p, const DecorationDesign& d)
{
    const qreal u = unit(d), t = 6 * u;
    // A fixed seed makes the grain the same on every run. The generator is shared by all four
    // sides, so each side draws different lines.
    QRandomGenerator grain(7);
    forEachSide(p, d.size, t, [&](qreal length) {
        // Dark, light and dark bands across the plank, from the outer edge at y 0 to the inner
        // edge at y t.
        QLinearGradient across(0, 0, 0, t);
        across.setColorAt(0, QColor(0x6b, 0x3f, 0x1d));
        across.setColorAt(0.35, QColor(0xa8, 0x6f, 0x3a));
        across.setColorAt(0.8, QColor(0x8a, 0x55, 0x28));
        across.setColorAt(1, QColor(0x4a, 0x2a, 0x12));
        // The fill runs the whole side length; forEachSide's clip trims its ends to the mitres.
        p.fillRect(QRectF(0, 0, length, t), across);
        // Grain: long wavy lines of slightly different browns.
        for (int line = 0; line < 18; ++line) {
            // 18 grain lines spaced evenly across the plank, each at the middle of its slot.
            const qreal y = t * (line + 0.5) / 18;
            // Amplitude is 0.15 to 0.44 units, period is 40 to 99 units and phase is under 6.28,
            // all taken from the seeded generator. Reordering these bounded() calls changes the
            // pattern.
            const qreal wave = u * (0.15 + grain.bounded(30) / 100.0);
            const qreal period = 40 * u + grain.bounded(60) * u;
            const qreal phase = grain.bounded(628) / 100.0;
            QPainterPath path;
            path.moveTo(0, y);
            // One point per unit along the side; 6.283 turns x / period into about one full turn
            // per period.
            for (qreal x = 0; x <= length; x += u)
                path.lineTo(x, y + wave * std::sin(x / period * 6.283 + phase));
            // Alpha 40 or 90 picks a faint or a stronger line, and the pen width is 0.1 to 0.29
            // units.
            const int shade = grain.bounded(2) == 0 ? 40 : 90;
            p.setPen(QPen(QColor(0x3a, 0x1e, 0x0a, shade), u * (0.1 + grain.bounded(20) / 100.0)));
            p.setBrush(Qt::NoBrush);
            p.drawPath(path);
        }
        // The bevel: light on the outer edge, dark on the inner.
        p.setPen(QPen(QColor(255, 230, 190, 120), 0.3 * u));
        // The line is inset 0.2 unit so its 0.3-unit stroke lies wholly inside the band rather
        // than half clipped away.
        p.drawLine(QPointF(0, 0.2 * u), QPointF(length, 0.2 * u));
        p.setPen(QPen(QColor(0x2a, 0x14, 0x05), 0.4 * u));
        p.drawLine(QPointF(0, t - 0.2 * u), QPointF(length, t - 0.2 * u));
        drawMitres(p, length, t, QColor(0x2a, 0x14, 0x05, 160), 0.15 * u);
    });
}

// A moulded gold frame: bright and dark bands across it, beads at the corners.
void paintGold(QPainter& p, const DecorationDesign& d)
{
    const qreal u = unit(d), t = 5.5 * u;
    forEachSide(p, d.size, t, [&](qreal length) {
        QLinearGradient across(0, 0, 0, t);
        across.setColorAt(0, QColor(0x7a, 0x55, 0x10));
        across.setColorAt(0.18, QColor(0xf7, 0xe0, 0x8a));
        across.setColorAt(0.4, QColor(0xc9, 0x9a, 0x2e));
        across.setColorAt(0.62, QColor(0xff, 0xf1, 0xb0));
        across.setColorAt(0.85, QColor(0xa8, 0x7a, 0x1c));
        across.setColorAt(1, QColor(0x5c, 0x3d, 0x08));
        p.fillRect(QRectF(0, 0, length, t), across);
        // A row of small beads along the middle of the moulding.
        p.setPen(Qt::NoPen);
        // Beads stop t short of each end, which keeps them clear of the mitred corners. There is
        // one every 1.6 units, 62% of the way across.
        for (qreal x = t; x < length - t; x += 1.6 * u) {
            p.setBrush(QColor(0xff, 0xf6, 0xd0, 150));
            p.drawEllipse(QPointF(x, 0.62 * t), 0.28 * u, 0.28 * u);
        }
        drawMitres(p, length, t, QColor(0x4a, 0x30, 0x05, 150), 0.15 * u);
    });
    // The corner beads are drawn outside forEachSide, so no side's clip cuts them and they sit
    // over the seams.
    for (const QPointF corner : {QPointF(0, 0), QPointF(d.size.width(), 0), QPointF(d.size.width(), d.size.height()),
                                 QPointF(0, d.size.height())}) {
        // Each bead is centred half the thickness in from both edges, on the seam. For the
        // top-right corner of 1280x720, t is 39.6, giving the centre (1260.2, 19.8).
        const QPointF centre(corner.x() == 0 ? t / 2 : corner.x() - t / 2, corner.y() == 0 ? t / 2 : corner.y() - t / 2);
        // The highlight centre sits up and to the left of the bead's centre, so the light seems to
        // come from the top left.
        QRadialGradient shine(centre - QPointF(0.4 * u, 0.4 * u), 1.6 * u);
        shine.setColorAt(0, QColor(0xff, 0xfb, 0xe0));
        shine.setColorAt(1, QColor(0xb0, 0x80, 0x20));
        p.setPen(QPen(QColor(0x5c, 0x3d, 0x08), 0.2 * u));
        p.setBrush(shine);
        p.drawEllipse(centre, 1.5 * u, 1.5 * u);
    }
    drawInnerLine(p, canvasRect(d).adjusted(t, t, -t, -t), QColor(0x3a, 0x26, 0x02, 200), 0.35 * u);
}

// A strip of film: black bands with sprocket holes above and below.
void paintFilm(QPainter& p, const DecorationDesign& d)
{
    const qreal u = unit(d), band = 11 * u, side = 2.5 * u;
    const qreal w = d.size.width(), h = d.size.height();
    // Solid black over everything; the window is then cleared out of it.
    p.fillRect(canvasRect(d), QColor(0x12, 0x12, 0x12));
    QPainterPath window;
    // The window leaves 2.5-unit strips at the sides and 11-unit bands above and below for the
    // holes.
    window.addRoundedRect(QRectF(side, band, w - 2 * side, h - 2 * band), 0.8 * u, 0.8 * u);
    clearInside(p, window);
    const qreal holeW = 3.6 * u, holeH = 4.4 * u, pitch = 7 * u;
    // As many holes as fit in the width less one unit at each end. At 1280x720 the pitch is 50.4,
    // so (1280 - 14.4) / 50.4 gives 25.
    const int holes = static_cast<int>((w - 2 * u) / pitch);
    // This centres the row, which spans (holes - 1) * pitch + holeW. For 25 holes that is 1235.52,
    // so first is 22.24.
    const qreal first = (w - (holes - 1) * pitch - holeW) / 2;
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xf2, 0xf0, 0xea, 235));
    for (int i = 0; i < holes; ++i) {
        const qreal x = first + i * pitch;
        // Each hole is centred in its band, once at the top and once at the bottom.
        for (const qreal y : {(band - holeH) / 2, h - band + (band - holeH) / 2})
            p.drawRoundedRect(QRectF(x, y, holeW, holeH), 0.7 * u, 0.7 * u);
    }
}

// An instant photo: a cream border, wider at the bottom for a caption.
void paintPolaroid(QPainter& p, const DecorationDesign& d)
{
    const qreal u = unit(d), t = 4.5 * u;
    // The window leaves t on three sides and 4t at the bottom for the caption.
    const QRectF window = canvasRect(d).adjusted(t, t, -t, -4 * t);
    p.fillRect(canvasRect(d), QColor(0xfc, 0xfb, 0xf6));
    QLinearGradient sheen(0, 0, d.size.width(), d.size.height());
    sheen.setColorAt(0, QColor(255, 255, 255, 0));
    sheen.setColorAt(1, QColor(0xd8, 0xd2, 0xc4, 110));
    // The sheen fades from clear at the top left to warm grey at the bottom right. It goes down
    // before the clear, so none of it stays in the window.
    p.fillRect(canvasRect(d), sheen);
    QPainterPath hole;
    hole.addRect(window);
    clearInside(p, hole);
    // Drawn after the clear and outward from the window, so the line lands on the border.
    drawInnerLine(p, window, QColor(0, 0, 0, 70), 0.3 * u);
}

// A see-through white band with a row of coloured dots.
void paintDotted(QPainter& p, const DecorationDesign& d)
{
    const qreal u = unit(d), t = 5 * u;
    // Alpha 215 leaves the band partly see-through.
    p.fillPath(edgeBand(d.size, t), QColor(255, 255, 255, 215));
    const std::array<QColor, 4> colours = {QColor(0xff, 0x8f, 0xab), QColor(0x8e, 0xca, 0xe6),
                                           QColor(0xff, 0xc3, 0x00), QColor(0x90, 0xbe, 0x6d)};
    const qreal w = d.size.width(), h = d.size.height(), r = 1.1 * u;
    // Around the band's middle line, a dot every `pitch` pixels.
    const QRectF line = canvasRect(d).adjusted(t / 2, t / 2, -t / 2, -t / 2);
    // The dot count is rounded down from a 3.6-unit spacing, and the pitch is then stretched so
    // every gap round the loop is equal.
    const qreal perimeter = 2 * (line.width() + line.height());
    const int dots = static_cast<int>(perimeter / (3.6 * u));
    const qreal pitch = perimeter / dots;
    p.setPen(Qt::NoPen);
    for (int i = 0; i < dots; ++i) {
        qreal along = i * pitch;
        QPointF at;
        // This walks the middle line clockwise from the top left: along the top, down the right,
        // back along the bottom, then up the left. Each finished side's length is subtracted from
        // along.
        if (along < line.width())
            at = QPointF(line.left() + along, line.top());
        else if ((along -= line.width()) < line.height())
            at = QPointF(line.right(), line.top() + along);
        else if ((along -= line.height()) < line.width())
            at = QPointF(line.right() - along, line.bottom());
        else
            at = QPointF(line.left(), line.bottom() - (along - line.width()));
        // The dots cycle through the four colours in order.
        p.setBrush(colours[static_cast<std::size_t>(i) % colours.size()]);
        p.drawEllipse(at, r, r);
    }
    p.setPen(QPen(QColor(0xff, 0x8f, 0xab), 0.3 * u, Qt::DashLine));
    p.setBrush(Qt::NoBrush);
    // A dashed line along the band's inner edge, where it meets the window.
    p.drawRect(QRectF(t, t, w - 2 * t, h - 2 * t));
}

} // namespace

std::span<const PaintForm> rimForms()
{
    // These names are what --variant must match for the rim kind.
    static constexpr std::array<PaintForm, 8> kRims = {{{"white", paintWhite},
                                                        {"double", paintDouble},
                                                        {"soft-shadow", paintSoftShadow},
                                                        {"wood", paintWood},
                                                        {"gold", paintGold},
                                                        {"film", paintFilm},
                                                        {"polaroid", paintPolaroid},
                                                        {"dotted", paintDotted}}};
    return kRims;
}

} // namespace vexa::tools
