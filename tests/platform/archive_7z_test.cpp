/*
 * Tests create7z, extract7z and isPlainMemberName, which make and unpack password-protected 7z
 * documents through the external program that archiverProgram finds. The fixture skips every test
 * when no archiver is found and gives each test a scratch TempDir. folderWith and document build
 * source folders and a valid archive. sevenZip runs the archiver directly, the password on
 * standard input, to inspect archives or to craft ones create7z never writes. The failure cases
 * check that ArchiveOutcome reports an error, never contains either password, and leaves nothing
 * new on disk.
 */
#include "platform/archive_7z.h"

#include "support/temp_dir.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <functional>
#include <gtest/gtest.h>
#include <utility>
#include <vector>

namespace vexa::platform {
namespace {

using test::TempDir;

// Two different passwords; expectNoPassword searches every error text for both.
const QString kPassword = QStringLiteral("Kelbrumo@Xandvire");
const QString kWrongPassword = QStringLiteral("Wrong#Password-42");

using Files = std::vector<std::pair<QString, QByteArray>>;

// An unopenable or missing file reads as empty bytes.
QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Every entry of a folder, hidden ones included, sorted.
QStringList entriesOf(const QString& folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                  QDir::Name);
}

// exitCode stays -1 when the program never started or did not exit normally.
struct DirectRun {
    int exitCode = -1;
    QString out;
};

// 7-Zip run by hand, the password on standard input, for fixtures our own
// code would never write and for looking at what it wrote.
DirectRun sevenZip(const QStringList& args, const QString& workDir, const QString& password = kPassword)
{
    QProcess p;
    p.setWorkingDirectory(workDir);
    p.start(archiverProgram(), args);
    // Waits without a timeout; if the start fails, the default DirectRun with exit code -1 is
    // returned.
    if (!p.waitForStarted(-1))
        return {};
    // The newline ends the password line, and closing the channel gives the archiver end of input
    // instead of leaving it waiting for more.
    p.write((password + QLatin1Char('\n')).toUtf8());
    p.closeWriteChannel();
    p.waitForFinished(-1);
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, QString::fromUtf8(p.readAllStandardOutput())};
}

class Archive7z : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Skipping in SetUp skips the test body as well.
        if (archiverProgram().isEmpty())
            GTEST_SKIP() << "7-Zip (package 7zip) is not installed";
    }

    // A folder `name` inside the scratch folder holding `files`.
    QString folderWith(const QString& name, const Files& files) const
    {
        // mkpath comes first, so an empty file list still yields an existing, empty folder.
        QDir().mkpath(dir.file(name));
        for (const auto& [file, bytes] : files)
            dir.write(name + QLatin1Char('/') + file, bytes);
        return dir.file(name);
    }

    // A valid document made by create7z.
    QString document(const QString& name = QStringLiteral("doc.pad"))
    {
        const QString src = folderWith(name + QStringLiteral("-src"),
                                       {{QStringLiteral("image.lif"), "[Ver]\r\nv=203\r\n"},
                                        {QStringLiteral("music.lif"), QByteArray(5000, 'm')}});
        const QString path = dir.file(name);
        const ArchiveOutcome made = create7z(path, src, kPassword);
        // EXPECT rather than ASSERT, because gtest's ASSERT macros only work in functions
        // returning void.
        EXPECT_TRUE(made.ok) << made.error.toStdString();
        return path;
    }

    TempDir dir;
};

void expectNoPassword(const ArchiveOutcome& outcome)
{
    EXPECT_FALSE(outcome.error.contains(kPassword)) << outcome.error.toStdString();
    EXPECT_FALSE(outcome.error.contains(kWrongPassword)) << outcome.error.toStdString();
}

TEST(Archive7zNames, OnlyPlainNamesAtTheRootAreMembers)
{
    // Plain names may begin with a dash, a dot or an at sign and may hold wildcards or a colon.
    // Empty, dot, dot-dot, any slash or backslash and control characters are refused.
    for (const char* good : {"image.lif", "照片 一.jpg", "-rf", ".hidden", "what?*.txt", "@list", "C:x"})
        EXPECT_TRUE(isPlainMemberName(QString::fromUtf8(good))) << good;
    for (const char* bad : {"", ".", "..", "dir/x", "../x", "/etc/passwd", "back\\slash", "tab\tname", "line\nbreak"})
        EXPECT_FALSE(isPlainMemberName(QString::fromUtf8(bad))) << bad;
}

