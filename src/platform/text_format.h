#pragma once

#include <QString>
#include <cstdint>
#include <initializer_list>
#include <variant>

namespace vexa::platform {

// One argument of an interface text: a whole number, a real number or a text.
class FormatArg {
public:
    FormatArg(int v) : value_(static_cast<std::int64_t>(v)) {}
    FormatArg(long v) : value_(static_cast<std::int64_t>(v)) {}
    FormatArg(long long v) : value_(static_cast<std::int64_t>(v)) {}
    FormatArg(unsigned v) : value_(static_cast<std::int64_t>(v)) {}
    FormatArg(double v) : value_(v) {}
    FormatArg(const QString& v) : value_(v) {}
    FormatArg(const char* v) : value_(QString::fromUtf8(v)) {}

    const std::variant<std::int64_t, double, QString>& value() const { return value_; }

private:
    std::variant<std::int64_t, double, QString> value_;
};

// Fills an interface text in the format-string dialect the texts are written
// in: %s %d %f with width and precision ("%.2d" pads with zeros, "%.2f" gives
// two decimals), indexed arguments "%0:s", and "%%". A text whose specifiers
// do not fit the arguments (too few, wrong kind, malformed) comes back
// unformatted rather than failing.
QString formatText(const QString& format, std::initializer_list<FormatArg> args);

// True when the text's specifiers can be filled by arguments of the kinds
// another text takes: used to refuse a translated text whose specifiers differ
// from its default's.
bool formatSpecifiersMatch(const QString& text, const QString& reference);

} // namespace vexa::platform
