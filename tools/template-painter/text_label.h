#pragma once

#include <QColor>
#include <QRect>
#include <QString>
#include <optional>

class QFont;
class QPainter;

namespace vexa::tools {

// A line of text centred in a box, on a rounded band when it has a colour.
struct TextLabel {
    QRect box;
    QColor textColour{Qt::white};
    QColor bandColour{Qt::transparent};
    QString text;
};

// "X,Y,W,H,TEXTCOLOUR,BANDCOLOUR,TEXT" (BANDCOLOUR "none" for no band); the
// text may hold commas. Nothing when the form does not read.
std::optional<TextLabel> parseLabel(const QString& spec);

void drawLabel(QPainter& p, const TextLabel& label);

// The font drawLabel writes a label of `boxHeight` pixels in.
QFont labelFont(int boxHeight);

} // namespace vexa::tools
