#include "overlay/font_map.h"

#include <QFontDatabase>

namespace vexa::overlay {

QString installedFamily(const QString& requested)
{
    if (QFontDatabase::hasFamily(requested))
        return requested;
    return QStringLiteral("Noto Sans CJK SC");
}

bool isMissingFont(const QString& requested)
{
    return !QFontDatabase::hasFamily(requested);
}

QStringList missingFontsOf(const QStringList&)
{
    return {};
}

} // namespace vexa::overlay
