#include "platform/ini_file.h"

#include <QFile>
#include <QFileInfo>
#include <charconv>
#include <cmath>
#include <QSet>
#include <limits>
#include <string>
#include <utility>

namespace vexa::platform {

namespace {

// Stored files are small; anything bigger is not one of ours and is not read.
constexpr qint64 kMaxFileBytes = 64ll * 1024 * 1024;

bool isBlank(QChar c)
{
    // 0x1A is the end-of-file mark old editors leave behind.
    return c == u' ' || c == u'\t' || c == u'\v' || c == u'\f' || c == QChar(0x1A);
}

QString trimBlanks(QStringView text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && isBlank(text[begin]))
        ++begin;
    while (end > begin && isBlank(text[end - 1]))
        --end;
    return text.sliced(begin, end - begin).toString();
}

bool hasLineBreak(const QString& text)
{
    return text.contains(u'\r') || text.contains(u'\n');
}

bool sameName(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// Only the first of several same-named entries is visible, so lists name it once.
bool addIfNew(QSet<QString>& seen, const QString& name)
{
    const QString folded = name.toCaseFolded();
    if (seen.contains(folded))
        return false;
    seen.insert(folded);
    return true;
}

std::optional<long long> parseInteger(const QString& text)
{
    const QString t = trimBlanks(text);
    qsizetype i = 0;
    bool negative = false;
    if (i < t.size() && (t[i] == u'+' || t[i] == u'-'))
        negative = t[i++] == u'-';
    if (i == t.size())
        return std::nullopt;
    // Accumulate as a negative number so the most negative value fits too.
    long long result = 0;
    constexpr long long kMin = std::numeric_limits<long long>::min();
    for (; i < t.size(); ++i) {
        const char16_t c = t[i].unicode();
        if (c < u'0' || c > u'9')
            return std::nullopt;
        const int digit = c - u'0';
        if (result < (kMin + digit) / 10)
            return std::nullopt;
        result = result * 10 - digit;
    }
    if (!negative) {
        if (result == kMin)
            return std::nullopt;
        result = -result;
    }
    return result;
}

std::optional<double> parseDouble(const QString& text)
{
    QString t = trimBlanks(text);
    // from_chars takes a '-' but no '+'.
    if (t.startsWith(u'+') && !t.startsWith(QLatin1String("+-")))
        t.remove(0, 1);
    for (QChar c : t)
        if (c.unicode() > 0x7F)
            return std::nullopt;
    const std::string ascii = t.toStdString();
    double result = 0;
    const auto [end, ec] = std::from_chars(ascii.data(), ascii.data() + ascii.size(), result,
                                           std::chars_format::general);
    if (ec != std::errc() || end != ascii.data() + ascii.size() || !std::isfinite(result))
        return std::nullopt;
    return result;
}

QStringList splitLines(const QString& text, bool* crlf)
{
    QStringList lines;
    *crlf = false;
    bool firstBreak = true;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c != u'\r' && c != u'\n')
            continue;
        lines.append(text.sliced(start, i - start));
        const bool pair = c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n';
        if (firstBreak)
            *crlf = pair;
        firstBreak = false;
        if (pair)
            ++i;
        start = i + 1;
    }
    if (start < text.size())
        lines.append(text.sliced(start));
    return lines;
}

std::optional<QByteArray> readSmallFile(const QString& path)
{
    // Only regular files: a FIFO or device could block or never end.
    const QFileInfo info(path);
    if (!info.isFile() || info.size() > kMaxFileBytes)
        return std::nullopt;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    // Read in blocks: asking for the whole cap at once would reserve the
    // cap's memory for every small settings file.
    constexpr qint64 kBlock = 64 * 1024;
    QByteArray bytes;
    while (!file.atEnd() && bytes.size() <= kMaxFileBytes) {
        const QByteArray block = file.read(kBlock);
        if (block.isEmpty())
            break;
        bytes += block;
    }
    if (bytes.size() > kMaxFileBytes || file.error() != QFileDevice::NoError)
        return std::nullopt;
    return bytes;
}

} // namespace

IniFile::IniFile(const QString& path) : path_(path)
{
    const auto bytes = readSmallFile(path);
    parse(bytes ? decodeTextFile(*bytes) : QString());
    exists_ = bytes.has_value();
}

IniFile IniFile::fromText(const QString& text)
{
    IniFile ini;
    ini.parse(text);
    return ini;
}

IniFile IniFile::fromBytes(const QByteArray& bytes)
{
    return fromText(decodeTextFile(bytes));
}

void IniFile::parse(const QString& text)
{
    sections_.clear();
    sections_.push_back(Section{});
    QString body = text;
    if (body.startsWith(QChar(0xFEFF)))
        body.remove(0, 1);

    for (const QString& raw : splitLines(body, &crlf_)) {
        const QString trimmed = trimBlanks(raw);
        if (trimmed.startsWith(u'[')) {
            const qsizetype close = trimmed.lastIndexOf(u']');
            if (close > 0) {
                sections_.push_back(Section{trimBlanks(QStringView(trimmed).sliced(1, close - 1)), raw, {}});
                continue;
            }
        }
        Line line{raw, {}, {}};
        const qsizetype eq = trimmed.indexOf(u'=');
        if (eq > 0 && !trimmed.startsWith(u';') && !trimmed.startsWith(u'#')) {
            line.key = trimBlanks(QStringView(trimmed).first(eq));
            line.value = trimBlanks(QStringView(trimmed).sliced(eq + 1));
        }
        sections_.back().lines.push_back(std::move(line));
    }
}

