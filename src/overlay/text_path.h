#pragma once

#include <QFont>
#include <QPainterPath>
#include <QString>

// The outlines of a text layer's characters, as one path.
namespace vexa::overlay {

// The font of a text layer: `family` at `pixelSize` in style 0 regular,
// 1 bold, 2 italic or 3 bold italic.
QFont layerFont(const QString& family, int pixelSize, int style);

// The text's outline with its pen origin at (0, 0). Vertical writing puts
// each character upright under the one before it, centred in one column.
QPainterPath textPath(const QString& text, const QFont& font, bool vertical);

} // namespace vexa::overlay
