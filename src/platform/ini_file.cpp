/*
 * Parses INI text into a vector of sections, each a list of raw lines whose key and value are
 * located by offsets. It also keeps a hash from case-folded section names to the position of the
 * first section of that name. The constructor reads and decodes the file, and parse() rebuilds
 * sections and index together. Lookups go through the index and then scan the section's lines, and
 * writes edit lines in place. Any change that moves sections must rebuild the index, since it
 * stores positions; toText() and save() write everything back in order.
 */
#include "platform/ini_file.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>
#include <utility>

namespace vexa::platform {

namespace {

constexpr qint64 kMaxFileBytes = IniFile::kMaxFileBytes;

bool isBlank(QChar c)
{
    // 0x1A is the end-of-file mark old editors leave behind.
    return c == u' ' || c == u'\t' || c == u'\v' || c == u'\f' || c == QChar(0x1A);
}

// Trims only the blanks of isBlank(), from both ends, and returns a view into text, so the
// caller's string must outlive it: "  a\t" gives "a", and an all-blank text gives an empty view.
QStringView trimmedView(QStringView text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && isBlank(text[begin]))
        ++begin;
    while (end > begin && isBlank(text[end - 1]))
        --end;
    return text.sliced(begin, end - begin);
}

QString trimBlanks(QStringView text)
{
    return trimmedView(text).toString();
}

// The name as the indexes hold it: trimmed and case-folded code point by code
// point, the folding by which sameName() compares, so the two always agree.
QString indexName(const QString& name)
{
    // Most names (item numbers, lower-case keys) are their own index name:
    // share them instead of building a copy.
    const bool plain = std::all_of(name.cbegin(), name.cend(), [](QChar c) {
        return c.unicode() < 0x80 && !(c >= u'A' && c <= u'Z') && !isBlank(c);
    });
    if (plain)
        return name;
    // A name such as " Video " is trimmed to "Video" and folded to "video", the same key the plain
    // name "video" has.
    const QStringView text = trimmedView(name);
    QString folded;
    folded.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        char32_t c = text[i].unicode();
        // A valid surrogate pair is folded as one code point, so letters outside the basic plane
        // fold as whole characters; a lone surrogate is folded by itself.
        if (QChar::isHighSurrogate(c) && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            c = QChar::surrogateToUcs4(text[i], text[i + 1]);
            ++i;
        }
        folded += QChar::fromUcs4(QChar::toCaseFolded(c));
    }
    return folded;
}

// Only the first of several same-named entries is found.
void addFirst(QHash<QString, std::size_t>& index, const QString& name, std::size_t at)
{
    if (!index.contains(name))
        index.insert(name, at);
}

bool hasLineBreak(const QString& text)
{
    return text.contains(u'\r') || text.contains(u'\n');
}

bool sameName(QStringView a, QStringView b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

std::optional<long long> parseInteger(QStringView text)
{
    const QStringView t = trimmedView(text);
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
        // Stops before result * 10 - digit would pass the minimum; the division rounds toward
        // zero, so the test is exact: for digit 8, (kMin + 8) / 10 times 10 minus 8 is kMin itself
        // and still fits.
        if (result < (kMin + digit) / 10)
            return std::nullopt;
        result = result * 10 - digit;
    }
    if (!negative) {
        // Only a negative number may reach kMin: "9223372036854775808" accumulates to it and is
        // refused here, while the same digits after '-' are returned.
        if (result == kMin)
            return std::nullopt;
        result = -result;
    }
    return result;
}

std::optional<double> parseDouble(QStringView text)
{
    QStringView t = trimmedView(text);
    // from_chars takes a '-' but no '+'.
    if (t.startsWith(u'+') && !t.startsWith(QLatin1String("+-")))
        t = t.sliced(1);
    std::string ascii;
    ascii.reserve(std::size_t(t.size()));
    for (QChar c : t) {
        if (c.unicode() > 0x7F)
            return std::nullopt;
        ascii += char(c.unicode());
    }
    double result = 0;
    const auto [end, ec] = std::from_chars(ascii.data(), ascii.data() + ascii.size(), result,
                                           std::chars_format::general);
    // The whole text must be consumed, so "1.5x" fails; overflow sets ec, and "inf" or "nan",
    // which from_chars accepts, are refused by isfinite.
    if (ec != std::errc() || end != ascii.data() + ascii.size() || !std::isfinite(result))
        return std::nullopt;
    return result;
}

// Each "\r\n", lone "\r" or lone "\n" ends a line; crlf reports only whether the first break was
// "\r\n", which decides the line ending toText() writes.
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
    // A final break adds no empty line: "a\n" gives one line, "a\n\n" gives "a" and "", and empty
    // text gives none.
    if (start < text.size())
        lines.append(text.sliced(start));
    return lines;
}

