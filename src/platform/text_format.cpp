#include "platform/text_format.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vexa::platform {

namespace {

// Widths and precisions above this are treated as malformed: a translated text
// must not be able to make us allocate megabytes of padding.
constexpr int kMaxWidth = 9999;
// Significant digits a real number keeps, as in the dialect's fixed formats.
constexpr int kMaxSignificant = 18;
constexpr int kDefaultFixedDecimals = 2;
constexpr int kDefaultSignificant = 15;

struct Specifier {
    int argIndex = 0;
    bool leftAlign = false;
    int width = -1;
    int precision = -1;
    char type = 0; // lower case: d u s f x e g n
};

// A parsed format: literal runs and specifiers in order.
struct Piece {
    QString literal;
    std::optional<Specifier> conversion;
};

bool isDigit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }

// Reads a run of digits; nullopt when there is none or it exceeds kMaxWidth.
std::optional<int> readNumber(const QString& text, qsizetype& pos)
{
    const qsizetype start = pos;
    int value = 0;
    while (pos < text.size() && isDigit(text[pos])) {
        value = value * 10 + (text[pos].unicode() - '0');
        if (value > kMaxWidth)
            return std::nullopt;
        ++pos;
    }
    if (pos == start)
        return std::nullopt;
    return value;
}

// nullopt when the format is malformed or uses a type we refuse (p, m).
std::optional<std::vector<Piece>> parseFormat(const QString& format)
{
    std::vector<Piece> pieces;
    QString literal;
    int nextArg = 0;
    qsizetype pos = 0;
    while (pos < format.size()) {
        const QChar c = format[pos++];
        if (c != QLatin1Char('%')) {
            literal += c;
            continue;
        }
        if (pos < format.size() && format[pos] == QLatin1Char('%')) {
            literal += c;
            ++pos;
            continue;
        }
        Specifier conversion;
        conversion.argIndex = nextArg;
        // A leading number is the argument index when ':' follows, else the width.
        std::optional<int> leading;
        if (pos < format.size() && isDigit(format[pos])) {
            leading = readNumber(format, pos);
            if (!leading)
                return std::nullopt;
            if (pos < format.size() && format[pos] == QLatin1Char(':')) {
                ++pos;
                conversion.argIndex = *leading;
                leading.reset();
            }
        }
        if (!leading) {
            if (pos < format.size() && format[pos] == QLatin1Char('-')) {
                conversion.leftAlign = true;
                ++pos;
            }
            if (pos < format.size() && isDigit(format[pos])) {
                leading = readNumber(format, pos);
                if (!leading)
                    return std::nullopt;
            }
        }
        if (leading)
            conversion.width = *leading;
        if (pos < format.size() && format[pos] == QLatin1Char('.')) {
            ++pos;
            const std::optional<int> precision = readNumber(format, pos);
            if (!precision)
                return std::nullopt;
            conversion.precision = *precision;
        }
        if (pos >= format.size())
            return std::nullopt;
        const char type = format[pos++].toLower().toLatin1();
        if (type == 0 || std::string_view("dusfxegn").find(type) == std::string_view::npos)
            return std::nullopt;
        conversion.type = type;
        nextArg = conversion.argIndex + 1;
        pieces.push_back({literal, std::nullopt});
        literal.clear();
        pieces.push_back({QString(), conversion});
    }
    if (!literal.isEmpty())
        pieces.push_back({literal, std::nullopt});
    return pieces;
}

// ---- whole numbers -------------------------------------------------------

std::uint64_t magnitude(std::int64_t v)
{
    return v < 0 ? std::uint64_t(0) - static_cast<std::uint64_t>(v) : static_cast<std::uint64_t>(v);
}

// Negative values shown unsigned wrap at 32 bits when they fit a 32-bit
// integer, as the texts' ints did.
std::uint64_t asUnsigned(std::int64_t v)
{
    if (v < 0 && v >= std::numeric_limits<std::int32_t>::min())
        return static_cast<std::uint32_t>(static_cast<std::int32_t>(v));
    return static_cast<std::uint64_t>(v);
}

QString zeroPadded(QString digits, int precision)
{
    if (digits.size() < precision)
        digits.prepend(QString(precision - digits.size(), QLatin1Char('0')));
    return digits;
}

QString formatInteger(std::int64_t v, const Specifier& conversion)
{
    switch (conversion.type) {
    case 'd': {
        const QString digits = zeroPadded(QString::number(magnitude(v)), conversion.precision);
        return v < 0 ? QLatin1Char('-') + digits : digits;
    }
    case 'u':
        return zeroPadded(QString::number(asUnsigned(v)), conversion.precision);
    default: // 'x'
        return zeroPadded(QString::number(asUnsigned(v), 16).toUpper(), conversion.precision);
    }
}

// ---- real numbers --------------------------------------------------------

// The exact decimal value of a finite double: 0.digits × 10^exponent, digits
// without leading zeros (empty for zero).
struct Decimal {
    std::string digits;
    int exponent = 0;
    bool negative = false;
};

