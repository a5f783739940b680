#pragma once

#include "platform/atomic_file.h"
#include "platform/text_decoding.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <optional>
#include <utility>
#include <vector>

namespace vexa::platform {

// An INI file with the rules of the Windows profile functions, which every
// stored file of the product (settings, language, profiles, templates, lists,
// effect descriptions) was written for:
// - section and key names compare without regard to case; the first match wins;
// - sections and keys keep their order, and untouched lines stay as they were;
// - values are taken verbatim after the first '=' (trimmed of surrounding
//   blanks): never split at commas, never unescaped, quotes kept;
// - an integer that does not read gives the caller's default; booleans are
//   written "1"/"0" and any non-zero number reads as true;
// - lines before the first section header belong to no section: they are kept
//   but never found by a lookup.
// Files are read as UTF-8, UTF-16LE with a byte-order mark, or GB18030 (when
// the bytes are not valid UTF-8); they are written as UTF-8 through a
// temporary file and a rename, so a crash never leaves half a file. Lines end
// in "\r\n" when the file read had them, else in "\n".
//
// Sections are found through an index of their folded names, so reading a
// file of many sections (a list file of a large project) stays linear; keys
// are looked for within their section.
class IniFile {
public:
    // Stored files are small; anything bigger is not one of ours and is not read.
    static constexpr qint64 kMaxFileBytes = 64ll * 1024 * 1024;

    // What reading the file found.
    enum class ReadStatus {
        Read,
        Missing,     // nothing of that name
        NotAFile,    // a folder, device or pipe
        TooLarge,    // over kMaxFileBytes
        Unreadable,  // no permission, or a read error
    };

    IniFile() = default;
    // Reads the file; a missing, unreadable or oversized file gives an empty
    // document (exists() false); readStatus() tells which.
    explicit IniFile(const QString& path);

    // Parses text already in memory (for tests and embedded defaults).
    static IniFile fromText(const QString& text);
    static IniFile fromBytes(const QByteArray& bytes);

    const QString& path() const { return path_; }
    bool exists() const { return exists_; }
    ReadStatus readStatus() const { return status_; }

    std::optional<QString> value(const QString& section, const QString& key) const;
    QString readString(const QString& section, const QString& key, const QString& def = {}) const;
    // Leading blanks and a sign are accepted; anything else that does not read
    // as a whole number (text, an empty value, overflow) gives def.
    long long readInteger(const QString& section, const QString& key, long long def) const;
    bool readBool(const QString& section, const QString& key, bool def) const;
    // A '.' decimal point whatever the locale; text, overflow, "nan" or "inf"
    // give def.
    double readDouble(const QString& section, const QString& key, double def) const;

    // Every key line of a section as (key, value), in file order and with
    // repeated keys too (the read functions find the first): for a reader
    // that wants all keys of many sections in one pass each. The views are
    // valid until the document changes.
    std::vector<std::pair<QStringView, QStringView>> keyLines(const QString& section) const;
    // The rules of readInteger() and readDouble() for a value in hand.
    static std::optional<long long> integerValue(QStringView text);
    static std::optional<double> realValue(QStringView text);

    bool hasSection(const QString& section) const;
    bool hasKey(const QString& section, const QString& key) const;
    QStringList sections() const;
    QStringList keys(const QString& section) const;

    // Changes are made in memory; save() writes them. A value holding a line
    // break is refused (returns false) because it would forge further keys; so
    // is a key that is empty or holds '=' or a line break, or a section name
    // holding a line break. An existing key keeps its place; a new key goes
    // after the last non-blank line of its section, a new section at the end.
    bool writeString(const QString& section, const QString& key, const QString& value);
    bool writeInteger(const QString& section, const QString& key, long long value);
    bool writeBool(const QString& section, const QString& key, bool value);
    // Erase every section (or key) of that name, so none shows through after.
    void eraseSection(const QString& section);
    void eraseKey(const QString& section, const QString& key);

    // Writes the whole document to path() (or to the given path) atomically.
    // Returns false and leaves the old file untouched when it cannot.
    bool save() const;
    bool saveAs(const QString& path);
    // Why the last save() or saveAs() failed.
    const QString& errorString() const { return error_; }

    QString toText() const;

private:
    // One line; its key and value are kept as places in the line, so a
    // large file costs one string per line.
    struct Line {
        QString raw;      // the line as read, kept for untouched lines
        qsizetype keyAt = 0, keySize = 0;  // no key: a comment or blank line
        qsizetype valueAt = 0, valueSize = 0;

        static Line of(QString raw);
        bool hasKey() const { return keySize > 0; }
        QStringView key() const { return QStringView(raw).sliced(keyAt, keySize); }
        QStringView value() const { return QStringView(raw).sliced(valueAt, valueSize); }
    };
    struct Section {
        QString name;
        QString header;   // the header line as read; empty for the lines
                          // before the first header, which no lookup finds
        std::vector<Line> lines;
    };

    Section* findSection(const QString& name);
    const Section* findSection(const QString& name) const;
    const Line* findLine(const Section& section, QStringView key) const;
    void parse(const QString& text);
    void indexSections();

    QString path_;
    mutable bool exists_ = false;
    mutable ReadStatus status_ = ReadStatus::Missing;
    QHash<QString, std::size_t> sectionIndex_;  // folded name -> its first section
    mutable QString error_;
    bool crlf_ = false;
    std::vector<Section> sections_;
};

} // namespace vexa::platform
