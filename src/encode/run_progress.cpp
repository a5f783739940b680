/*
 * Formats run times and tracks a run's progress. RunProgress takes the encoder's reports in order
 * and adds up working time from the gaps between ticks. From that it derives a percentage and an
 * elapsed/remaining estimate, which clockSeconds formats.
 */
#include "encode/run_progress.h"

#include <algorithm>
#include <cmath>

#include "platform/text_format.h"

namespace vexa::encode {

using platform::formatText;

QString runTimeText(std::int64_t d, int form)
{
    d = std::max<std::int64_t>(d, 0);
    // d is in microseconds, so 60000000 is a minute; for example 3,725,500,000 gives h 1, m 2, s 5
    // and ms 500.
    const long long h = (d / 60000000) / 60;
    const long long m = (d / 60000000) % 60;
    const long long s = (d / 1000000) % 60;
    const long long ms = (d % 1000000) * 1000 / 1000000;
    switch (form) {
    case 0: return formatText(QStringLiteral("%.2d:%.2d:%.2d"), {h, m, s});
    case 1:
        if (h > 0)
            return formatText(QStringLiteral("%.2d 时 %.2d 分 %.2d 秒"), {h, m, s});
        if (m > 0)
            return formatText(QStringLiteral("%1:.2d 分 %2:.2d 秒"), {h, m, s});
        return formatText(QStringLiteral("%2:.2d 秒"), {h, m, s});
    case 2:
        if (h > 0)
            return formatText(QStringLiteral("%.2d:%.2d:%.2d"), {h, m, s});
        return formatText(QStringLiteral("%1:.2d:%2:.2d"), {h, m, s});
    default: return formatText(QStringLiteral("%.2d:%.2d:%.2d.%.3d"), {h, m, s, ms});
    }
}

QString clockSeconds(std::int64_t s)
{
    if (s <= 0)
        return QStringLiteral("--:--");
    if (s < 3600)
        return formatText(QStringLiteral("%.2d:%.2d"), {s / 60, s % 60});
    return formatText(QStringLiteral("%d:%.2d:%.2d"), {s / 3600, (s / 60) % 60, s % 60});
}

void RunProgress::report(std::int64_t nowMs, std::int64_t outputDuration, std::int64_t outputBytes)
{
    // The first report only sets the tick; after that a gap of 5000 ms adds 1000, and a backward
    // tick adds nothing.
    if (lastTick_ >= 0) {
        const std::int64_t gap = nowMs - lastTick_;
        workingMs_ += gap > 2999 ? 1000 : std::max<std::int64_t>(gap, 0);
    }
    lastTick_ = nowMs;
    duration_ = outputDuration;
    bytes_ = outputBytes;
    // Until some working time is counted the percentage keeps its last value, so the first report
    // never sets it.
    if (workingMs_ <= 0)
        return;
    if (timeLength_ > 0)
        percent_ = 100.0 * static_cast<double>(outputDuration) / static_cast<double>(timeLength_);
    percent_ = std::min(percent_, 100.0);
}

QString RunProgress::elapsedRemainingText() const
{
    const std::int64_t e = workingMs_ / 1000;
    const std::int64_t c = duration_;
    if (c <= 0)
        return QStringLiteral("00:00 / 00:00");
    if (timeLength_ < c)
        return clockSeconds(e) + QStringLiteral(" / 00:00");
    // The rest is projected from the pace so far and rounded: a length of 20, an output of 10 and
    // 10 s worked give 10 s left.
    const auto remaining = static_cast<std::int64_t>(
        std::floor(static_cast<double>(timeLength_ - c) / static_cast<double>(c) * static_cast<double>(e) + 0.5));
    return clockSeconds(e) + QStringLiteral(" / ") + clockSeconds(remaining);
}

} // namespace vexa::encode
