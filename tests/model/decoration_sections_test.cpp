/*
 * Tests how a project's decorations (header and trailer segments, video edge frame, background and
 * watermark) are written to list files and documents and read back. It covers round trips in
 * absolute and relative modes, defaults left out, missing files reported and switched off,
 * case-insensitive file lookup, paths outside a full document's folder refused, and documents that
 * carry decorations. The fixture points the app's config and cache folders into a per-test temp
 * dir and resets them afterwards. The write and read helpers wrap the list-file functions with the
 * fixture's notifier, so messages accumulate over a whole test.
 */
#include <QDir>
#include <QFile>
#include <QImage>
#include <functional>
#include <gmock/gmock.h>

#include "model/document.h"
#include "model/item_templates.h"
#include "model/list_commands.h"
#include "model/list_file.h"
#include "model/project.h"
#include "platform/app_paths.h"
#include "platform/archive_7z.h"
#include "platform/ini_file.h"
#include "support/recording_notifier.h"
#include "support/temp_dir.h"

using namespace vexa;
using namespace vexa::model;
using testing::ElementsAre;
using testing::UnorderedElementsAre;

namespace {

// Builds the exact message the notifier should record when a file cannot be found while opening;
// tests compare whole texts, so it must match the reader's wording character for character.
std::string openMissing(const QString& path)
{
    return QStringLiteral("打开文件错误！无法找到文件: %1 ，可能文件已被移动、删除，或已被改名！").arg(path).toStdString();
}

// The saving counterpart of openMissing, matched in full against what writeListFile reports.
std::string saveMissing(const QString& path)
{
    return QStringLiteral("保存文档错误！文件 %1 无法找到，可能已被移动、删除，或已被改名！").arg(path).toStdString();
}

// Turns the recorded messages into std::string so gmock matchers can compare them; ElementsAre()
// with no arguments then means no message was raised.
std::vector<std::string> texts(const test::RecordingNotifier& n)
{
    std::vector<std::string> out;
    for (const auto& m : n.messages)
        out.push_back(m.text.toStdString());
    return out;
}

// A file that cannot be opened yields an empty array, so two missing files would compare equal.
QByteArray bytesOf(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The INI sections that hold decorations, used to check that none is written while every
// decoration is at its default.
const QString kDecorationSections[] = {"Header", "Trailer", "VFrame", "BG", "Logo"};

// Builds one sticker-layer entry in its stored text form, varying only the file and the x value;
// entries are concatenated into a layer list, as the header's two stickers are.
QString stickerLayer(const QString& file, int x)
{
    return "|%|1&" + file + "|&|" + QString::number(x) + "&10&100&100&100&0&0&1&6&16777215";
}

class DecorationSections : public testing::Test {
protected:
    // Pointing config and cache into the temp dir keeps extraction and staging folders out of the
    // user's own; TearDown clears them so later tests don't use a removed folder.
    void SetUp() override { platform::AppPaths::configure({}, dir.file("config"), dir.file("cache")); }
    void TearDown() override { platform::AppPaths::configure({}, {}, {}); }

    QString media(const QString& name, const QByteArray& bytes = "bytes")
    {
        // The default content "bytes" suffices where only the file's existence matters.
        return dir.write(QStringLiteral("media/") + name, bytes);
    }

    // A project of one picture whose decorations name files under `folder`
    // (the media files, or where a full document's copies lie).
    Decorations everyDecoration(const QString& folder)
    {
        // Joining every name to `folder` lets the same call describe both the source media and,
        // for a full document, the copies beside its list file.
        auto at = [&](const QString& name) { return platform::joinPath(folder, name); };
        Decorations d;
        d.header.enabled = true;
        d.header.kind = SegmentDecoration::Picture;
        d.header.file = at("Shop Header.png");
        d.header.texts = "|%|1&Welcome|&|10&10&Tahoma&40&3&16777215&12810270&1&0&100&0&0&0&16777215&0&50";
        d.header.stickers = stickerLayer(at("head_star.png"), 5) + stickerLayer(at("head_moon.png"), 7);
        d.header.edge = at("head_edge.png");
        d.header.duration = 6 * kSecond;
        d.header.soundFlag = true;
        d.header.keptFlag = true;
        d.trailer.enabled = true;
        d.trailer.kind = SegmentDecoration::Clip;
        d.trailer.file = at("end.mp4");
        d.trailer.texts = "|%|1&Bye|&|0&0&Tahoma&40&3&65280&65535&1&0&100&0&0&0&0&4&50@16@17";
        d.trailer.stickers = stickerLayer(at("end_star.png"), 9);
        d.trailer.edge = at("end_edge.png");
        d.trailer.duration = 7500000;
        d.trailer.soundFlag = true;
        d.trailer.clipAspect = 1.5;
        d.trailer.clipRate = 30000.0 / 1001.0;
        d.showEdgeInHeader = d.showEdgeInTrailer = true;
        // The edge flags are set and the watermark flags cleared so both values of these booleans
        // go through the round trip.
        d.showWatermarkInHeader = d.showWatermarkInTrailer = false;
        d.videoEdgeFile = at("frame.png");
        d.videoEdgeEnabled = true;
        d.backgroundFile = at("bg.jpg");
        d.backgroundEnabled = true;
        d.backgroundColour = 0x123456;
        d.watermarkTexts = "|%|1&Shop|&|1&1&Tahoma&20&0&255&255&0&0&50&0&0&0&0&0&50";
        d.watermarkStickers = stickerLayer(at("logo.png"), 3);
        return d;
    }
    void writeDecorationFiles()
    {
        // Each file holds its own name as bytes, so everyDecoration's files all exist and a full
        // document's copy can be checked by content, e.g. end.mp4 holding "end.mp4".
        for (const char* name : {"Shop Header.png", "head_star.png", "head_moon.png", "head_edge.png", "end.mp4",
                                 "end_star.png", "end_edge.png", "frame.png", "bg.jpg", "logo.png"})
            media(name, name);
    }

    bool write(const QString& path, Project& p, ListFileMode mode = ListFileMode::Absolute)
    {
        // Default document options are used; the decorations are passed by pointer, and writing
        // may change them when a file is missing.
        const DocumentOptions options;
        return writeListFile(path, p.pictures, &options, mode, notifier, &p.decorations);
    }
    ListReadResult read(const QString& path, Project& p, ListFileMode mode = ListFileMode::Absolute)
    {
        // The result's `added` counts the items read; the fourth argument is always false here.
        return readListFile(path, p, mode, false, notifier);
    }

    test::TempDir dir;
    test::RecordingNotifier notifier;
};

} // namespace

// Each mode is written, read and written again; the second file must equal the first byte for
// byte, so reading loses nothing and writing is deterministic. Relative mode is the full document,
// whose files are copied beside the list file.
TEST_F(DecorationSections, EveryDecorationRoundTripsAndRewritesTheSameBytes)
{
    writeDecorationFiles();
    for (const ListFileMode mode : {ListFileMode::Absolute, ListFileMode::Relative}) {
        const bool full = mode == ListFileMode::Relative;
        SCOPED_TRACE(full ? "full document" : "simple document");
        const QString first = dir.file(full ? "full1" : "simple1");
        const QString second = dir.file(full ? "full2" : "simple2");
        // Each mode writes into its own two folders so one pass's copies never meet the other's.
        QDir().mkpath(first);
        QDir().mkpath(second);

        Project source;
        source.AddNodeToList(pictureTemplate(media("a.jpg"), 800, 600), 1);
        source.decorations = everyDecoration(dir.file("media"));
        // Kept to prove that writing leaves the project's decorations unchanged.
        const Decorations written = source.decorations;
        ASSERT_TRUE(write(first + "/image.lif", source, mode));
        EXPECT_EQ(source.decorations, written);

        Project opened;
        ASSERT_EQ(read(first + "/image.lif", opened, mode).added, 1);
        EXPECT_THAT(texts(notifier), ElementsAre());
        // A full document's files are copies beside its list file.
        EXPECT_EQ(opened.decorations, full ? everyDecoration(first) : written);

        // In relative mode the opened decorations point into `first`, so this write copies them
        // from there into `second`.
        ASSERT_TRUE(write(second + "/image.lif", opened, mode));
        EXPECT_EQ(bytesOf(second + "/image.lif"), bytesOf(first + "/image.lif"));
        if (full) {
            // A full document stores a plain file name as the bare name and a sticker file as
            // "|Z:|" followed by the bare name; the trailer clip's copy holds the source's bytes.
            const platform::IniFile ini(first + "/image.lif");
            EXPECT_EQ(ini.readString("Header", "2"), "Shop Header.png");
            EXPECT_EQ(ini.readString("Header", "4"),
                      stickerLayer("|Z:|head_star.png", 5) + stickerLayer("|Z:|head_moon.png", 7));
            EXPECT_EQ(ini.readString("Logo", "21"), stickerLayer("|Z:|logo.png", 3));
            EXPECT_EQ(bytesOf(first + "/end.mp4"), "end.mp4");
        }
        EXPECT_THAT(texts(notifier), ElementsAre());
    }
}

TEST_F(DecorationSections, DefaultsAreLeftOutAndAbsentSectionsReadAsDefaults)
{
    // With nothing decorated, no decoration section is written at all.
    Project p;
    p.AddNodeToList(pictureTemplate(media("a.jpg"), 10, 10), 1);
    ASSERT_TRUE(write(dir.file("plain.lif"), p));
    const platform::IniFile plain(dir.file("plain.lif"));
    for (const QString& section : kDecorationSections)
        EXPECT_FALSE(plain.hasSection(section)) << section.toStdString();

    p.decorations.header.file = media("head.png");
    p.decorations.header.enabled = true;
    p.decorations.trailer.file = media("end.png");
    p.decorations.trailer.clipRate = 50; // a picture trailer stores no clip keys
    p.decorations.backgroundColour = 0x00FF00;
    ASSERT_TRUE(write(dir.file("some.lif"), p));
    const platform::IniFile some(dir.file("some.lif"));
    // Only non-default keys are written: the header has enabled ("0") and file ("2"); the trailer
    // is not enabled, so only its file key appears.
    EXPECT_THAT(some.keys("Header"), ElementsAre("0", "2"));
    EXPECT_THAT(some.keys("Trailer"), ElementsAre("2"));
    // The colour is kept without a background picture.
    EXPECT_THAT(some.keys("BG"), ElementsAre("0", "2"));
    // 0x00FF00 is stored in decimal as 65280.
    EXPECT_EQ(some.readString("BG", "2"), "65280");
    EXPECT_FALSE(some.hasSection("VFrame"));
    EXPECT_FALSE(some.hasSection("Logo"));

    // An older document without the sections replaces what the project had.
    Project opened;
    opened.decorations = p.decorations;
    // The old document has a version section and one picture only; the decorations set beforehand
    // are reset to defaults by reading.
    read(dir.write("old/image.lif", "[Ver]\nv=203\n[0]\n3=Pictrues1\n5=" + media("a.jpg").toUtf8() + "\n"), opened);
    EXPECT_EQ(opened.decorations, Decorations{});
    // The default background colour is white, 0xFFFFFF.
    EXPECT_EQ(opened.decorations.backgroundColour, 0xFFFFFFu);
    EXPECT_THAT(texts(notifier), ElementsAre());
}

TEST_F(DecorationSections, AMissingFileIsReportedOnSavingAndSwitchesItOff)
{
    Project p;
    p.AddNodeToList(pictureTemplate(media("a.jpg"), 10, 10), 1);
    p.decorations.header.enabled = true;
    p.decorations.header.file = dir.file("media/gone.png");
    p.decorations.backgroundEnabled = true;
    p.decorations.backgroundFile = dir.file("media/gone.jpg");
    // The write succeeds despite the missing files: each one is reported once, header before
    // background, and its decoration is switched off and its file emptied, so neither section is
    // written.
    ASSERT_TRUE(write(dir.file("image.lif"), p));
    EXPECT_THAT(texts(notifier), ElementsAre(saveMissing(dir.file("media/gone.png")),
                                             saveMissing(dir.file("media/gone.jpg"))));
    EXPECT_FALSE(p.decorations.header.enabled);
    EXPECT_TRUE(p.decorations.header.file.isEmpty());
    EXPECT_FALSE(p.decorations.backgroundEnabled);
    EXPECT_TRUE(p.decorations.backgroundFile.isEmpty());
    const platform::IniFile ini(dir.file("image.lif"));
    EXPECT_FALSE(ini.hasSection("Header"));
    EXPECT_FALSE(ini.hasSection("BG"));
}

TEST_F(DecorationSections, AMissingFileIsReportedOnOpeningAndSwitchesItOff)
{
    const QByteArray gone = dir.file("media/gone.png").toUtf8();
    const QString goneStar = dir.file("media/gone_star.png");
    const QString star = media("star.png");
    // Enabled, a missing file, and two stickers of which only the second exists.
    const QByteArray segment = "0=1\n2=" + gone + "\n4=" + (stickerLayer(goneStar, 1) + stickerLayer(star, 2)).toUtf8();
    struct Case {
        QByteArray section;
        QByteArray keys;
        // Reports whether the decoration still counts as on after reading.
        std::function<bool(const Decorations&)> on;
    };
    const Case cases[] = {
        {"Header", segment, [](const Decorations& d) { return d.header.enabled || !d.header.file.isEmpty(); }},
        {"Trailer", segment, [](const Decorations& d) { return d.trailer.enabled || !d.trailer.file.isEmpty(); }},
        {"VFrame", "0=" + gone + "\n1=1", [](const Decorations& d) { return d.videoEdgeEnabled; }},
        {"BG", "0=" + gone + "\n1=1", [](const Decorations& d) { return d.backgroundEnabled; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.section.toStdString());
        // A fresh notifier and project for each case keep messages and decorations from leaking
        // between cases.
        test::RecordingNotifier n;
        Project p;
        const QByteArray body = "[0]\n3=Pictrues1\n5=" + media("a.jpg").toUtf8() + "\n[" + c.section + "]\n" + c.keys + "\n";
        readListFile(dir.write("image.lif", body), p, ListFileMode::Absolute, false, n);
        EXPECT_FALSE(c.on(p.decorations));
        // The VFrame and BG cases name only the one missing file, so exactly one message is
        // expected.
        if (c.keys != segment) {
            EXPECT_THAT(texts(n), ElementsAre(openMissing(gone)));
            continue;
        }
        // Sticker entries whose file is missing are dropped as items' are.
        const SegmentDecoration& s = c.section == "Header" ? p.decorations.header : p.decorations.trailer;
        EXPECT_EQ(s.stickers, stickerLayer(star, 2));
        // Messages come in order: the segment's file first, then the missing sticker.
        EXPECT_THAT(texts(n), ElementsAre(openMissing(gone), openMissing(goneStar)));
    }
}

TEST_F(DecorationSections, AHeaderNameStoredLowerCasedFindsItsFile)
{
    // The files on disk have mixed case while the list stores them lowercased; the reader finds
    // them without a message and takes the name as it lies on disk.
    const QString header = media("Shop Header.PNG");
    const QString trailer = media("END.png");
    Project p;
    const QByteArray body = "[0]\n3=Pictrues1\n5=" + media("a.jpg").toUtf8() + "\n[Header]\n0=1\n2=" +
                            dir.file("media/shop header.png").toUtf8() + "\n[Trailer]\n0=1\n2=" +
                            dir.file("media/end.png").toUtf8() + "\n";
    read(dir.write("image.lif", body), p);
    EXPECT_THAT(texts(notifier), ElementsAre());
    EXPECT_TRUE(p.decorations.header.enabled);
    EXPECT_EQ(p.decorations.header.file, header);
    EXPECT_EQ(p.decorations.trailer.file, trailer);

    // The name is written as it is.
    p.AddNodeToList(pictureTemplate(media("a.jpg"), 10, 10), 1);
    ASSERT_TRUE(write(dir.file("again.lif"), p));
    EXPECT_EQ(platform::IniFile(dir.file("again.lif")).readString("Header", "2"), header);
}

TEST_F(DecorationSections, AFullDocumentRefusesPathsOutsideItsFolder)
{
    const QString outside = media("x.png");
    dir.write("doc/y.jpg", "y");
    dir.write("doc/in.png", "in");
    // In relative mode both a path climbing out with ".." and an absolute path outside doc/ count
    // as missing: the header's keys 2 and 5, VFrame and the first Logo sticker give four messages,
    // while the in-folder sticker is kept, resolved against doc/.
    for (const QString& stored : {QStringLiteral("../media/x.png"), outside}) {
        SCOPED_TRACE(stored.toStdString());
        test::RecordingNotifier n;
        const QByteArray body = "[0]\n3=Pictrues1\n5=y.jpg\n[Header]\n0=1\n2=" + stored.toUtf8() +
                                "\n5=" + stored.toUtf8() + "\n[VFrame]\n0=" + stored.toUtf8() +
                                "\n1=1\n[Logo]\n21=" +
                                (stickerLayer("|Z:|" + stored, 1) + stickerLayer("|Z:|in.png", 2)).toUtf8() + "\n";
        Project p;
        readListFile(dir.write("doc/image.lif", body), p, ListFileMode::Relative, false, n);
        const Decorations& d = p.decorations;
        EXPECT_FALSE(d.header.enabled);
        EXPECT_TRUE(d.header.file.isEmpty());
        EXPECT_TRUE(d.header.edge.isEmpty());
        EXPECT_FALSE(d.videoEdgeEnabled);
        EXPECT_EQ(d.watermarkStickers, stickerLayer(dir.file("doc/in.png"), 2));
        EXPECT_THAT(texts(n), ElementsAre(openMissing(stored), openMissing(stored), openMissing(stored),
                                          openMissing(stored)));
    }
}

TEST_F(DecorationSections, AFullDocumentCarriesItsDecorationsAndClearingResetsThem)
{
    // The test needs the archiver program and is skipped without it.
    if (platform::archiverProgram().isEmpty())
        GTEST_SKIP() << "7-Zip is not installed";
    writeDecorationFiles();
    QImage picture(QSize(16, 16), QImage::Format_RGB32);
    picture.fill(Qt::red);
    ASSERT_TRUE(picture.save(dir.file("media/a.png")));
    Project source;
    source.AddNodeToList(pictureTemplate(dir.file("media/a.png"), 16, 16), 1);
    source.decorations = everyDecoration(dir.file("media"));
    const QString password = QString::fromLatin1(kDefaultDocumentPassword);
    const QString doc = dir.file("shop.padx");
    ASSERT_TRUE(saveDocument(doc, source, {}, DocumentKind::Full, password, notifier));
    // The media are deleted after saving, so the opened decorations can only point at the
    // document's own copies.
    QDir(dir.file("media")).removeRecursively();

    Project opened;
    // A non-default colour shows that opening replaces it with the document's value.
    opened.decorations.backgroundColour = 0;
    ASSERT_TRUE(openDocument(doc, opened, password, notifier).ok);
    EXPECT_THAT(texts(notifier), ElementsAre());
    ASSERT_EQ(opened.documentFolders.size(), 1u);
    // The extraction folder is found through the first picture's file, which lies in it.
    const QString extraction = QFileInfo(opened.pictures.at(0)->OriginalImageFileName).absolutePath();
    EXPECT_EQ(opened.decorations, everyDecoration(extraction));
    EXPECT_TRUE(QFileInfo(opened.decorations.trailer.file).isFile());

    // A document without pictures brings no decorations.
    Project musicOnly;
    musicOnly.AddMusicNodeToList(musicTemplate(dir.write("song.mp3", "song"), kSecond, "mp3"));
    ASSERT_TRUE(saveDocument(dir.file("music.pad"), musicOnly, {}, DocumentKind::Simple, password, notifier));
    // The music-only document is opened over a copy that has decorations, which opening then
    // resets to defaults.
    Project reopened = opened;
    ASSERT_TRUE(openDocument(dir.file("music.pad"), reopened, password, notifier).ok);
    EXPECT_EQ(reopened.decorations, Decorations{});

    // clearAll asks first; the queued Yes lets it go ahead.
    notifier.answers = {platform::Answer::Yes};
    ASSERT_TRUE(clearAll(opened, notifier));
    EXPECT_EQ(opened.decorations, Decorations{});
}
