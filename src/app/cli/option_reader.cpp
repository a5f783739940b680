/*
 * Turns the argument after an option into a typed value: text, a whole number in a range, seconds,
 * a comma list of seconds, or a frame size. Each reader gets its raw value through text(), which
 * advances the shared argument position, so the value is used up even when it then fails to parse.
 * On failure a reader prints one stderr line naming the option and the form it accepts, and
 * returns an empty optional, which callers turn into a bad flag through take().
 */
#include "cli/option_reader.h"

#include <cmath>
#include <cstdio>

#include "encode/frame_bounds.h"
#include "model/item_templates.h"

namespace vexa::cli {

namespace {

// Used only when the option is the last argument, so there is nothing to read as its value.
void complain(const char* option, const char* wanted)
{
    std::fprintf(stderr, "vexa-cli: %s takes %s\n", option, wanted);
}

} // namespace

std::optional<QString> OptionReader::text(const char* option)
{
    // With "--play" as the last argument this prints "vexa-cli: --play takes a value" and reads
    // nothing.
    if (atEnd()) {
        complain(option, "a value");
        return std::nullopt;
    }
    return next();
}

std::optional<int> OptionReader::wholeNumber(const char* option, int lo, int hi)
{
    const std::optional<QString> value = text(option);
    bool ok = false;
    // toInt leaves ok false for text such as "12x" or "", and v stays 0 when there was no value at
    // all.
    const int v = value ? value->toInt(&ok) : 0;
    // Both bounds are inclusive: with lo 1 and hi 10, "10" passes but "0" and "11" fail.
    if (!value || !ok || v < lo || v > hi) {
        // When text() found no value it has already complained, so the range message is printed
        // only for a value that was there but was wrong, never as a second message.
        if (value)
            std::fprintf(stderr, "vexa-cli: %s takes a whole number from %d to %d\n", option, lo, hi);
        return std::nullopt;
    }
    return v;
}

namespace {

// Shared by seconds and secondsList, and prints nothing so each caller can word its own message.
// It rejects text that is not a number, a non-finite result, and anything outside the inclusive
// lo..hi range.
std::optional<double> secondsIn(const QString& text, double lo, double hi)
{
    bool ok = false;
    const double v = text.toDouble(&ok);
    if (!ok || !std::isfinite(v) || v < lo || v > hi)
        return std::nullopt;
    return v;
}

} // namespace

std::optional<double> OptionReader::seconds(const char* option, double lo, double hi)
{
    const std::optional<QString> value = text(option);
    if (!value)
        return std::nullopt;
    const std::optional<double> v = secondsIn(*value, lo, hi);
    if (!v)
        std::fprintf(stderr, "vexa-cli: %s takes seconds from %g to %g\n", option, lo, hi);
    return v;
}

std::optional<std::vector<double>> OptionReader::secondsList(const char* option, double lo, double hi)
{
    const std::optional<QString> value = text(option);
    if (!value)
        return std::nullopt;
    std::vector<double> list;
    // Each part is trimmed, so "1, 2.5" reads as 1 and 2.5. An empty value splits into one empty
    // part, which fails, so a returned list always holds at least one number; "1,,2" and a
    // trailing comma fail the same way.
    for (const QString& part : value->split(QLatin1Char(','))) {
        const std::optional<double> v = secondsIn(part.trimmed(), lo, hi);
        // The first bad part rejects the whole list and is quoted as it was given, before
        // trimming.
        if (!v) {
            std::fprintf(stderr, "vexa-cli: %s takes seconds from %g to %g separated by commas, "
                                 "for example 1,2.5,7 (\"%s\" is not)\n",
                         option, lo, hi, qUtf8Printable(part));
            return std::nullopt;
        }
        list.push_back(*v);
    }
    return list;
}

std::optional<QSize> OptionReader::size(const char* option)
{
    const std::optional<QString> value = text(option);
    if (!value)
        return std::nullopt;
    QString spelled = *value;
    // Both 'x' and 'X' become '*', so "1280x720", "1280X720" and "1280*720" all reach
    // parseSizeText in the '*' spelling.
    spelled.replace(QLatin1Char('x'), QLatin1Char('*')).replace(QLatin1Char('X'), QLatin1Char('*'));
    const auto parsed = model::parseSizeText(spelled);
    // The same rule as a profile's size, so both reach the encoder alike.
    if (!parsed || !encode::isFrameSize(QSize(parsed->width, parsed->height))) {
        std::fprintf(stderr, "vexa-cli: %s takes an even size WxH from %dx%d to %dx%d, for example 1280x720\n",
                     option, encode::kMinFrameSide, encode::kMinFrameSide, encode::kMaxFrameSide,
                     encode::kMaxFrameSide);
        return std::nullopt;
    }
    return QSize(parsed->width, parsed->height);
}

} // namespace vexa::cli