TEST_F(Archive7z, RoundTripKeepsNamesAndBytes)
{
    QByteArray picture(70000, '\0');
    for (qsizetype i = 0; i < picture.size(); ++i)
        picture[i] = char(i * 7 % 251);
    // The names 7-Zip's command line would otherwise read as a switch, wildcards or a list file
    // must come back as ordinary members.
    const Files files{{QStringLiteral("image.lif"), "[Ver]\r\nv=203\r\n"},
                      {QStringLiteral("产品照片.jpg"), picture},
                      {QStringLiteral("-rf"), "not a switch"},
                      {QStringLiteral("what?*.txt"), "not a wildcard"},
                      {QStringLiteral("@list"), "not a list file"},
                      {QStringLiteral(".hidden"), ""}};
    const QString src = folderWith(QStringLiteral("src"), files);
    qint64 sum = 0;
    for (const auto& file : files)
        sum += file.second.size();

    std::vector<std::pair<qint64, qint64>> calls;
    const ArchiveProgress record = [&](qint64 done, qint64 total) {
        calls.emplace_back(done, total);
        return true;
    };
    const QString archive = dir.file(QStringLiteral("文档.padx"));
    const ArchiveOutcome made = create7z(archive, src, kPassword, record);
    ASSERT_TRUE(made.ok) << made.error.toStdString();
    EXPECT_TRUE(made.error.isEmpty());
    ASSERT_FALSE(calls.empty());
    // Every progress call reports the sum of the file sizes as its total, and done never exceeds
    // the total or goes down.
    for (std::size_t i = 0; i < calls.size(); ++i) {
        EXPECT_EQ(calls[i].second, sum);
        EXPECT_LE(calls[i].first, sum);
        if (i > 0) {
            EXPECT_GE(calls[i].first, calls[i - 1].first);
        }
    }
    EXPECT_EQ(calls.back().first, sum);
    EXPECT_EQ(entriesOf(dir.path()), (QStringList{QStringLiteral("src"), QStringLiteral("文档.padx")}))
        << "no temporary left beside the archive";

    calls.clear();
    // out/deeper does not exist; extraction has to create the nested folder.
    const QString out = dir.file(QStringLiteral("out/deeper"));
    const ArchiveOutcome opened = extract7z(archive, out, kPassword, record);
    ASSERT_TRUE(opened.ok) << opened.error.toStdString();
    EXPECT_EQ(entriesOf(out), entriesOf(src));
    for (const auto& [name, bytes] : files)
        EXPECT_EQ(readAll(out + QLatin1Char('/') + name), bytes) << name.toStdString();
    ASSERT_FALSE(calls.empty());
    // Extraction progress must also end with done equal to total.
    EXPECT_EQ(calls.back().first, calls.back().second);
}

TEST_F(Archive7z, MembersAreEncryptedAndStored)
{
    // 200000 zero bytes would compress to almost nothing, so an archive at least that big, with at
    // most 4096 bytes of overhead, shows the members are stored.
    const QByteArray zeros(200000, '\0');
    const QString src = folderWith(QStringLiteral("src"), {{QStringLiteral("zeros.bin"), zeros},
                                                           {QStringLiteral("music.lif"), "[Ver]\r\nv=203\r\n"}});
    const QString archive = dir.file(QStringLiteral("doc.padx"));
    ASSERT_TRUE(create7z(archive, src, kPassword).ok);

    // Stored, not compressed: the zeros would shrink to almost nothing.
    const qint64 size = QFileInfo(archive).size();
    EXPECT_GE(size, zeros.size());
    EXPECT_LE(size, zeros.size() + 4096);

    const DirectRun listing = sevenZip({QStringLiteral("l"), QStringLiteral("-slt"), QStringLiteral("--"), archive},
                                       dir.path(), QString());
    ASSERT_EQ(listing.exitCode, 0) << listing.out.toStdString();
    // The technical listing is cut at the first dashed line, so the count sees only the member
    // blocks, and both members must be encrypted and stored without compression.
    const QString members = listing.out.section(QStringLiteral("----------"), 1);
    EXPECT_EQ(members.count(QStringLiteral("Encrypted = +")), 2) << listing.out.toStdString();
    EXPECT_EQ(members.count(QStringLiteral("Method = Copy 7zAES")), 2) << listing.out.toStdString();
    EXPECT_FALSE(members.contains(QStringLiteral("Encrypted = -")));

    // The test command passes with the right password and fails with the wrong one.
    const QStringList test{QStringLiteral("t"), QStringLiteral("--"), archive};
    EXPECT_EQ(sevenZip(test, dir.path(), kPassword).exitCode, 0);
    EXPECT_NE(sevenZip(test, dir.path(), kWrongPassword).exitCode, 0);
}

