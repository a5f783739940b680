/*
 * Paints one picture-list row from a RowLook that the caller prepares, into a painter already
 * translated to the row's top-left corner. paintPictureRow saves the painter, draws the card,
 * thumbnail, texts, timed-text tag and hover buttons in that order so later layers cover earlier
 * ones, and then restores it. Every position comes from a row-relative rowgeo rectangle.
 */
#include "window/picture_row_painter.h"

#include <QPainter>
#include <QPainterPath>

#include "shell/picture_list_geometry.h"

namespace vexa::app {

namespace {

const QColor kCard(250, 250, 250);
const QColor kClipCard(240, 244, 250);
const QColor kBorder(200, 200, 200);
const QColor kSelected(51, 153, 255);
const QColor kWarning(Qt::red);
const QColor kTimedText(128, 0, 0);
const QColor kMuted(128, 128, 128);

void drawCard(QPainter& p, const RowLook& look)
{
    // The half-pixel inset puts a 1-pixel border on pixel centres, so it stays inside the row.
    const QRectF card(0.5, 0.5, rowgeo::kWidth - 1, rowgeo::kHeight - 1);
    p.setPen(look.selected ? QPen(kSelected, 2) : QPen(kBorder, 1));
    // The selected colour wins over the clip colour.
    p.setBrush(look.selected ? QColor(225, 238, 255) : look.isClip ? kClipCard : kCard);
    p.drawRoundedRect(card, 4, 4);
    if (look.beingMade) {
        // A bar on the card's left edge marks the row being made.
        p.fillRect(QRect(0, 4, 5, rowgeo::kHeight - 8), QColor(255, 140, 0));
    }
}

void drawThumbnail(QPainter& p, const RowLook& look)
{
    const QRect square = rowgeo::kThumbnail;
    p.fillRect(square, QColor(230, 230, 230));
    if (!look.thumbnail.isNull()) {
        p.drawPixmap(square, look.thumbnail);
    } else {
        p.setPen(kMuted);
        // Without a thumbnail, a failed row shows a cross and a pending one shows an ellipsis.
        p.drawText(square, Qt::AlignCenter, look.failed ? QStringLiteral("✕") : QStringLiteral("…"));
    }
    if (look.isClip) {
        // The film band with the clip's length.
        const QRect band(square.left(), square.bottom() - 19, square.width(), 20);
        p.fillRect(band, QColor(0, 0, 0, 170));
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 255, 255, 150));
        // Film holes are drawn every 8 pixels along the top and bottom of the 20-pixel band.
        for (int x = band.left() + 3; x < band.right() - 3; x += 8) {
            p.drawRect(x, band.top() + 2, 4, 2);
            p.drawRect(x, band.bottom() - 3, 4, 2);
        }
        QFont f = p.font();
        f.setBold(true);
        p.setFont(f);
        p.setPen(Qt::white);
        p.drawText(band, Qt::AlignCenter, look.clipLength);
        // Bold is switched off again so that later text in the row is drawn normally.
        f.setBold(false);
        p.setFont(f);
    }
    p.setPen(QColor(0, 0, 0, 200));
    p.setBrush(Qt::NoBrush);
    p.drawRect(square.adjusted(0, 0, -1, -1));
}

