/*
 * Rejects empty, "." and ".." names, then checks every character once and refuses a slash, a
 * backslash or a control character.
 */
#include "platform/plain_name.h"

#include <algorithm>

namespace vexa::platform {

bool isPlainFileName(const QString& name)
{
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        return false;
    return std::none_of(name.begin(), name.end(), [](QChar c) {
        return c == QLatin1Char('/') || c == QLatin1Char('\\') || c.category() == QChar::Other_Control;
    });
}

} // namespace vexa::platform