std::optional<QByteArray> readSmallFile(const QString& path, IniFile::ReadStatus* status)
{
    using Status = IniFile::ReadStatus;
    // Only regular files: a FIFO or device could block or never end.
    const QFileInfo info(path);
    *status = !info.exists() ? Status::Missing
        : !info.isFile()     ? Status::NotAFile
        : info.size() > kMaxFileBytes ? Status::TooLarge
                                      : Status::Unreadable;
    // Unreadable stands as the provisional status when the checks pass, so a failed open or read
    // below leaves it in place; only a complete read sets Read.
    if (*status != Status::Unreadable)
        return std::nullopt;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    // Read in blocks: asking for the whole cap at once would reserve the
    // cap's memory for every small settings file.
    constexpr qint64 kBlock = 64 * 1024;
    QByteArray bytes;
    // The cap is checked again while reading because the file may have grown since the size check;
    // the last block can pass the cap by up to one block before the check after the loop rejects
    // it.
    while (!file.atEnd() && bytes.size() <= kMaxFileBytes) {
        const QByteArray block = file.read(kBlock);
        if (block.isEmpty())
            break;
        bytes += block;
    }
    if (bytes.size() > kMaxFileBytes) {
        *status = Status::TooLarge;
        return std::nullopt;
    }
    // An empty block ends the loop both at a clean end and on a read error, so the device error is
    // checked to tell them apart.
    if (file.error() != QFileDevice::NoError)
        return std::nullopt;
    *status = Status::Read;
    return bytes;
}

} // namespace

IniFile::IniFile(const QString& path) : path_(path)
{
    const auto bytes = readSmallFile(path, &status_);
    // A missing or unread file is parsed as empty text, so the document still has its nameless
    // section and can be written and saved.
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
    // The nameless first section holds every line before the first header and is always present,
    // so sections_.back() is valid below.
    sections_.push_back(Section{});
    QString body = text;
    if (body.startsWith(QChar(0xFEFF)))
        body.remove(0, 1);

    for (const QString& raw : splitLines(body, &crlf_)) {
        const QStringView trimmed = trimmedView(raw);
        if (trimmed.startsWith(u'[')) {
            const qsizetype close = trimmed.lastIndexOf(u']');
            // A header runs from '[' to the last ']', so "[a] ; c" names "a" and keeps the whole
            // line as its raw header; a '[' without ']' stays an ordinary line of the current
            // section.
            if (close > 0) {
                sections_.push_back(Section{trimBlanks(trimmed.sliced(1, close - 1)), raw, {}});
                continue;
            }
        }
        sections_.back().lines.push_back(Line::of(raw));
    }
    indexSections();
}

IniFile::Line IniFile::Line::of(QString raw)
{
    Line line;
    line.raw = std::move(raw);
    const QStringView whole(line.raw);
    const QStringView trimmed = trimmedView(whole);
    const qsizetype eq = trimmed.indexOf(u'=');
    // eq > 0 on the trimmed line means the key starts with a non-blank character, so every key
    // line has a non-empty key and hasKey() tells them apart; a line starting with '=', ';' or '#'
    // has none.
    if (eq > 0 && !trimmed.startsWith(u';') && !trimmed.startsWith(u'#')) {
        const QStringView key = trimmedView(trimmed.first(eq));
        const QStringView value = trimmedView(trimmed.sliced(eq + 1));
        // Offsets are stored rather than views, measured from raw because the trimmed views point
        // into it, so the Line stays valid when copied or moved.
        line.keyAt = key.data() - whole.data();
        line.keySize = key.size();
        line.valueAt = value.data() - whole.data();
        line.valueSize = value.size();
    }
    return line;
}

void IniFile::indexSections()
{
    // The index is rebuilt from scratch because it holds positions in sections_; the headerless
    // section is never indexed, and for repeated names the first position is kept.
    sectionIndex_.clear();
    for (std::size_t i = 0; i < sections_.size(); ++i)
        if (!sections_[i].header.isEmpty())
            addFirst(sectionIndex_, indexName(sections_[i].name), i);
}

IniFile::Section* IniFile::findSection(const QString& name)
{
    return const_cast<Section*>(std::as_const(*this).findSection(name));
}

const IniFile::Section* IniFile::findSection(const QString& name) const
{
    // The asked name gets the same trim and fold as the index keys, so " VIDEO " finds a section
    // headed "[video]".
    const auto found = sectionIndex_.constFind(indexName(name));
    return found == sectionIndex_.cend() ? nullptr : &sections_[*found];
}

const IniFile::Line* IniFile::findLine(const Section& section, QStringView key) const
{
    const QStringView wanted = trimmedView(key);
    for (const Line& line : section.lines)
        if (line.hasKey() && sameName(line.key(), wanted))
            return &line;
    return nullptr;
}

