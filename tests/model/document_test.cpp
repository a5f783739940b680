/*
 * Tests saving and opening documents of both kinds through DocumentFixture, which supplies the
 * temp dir, notifier, password and picture files. It covers round trips of items and options,
 * failed opens that leave the project untouched, and how long extraction folders stay in the
 * cache. It also covers recovery copies written in the background from a snapshot, lyrics fields,
 * and removing pictures that no longer decode. Opening a full document extracts its copies into a
 * folder the project holds in documentFolders, and that folder goes when the project lets go of
 * it.
 */
#include <QDir>
#include <QFile>
#include <QImage>
#include <QFileInfo>
#include <gtest/gtest.h>

#include "model/document.h"
#include "model/item_templates.h"
#include "model/list_commands.h"
#include "model/picture_intake.h"
#include "model/project.h"
#include "model/recovery_writer.h"
#include "model/undecodable_items.h"
#include "platform/app_paths.h"
#include "platform/archive_7z.h"
#include "support/document_fixture.h"

using namespace vexa;

namespace {

class DocumentTest : public test::DocumentFixture {
protected:
    // The extraction folders in the cache, hidden ones too.
    static QStringList extractions()
    {
        // Matches folders whose names contain VXTmp1, the extraction folders; staging folders are
        // matched by VXTmp2 further down.
        return QDir(platform::AppPaths::current().privateTempDir())
            .entryList({QStringLiteral("*VXTmp1*")}, QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot);
    }
};

} // namespace

TEST_F(DocumentTest, BothKindsSaveAndOpenAgain)
{
    for (const model::DocumentKind kind : {model::DocumentKind::Simple, model::DocumentKind::Full}) {
        const bool full = kind == model::DocumentKind::Full;
        SCOPED_TRACE(full ? "full" : "simple");
        model::Project p;
        model::addPictureFiles(p, {picture("a.png", Qt::red), picture("b.png", Qt::blue)}, notifier);
        p.pictures.at(1)->TransitionID = 42;
        // Set beforehand so the test shows that saving clears it.
        p.ProjectModified = true;
        model::DocumentOptions options;
        options.presetTag = 5;
        const QString doc = dir.file(full ? "shop.padx" : "shop.pad");
        ASSERT_TRUE(model::saveDocument(doc, p, options, kind, password, notifier));
        EXPECT_FALSE(p.ProjectModified);
        if (full) {
            // The copies travel in the document: the originals may go.
            QFile::remove(dir.file("a.png"));
            QFile::remove(dir.file("b.png"));
        }

        model::Project opened;
        const model::OpenedDocument result = model::openDocument(doc, opened, password, notifier);
        ASSERT_TRUE(result.ok);
        ASSERT_EQ(opened.pictures.size(), 2);
        EXPECT_EQ(opened.pictures.at(1)->TransitionID, 42);
        // For a full document this path is the extracted copy, since the originals were removed.
        EXPECT_TRUE(QFileInfo::exists(opened.pictures.at(0)->ImageFileName));
        ASSERT_TRUE(result.options);
        EXPECT_EQ(result.options->presetTag, 5);
        EXPECT_FALSE(opened.ProjectModified);
    }
}

TEST_F(DocumentTest, ADocumentThatCannotBeReadLeavesTheProjectAsItWas)
{
    model::Project p;
    model::addPictureFiles(p, {picture("a.png", Qt::red)}, notifier);
    // Two failures are checked, a file that is no archive and a real document with the wrong
    // password; each returns ok false and keeps the one picture.
    const QString notADocument = dir.write("fake.pad", "not an archive");
    EXPECT_FALSE(model::openDocument(notADocument, p, password, notifier).ok);
    EXPECT_EQ(p.pictures.size(), 1);

    const QString doc = dir.file("real.pad");
    ASSERT_TRUE(model::saveDocument(doc, p, {}, model::DocumentKind::Simple, password, notifier));
    EXPECT_FALSE(model::openDocument(doc, p, QStringLiteral("wrong"), notifier).ok);
    EXPECT_EQ(p.pictures.size(), 1);
}

