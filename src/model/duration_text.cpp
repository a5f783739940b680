/*
 * Turns microsecond durations into display text in three styles. Each first calls split, which
 * clamps a negative value to zero and cuts it into whole hours, minutes of the hour, seconds of
 * the minute and a sub-second remainder. durationText and clockText answer "N/A" for kNoTime
 * before splitting. hmsText has no such check, so kNoTime, being negative, reads as "00:00:00".
 */
#include "model/duration_text.h"

#include "platform/text_format.h"

namespace vexa::model {

namespace {

struct Parts {
    long long h, m, s, f;  // hours, minutes of the hour, seconds of the minute, µs of the second
};

Parts split(Micros d)
{
    if (d < 0)
        d = 0;
    // Integer division drops the remainder, so parts never round up; the remainder is kept
    // separately in f.
    const long long seconds = d / kSecond;
    return Parts{seconds / 3600, (seconds / 60) % 60, seconds % 60, d % kSecond};
}

} // namespace

QString durationText(Micros d)
{
    using platform::formatText;
    if (d == kNoTime)
        return QStringLiteral("N/A");
    const Parts p = split(d);
    // The tenths digit is truncated: a remainder of 0.97 s gives 9, so 59.97 s reads "59.9 秒"
    // rather than rounding into the next minute.
    const long long tenth = p.f * 10 / kSecond;
    if (p.h >= 1)
        return formatText(QStringLiteral("%d 时 %d 分 %d.%.1d 秒"), {p.h, p.m, p.s, tenth});
    // Under an hour, minutes appear only when nonzero: 59.9 s gives "59.9 秒" and 61.2 s gives "1 分
    // 1.2 秒".
    if (p.m < 1)
        return formatText(QStringLiteral("%d.%.1d 秒"), {p.s, tenth});
    return formatText(QStringLiteral("%d 分 %d.%.1d 秒"), {p.m, p.s, tenth});
}

QString clockText(Micros d)
{
    using platform::formatText;
    if (d == kNoTime)
        return QStringLiteral("N/A");
    const Parts p = split(d);
    // Milliseconds are truncated from the microsecond remainder, so 1999 µs shows as .001.
    const long long ms = p.f / 1000;
    if (p.h >= 1)
        return formatText(QStringLiteral("%.2d:%.2d:%.2d.%.3d"), {p.h, p.m, p.s, ms});
    return formatText(QStringLiteral("%.2d:%.2d.%.3d"), {p.m, p.s, ms});
}

QString hmsText(Micros d)
{
    const Parts p = split(d);
    return platform::formatText(QStringLiteral("%.2d:%.2d:%.2d"), {p.h, p.m, p.s});
}

} // namespace vexa::model