std::optional<QString> IniFile::value(const QString& section, const QString& key) const
{
    const Section* s = findSection(section);
    const Line* line = s ? findLine(*s, key) : nullptr;
    if (!line)
        return std::nullopt;
    return line->value().toString();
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
    // Any whole number other than 0 is true: "2" and "-1" read true, "0" false, and "yes" or an
    // empty value give def.
    return number ? *number != 0 : def;
}

double IniFile::readDouble(const QString& section, const QString& key, double def) const
{
    const auto text = value(section, key);
    const auto number = text ? parseDouble(*text) : std::nullopt;
    return number.value_or(def);
}

std::vector<std::pair<QStringView, QStringView>> IniFile::keyLines(const QString& section) const
{
    std::vector<std::pair<QStringView, QStringView>> found;
    if (const Section* s = findSection(section)) {
        found.reserve(s->lines.size());
        for (const Line& line : s->lines)
            if (line.hasKey())
                found.emplace_back(line.key(), line.value());
    }
    return found;
}

std::optional<long long> IniFile::integerValue(QStringView text)
{
    return parseInteger(text);
}

std::optional<double> IniFile::realValue(QStringView text)
{
    return parseDouble(text);
}

bool IniFile::hasSection(const QString& section) const
{
    return findSection(section) != nullptr;
}

bool IniFile::hasKey(const QString& section, const QString& key) const
{
    return value(section, key).has_value();
}

// Only the first of several same-named entries is visible, so lists name it once.
QStringList IniFile::sections() const
{
    QStringList names;
    for (std::size_t i = 0; i < sections_.size(); ++i)
        if (!sections_[i].header.isEmpty() && findSection(sections_[i].name) == &sections_[i])
            names.append(sections_[i].name);
    return names;
}

QStringList IniFile::keys(const QString& section) const
{
    QStringList names;
    if (const Section* s = findSection(section))
        for (const Line& line : s->lines)
            if (line.hasKey() && findLine(*s, line.key()) == &line)
                names.append(line.key().toString());
    return names;
}

bool IniFile::writeString(const QString& section, const QString& key, const QString& value)
{
    const QString sectionName = trimBlanks(section);
    const QString keyName = trimBlanks(key);
    // A key starting with ';', '#' or '[' would read back as a comment or header, and one holding
    // '=' would split at the wrong place, so each is refused along with empty keys and line
    // breaks.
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
        // A blank line goes before the new header unless the document is empty or the last line is
        // already blank; a last section with no lines of its own, such as a bare header, also gets
        // one.
        if (!documentEmpty && (last.lines.empty() || !trimBlanks(last.lines.back().raw).isEmpty()))
            last.lines.push_back(Line{});
        sections_.push_back(Section{sectionName, QLatin1Char('[') + sectionName + QLatin1Char(']'), {}});
        // The index has no entry for this folded name, since the lookup failed, and the new
        // section sits at the last position.
        sectionIndex_.insert(indexName(sectionName), sections_.size() - 1);
        s = &sections_.back();
    }

    if (const Line* found = findLine(*s, keyName)) {
        Line& line = s->lines[std::size_t(found - s->lines.data())];
        // The key keeps its spelling from the file, but the line is rebuilt as key=value, so the
        // spaces around '=' are lost: "Width = 640" becomes "Width=800".
        line = Line::of(line.key().toString() + QLatin1Char('=') + value);
        return true;
    }
    auto insertAt = s->lines.end();
    // Trailing blank lines are skipped, so the new key goes before them and the gap before the
    // next header stays.
    while (insertAt != s->lines.begin() && trimmedView(std::prev(insertAt)->raw).isEmpty())
        --insertAt;
    s->lines.insert(insertAt, Line::of(keyName + QLatin1Char('=') + value));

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
    // Every section of that name is removed, not only the one lookups find, and the index is
    // rebuilt because later positions shift.
    std::erase_if(sections_, [&](const Section& s) {
        return !s.header.isEmpty() && sameName(s.name, wanted);
    });
    indexSections();
}

void IniFile::eraseKey(const QString& section, const QString& key)
{
    const QString sectionName = trimBlanks(section);
    const QString keyName = trimBlanks(key);
    for (Section& s : sections_) {
        if (s.header.isEmpty() || !sameName(s.name, sectionName))
            continue;
        std::erase_if(s.lines, [&](const Line& line) {
            return line.hasKey() && sameName(line.key(), keyName);
        });
    }
}

QString IniFile::toText() const
{
    // Each line, the last included, is followed by the newline, so text without a final break
    // gains one when written back.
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
    status_ = ReadStatus::Read;
    return true;
}

bool IniFile::saveAs(const QString& path)
{
    if (!writeFileAtomically(path, toText().toUtf8(), &error_))
        return false;
    error_.clear();
    // path_ changes only after a successful write, so a failed saveAs() leaves save() aiming at
    // the old path.
    path_ = path;
    exists_ = true;
    status_ = ReadStatus::Read;
    return true;
}

} // namespace vexa::platform