TEST_F(DocumentTest, ExtractionsLiveOnlyWhileTheProjectUsesTheirFiles)
{
    model::Project p;
    model::addPictureFiles(p, {picture("a.png", Qt::red)}, notifier);
    const QString simple = dir.file("shop.pad");
    const QString full = dir.file("shop.padx");
    ASSERT_TRUE(model::saveDocument(simple, p, {}, model::DocumentKind::Simple, password, notifier));
    ASSERT_TRUE(model::saveDocument(full, p, {}, model::DocumentKind::Full, password, notifier));

    // A simple document's items point elsewhere: nothing of it stays.
    model::Project opened;
    ASSERT_TRUE(model::openDocument(simple, opened, password, notifier).ok);
    ASSERT_EQ(opened.pictures.size(), 1);
    EXPECT_TRUE(extractions().isEmpty());

    // A full document's copies stay while its items show them, and go when
    // another document takes their place, the lists are cleared or the
    // project ends.
    ASSERT_TRUE(model::openDocument(full, opened, password, notifier).ok);
    const QStringList first = extractions();
    ASSERT_EQ(first.size(), 1);
    EXPECT_TRUE(opened.pictures.at(0)->ImageFileName.contains(first.front()));
    EXPECT_TRUE(QFileInfo(opened.pictures.at(0)->ImageFileName).isFile());
    // Opening the same document again gives a new extraction folder and removes the old one, so
    // one folder remains with a different name.
    ASSERT_TRUE(model::openDocument(full, opened, password, notifier).ok);
    ASSERT_EQ(extractions().size(), 1);
    EXPECT_NE(extractions(), first);
    // clearAll asks first; the queued Yes lets it clear and drop the extraction.
    notifier.answers = {platform::Answer::Yes};
    ASSERT_TRUE(model::clearAll(opened, notifier));
    EXPECT_TRUE(extractions().isEmpty());
    {
        model::Project other;
        ASSERT_TRUE(model::openDocument(full, other, password, notifier).ok);
        EXPECT_EQ(extractions().size(), 1);
    }
    EXPECT_TRUE(extractions().isEmpty());
}

TEST_F(DocumentTest, ARecoveryCopyKeepsTheFilesOfAKilledRunAndOtherLeftoversGo)
{
    // A run killed while a full document was open leaves its extraction
    // folder and a recovery copy pointing into it; an older kill left another.
    const QString scratch = platform::AppPaths::current().privateTempDir();
    const QString killed = scratch + "VXTmp1-killed/";
    ASSERT_TRUE(QDir().mkpath(killed));
    ASSERT_TRUE(QFile::copy(picture("a.png", Qt::red), killed + "a.png"));
    // The older leftover holds only a version section and is not named by any document.
    dir.write("cache/private/VXTmp1-older/image.lif", "[Ver]\nv=203\n");
    model::Project running;
    model::addPictureFiles(running, {killed + "a.png"}, notifier);
    const QString recovery = dir.file("Last.pad");
    // A simple recovery copy keeps its item's path straight into the killed run's folder.
    ASSERT_TRUE(model::saveDocument(recovery, running, {}, model::DocumentKind::Simple, password, notifier));

    model::Project restored;
    ASSERT_TRUE(model::openDocument(recovery, restored, password, notifier).ok);
    ASSERT_EQ(restored.pictures.size(), 1);
    EXPECT_EQ(restored.pictures.at(0)->ImageFileName, killed + "a.png");
    // Opening it leaves the killed run's folder in place because an item uses it, while the older
    // leftover is gone.
    EXPECT_EQ(extractions(), QStringList{"VXTmp1-killed"});
    // removeAbandonedExtractions returns how many folders it removed; none here, since the project
    // holds the only one.
    EXPECT_EQ(model::removeAbandonedExtractions(), 0) << "the project holds it now";

    // Clearing documentFolders alone removes the folder, which shows this member is what keeps it
    // alive.
    restored.documentFolders.clear();
    EXPECT_TRUE(extractions().isEmpty());
}