IniFile::Section* IniFile::findSection(const QString& name)
{
    return const_cast<Section*>(std::as_const(*this).findSection(name));
}

const IniFile::Section* IniFile::findSection(const QString& name) const
{
    const QString wanted = trimBlanks(name);
    for (const Section& s : sections_)
        if (!s.header.isEmpty() && sameName(s.name, wanted))
            return &s;
    return nullptr;
}

std::optional<QString> IniFile::value(const QString& section, const QString& key) const
{
    const Section* s = findSection(section);
    if (!s)
        return std::nullopt;
    const QString wanted = trimBlanks(key);
    for (const Line& line : s->lines)
        if (!line.key.isEmpty() && sameName(line.key, wanted))
            return line.value;
    return std::nullopt;
}

QString IniFile::readString(const QString& section, const QString& key, const QString& def) const
{
    return value(section, key).value_or(def);
}

long long IniFile::readInteger(const QString& section, const QString& key, long long def) const
{
    const auto text = value(section, key);
    const auto number = text ? parseInteger(*text) : std::nullopt;
    return number.value_or(def);
}

bool IniFile::readBool(const QString& section, const QString& key, bool def) const
{
    const auto text = value(section, key);
    const auto number = text ? parseInteger(*text) : std::nullopt;
    return number ? *number != 0 : def;
}

double IniFile::readDouble(const QString& section, const QString& key, double def) const
{
    const auto text = value(section, key);
    const auto number = text ? parseDouble(*text) : std::nullopt;
    return number.value_or(def);
}

bool IniFile::hasSection(const QString& section) const
{
    return findSection(section) != nullptr;
}

bool IniFile::hasKey(const QString& section, const QString& key) const
{
    return value(section, key).has_value();
}

QStringList IniFile::sections() const
{
    QStringList names;
    QSet<QString> seen;
    for (const Section& s : sections_)
        if (!s.header.isEmpty() && addIfNew(seen, s.name))
            names.append(s.name);
    return names;
}

QStringList IniFile::keys(const QString& section) const
{
    QStringList names;
    QSet<QString> seen;
    if (const Section* s = findSection(section))
        for (const Line& line : s->lines)
            if (!line.key.isEmpty() && addIfNew(seen, line.key))
                names.append(line.key);
    return names;
}

bool IniFile::writeString(const QString& section, const QString& key, const QString& value)
{
    const QString sectionName = trimBlanks(section);
    const QString keyName = trimBlanks(key);
    if (hasLineBreak(value) || hasLineBreak(sectionName) || hasLineBreak(keyName)
        || keyName.isEmpty() || keyName.contains(u'=') || keyName.startsWith(u';')
        || keyName.startsWith(u'#') || keyName.startsWith(u'['))
        return false;

    Section* s = findSection(sectionName);
    if (!s) {
        if (sections_.empty())
            sections_.push_back(Section{});
        // A blank line before the new header keeps hand-edited files readable.
        Section& last = sections_.back();
        const bool documentEmpty = sections_.size() == 1 && last.lines.empty();
        if (!documentEmpty && (last.lines.empty() || !trimBlanks(last.lines.back().raw).isEmpty()))
            last.lines.push_back(Line{});
        sections_.push_back(Section{sectionName, QLatin1Char('[') + sectionName + QLatin1Char(']'), {}});
        s = &sections_.back();
    }

    for (Line& line : s->lines) {
        if (!line.key.isEmpty() && sameName(line.key, keyName)) {
            line.raw = line.key + QLatin1Char('=') + value;
            line.value = trimBlanks(value);
            return true;
        }
    }
    auto insertAt = s->lines.end();
    while (insertAt != s->lines.begin() && trimBlanks(std::prev(insertAt)->raw).isEmpty())
        --insertAt;
    s->lines.insert(insertAt, Line{keyName + QLatin1Char('=') + value, keyName, trimBlanks(value)});
    return true;
}

bool IniFile::writeInteger(const QString& section, const QString& key, long long value)
{
    return writeString(section, key, QString::number(value));
}

bool IniFile::writeBool(const QString& section, const QString& key, bool value)
{
    return writeString(section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

void IniFile::eraseSection(const QString& section)
{
    const QString wanted = trimBlanks(section);
    std::erase_if(sections_, [&](const Section& s) {
        return !s.header.isEmpty() && sameName(s.name, wanted);
    });
}

void IniFile::eraseKey(const QString& section, const QString& key)
{
    const QString sectionName = trimBlanks(section);
    const QString keyName = trimBlanks(key);
    for (Section& s : sections_) {
        if (s.header.isEmpty() || !sameName(s.name, sectionName))
            continue;
        std::erase_if(s.lines, [&](const Line& line) {
            return !line.key.isEmpty() && sameName(line.key, keyName);
        });
    }
}

QString IniFile::toText() const
{
    const QString newline = crlf_ ? QStringLiteral("\r\n") : QStringLiteral("\n");
    QString text;
    for (const Section& s : sections_) {
        if (!s.header.isEmpty())
            text += s.header + newline;
        for (const Line& line : s.lines)
            text += line.raw + newline;
    }
    return text;
}

bool IniFile::save() const
{
    if (!writeFileAtomically(path_, toText().toUtf8(), &error_))
        return false;
    error_.clear();
    exists_ = true;
    return true;
}

bool IniFile::saveAs(const QString& path)
{
    if (!writeFileAtomically(path, toText().toUtf8(), &error_))
        return false;
    error_.clear();
    path_ = path;
    exists_ = true;
    return true;
}

} // namespace vexa::platform
