/*
 * Reads and draws the text labels shared by both painters. parseLabel turns an option string into
 * a TextLabel, and drawLabel writes it in labelFont, sized from the box height, over an optional
 * pill-shaped band.
 */
#include "text_label.h"

#include <QFont>
#include <QPainter>
#include <QPainterPath>
#include <QStringList>

namespace vexa::tools {

std::optional<TextLabel> parseLabel(const QString& spec)
{
    const QStringList parts = spec.split(QLatin1Char(','));
    if (parts.size() < 7)
        return std::nullopt;
    int numbers[4];
    for (int i = 0; i < 4; ++i) {
        bool ok = false;
        numbers[i] = parts[i].toInt(&ok);
        if (!ok)
            return std::nullopt;
    }
    TextLabel label;
    label.box = QRect(numbers[0], numbers[1], numbers[2], numbers[3]);
    label.textColour = QColor(parts[4]);
    label.bandColour = parts[5] == QLatin1String("none") ? QColor(Qt::transparent) : QColor(parts[5]);
    // Everything after the sixth comma is the text: "10,20,200,40,white,none,Hi, all" gives the
    // text "Hi, all".
    label.text = parts.mid(6).join(QLatin1Char(','));
    if (!label.textColour.isValid() || !label.bandColour.isValid() || label.box.isEmpty())
        return std::nullopt;
    return label;
}

QFont labelFont(int boxHeight)
{
    // Named outright: the first CJK family Qt lists is not the simplified one.
    QFont font(QStringLiteral("Noto Sans CJK SC"));
    font.setBold(true);
    // Text is 11/20 of the box height, never under 8 px: a 40 px box gives 22 px.
    font.setPixelSize(std::max(8, boxHeight * 11 / 20));
    font.setLetterSpacing(QFont::PercentageSpacing, 110);
    return font;
}

void drawLabel(QPainter& p, const TextLabel& label)
{
    // save and restore leave the caller's pen, brush, font and hints as they were.
    p.save();
    p.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    if (label.bandColour.alpha() > 0) {
        const qreal corner = label.box.height() / 2.0;
        p.setPen(Qt::NoPen);
        p.setBrush(label.bandColour);
        p.drawRoundedRect(label.box, corner, corner);
    }
    p.setFont(labelFont(label.box.height()));
    p.setPen(label.textColour);
    p.drawText(label.box, Qt::AlignCenter, label.text);
    p.restore();
}

} // namespace vexa::tools
