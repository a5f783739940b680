/*
 * Paints the header and trailer cards listed by headerForms and trailerForms. Each paint function
 * fills the whole canvas with fillBackdrop, scatters drawBokeh circles over it, then draws its own
 * centre piece with an empty place left for text. Sizes are multiples of unit(d), while positions
 * are fractions of d.size, so a layout scales with the canvas. The form tables are static
 * constexpr arrays of name and function pairs, so the spans returned point into storage that lives
 * for the whole program.
 */
#include "title_cards.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QRadialGradient>
#include <array>

#include "sticker_design.h"

namespace vexa::tools {

namespace {

// A diagonal gradient over the whole card with a soft light near the top.
void fillBackdrop(QPainter& p, const DecorationDesign& d, const QColor& from, const QColor& to)
{
    const QRectF all = canvasRect(d);
    // The gradient runs from the top-left corner to the bottom-right corner. The light on top of
    // it is centred at 35% across and 20% down, with a radius of 60% of the larger side.
    QLinearGradient across(all.topLeft(), all.bottomRight());
    across.setColorAt(0, from);
    across.setColorAt(1, to);
    p.fillRect(all, across);
    QRadialGradient light(QPointF(all.width() * 0.35, all.height() * 0.2), std::max(all.width(), all.height()) * 0.6);
    light.setColorAt(0, QColor(255, 255, 255, 90));
    light.setColorAt(1, QColor(255, 255, 255, 0));
    p.fillRect(all, light);
}

// Scattered soft circles, the same on every run.
void drawBokeh(QPainter& p, const DecorationDesign& d, const QColor& colour)
{
    const qreal u = unit(d);
    // Spots are fractions of width and height, so they keep the same relative places on any canvas
    // size.
    const std::array<QPointF, 7> spots = {{{0.08, 0.15}, {0.92, 0.2}, {0.15, 0.85}, {0.85, 0.82},
                                           {0.5, 0.08}, {0.3, 0.6}, {0.72, 0.55}}};
    p.setPen(Qt::NoPen);
    int n = 0;
    for (const QPointF& at : spots) {
        const QPointF centre(at.x() * d.size.width(), at.y() * d.size.height());
        // The radius cycles 4, 7, 10 units with n, so the seven spots get 4, 7, 10, 4, 7, 10, 4.
        const qreal r = (4 + (n++ % 3) * 3) * u;
        QRadialGradient glow(centre, r);
        glow.setColorAt(0, colour);
        // The glow fades to the same colour at alpha 0, so its edge does not fade through black.
        glow.setColorAt(1, QColor(colour.red(), colour.green(), colour.blue(), 0));
        p.setBrush(glow);
        p.drawEllipse(centre, r, r);
    }
}

QRectF centredBox(const DecorationDesign& d, qreal widthShare, qreal height, qreal centreY)
{
    // A box centred horizontally and `height` tall centred on centreY. Width 800 with share 0.8
    // gives w = 640 at x = 80. A height of 0 gives a line, as drawEndCard uses it.
    const qreal w = d.size.width() * widthShare;
    return QRectF((d.size.width() - w) / 2, centreY - height / 2, w, height);
}

void paintBanner(QPainter& p, const DecorationDesign& d)
{
    const qreal u = unit(d);
    fillBackdrop(p, d, QColor(0xe8, 0xee, 0xf5), QColor(0x9f, 0xb3, 0xc8));
    drawBokeh(p, d, QColor(255, 255, 255, 120));
    // A band 24 units tall across the full width, centred vertically. The shadow is drawn before
    // the white fill, so the fill covers its inner part.
    const QRectF band(0, d.size.height() / 2.0 - 12 * u, d.size.width(), 24 * u);
    QPainterPath bandShape;
    bandShape.addRect(band);
    drawSoftShadow(p, d.size, bandShape, 1.2 * u, static_cast<int>(2 * u), 0.3);
    p.fillRect(band, QColor(255, 255, 255, 235));
    p.setPen(QPen(QColor(0xc9, 0xa2, 0x27), 0.5 * u));
    // Gold rules sit 1.5 units inside the band's top and bottom edges.
    for (const qreal y : {band.top() + 1.5 * u, band.bottom() - 1.5 * u})
        p.drawLine(QPointF(0, y), QPointF(d.size.width(), y));
}

void paintRibbon(QPainter& p, const DecorationDesign& d)
{
    const qreal u = unit(d), w = d.size.width(), cy = d.size.height() / 2.0;
    fillBackdrop(p, d, QColor(0xff, 0xe5, 0xd0), QColor(0xf4, 0xa2, 0x61));
    drawBokeh(p, d, QColor(255, 255, 255, 110));
    // The band's half length is the smaller of 36% of the width and 70 units. For w = 1000 and u =
    // 10, min(360, 700) gives 360.
    const qreal half = std::min(w * 0.36, 70 * u), thick = 20 * u;
    const QColor red(0xd6, 0x28, 0x28);
    p.setPen(Qt::NoPen);
    // `side` mirrors every point about the centre, so one list of points draws both ends. The ends
    // are drawn before the band, so the band hides their inner edges.
    for (const qreal side : {-1.0, 1.0}) {
        // The folded ends behind the band, notched at their outer side.
        const auto at = [&](qreal x, qreal y) { return QPointF(w / 2 + side * x, cy + y); };
        p.setBrush(red.darker(140));
        // Each end is shifted 5 units down and reaches 14 units past the band. Its notch point is
        // only 8 units out.
        p.drawPolygon(QPolygonF({at(half - 6 * u, -thick / 2 + 5 * u), at(half + 14 * u, -thick / 2 + 5 * u),
                                 at(half + 8 * u, 5 * u), at(half + 14 * u, thick / 2 + 5 * u),
                                 at(half - 6 * u, thick / 2 + 5 * u)}));
        p.setBrush(red.darker(200));
        // The small dark triangle is the fold joining the band's lower edge to the end behind it.
        p.drawPolygon(QPolygonF({at(half - 6 * u, thick / 2), at(half, thick / 2), at(half - 6 * u, thick / 2 + 5 * u)}));
    }
    const QRectF band(w / 2 - half, cy - thick / 2, 2 * half, thick);
    QLinearGradient shade(0, band.top(), 0, band.bottom());
    shade.setColorAt(0, red.lighter(120));
    shade.setColorAt(1, red.darker(110));
    p.fillRect(band, shade);
    // Dashed white stitch lines run 1.6 units inside the band's top and bottom.
    p.setPen(QPen(QColor(255, 255, 255, 190), 0.4 * u, Qt::DashLine));
    for (const qreal y : {band.top() + 1.6 * u, band.bottom() - 1.6 * u})
        p.drawLine(QPointF(band.left(), y), QPointF(band.right(), y));
}

void paintCard(QPainter& p, const DecorationDesign& d)
{
    const qreal u = unit(d);
    fillBackdrop(p, d, QColor(0x2a, 0x9d, 0x8f), QColor(0x26, 0x46, 0x53));
    drawBokeh(p, d, QColor(0xe9, 0xc4, 0x6a, 90));
    // The card is 60% of the width on landscape canvases and 80% on square or portrait ones.
    const qreal share = d.size.width() > d.size.height() ? 0.6 : 0.8;
    QPainterPath card;
    card.addRoundedRect(centredBox(d, share, 30 * u, d.size.height() / 2.0), 3 * u, 3 * u);
    drawSoftShadow(p, d.size, card, 1.5 * u, static_cast<int>(3 * u), 0.45);
    p.fillPath(card, QColor(0xff, 0xfd, 0xf8));
    p.setPen(QPen(QColor(0xe9, 0xc4, 0x6a), 0.4 * u));
    p.setBrush(Qt::NoBrush);
    // The gold inner outline is inset 2 units from the card's bounds.
    p.drawRoundedRect(card.boundingRect().adjusted(2 * u, 2 * u, -2 * u, -2 * u), 2 * u, 2 * u);
}

// The end card's words in the upper half and an empty band under them.
void drawEndCard(QPainter& p, const DecorationDesign& d, const QString& words, const QColor& ink, const QColor& band)
{
    const qreal u = unit(d), h = d.size.height();
    // For h = 1000 and u = 10, the words box spans y 260 to 500, the rule sits at 520 and the
    // empty band spans 580 to 700.
    drawFittedText(p, centredBox(d, 0.8, 24 * u, h * 0.38), ink, words);
    p.setPen(QPen(ink, 0.4 * u));
    const QRectF line = centredBox(d, 0.3, 0, h * 0.38 + 14 * u);
    p.drawLine(line.topLeft(), line.topRight());
    const QRectF empty = centredBox(d, 0.55, 12 * u, h * 0.38 + 26 * u);
    p.setPen(Qt::NoPen);
    p.setBrush(band);
    // A corner radius of half the height rounds the band's ends fully.
    p.drawRoundedRect(empty, empty.height() / 2, empty.height() / 2);
}

void paintThanks(QPainter& p, const DecorationDesign& d)
{
    fillBackdrop(p, d, QColor(0xff, 0xf4, 0xe6), QColor(0xf6, 0xc6, 0xb8));
    drawBokeh(p, d, QColor(255, 255, 255, 140));
    drawEndCard(p, d, QStringLiteral("感谢光临"), QColor(0x9b, 0x2c, 0x2c), QColor(255, 255, 255, 170));
}

void paintFollow(QPainter& p, const DecorationDesign& d)
{
    const qreal u = unit(d);
    fillBackdrop(p, d, QColor(0xff, 0x7b, 0x54), QColor(0xc0, 0x1f, 0x3a));
    drawBokeh(p, d, QColor(255, 220, 200, 90));
    drawEndCard(p, d, QStringLiteral("关注店铺"), Qt::white, QColor(255, 255, 255, 60));
    // A "+" button at the top, as a shop's follow button shows it.
    const QPointF centre(d.size.width() / 2.0, d.size.height() * 0.38 - 22 * u);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawEllipse(centre, 6 * u, 6 * u);
    p.setPen(QPen(QColor(0xc0, 0x1f, 0x3a), 1.4 * u, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(centre - QPointF(3 * u, 0), centre + QPointF(3 * u, 0));
    p.drawLine(centre - QPointF(0, 3 * u), centre + QPointF(0, 3 * u));
}

} // namespace

std::span<const PaintForm> headerForms()
{
    // Each entry pairs a name with its painter; the order here is the order of the returned span.
    static constexpr std::array<PaintForm, 3> kHeaders = {
        {{"banner", paintBanner}, {"ribbon", paintRibbon}, {"card", paintCard}}};
    return kHeaders;
}

std::span<const PaintForm> trailerForms()
{
    static constexpr std::array<PaintForm, 2> kTrailers = {{{"thanks", paintThanks}, {"follow", paintFollow}}};
    return kTrailers;
}

} // namespace vexa::tools
