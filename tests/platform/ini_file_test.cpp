/*
 * Pins down how IniFile reads, edits and saves INI text. Section and key names match without
 * regard to case, and the first match wins. Values are kept byte for byte. Edits touch only the
 * lines they change, and writes that would inject new lines are refused. Numbers parse strictly,
 * and stored encodings are detected. Unreadable inputs give an empty document with a reason, and a
 * failed save leaves the old file as it was. Files live in a TempDir. The raw-byte helper lets the
 * tests check the exact bytes written alongside the parsed view.
 */
#include "platform/ini_file.h"

#include "support/temp_dir.h"

#include <QDir>
#include <QFile>
#include <QFileDevice>
#include <gtest/gtest.h>
#include <limits>
#include <unistd.h>

namespace vexa::platform {
namespace {

using test::TempDir;

// An unopenable path gives an empty array, so a later byte comparison fails instead of throwing.
QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

TEST(IniFile, NamesIgnoreCaseAndFirstMatchWins)
{
    // The same key appears twice in [Main], and a second section differs only in case. A key also
    // comes before any header, and one header has spaces inside its brackets.
    const auto ini = IniFile::fromText(QStringLiteral(
        "stray=before any header\n"
        "[Main]\n"
        "Width = 800 \n"
        "width=640\n"
        "Title=黑体\n"
        "[main]\n"
        "Height=600\n"
        "[ Other ]\n"
        "k=v\n"));
    // "Width = 800 " reads as "800": spaces around the name and value are trimmed. The later
    // "width=640" is never reached.
    EXPECT_EQ(ini.readString(QStringLiteral("MAIN"), QStringLiteral("WIDTH")), QStringLiteral("800"));
    EXPECT_EQ(ini.readString(QStringLiteral("main"), QStringLiteral("title")), QStringLiteral("黑体"));
    // Height sits in the second, lower-case [main]. A lookup through "Main" stops at the first
    // same-named section, so Height is not found.
    EXPECT_FALSE(ini.hasKey(QStringLiteral("Main"), QStringLiteral("Height")));
    EXPECT_TRUE(ini.hasKey(QStringLiteral("other"), QStringLiteral("K")));
    // A key before any header is not reachable through an empty section name.
    EXPECT_FALSE(ini.hasKey(QString(), QStringLiteral("stray")));
    // Sections are listed once each, in the spelling first seen. " Other " is trimmed to "Other".
    EXPECT_EQ(ini.sections(), (QStringList{QStringLiteral("Main"), QStringLiteral("Other")}));
    // Keys come from the first matching section only, with the duplicate "width" dropped.
    EXPECT_EQ(ini.keys(QStringLiteral("main")), (QStringList{QStringLiteral("Width"), QStringLiteral("Title")}));
    EXPECT_EQ(ini.readString(QStringLiteral("Main"), QStringLiteral("Missing"), QStringLiteral("def")),
              QStringLiteral("def"));
    EXPECT_FALSE(ini.value(QStringLiteral("Nowhere"), QStringLiteral("k")).has_value());
}

TEST(IniFile, ValuesAreKeptVerbatim)
{
    // These values hold separators, equal signs, quotes, a backslash sequence, a leading semicolon
    // and an empty string. Each must survive without quoting or escaping.
    const QString values[] = {
        QStringLiteral("a,b,c"),
        QStringLiteral("1|2|3|text with spaces|"),
        QStringLiteral("x=y==z"),
        QStringLiteral("\"quoted\" and 'single'"),
        QStringLiteral("100%"),
        QStringLiteral("\\n is not a line break"),
        QStringLiteral("黑体,宋体|微软雅黑=主图视频"),
        QStringLiteral("; not a comment"),
        QString(),
    };
    TempDir dir;
    IniFile ini;
    for (int i = 0; i < int(std::size(values)); ++i)
        ASSERT_TRUE(ini.writeString(QStringLiteral("S"), QStringLiteral("k%1").arg(i), values[i]));
    ASSERT_TRUE(ini.saveAs(dir.file(QStringLiteral("v.ini"))));

    const QByteArray bytes = readAll(dir.file(QStringLiteral("v.ini")));
    const IniFile reread(dir.file(QStringLiteral("v.ini")));
    EXPECT_TRUE(reread.exists());
    for (int i = 0; i < int(std::size(values)); ++i) {
        const QString key = QStringLiteral("k%1").arg(i);
        // The section was written as "S" and is read as "s", which exercises case-insensitive
        // lookup after a reload.
        EXPECT_EQ(reread.readString(QStringLiteral("s"), key), values[i]) << i;
        // The raw file must hold each pair as "key=value" plus a newline in UTF-8, with no
        // escaping added.
        EXPECT_TRUE(bytes.contains((key + u'=' + values[i] + u'\n').toUtf8())) << i;
    }
}

TEST(IniFile, EditKeepsOtherLinesAndOrder)
{
    auto ini = IniFile::fromText(QStringLiteral(
        "; header comment\n"
        "[A]\n"
        "# note\n"
        "  one = 1\n"
        "odd line without equals\n"
        "two=2\n"
        "\n"
        "[B]\n"
        "x=1\n"));
    // Overwriting "one" through "ONE" rewrites that single line as "one=uno". The stored key
    // spelling is kept, and the indent and spaces around the equals sign go.
    ASSERT_TRUE(ini.writeString(QStringLiteral("a"), QStringLiteral("ONE"), QStringLiteral("uno")));
    // A new key in an existing section lands after the section's last non-blank line ("two=2"),
    // ahead of the blank line that separates [B].
    ASSERT_TRUE(ini.writeInteger(QStringLiteral("A"), QStringLiteral("three"), 3));
    // A missing section is appended at the end after a blank line. Booleans are stored as 1 and 0.
    ASSERT_TRUE(ini.writeBool(QStringLiteral("C"), QStringLiteral("on"), true));
    ASSERT_TRUE(ini.writeBool(QStringLiteral("C"), QStringLiteral("off"), false));
    EXPECT_EQ(ini.toText(), QStringLiteral(
        "; header comment\n"
        "[A]\n"
        "# note\n"
        "one=uno\n"
        "odd line without equals\n"
        "two=2\n"
        "three=3\n"
        "\n"
        "[B]\n"
        "x=1\n"
        "\n"
        "[C]\n"
        "on=1\n"
        "off=0\n"));
}

TEST(IniFile, KeepsWindowsLineEndings)
{
    // A file that uses CRLF gets CRLF on the lines added to it as well.
    auto crlf = IniFile::fromText(QStringLiteral("[A]\r\nk=v\r\n"));
    crlf.writeString(QStringLiteral("A"), QStringLiteral("n"), QStringLiteral("w"));
    EXPECT_EQ(crlf.toText(), QStringLiteral("[A]\r\nk=v\r\nn=w\r\n"));

    // A lone CR also ends a line. Mixed endings are written back as LF, and a final newline is
    // added where the text lacked one.
    auto mixed = IniFile::fromText(QStringLiteral("[A]\rk=v\nj=u"));
    EXPECT_EQ(mixed.readString(QStringLiteral("A"), QStringLiteral("k")), QStringLiteral("v"));
    EXPECT_EQ(mixed.toText(), QStringLiteral("[A]\nk=v\nj=u\n"));
}

TEST(IniFile, NumbersReadStrictly)
{
    struct Case {
        const char* text;
        long long integer;
        bool boolean;
        double real;
    };
    const long long kDef = -77;
    const double kRealDef = 0.25;
    // Each row gives the stored text and the expected integer, boolean and real results. The
    // defaults are kDef, true and kRealDef. Integers take leading space and a sign but reject
    // trailing junk, overflow, decimals, hex and full-width digits. Reals accept exponents and
    // "-.5" but reject a comma decimal, out-of-range exponents, "nan" and hex. The long long
    // extremes read exactly.
    const Case cases[] = {
        {" 12", 12, true, 12.0},
        {"-3", -3, true, -3.0},
        {"+4", 4, true, 4.0},
        {"0", 0, false, 0.0},
        {"2", 2, true, 2.0},
        {"12abc", kDef, true, kRealDef},
        {"", kDef, true, kRealDef},
        {"-", kDef, true, kRealDef},
        {"- 5", kDef, true, kRealDef},
        {"99999999999999999999", kDef, true, 99999999999999999999.0},
        {"9223372036854775807", std::numeric_limits<long long>::max(), true, 9223372036854775807.0},
        {"-9223372036854775808", std::numeric_limits<long long>::min(), true, -9223372036854775808.0},
        {"1.5", kDef, true, 1.5},
        {"-.5", kDef, true, -0.5},
        {"1,5", kDef, true, kRealDef},
        {"1e3", kDef, true, 1000.0},
        {"1e999", kDef, true, kRealDef},
        {"nan", kDef, true, kRealDef},
        {"0x10", kDef, true, kRealDef},
        {"１２", kDef, true, kRealDef},
    };
    for (const auto& c : cases) {
        const auto ini = IniFile::fromText(QStringLiteral("[N]\nv=") + QString::fromUtf8(c.text));
        EXPECT_EQ(ini.readInteger(QStringLiteral("N"), QStringLiteral("v"), kDef), c.integer) << c.text;
        // The boolean default here is true, so in this table only "0" reads as false.
        EXPECT_EQ(ini.readBool(QStringLiteral("N"), QStringLiteral("v"), true), c.boolean) << c.text;
        EXPECT_DOUBLE_EQ(ini.readDouble(QStringLiteral("N"), QStringLiteral("v"), kRealDef), c.real) << c.text;
    }
    // A default-constructed document has no keys, so each typed read returns the default it was
    // given.
    const IniFile empty;
    EXPECT_EQ(empty.readInteger(QStringLiteral("N"), QStringLiteral("v"), 5), 5);
    EXPECT_FALSE(empty.readBool(QStringLiteral("N"), QStringLiteral("v"), false));
}

TEST(IniFile, RefusesWritesThatWouldForgeLines)
{
    const QString original = QStringLiteral("[A]\nk=v\n");
    // Each refused write would put a CR or LF into the text, an equals sign into a key, a blank
    // key, or a line break into a section name. Any of these could forge extra lines or sections
    // when saved.
    auto ini = IniFile::fromText(original);
    const struct {
        QString section, key, value;
    } refused[] = {
        {QStringLiteral("A"), QStringLiteral("k"), QStringLiteral("v\n[Evil]\nx=1")},
        {QStringLiteral("A"), QStringLiteral("k"), QStringLiteral("a\rb")},
        {QStringLiteral("A"), QStringLiteral("new"), QStringLiteral("a\r\nb")},
        {QStringLiteral("A"), QStringLiteral("a=b"), QStringLiteral("v")},
        {QStringLiteral("A"), QStringLiteral(" "), QStringLiteral("v")},
        {QStringLiteral("A\nB"), QStringLiteral("k"), QStringLiteral("v")},
        {QStringLiteral("A"), QStringLiteral("k\n"), QStringLiteral("v")},
    };
    for (const auto& r : refused)
        EXPECT_FALSE(ini.writeString(r.section, r.key, r.value)) << r.section.toStdString() << r.key.toStdString();
    // The refusals must leave no partial change behind.
    EXPECT_EQ(ini.toText(), original);
}

TEST(IniFile, EraseRemovesEveryCopy)
{
    // [A] holds "k" and "K", and a later [a] also holds "k". A key erase must reach every spelling
    // in every same-named section.
    auto ini = IniFile::fromText(QStringLiteral(
        "[A]\nk=1\nK=2\nkeep=3\n[B]\nx=1\n[a]\nk=4\n[C]\ny=2\n"));
    ini.eraseKey(QStringLiteral("a"), QStringLiteral("k"));
    EXPECT_FALSE(ini.hasKey(QStringLiteral("A"), QStringLiteral("k")));
    EXPECT_EQ(ini.readString(QStringLiteral("A"), QStringLiteral("keep")), QStringLiteral("3"));
    ini.eraseSection(QStringLiteral("b"));
    // Emptied sections keep their header ("[a]" stays), while an erased section loses its header
    // and all its lines.
    EXPECT_EQ(ini.toText(), QStringLiteral("[A]\nkeep=3\n[a]\n[C]\ny=2\n"));
    // Erasing "A" removes both [A] and [a], leaving only [C].
    ini.eraseSection(QStringLiteral("A"));
    EXPECT_EQ(ini.sections(), QStringList{QStringLiteral("C")});
    // Erasing a missing section or key is a no-op and leaves the text unchanged.
    ini.eraseSection(QStringLiteral("missing"));
    ini.eraseKey(QStringLiteral("C"), QStringLiteral("missing"));
    EXPECT_EQ(ini.toText(), QStringLiteral("[C]\ny=2\n"));
}

TEST(IniFile, ReadsStoredEncodings)
{
    TempDir dir;
    // The loop below writes each character low byte first, after the two leading bytes, to match
    // the case named "utf16le".
    QByteArray utf16 = QByteArray("\xFF\xFE", 2);
    const QString text = QStringLiteral("[字体]\r\n名称=黑体,12\r\n");
    for (QChar c : text)
        utf16 += QByteArray(1, char(c.unicode() & 0xFF)) + QByteArray(1, char(c.unicode() >> 8));
    const struct {
        const char* name;
        QByteArray bytes;
        QString section, key, expected;
    } cases[] = {
        {"utf16le", utf16, QStringLiteral("字体"), QStringLiteral("名称"), QStringLiteral("黑体,12")},
        {"utf8 bom", QByteArray("\xEF\xBB\xBF[Font]\nName=") + QStringLiteral("黑体").toUtf8(),
         QStringLiteral("font"), QStringLiteral("name"), QStringLiteral("黑体")},
        {"gb18030", QByteArray("[Font]\r\nName=\xBA\xDA\xCC\xE5\r\n"),
         QStringLiteral("Font"), QStringLiteral("Name"), QStringLiteral("黑体")},
    };
    for (const auto& c : cases) {
        const IniFile ini(dir.write(QString::fromLatin1(c.name), c.bytes));
        EXPECT_TRUE(ini.exists()) << c.name;
        EXPECT_EQ(ini.readString(c.section, c.key), c.expected) << c.name;
    }

    // Saved back as UTF-8 without a byte-order mark, keeping CRLF.
    IniFile ini(dir.file(QStringLiteral("utf16le")));
    // Saving the UTF-16 file must give exactly the UTF-8 bytes of the source text, so no
    // byte-order mark is written and the CRLF endings survive.
    ASSERT_TRUE(ini.save());
    EXPECT_EQ(readAll(ini.path()), text.toUtf8());
}

TEST(IniFile, UnreadableFilesGiveEmptyDocuments)
{
    TempDir dir;
    QFile huge(dir.file(QStringLiteral("huge.ini")));
    ASSERT_TRUE(huge.open(QIODevice::WriteOnly));
    // Resizing to 65 MiB creates a file past the reader's size limit without writing its contents.
    ASSERT_TRUE(huge.resize(65ll * 1024 * 1024));
    huge.close();
    // A folder with an .ini name tests the NotAFile reason.
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("folder.ini")));