namespace {

// A music item carrying every lyrics field, its lyrics file at `lyrics`.
model::TMyRec lyricsItem(const QString& music, const QString& lyrics)
{
    model::TMyRec r = model::musicTemplate(music, 5 * model::kSecond, QStringLiteral("MP3"));
    r.LrcFileName = lyrics;
    r.LrcFileNameText = QStringLiteral("歌词.lrc");
    r.LrcDelayTime = -1500;
    r.LrcTextProperty = QStringLiteral("宋体|24|255|1");
    r.LineMode = 1;
    r.spaceToBottom = 30;
    r.SpaceToLeftAndRight = 12;
    r.SpaceLines = 6;
    r.PinYinFontName = QStringLiteral("Tahoma");
    r.PinYinFontStyle = 2;
    r.PinYinFontSize = 18;
    r.LrcFrameWidth = QStringLiteral("640");
    return r;
}

// Appends it to the music list with every lyrics field set.
void addLyricsMusic(model::Project& p, const QString& music, const QString& lyrics)
{
    model::TMyRec& added = p.AddMusicNodeToList(lyricsItem(music, lyrics));
    // Only the Id the list gave the item is kept; every other field is reassigned from lyricsItem,
    // so the item holds exactly those values whatever the add did to them.
    const QString id = added.Id;
    added = lyricsItem(music, lyrics);
    added.Id = id;
}

} // namespace

TEST_F(DocumentTest, LyricsFieldsTravelUnchanged)
{
    const QString music = dir.write("song.mp3", QByteArray(4096, 'm'));
    const QString lyrics = dir.write("song.lrc", "[00:01.00]第一句\n");
    for (const model::DocumentKind kind : {model::DocumentKind::Simple, model::DocumentKind::Full}) {
        const bool full = kind == model::DocumentKind::Full;
        SCOPED_TRACE(full ? "full" : "simple");
        model::Project p;
        model::addPictureFiles(p, {picture("a.png", Qt::red)}, notifier);
        addLyricsMusic(p, music, lyrics);
        const QString doc = dir.file(full ? "lyrics.padx" : "lyrics.pad");
        ASSERT_TRUE(model::saveDocument(doc, p, {}, kind, password, notifier));

        model::Project opened;
        ASSERT_TRUE(model::openDocument(doc, opened, password, notifier).ok);
        ASSERT_EQ(opened.music.size(), 1);
        const model::TMyRec& got = *opened.music.at(0);
        const model::TMyRec want = lyricsItem(music, lyrics);
        // A full document's LrcFileName points at its copy, so the words are compared; a simple
        // one keeps the original path.
        if (full) {
            // The copy travels in the document with the same words.
            QFile copy(got.LrcFileName);
            ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
            EXPECT_EQ(copy.readAll(), QByteArray("[00:01.00]第一句\n"));
        } else {
            EXPECT_EQ(got.LrcFileName, lyrics);
        }
        EXPECT_EQ(got.LrcFileNameText, want.LrcFileNameText);
        EXPECT_EQ(got.LrcDelayTime, want.LrcDelayTime);
        EXPECT_EQ(got.LrcTextProperty, want.LrcTextProperty);
        EXPECT_EQ(got.LineMode, want.LineMode);
        EXPECT_EQ(got.spaceToBottom, want.spaceToBottom);
        EXPECT_EQ(got.SpaceToLeftAndRight, want.SpaceToLeftAndRight);
        EXPECT_EQ(got.SpaceLines, want.SpaceLines);
        EXPECT_EQ(got.PinYinFontName, want.PinYinFontName);
        EXPECT_EQ(got.PinYinFontStyle, want.PinYinFontStyle);
        EXPECT_EQ(got.PinYinFontSize, want.PinYinFontSize);
        EXPECT_EQ(got.LrcFrameWidth, want.LrcFrameWidth);
    }
}

TEST_F(DocumentTest, AMissingLyricsFileIsToldAndTheMusicStays)
{
    const QString music = dir.write("song.mp3", QByteArray(4096, 'm'));
    const QString lyrics = dir.write("song.lrc", "[00:01.00]la\n");
    model::Project p;
    model::addPictureFiles(p, {picture("a.png", Qt::red)}, notifier);
    addLyricsMusic(p, music, lyrics);
    const QString doc = dir.file("lyrics.pad");
    ASSERT_TRUE(model::saveDocument(doc, p, {}, model::DocumentKind::Simple, password, notifier));
    // The lyrics file is removed after saving; opening must still succeed with one message naming
    // it.
    QFile::remove(lyrics);

    // Cleared so that only the messages raised by opening are counted.
    notifier.messages.clear();
    model::Project opened;
    ASSERT_TRUE(model::openDocument(doc, opened, password, notifier).ok);
    ASSERT_EQ(opened.music.size(), 1);
    EXPECT_TRUE(opened.music.at(0)->LrcFileName.isEmpty());
    EXPECT_EQ(opened.music.at(0)->LrcFrameWidth, "640") << "the rest of the settings stay";
    ASSERT_EQ(notifier.messages.size(), 1u);
    EXPECT_TRUE(notifier.messages[0].text.contains(lyrics));
}