TEST_F(Archive7z, UnreadableDocumentsFailWithoutWritingMembers)
{
    const QString good = document();
    const QByteArray bytes = readAll(good);
    const QString unreadable = QStringLiteral("wrong password or damaged file");
    struct Case {
        const char* label;
        QString archive;
        QString password;
        QString says;
    };
    // The 7z header sits at the end of the file, so dropping the last 40 bytes damages it while
    // the start stays intact. A missing file gets its own message.
    const Case cases[] = {
        {"wrong password", good, kWrongPassword, unreadable},
        {"truncated", dir.write(QStringLiteral("truncated.pad"), bytes.left(bytes.size() / 2)), kPassword,
         unreadable},
        {"header cut off", dir.write(QStringLiteral("headless.pad"), bytes.left(bytes.size() - 40)), kPassword,
         unreadable},
        {"not an archive", dir.write(QStringLiteral("text.pad"), "[Ver]\r\nv=203\r\n"), kPassword, unreadable},
        {"empty file", dir.write(QStringLiteral("empty.pad"), QByteArray()), kPassword, unreadable},
        {"missing file", dir.file(QStringLiteral("missing.pad")), kPassword, QStringLiteral("does not exist")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const QString out = dir.file(QStringLiteral("out-") + QString::fromUtf8(c.label));
        const ArchiveOutcome opened = extract7z(c.archive, out, c.password);
        EXPECT_FALSE(opened.ok);
        EXPECT_TRUE(opened.error.contains(c.says)) << opened.error.toStdString();
        expectNoPassword(opened);
        // The output folder must stay empty or unmade, whatever the cause of the failure.
        EXPECT_TRUE(entriesOf(out).isEmpty()) << entriesOf(out).join(QLatin1Char(' ')).toStdString();
    }
}

TEST_F(Archive7z, FailedCreateKeepsExistingArchive)
{
    const QByteArray old = "an older document";
    const ArchiveProgress cancel = [](qint64, qint64) { return false; };
    // progress defaults to empty; only the cancel case returns false from its callback.
    struct Case {
        const char* label;
        std::function<QString()> folder;
        ArchiveProgress progress = {};
    };
    // Each folder is built only when its case runs: one with a sub-folder, one with a symlink
    // member, an empty one, a missing one and one where creation is cancelled.
    const Case cases[] = {
        {"sub-folder",
         [&] {
             const QString f = folderWith(QStringLiteral("with-sub"), {{QStringLiteral("image.lif"), "x"}});
             QDir(f).mkdir(QStringLiteral("sub"));
             return f;
         }},
        {"link",
         [&] {
             const QString f = folderWith(QStringLiteral("with-link"), {{QStringLiteral("image.lif"), "x"}});
             QFile::link(f + QStringLiteral("/image.lif"), f + QStringLiteral("/music.lif"));
             return f;
         }},
        {"empty folder", [&] { return folderWith(QStringLiteral("empty"), {}); }},
        {"missing folder", [&] { return dir.file(QStringLiteral("missing")); }},
        {"cancelled", [&] { return folderWith(QStringLiteral("fine"), {{QStringLiteral("image.lif"), "x"}}); },
         cancel},
    };
    const QString targetDir = dir.file(QStringLiteral("target"));
    QDir().mkpath(targetDir);
    const QString archive = dir.write(QStringLiteral("target/doc.pad"), old);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const ArchiveOutcome made = create7z(archive, c.folder(), kPassword, c.progress);
        EXPECT_FALSE(made.ok);
        EXPECT_FALSE(made.error.isEmpty());
        expectNoPassword(made);
        // The old archive must stay byte for byte and be the only entry in the folder, so no
        // temporary file is left either.
        EXPECT_EQ(readAll(archive), old);
        EXPECT_EQ(entriesOf(targetDir), QStringList{QStringLiteral("doc.pad")});
    }
}

