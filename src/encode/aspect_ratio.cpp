#include "encode/aspect_ratio.h"

#include <cmath>
#include <cstdint>
#include <utility>

namespace vexa::encode {

namespace {

// Walks n/d towards t in (0, 1) until it lies within 0.001. Every step moves
// n/d towards t, so the walk ends after at most about a thousand steps.
std::pair<std::int64_t, std::int64_t> nearFraction(double t)
{
    std::int64_t n = 0, d = 1;
    double a = 0.0;
    while (std::abs(a - t) > 0.001) {
        if (a > t)
            ++d;
        else
            ++n;
        a = static_cast<double>(n) / static_cast<double>(d);
    }
    return {n, d};
}

QString commonName(const QString& text)
{
    static const std::pair<const char16_t*, const char16_t*> names[] = {
        {u"262:175", u"3:2"},  {u"227:151", u"3:2"},  {u"39:22", u"16:9"},  {u"55:31", u"16:9"},
        {u"175:262", u"2:3"},  {u"151:227", u"2:3"},  {u"22:39", u"9:16"},  {u"31:55", u"9:16"},
        {u"1", u"1:1"},
    };
    for (const auto& [from, to] : names)
        if (text == QStringView(from))
            return QString::fromUtf16(to);
    return text;
}

} // namespace

QString AspectRatioText(double x)
{
    // Frame sides are ints, so a sensible ratio is far below this bound; it
    // keeps the whole part within 64 bits.
    if (!std::isfinite(x) || x <= 0.0 || x > 1e15)
        return {};
    QString text;
    if (x == std::floor(x)) {
        text = QString::number(static_cast<qint64>(x));
    } else if (x <= 1.0) {
        const auto [n, d] = nearFraction(x);
        text = QStringLiteral("%1:%2").arg(n).arg(d);
    } else {
        const double whole = std::floor(x);
        const auto [n, d] = nearFraction(x - whole);
        text = QStringLiteral("%1:%2").arg(static_cast<qint64>(whole) * d + n).arg(d);
    }
    return commonName(text);
}

} // namespace vexa::encode

