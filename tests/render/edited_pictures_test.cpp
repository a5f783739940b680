#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <cstdlib>

#include "model/project.h"
#include "render/bake_cache.h"
#include "render/edited_pictures.h"
#include "support/recording_notifier.h"
#include "support/render_playback.h"

using vexa::model::TMyRec;
using vexa::render::BakeCache;

namespace {

constexpr QRgb kRed = 0xFFE01010, kBlue = 0xFF1020E0, kGreen = 0xFF10E010;

bool near(QRgb a, QRgb b)
{
    return std::abs(qRed(a) - qRed(b)) <= 24 && std::abs(qGreen(a) - qGreen(b)) <= 24 &&
           std::abs(qBlue(a) - qBlue(b)) <= 24;
}

// Pictures whose edits live in a baked picture are baked into the cache (a
// document carries only the edits); the items keep naming their own files,
// and a run's copy of the list reads the baked pictures.
TEST(EditedPictures, EditedPicturesAreBakedOthersKeepTheirFile)
{
    vexa::test::TempDir dir;
    vexa::model::Project project;
    TMyRec turned = vexa::test::solidPictureItem(dir, QSize(40, 20), 0xFF2040C0, 1);
    turned.Rotate = 90;
    turned.beEdited = true;
    TMyRec texted = vexa::test::solidPictureItem(dir, QSize(40, 20), 0xFF2040C0, 2);
    texted.AddTexts = vexa::model::SerializeLayerList({vexa::model::textEntry("A", vexa::model::TextLayer{})});
    const TMyRec plain = vexa::test::solidPictureItem(dir, QSize(40, 20), 0xFF2040C0, 3);
    TMyRec gone = turned;
    gone.Id = "Pictrues4";
    gone.OriginalImageFileName = gone.ImageFileName = dir.file("gone.png");
    for (const TMyRec& item : {turned, texted, plain, gone})
        project.pictures.append(item);

    const BakeCache cache(dir.file("Baked"));
    vexa::test::RecordingNotifier notifier;
    EXPECT_EQ(vexa::render::bakeEditedPictures(project, cache, notifier), 2);
    for (int i = 0; i < project.pictures.size(); ++i)
        EXPECT_EQ(project.pictures.at(i)->ImageFileName, project.pictures.at(i)->OriginalImageFileName) << i;
    EXPECT_EQ(QImage(cache.fileFor(*project.pictures.at(0))).size(), QSize(20, 40));
    EXPECT_EQ(QSize(project.pictures.at(0)->ImageSizeW, project.pictures.at(0)->ImageSizeH), QSize(20, 40));
    EXPECT_TRUE(QFile::exists(cache.fileFor(*project.pictures.at(1))));
    EXPECT_EQ(cache.usage().files, 2);
    // A picture whose file is gone is named and keeps its entry.
    ASSERT_EQ(notifier.messages.size(), 1u);
    EXPECT_TRUE(notifier.messages[0].text.contains("gone.png"));

    std::vector<TMyRec> run(project.pictures.begin(), project.pictures.end());
    std::vector<vexa::render::BakeNote> notes;
    vexa::render::useBakedPictures(run, cache, &notes);
    EXPECT_EQ(run[0].ImageFileName, cache.fileFor(*project.pictures.at(0)));
    EXPECT_EQ(run[1].ImageFileName, cache.fileFor(*project.pictures.at(1)));
    EXPECT_EQ(run[2].ImageFileName, plain.ImageFileName);
    // The missing file is left to the painter, which reports it as any other.
    EXPECT_EQ(run[3].ImageFileName, dir.file("gone.png"));
    EXPECT_TRUE(notes.empty());
    EXPECT_EQ(cache.usage().files, 2) << "nothing baked twice";
}

// A bake that fails leaves the run's picture on its own file, with a note
// naming it: a source that does not decode, a cache that cannot be written.
TEST(EditedPictures, AFailedBakeShowsTheOwnFileAndSaysWhy)
{
    vexa::test::TempDir dir;
    TMyRec broken = vexa::test::solidPictureItem(dir, QSize(40, 20), kRed, 1);
    broken.OriginalImageFileName = broken.ImageFileName = dir.write("broken.png", "not a picture");
    broken.Rotate = 90;
    TMyRec mirrored = vexa::test::solidPictureItem(dir, QSize(40, 20), kRed, 2);
    mirrored.FlipHorizontal = true;
    const QString blocker = dir.write("blocker", "a file where the cache folder goes");
    struct Case {
        TMyRec item;
        QString cacheFolder;
    };
    for (const Case& c : {Case{broken, dir.file("Baked")}, Case{mirrored, blocker + "/Baked"}}) {
        std::vector<TMyRec> run{c.item};
        std::vector<vexa::render::BakeNote> notes;
        vexa::render::useBakedPictures(run, BakeCache(c.cacheFolder), &notes);
        EXPECT_EQ(run[0].ImageFileName, c.item.OriginalImageFileName);
        ASSERT_EQ(notes.size(), 1u) << c.item.OriginalImageFileName.toStdString();
        EXPECT_EQ(notes[0].file, c.item.OriginalImageFileName);
        EXPECT_FALSE(notes[0].said.isEmpty());
    }
}

// Replacing an edited picture keeps its edits on the new picture: the crop
// while it fits, the sticker, the mirror; a crop outside the new picture is
// reset rather than cut to a sliver.
TEST(EditedPictures, ReplacingAPictureKeepsItsEdits)
{
    vexa::test::TempDir dir;
    QImage stamp(10, 10, QImage::Format_RGB32);
    stamp.fill(kGreen);
    ASSERT_TRUE(stamp.save(dir.file("stamp.png")));
    TMyRec item = vexa::test::solidPictureItem(dir, QSize(400, 300), kRed, 1);
    vexa::model::StickerLayer at;
    at.left = at.top = 0;
    item.AddImages = vexa::model::SerializeLayerList({vexa::model::stickerEntry(dir.file("stamp.png"), at)});
    item.FlipVertical = true;
    item.CutImageMode = 0;
    item.CutX = 100;
    item.CutY = 50;
    item.CutWidth = item.CutHeight = 200;
    vexa::model::Project project;
    project.pictures.append(item);
    const BakeCache cache(dir.file("Baked"));
    vexa::test::RecordingNotifier notifier;
    ASSERT_EQ(vexa::render::bakeEditedPictures(project, cache, notifier), 1);

    struct Case {
        QSize size;
        bool cropKept;
        QSize shown;
    };
    int number = 2;
    for (const Case& c : {Case{{400, 300}, true, {200, 200}}, Case{{120, 90}, false, {120, 90}}}) {
        const TMyRec replacement = vexa::test::solidPictureItem(dir, c.size, kBlue, number++);
        const QString entry = QStringLiteral("%1*%2").arg(c.size.width()).arg(c.size.height());
        ASSERT_TRUE(vexa::render::replaceEditedPicture(project, 0, replacement.ImageFileName, entry, cache, notifier));
        const TMyRec& now = *project.pictures.at(0);
        EXPECT_EQ(now.ImageFileName, replacement.ImageFileName);
        EXPECT_EQ(now.CutImageMode >= 0, c.cropKept) << c.size.width();
        EXPECT_EQ(now.AddImages, item.AddImages);
        EXPECT_TRUE(now.FlipVertical);
        EXPECT_EQ(QSize(now.ImageSizeW, now.ImageSizeH), c.shown);
        const QImage shown(cache.fileFor(now));
        ASSERT_EQ(shown.size(), c.shown);
        EXPECT_TRUE(near(shown.pixel(4, 4), kGreen)) << "the sticker stays";
        EXPECT_TRUE(near(shown.pixel(c.shown.width() / 2, c.shown.height() / 2), kBlue)) << "the new picture shows";
    }
    EXPECT_TRUE(notifier.messages.empty());
}

} // namespace