Decimal exactDecimal(double value)
{
    Decimal d;
    d.negative = std::signbit(value);
    value = std::fabs(value);
    if (value == 0.0)
        return d;
    // A double has at most 767 significant decimal digits, so this is exact.
    char buffer[800];
    std::snprintf(buffer, sizeof buffer, "%.770e", value);
    // Digits only: the decimal point is whatever the C library's locale says.
    const char* c = buffer;
    for (; *c != 'e' && *c != '\0'; ++c) {
        if (*c >= '0' && *c <= '9')
            d.digits += *c;
    }
    d.exponent = (*c == 'e' ? std::atoi(c + 1) : 0) + 1;
    while (!d.digits.empty() && d.digits.back() == '0')
        d.digits.pop_back();
    return d;
}

// Keeps `keep` significant digits, rounding half away from zero.
void roundSignificant(Decimal& d, int keep)
{
    if (d.digits.empty() || keep >= static_cast<int>(d.digits.size()))
        return;
    if (keep < 0) {
        d.digits.clear();
        return;
    }
    const bool up = d.digits[static_cast<std::size_t>(keep)] >= '5';
    d.digits.resize(static_cast<std::size_t>(keep));
    if (up) {
        int i = keep - 1;
        while (i >= 0 && d.digits[static_cast<std::size_t>(i)] == '9')
            d.digits[static_cast<std::size_t>(i--)] = '0';
        if (i < 0) {
            d.digits.insert(d.digits.begin(), '1');
            ++d.exponent;
        } else {
            ++d.digits[static_cast<std::size_t>(i)];
        }
    }
    while (!d.digits.empty() && d.digits.back() == '0')
        d.digits.pop_back();
}

// Digit at a decimal position counted from the first significant one.
char digitAt(const Decimal& d, int index)
{
    if (index < 0 || index >= static_cast<int>(d.digits.size()))
        return '0';
    return d.digits[static_cast<std::size_t>(index)];
}

QString signPrefix(const Decimal& d) { return d.negative && !d.digits.empty() ? QStringLiteral("-") : QString(); }

QString exponentText(int exponent, bool plusSign, int minDigits)
{
    QString digits = zeroPadded(QString::number(std::abs(exponent)), minDigits);
    if (exponent < 0)
        return QLatin1Char('-') + digits;
    return plusSign ? QLatin1Char('+') + digits : digits;
}

QString formatScientific(Decimal d, int significant)
{
    roundSignificant(d, significant);
    QString text = signPrefix(d);
    text += QLatin1Char(digitAt(d, 0));
    if (significant > 1) {
        text += QLatin1Char('.');
        for (int i = 1; i < significant; ++i)
            text += QLatin1Char(digitAt(d, i));
    }
    const int exponent = d.digits.empty() ? 0 : d.exponent - 1;
    return text + QLatin1Char('E') + exponentText(exponent, true, 3);
}

QString groupThousands(const QString& integerPart)
{
    QString grouped;
    const qsizetype n = integerPart.size();
    for (qsizetype i = 0; i < n; ++i) {
        if (i > 0 && (n - i) % 3 == 0)
            grouped += QLatin1Char(',');
        grouped += integerPart[i];
    }
    return grouped;
}

QString formatFixed(Decimal d, int decimals, bool thousands)
{
    if (d.exponent > kMaxSignificant)
        return formatScientific(d, kDefaultSignificant);
    roundSignificant(d, std::min(d.exponent + decimals, kMaxSignificant));
    QString integerPart;
    for (int i = 0; i < d.exponent; ++i)
        integerPart += QLatin1Char(digitAt(d, i));
    if (integerPart.isEmpty())
        integerPart = QStringLiteral("0");
    QString text = signPrefix(d) + (thousands ? groupThousands(integerPart) : integerPart);
    if (decimals > 0) {
        text += QLatin1Char('.');
        for (int i = 0; i < decimals; ++i)
            text += QLatin1Char(digitAt(d, d.exponent + i));
    }
    return text;
}

QString formatGeneral(Decimal d, int significant)
{
    roundSignificant(d, significant);
    if (d.digits.empty())
        return QStringLiteral("0");
    const int count = static_cast<int>(d.digits.size());
    QString text = signPrefix(d);
    if (d.exponent > significant || d.exponent < -3) {
        text += QLatin1Char(d.digits[0]);
        if (count > 1)
            text += QLatin1Char('.') + QString::fromLatin1(d.digits.substr(1));
        return text + QLatin1Char('E') + exponentText(d.exponent - 1, false, 0);
    }
    if (d.exponent <= 0) {
        text += QStringLiteral("0.") + QString(-d.exponent, QLatin1Char('0'));
        return text + QString::fromLatin1(d.digits);
    }
    for (int i = 0; i < d.exponent; ++i)
        text += QLatin1Char(digitAt(d, i));
    if (count > d.exponent)
        text += QLatin1Char('.') + QString::fromLatin1(d.digits.substr(static_cast<std::size_t>(d.exponent)));
    return text;
}