    // Each says why, so a caller can tell a file to keep from one to make.
    using Status = IniFile::ReadStatus;
    const std::pair<QString, Status> cases[] = {
        {dir.file(QStringLiteral("missing.ini")), Status::Missing},
        {huge.fileName(), Status::TooLarge},
        {dir.file(QStringLiteral("folder.ini")), Status::NotAFile},
        {QString(), Status::Missing},
    };
    // Each unreadable case, including an empty path, gives no sections and empty text, as well as
    // a reason.
    for (const auto& [path, status] : cases) {
        const IniFile ini(path);
        EXPECT_FALSE(ini.exists()) << path.toStdString();
        EXPECT_EQ(ini.readStatus(), status) << path.toStdString();
        EXPECT_TRUE(ini.sections().isEmpty()) << path.toStdString();
        EXPECT_EQ(ini.toText(), QString()) << path.toStdString();
    }
    EXPECT_EQ(IniFile(dir.write(QStringLiteral("fine.ini"), "[A]\n")).readStatus(), Status::Read);
}

TEST(IniFile, LookupsStayRightThroughEdits)
{
    // The indexes behind the lookups must follow every kind of change.
    auto ini = IniFile::fromText(QStringLiteral("[Item]\nK=1\n\n\n[ÄRGER]\nX=a\n[item]\nk=hidden\n"));
    // "ärger" finds "[ÄRGER]", so case folding covers letters beyond ASCII.
    EXPECT_EQ(ini.readString(QStringLiteral("ärger"), QStringLiteral("x")), QStringLiteral("a"));
    ASSERT_TRUE(ini.writeString(QStringLiteral("item"), QStringLiteral("new"), QStringLiteral("2")));
    // Writing "k" through "ITEM" updates the first section's "K=1" in place. keys() below still
    // lists "K", because the stored spelling is kept.
    ASSERT_TRUE(ini.writeString(QStringLiteral("ITEM"), QStringLiteral("k"), QStringLiteral("3")));
    // Appending [Fresh] after [item] moves no earlier lines, but the erases below shift the lines
    // ahead of it.
    ASSERT_TRUE(ini.writeString(QStringLiteral("Fresh"), QStringLiteral("a"), QStringLiteral("4")));
    EXPECT_EQ(ini.readString(QStringLiteral("Item"), QStringLiteral("NEW")), QStringLiteral("2"));
    EXPECT_EQ(ini.readString(QStringLiteral("Item"), QStringLiteral("K")), QStringLiteral("3"));
    EXPECT_EQ(ini.readString(QStringLiteral("fresh"), QStringLiteral("A")), QStringLiteral("4"));
    // "new" was placed in the first [Item], after K, and the hidden key in the second [item] stays
    // out of the list.
    EXPECT_EQ(ini.keys(QStringLiteral("item")), (QStringList{QStringLiteral("K"), QStringLiteral("new")}));

    // Erasing the first of two same-named sections uncovers nothing: all go.
    ini.eraseKey(QStringLiteral("item"), QStringLiteral("k"));
    EXPECT_FALSE(ini.hasKey(QStringLiteral("Item"), QStringLiteral("k")));
    EXPECT_EQ(ini.readString(QStringLiteral("Item"), QStringLiteral("new")), QStringLiteral("2"));
    ini.eraseSection(QStringLiteral("ärger"));
    EXPECT_FALSE(ini.hasSection(QStringLiteral("ÄRGER")));
    // [Fresh] must still be found after earlier lines were removed, which shows the index moved
    // with them.
    EXPECT_EQ(ini.readString(QStringLiteral("fresh"), QStringLiteral("a")), QStringLiteral("4"));
    EXPECT_EQ(ini.sections(), (QStringList{QStringLiteral("Item"), QStringLiteral("Fresh")}));
    // The blank lines after the first [Item] survive, and the erased "k=hidden" leaves an empty
    // [item] header.
    EXPECT_EQ(ini.toText(), QStringLiteral("[Item]\nnew=2\n\n\n[item]\n\n[Fresh]\na=4\n"));
}