TEST_F(Archive7z, CancelledExtractWritesNothing)
{
    const QString archive = document();
    const QString out = dir.file(QStringLiteral("out"));
    const ArchiveOutcome opened = extract7z(archive, out, kPassword, [](qint64, qint64) { return false; });
    EXPECT_FALSE(opened.ok);
    // An empty listing also covers an output folder that was never made.
    EXPECT_EQ(opened.error, QStringLiteral("cancelled"));
    EXPECT_TRUE(entriesOf(out).isEmpty());
}

TEST_F(Archive7z, MembersOutsideTheRootAreRefused)
{
    // Each archive holds a good "image.lif" and then the bad member, which
    // `make` writes inside the folder `inner` and names as 7-Zip is to add it.
    using Make = std::function<QString(const QString& inner)>;
    struct Case {
        const char* label;
        QStringList switches;
        Make make;
    };
    // Writes the 7-byte payload at the given path under inner and returns the name to add,
    // relative or absolute.
    const auto file = [](const QString& path, bool absolute = false) -> Make {
        return [path, absolute](const QString& inner) {
            const QString full = inner + QLatin1Char('/') + path;
            QDir().mkpath(QFileInfo(full).path());
            QFile f(full);
            EXPECT_TRUE(f.open(QIODevice::WriteOnly) && f.write("payload") == 7);
            return absolute ? QFileInfo(full).absoluteFilePath() : path;
        };
    };
    // -spf keeps full paths, so a parent-relative or absolute path is stored as given.
    const QStringList fullPaths{QStringLiteral("-spf")};
    const Case cases[] = {
        {"path", {}, file(QStringLiteral("dir/x"))},
        {"parent", fullPaths, file(QStringLiteral("../x"))},
        {"absolute", fullPaths, file(QStringLiteral("abs"), true)},
        {"backslash", {}, file(QStringLiteral("back\\slash"))},
        {"control character", {}, file(QStringLiteral("line\nbreak"))},
        {"folder", {},
         [](const QString& inner) {
             QDir(inner).mkdir(QStringLiteral("folder"));
             return QStringLiteral("folder");
         }},
        {"link", {QStringLiteral("-snl")},
         [](const QString& inner) {
             QFile::link(QStringLiteral("/etc/hostname"), inner + QStringLiteral("/link"));
             return QStringLiteral("link");
         }},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const QString base = dir.file(QStringLiteral("case%1").arg(++n));
        const QString inner = base + QStringLiteral("/src/inner");
        dir.write(QStringLiteral("case%1/src/inner/image.lif").arg(n), "[Ver]\r\nv=203\r\n");
        const QString member = c.make(inner);
        const QString archive = base + QStringLiteral("/bad.pad");
        // -p with no value asks for the password on standard input, -mx=0 stores, -bso0 silences
        // normal output and "--" ends the switches.
        const QStringList add = QStringList{QStringLiteral("a"), QStringLiteral("-t7z"), QStringLiteral("-mx=0"),
                                            QStringLiteral("-p"), QStringLiteral("-bso0")}
                                + c.switches
                                + QStringList{QStringLiteral("--"), archive, QStringLiteral("image.lif"), member};
        ASSERT_EQ(sevenZip(add, inner).exitCode, 0);
        const DirectRun listing = sevenZip({QStringLiteral("l"), QStringLiteral("-slt"), QStringLiteral("--"), archive},
                                           inner);
        // Three Path lines: one for the archive itself and one for each of the two members,
        // proving that the bad member went in.
        ASSERT_EQ(listing.out.count(QStringLiteral("\nPath = ")), 3) << listing.out.toStdString();

        const QString out = base + QStringLiteral("/out");
        const ArchiveOutcome opened = extract7z(archive, out, kPassword);
        EXPECT_FALSE(opened.ok);
        EXPECT_TRUE(opened.error.contains(QStringLiteral("not a plain file"))) << opened.error.toStdString();
        expectNoPassword(opened);
        // The base folder holds only the archive and its source: the output folder was never
        // created, not even for the good member.
        EXPECT_EQ(entriesOf(base), (QStringList{QStringLiteral("bad.pad"), QStringLiteral("src")}));
    }
}

