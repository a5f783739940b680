#pragma once

#include <QHash>
#include <QRect>
#include <QString>
#include <optional>

namespace vexa::tools {

// Where the named controls lie in a picture of the window, as the program
// writes it beside a screenshot (VEXA_SCREENSHOT_MAP): one
// "NAME<TAB>X<TAB>Y<TAB>W<TAB>H" line each. Nothing when the file cannot be
// read; lines that do not read are left out.
std::optional<QHash<QString, QRect>> readWidgetMap(const QString& path);

} // namespace vexa::tools