TEST(IniFile, FileWithoutReadPermissionGivesEmptyDocument)
{
    // Root reads files regardless of mode bits, so the test cannot run as root.
    if (geteuid() == 0)
        GTEST_SKIP() << "root ignores file permissions";
    TempDir dir;
    const QString path = dir.write(QStringLiteral("locked.ini"), "[A]\nk=v\n");
    // With write-only permission the open fails, so the document loads as empty.
    QFile::setPermissions(path, QFileDevice::WriteOwner);
    const IniFile ini(path);
    EXPECT_FALSE(ini.exists());
    EXPECT_FALSE(ini.hasSection(QStringLiteral("A")));
}

TEST(IniFile, FailedSaveKeepsOldFile)
{
    TempDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("target.ini")));
    auto ini = IniFile::fromText(QStringLiteral("[A]\nk=v\n"));
    // The target is a folder, so the save cannot replace it.
    EXPECT_FALSE(ini.saveAs(dir.file(QStringLiteral("target.ini"))));
    EXPECT_FALSE(ini.errorString().isEmpty());
    EXPECT_TRUE(QFileInfo(dir.file(QStringLiteral("target.ini"))).isDir());
    // The folder must hold only the original entry, with nothing temporary left behind by the
    // failed attempt.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
              QStringList{QStringLiteral("target.ini")});
    // A document with no path has nowhere to save.
    EXPECT_FALSE(IniFile().save());
}