TEST_F(DocumentTest, TheRecoveryCopyHoldsTheListsAsTheSnapshotWasTaken)
{
    model::Project p;
    model::addPictureFiles(p, {picture("a.png", Qt::red), picture("b.png", Qt::blue)}, notifier);
    p.ProjectModified = true;
    model::DocumentOptions options;
    options.presetTag = 4;
    const QString copy = dir.file("Temp/Last.pad");
    {
        // The writer works from the snapshot taken here, so changes made while it runs must not
        // reach the copy; wait() blocks until it ends and written() reports success.
        model::RecoveryWriter writer(copy, model::snapshotOf(p, options), password);
        // The project goes on changing while the copy is written.
        p.pictures.at(0)->TransitionID = 99;
        p.pictures.remove(1);
        model::addPictureFiles(p, {picture("c.png", Qt::green)}, notifier);
        writer.wait();
        EXPECT_TRUE(writer.written());
    }
    EXPECT_TRUE(p.ProjectModified) << "the copy is no save of the user's";

    model::Project restored;
    const model::OpenedDocument opened = model::openDocument(copy, restored, password, notifier);
    ASSERT_TRUE(opened.ok);
    ASSERT_EQ(restored.pictures.size(), 2);
    EXPECT_EQ(restored.pictures.at(0)->Text, "a.png");
    EXPECT_NE(restored.pictures.at(0)->TransitionID, 99);
    EXPECT_EQ(restored.pictures.at(1)->Text, "b.png");
    ASSERT_TRUE(opened.options);
    EXPECT_EQ(opened.options->presetTag, 4);
}

TEST_F(DocumentTest, SavesRunSideBySideWithoutSharingAStagingFolder)
{
    model::Project p;
    model::addPictureFiles(p, {picture("a.png", Qt::red)}, notifier);
    // A recovery copy and a full save run at once; each uses its own staging folder, and none
    // matching VXTmp2 may remain after both finish.
    model::RecoveryWriter writer(dir.file("Last.pad"), model::snapshotOf(p, {}), password);
    ASSERT_TRUE(model::saveDocument(dir.file("mine.padx"), p, {}, model::DocumentKind::Full, password, notifier));
    writer.wait();
    EXPECT_TRUE(writer.written());
    model::Project opened;
    ASSERT_TRUE(model::openDocument(dir.file("mine.padx"), opened, password, notifier).ok);
    EXPECT_EQ(opened.pictures.size(), 1);
    EXPECT_TRUE(QDir(platform::AppPaths::current().privateTempDir())
                    .entryList({QStringLiteral("VXTmp2*")}, QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot)
                    .isEmpty())
        << "each staging folder goes with its save";
}

TEST_F(DocumentTest, PicturesThatDoNotDecodeAreTakenOutOnce)
{
    model::Project p;
    model::addPictureFiles(p, {picture("a.png", Qt::red), picture("b.png", Qt::blue), picture("c.png", Qt::green)},
                           notifier);
    const QString doc = dir.file("shop.pad");
    ASSERT_TRUE(model::saveDocument(doc, p, {}, model::DocumentKind::Simple, password, notifier));
    // b.png is cut short after the document was saved.
    dir.write("b.png", "\x89PNG\r\n\x1a\n broken");

    model::Project opened;
    ASSERT_TRUE(model::openDocument(doc, opened, password, notifier).ok);
    ASSERT_EQ(opened.pictures.size(), 3) << "the reader only looks for the files";
    // Reset so the check below shows that the removal itself marks the project modified.
    opened.ProjectModified = false;
    const std::vector<model::DroppedItem> dropped = model::removeUndecodableItems(opened);
    ASSERT_EQ(dropped.size(), 1u);
    // The position is 1-based: b.png, the second picture, is reported as 2.
    EXPECT_EQ(dropped[0].position, 2);
    EXPECT_EQ(dropped[0].text, "b.png");
    ASSERT_EQ(opened.pictures.size(), 2);
    EXPECT_EQ(opened.pictures.at(1)->Text, "c.png");
    EXPECT_TRUE(opened.DocumentItemDropped);
    EXPECT_TRUE(opened.ProjectModified);
}
