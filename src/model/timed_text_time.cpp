/*
 * Gives the time a picture's timed texts need, and the lengthened display time a picture gets.
 */
#include "model/timed_text_time.h"

namespace vexa::model {

Micros timedTextsNeed(int n, int mode)
{
    switch (mode) {
    case 1:
    case 2:
        return (n + 1) * kSecond;
    case 3:
        return 2 * n * kSecond;
    default:
        return 2 * kSecond;
    }
}

std::optional<Micros> lengthenedForTimedTexts(int n, int mode, Micros display)
{
    // Example, mode 3 with 4 texts: they need 8 s, so a 6 s or 8 s display becomes 10 s and a 9 s
    // display is kept.
    if (n < 1 || display > timedTextsNeed(n, mode))
        return std::nullopt;
    return timedTextsNeed(n, mode) + 2 * kSecond;
}

} // namespace vexa::model