QString formatReal(double v, const Specifier& conversion)
{
    if (std::isnan(v))
        return QStringLiteral("NAN");
    if (std::isinf(v))
        return v < 0 ? QStringLiteral("-INF") : QStringLiteral("INF");
    const Decimal d = exactDecimal(v);
    const auto significant = [&] {
        return conversion.precision < 1 ? kDefaultSignificant : std::min(conversion.precision, kMaxSignificant);
    };
    const int decimals =
        std::min(conversion.precision < 0 ? kDefaultFixedDecimals : conversion.precision, kMaxSignificant);
    switch (conversion.type) {
    case 'e':
        return formatScientific(d, significant());
    case 'g':
        return formatGeneral(d, significant());
    case 'n':
        return formatFixed(d, decimals, true);
    default: // 'f'
        return formatFixed(d, decimals, false);
    }
}

// ---- texts ---------------------------------------------------------------

QString truncated(const QString& text, int precision)
{
    if (precision < 0 || text.size() <= precision)
        return text;
    qsizetype cut = precision;
    // Never split a surrogate pair.
    if (cut > 0 && text[cut - 1].isHighSurrogate())
        --cut;
    return text.left(cut);
}

// The argument rendered for the specifier, or nullopt when its kind does not fit.
std::optional<QString> render(const FormatArg& arg, const Specifier& conversion)
{
    const auto& value = arg.value();
    switch (conversion.type) {
    case 's':
        if (const auto* text = std::get_if<QString>(&value))
            return truncated(*text, conversion.precision);
        return std::nullopt;
    case 'd':
    case 'u':
    case 'x':
        if (const auto* whole = std::get_if<std::int64_t>(&value))
            return formatInteger(*whole, conversion);
        return std::nullopt;
    default: // f e g n: whole numbers are accepted as reals
        if (const auto* real = std::get_if<double>(&value))
            return formatReal(*real, conversion);
        if (const auto* whole = std::get_if<std::int64_t>(&value))
            return formatReal(static_cast<double>(*whole), conversion);
        return std::nullopt;
    }
}

QString padded(const QString& text, const Specifier& conversion)
{
    if (conversion.width <= text.size())
        return text;
    const QString fill(conversion.width - text.size(), QLatin1Char(' '));
    return conversion.leftAlign ? text + fill : fill + text;
}

// What a specifier type accepts, as a set of argument kinds.
enum ArgKind : unsigned { WholeArg = 1, RealArg = 2, TextArg = 4 };

unsigned acceptedKinds(char type)
{
    switch (type) {
    case 's':
        return TextArg;
    case 'd':
    case 'u':
    case 'x':
        return WholeArg;
    default:
        return WholeArg | RealArg;
    }
}

// Argument index → the kinds of argument every specifier using it accepts.
std::optional<std::vector<unsigned>> consumedKinds(const QString& format)
{
    const auto pieces = parseFormat(format);
    if (!pieces)
        return std::nullopt;
    std::vector<unsigned> kinds;
    for (const Piece& piece : *pieces) {
        if (!piece.conversion)
            continue;
        const auto index = static_cast<std::size_t>(piece.conversion->argIndex);
        if (kinds.size() <= index)
            kinds.resize(index + 1, WholeArg | RealArg | TextArg);
        kinds[index] &= acceptedKinds(piece.conversion->type);
    }
    return kinds;
}

bool consumesNothing(const std::optional<std::vector<unsigned>>& kinds)
{
    return !kinds || kinds->empty();
}

} // namespace

QString formatText(const QString& format, std::initializer_list<FormatArg> args)
{
    const auto pieces = parseFormat(format);
    if (!pieces)
        return format;
    QString result;
    for (const Piece& piece : *pieces) {
        if (!piece.conversion) {
            result += piece.literal;
            continue;
        }
        const Specifier& conversion = *piece.conversion;
        if (static_cast<std::size_t>(conversion.argIndex) >= args.size())
            return format;
        const std::optional<QString> text = render(*(args.begin() + conversion.argIndex), conversion);
        if (!text)
            return format;
        result += padded(*text, conversion);
    }
    return result;
}

bool formatSpecifiersMatch(const QString& text, const QString& reference)
{
    const auto textKinds = consumedKinds(text);
    const auto referenceKinds = consumedKinds(reference);
    // A malformed text is shown unformatted, which only fits a reference that
    // takes no arguments either.
    if (!textKinds || !referenceKinds)
        return consumesNothing(textKinds) && consumesNothing(referenceKinds);
    // Using fewer of the reference's arguments is accepted (it loses detail but
    // cannot misformat); an argument the reference does not take, or one whose
    // kind may not fit, is not.
    const std::vector<unsigned>& given = *referenceKinds;
    for (std::size_t i = 0; i < textKinds->size(); ++i) {
        const unsigned needed = (*textKinds)[i];
        if (needed == (WholeArg | RealArg | TextArg))
            continue; // index skipped by the text
        if (i >= given.size() || given[i] == (WholeArg | RealArg | TextArg))
            return false;
        // Every kind the reference's callers may pass must satisfy the text.
        if ((given[i] & needed) != given[i] || given[i] == 0)
            return false;
    }
    return true;
}

} // namespace vexa::platform