TEST(IniFile, SaveIntoReadOnlyFolderKeepsOldFile)
{
    if (geteuid() == 0)
        GTEST_SKIP() << "root ignores folder permissions";
    TempDir dir;
    const QString path = dir.write(QStringLiteral("s.ini"), "[A]\nk=old\n");
    IniFile ini(path);
    ASSERT_TRUE(ini.writeString(QStringLiteral("A"), QStringLiteral("k"), QStringLiteral("new")));
    // Removing write permission on the folder makes the save fail.
    QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    const bool saved = ini.save();
    // Write permission is restored before the checks so the TempDir can still remove the folder.
    QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    EXPECT_FALSE(saved);
    EXPECT_FALSE(ini.errorString().isEmpty());
    EXPECT_EQ(readAll(path), QByteArray("[A]\nk=old\n"));
}

TEST(IniFile, SaveReplacesFileAndLeavesNoTemporary)
{
    TempDir dir;
    const QString path = dir.write(QStringLiteral("s.ini"), "[A]\r\nk=old\r\n; tail\r\n");
    IniFile ini(path);
    ASSERT_TRUE(ini.writeString(QStringLiteral("A"), QStringLiteral("k"), QStringLiteral("new")));
    ASSERT_TRUE(ini.save());
    // Only the edited value changes. The CRLF endings and the trailing comment are kept.
    EXPECT_EQ(readAll(path), QByteArray("[A]\r\nk=new\r\n; tail\r\n"));
    // A single entry shows the save left no temporary file beside the target.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
              QStringList{QStringLiteral("s.ini")});
}

} // namespace
} // namespace vexa::platform
