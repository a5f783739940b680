#pragma once

#include <QColor>
#include <QImage>
#include <QString>

namespace vexa::tools {

// A round sale stamp for a template's foreground: a disc with a dashed ring
// and a word in the middle, transparent around it.
struct BadgeDesign {
    int diameter = 160;
    QColor colour{0xe6, 0x39, 0x46};
    QColor textColour{Qt::white};
    QString text;
};

QImage paintBadge(const BadgeDesign& design);

} // namespace vexa::tools