void drawTexts(QPainter& p, const RowLook& look)
{
    const PictureRowTexts& t = look.texts;
    const QFontMetrics fm(p.font());
    const auto at = [&](QPoint topLeft, const QString& text) {
        // Turns a top-left text position into a baseline by adding the font ascent.
        p.drawText(QPoint(topLeft.x(), topLeft.y() + fm.ascent()), text);
    };
    QFont font = p.font();
    font.setBold(t.resolutionWarning);
    p.setFont(font);
    p.setPen(t.resolutionWarning ? kWarning : QColor(Qt::black));
    at(rowgeo::kResolutionText, t.resolution);
    font.setBold(false);
    p.setFont(font);
    p.setPen(Qt::black);
    // The in-place editors stand over the values they edit.
    const bool covered = look.editorsShown && !look.isClip;
    if (!covered || look.firstRow)
        at(rowgeo::kSecondText, t.second);
    if (!covered || look.firstRow)
        at(rowgeo::kThirdText, t.third);
    if (!covered)
        at(rowgeo::kFourthText, t.fourth);
    if (!covered)
        at(rowgeo::kFifthText, t.fifth);
    if (covered) {
        at(rowgeo::kSecondText, QStringLiteral("转场效果："));
        at(rowgeo::kThirdText, QStringLiteral("转场时长："));
        at(rowgeo::kFourthText, QStringLiteral("显示方式："));
        at(rowgeo::kFifthText, QStringLiteral("显示时长："));
    }
    if (!look.isClip) {
        p.setPen(kTimedText);
        const QRect r = rowgeo::kTimedText;
        // The timed text is cut to the area's width with an ellipsis.
        p.drawText(r, Qt::AlignLeft | Qt::AlignVCenter, fm.elidedText(t.timedText, Qt::ElideRight, r.width()));
    }
    p.setPen(kMuted);
    p.drawText(rowgeo::kRowNumber, Qt::AlignRight | Qt::AlignVCenter, t.rowNumber);
}

void drawTimedTextTag(QPainter& p, const RowLook& look)
{
    // The tag is drawn only for pictures that have a first timed text.
    if (look.isClip || look.texts.firstTimedText.isEmpty())
        return;
    const QRect tag = rowgeo::kTimedTextIcon;
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(128, 0, 0, 200));
    p.drawRoundedRect(tag, 3, 3);
    p.setPen(Qt::white);
    const QFontMetrics fm(p.font());
    p.drawText(tag.adjusted(3, 0, -2, 0), Qt::AlignVCenter | Qt::AlignLeft,
               fm.elidedText(look.texts.firstTimedText, Qt::ElideRight, tag.width() - 5));
}

void drawPencil(QPainter& p, const QRect& r)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    // The pencil is drawn about the rectangle's centre, turned 45 degrees: a body and a triangular
    // tip.
    p.translate(r.center());
    p.rotate(-45);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(60, 60, 60));
    p.drawRect(QRectF(-6, -2, 10, 4));
    QPainterPath tip;
    tip.moveTo(4, -2);
    tip.lineTo(8, 0);
    tip.lineTo(4, 2);
    tip.closeSubpath();
    p.drawPath(tip);
    p.restore();
}

void drawHoverButtons(QPainter& p, const RowLook& look)
{
    // Failed rows get no buttons; the edit bar shows only while the pointer is over the thumbnail.
    if (!look.hovered || look.failed)
        return;
    p.setRenderHint(QPainter::Antialiasing);
    if (look.overThumbnail) {
        p.setPen(QPen(QColor(0, 0, 0, 90), 1));
        p.setBrush(QColor(255, 255, 255, look.hoverEdit ? 245 : 200));
        p.drawEllipse(rowgeo::kEditBar);
        drawPencil(p, rowgeo::kEditButton);
    }
    const QRect x = rowgeo::kRemoveButton;
    p.setPen(Qt::NoPen);
    // The remove button turns red while hovered.
    p.setBrush(look.hoverRemove ? QColor(220, 50, 50) : QColor(160, 160, 160));
    p.drawEllipse(x);
    p.setPen(QPen(Qt::white, 2));
    p.drawLine(x.topLeft() + QPoint(5, 5), x.bottomRight() - QPoint(5, 5));
    p.drawLine(QPoint(x.right() - 5, x.top() + 5), QPoint(x.left() + 5, x.bottom() - 5));
    p.setRenderHint(QPainter::Antialiasing, false);
}

} // namespace

void paintPictureRow(QPainter& painter, const RowLook& look)
{
    painter.save();
    drawCard(painter, look);
    drawThumbnail(painter, look);
    drawTexts(painter, look);
    drawTimedTextTag(painter, look);
    drawHoverButtons(painter, look);
    painter.restore();
}

} // namespace vexa::app
