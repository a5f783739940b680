#include "overlay/text_path.h"

#include <QFontMetricsF>
#include <QTextBoundaryFinder>
#include <QStringList>
#include <algorithm>

namespace vexa::overlay {

namespace {

// The text cut into what a reader sees as single characters (a base letter
// with its marks, a surrogate pair), so a column never splits one.
QStringList characters(const QString& text)
{
    QStringList out;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    qsizetype start = 0;
    for (qsizetype end = finder.toNextBoundary(); end > 0; end = finder.toNextBoundary()) {
        out.append(text.mid(start, end - start));
        start = end;
    }
    return out;
}

// One character per em, each centred on the column's middle; Qt has no
// vertical text layout of its own.
QPainterPath columnPath(const QString& text, const QFont& font)
{
    const QFontMetricsF metrics(font);
    const QStringList chars = characters(text);
    qreal column = 0;
    for (const QString& c : chars)
        column = std::max(column, metrics.horizontalAdvance(c));
    const qreal step = font.pixelSize() > 0 ? font.pixelSize() : metrics.height();
    QPainterPath path;
    qreal baseline = 0;
    for (const QString& c : chars) {
        path.addText((column - metrics.horizontalAdvance(c)) / 2, baseline, font, c);
        baseline += step;
    }
    return path;
}

} // namespace

QFont layerFont(const QString& family, int pixelSize, int style)
{
    QFont font(family);
    font.setPixelSize(std::max(1, pixelSize));
    font.setBold(style == 1 || style == 3);
    font.setItalic(style == 2 || style == 3);
    return font;
}

QPainterPath textPath(const QString& text, const QFont& font, bool vertical)
{
    if (vertical)
        return columnPath(text, font);
    QPainterPath path;
    path.addText(0, 0, font, text);
    return path;
}

} // namespace vexa::overlay