TEST_F(Archive7z, MembersThatWouldUnpackBeyondTheLimitsAreRefusedBeforeAnythingIsWritten)
{
    // Zeros pack to almost nothing, so a small document can hold a huge
    // member; noise does not pack, so the stored document is as big as its
    // members. The limits are lowered to keep the fixtures small.
    const QString zeros = folderWith(QStringLiteral("zeros"), {{QStringLiteral("image.lif"), "[Ver]\r\nv=203\r\n"},
                                                               {QStringLiteral("zeros.bin"), QByteArray(8 << 20, '\0')}});
    const QString bomb = dir.file(QStringLiteral("bomb.pad"));
    ASSERT_EQ(sevenZip({QStringLiteral("a"), QStringLiteral("-t7z"), QStringLiteral("-mx=1"), QStringLiteral("-p"),
                        QStringLiteral("-bso0"), QStringLiteral("--"), bomb, QStringLiteral("image.lif"),
                        QStringLiteral("zeros.bin")},
                       zeros)
                  .exitCode,
              0);
    // 8 << 20 zero bytes, compressed at level 1, must make an archive under 64 KiB.
    ASSERT_LT(QFileInfo(bomb).size(), 64 * 1024);
    QByteArray noise(300000, '\0');
    for (qsizetype i = 0; i < noise.size(); ++i)
        noise[i] = char((i * 2654435761u) >> 13);
    const QString src = folderWith(QStringLiteral("noise"), {{QStringLiteral("image.lif"), "[Ver]\r\nv=203\r\n"},
                                                             {QStringLiteral("photo.jpg"), noise}});
    const QString stored = dir.file(QStringLiteral("stored.padx"));
    ASSERT_TRUE(create7z(stored, src, kPassword).ok);

    // Each limit set lowers one limit: the allowance for unpacking beyond the packed size, the
    // total a document may hold (200000 bytes, shown as 200000 / 1024 = 195.3 kB) and the disk
    // reserve (1 << 60 bytes, more than any disk has free).
    ExtractionLimits ratio;
    ratio.ratioAllowanceBytes = 1 << 20;
    ExtractionLimits ceiling;
    ceiling.maxTotalBytes = 200000;
    ExtractionLimits disk;
    disk.reserveBytes = 1ll << 60;
    struct Case {
        const char* label;
        QString archive;
        ExtractionLimits limits;
        QString says;
    };
    // 8 << 20 bytes is 8388608, reported as 8.0 MB.
    const Case cases[] = {
        {"unpacks far beyond its packed size", bomb, ratio, QStringLiteral("\"zeros.bin\" would unpack to 8.0 MB")},
        {"over the ceiling", stored, ceiling, QStringLiteral("more than the 195.3 kB a document may hold")},
        {"over the free space", stored, disk, QStringLiteral("free")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const QString out = dir.file(QString::fromUtf8(c.label));
        const ArchiveOutcome opened = extract7z(c.archive, out, kPassword, {}, c.limits);
        EXPECT_FALSE(opened.ok);
        EXPECT_TRUE(opened.error.contains(c.says)) << opened.error.toStdString();
        expectNoPassword(opened);
        // The limits are checked before extraction starts, so the output folder must not even
        // exist.
        EXPECT_FALSE(QFileInfo::exists(out)) << "refused before anything is written";
    }

    // Within the usual limits both open: small members may pack well.
    for (const QString& archive : {bomb, stored}) {
        const ArchiveOutcome opened = extract7z(archive, dir.file(QStringLiteral("fine")), kPassword);
        EXPECT_TRUE(opened.ok) << opened.error.toStdString();
    }
}

TEST_F(Archive7z, PasswordsThatCannotTravelOnOneLineAreRefused)
{
    const QString src = folderWith(QStringLiteral("src"), {{QStringLiteral("image.lif"), "x"}});
    // The password travels as one line on standard input, so an empty one or one holding a line
    // break or a carriage return is refused before any file is written, and the error does not
    // echo it.
    for (const QString& password : {QString(), QStringLiteral("two\nlines"), QStringLiteral("carriage\rreturn")}) {
        const ArchiveOutcome made = create7z(dir.file(QStringLiteral("doc.pad")), src, password);
        EXPECT_FALSE(made.ok);
        EXPECT_FALSE(made.error.isEmpty());
        if (!password.isEmpty()) {
            EXPECT_FALSE(made.error.contains(password));
        }
        EXPECT_FALSE(QFileInfo::exists(dir.file(QStringLiteral("doc.pad"))));
    }
}

} // namespace
} // namespace vexa::platform
