/*
 * Checks the bake cache, which names a baked picture by a 40-hex-digit hash in its folder and
 * stores, finds, prunes and clears those files. The first test builds one picture item and shows
 * which edits change its name and which leave it alone. The second fills the folder with five
 * stored pictures of known ages and traces pruning by least recent use. Helpers write flat
 * pictures and set file times, so a name change can only come from the item's content or from a
 * modification time the cache reads.
 */
#include <gtest/gtest.h>

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QRegularExpression>
#include <functional>

#include "model/item_templates.h"
#include "model/layer_codec.h"
#include "platform/bitmap.h"
#include "render/bake_cache.h"
#include "support/temp_dir.h"

using vexa::model::TMyRec;
using vexa::render::BakeCache;
using vexa::test::TempDir;

namespace {

// Writes a 40x30 picture of one colour; two calls with the same colour give the same pixels under
// different paths, which the twin case depends on.
QString solidPicture(const TempDir& dir, const QString& name, QRgb colour)
{
    QImage img(40, 30, QImage::Format_RGB32);
    img.fill(colour);
    const QString path = dir.file(name);
    EXPECT_TRUE(img.save(path));
    return path;
}

// Changes only the modification time. The first test uses it to age every input, so a later
// rewrite gives a clearly different time; the second uses it to age the stored files.
void setModified(const QString& path, const QDateTime& when)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(file.setFileTime(when, QFileDevice::FileModificationTime));
}

// The name follows what the bake is made from, and nothing else: the item's
// place and Id never enter it, every edit and every file it reads does.
TEST(BakeCache, NamesFollowTheContentOfTheBake)
{
    TempDir dir;
    const QDateTime past = QDateTime::currentDateTime().addDays(-1);
    const QString source = solidPicture(dir, "p.png", 0xFFFF0000);
    const QString twin = solidPicture(dir, "twin.png", 0xFFFF0000);
    const QString sticker = solidPicture(dir, "s.png", 0xFF00FF00);
    // All inputs get the same old time, so only the listed changes can make a name differ from the
    // first one.
    for (const QString& file : {source, twin, sticker})
        setModified(file, past);
    TMyRec item = vexa::model::pictureTemplate(source, 40, 30);
    item.Id = QStringLiteral("Pictrues3");
    item.Rotate = 90;
    item.AddImages = vexa::model::SerializeLayerList({vexa::model::stickerEntry(sticker, {})});
    item.AddTexts = vexa::model::SerializeLayerList({vexa::model::textEntry("¥99", {})});
    const BakeCache cache(dir.file("Baked"));
    const QString name = cache.fileFor(item);
    EXPECT_EQ(QFileInfo(name).path(), dir.file("Baked"));
    EXPECT_TRUE(QFileInfo(name).fileName().contains(QRegularExpression("^[0-9a-f]{40}\\.jpg$")));

    // Changing only the Id and PictureDelay must leave the name as it was.
    TMyRec elsewhere = item;
    elsewhere.Id = QStringLiteral("Pictrues9");
    elsewhere.PictureDelay += 1000000;
    elsewhere.CutX = 12;  // no crop: its fields are not read
    EXPECT_EQ(cache.fileFor(elsewhere), name);

    struct Change {
        const char* what;
        std::function<void(TMyRec&)> apply;
    };
    const std::vector<Change> changes = {
        {"another turn", [](TMyRec& r) { r.Rotate = 180; }},
        {"a mirror", [](TMyRec& r) { r.FlipHorizontal = true; }},
        {"a flip", [](TMyRec& r) { r.FlipVertical = true; }},
        {"a colour effect", [](TMyRec& r) { r.pictureEffect = 2; }},
        {"a crop", [](TMyRec& r) { r.CutImageMode = 0; r.CutWidth = r.CutHeight = 20; }},
        {"another text", [](TMyRec& r) {
             r.AddTexts = vexa::model::SerializeLayerList({vexa::model::textEntry("¥98", {})});
         }},
        {"an edge", [&](TMyRec& r) { r.AddEdgeImage = sticker; }},
        {"another source with the same pixels", [&](TMyRec& r) { r.OriginalImageFileName = r.ImageFileName = twin; }},
        {"the source written again", [&](TMyRec&) { setModified(source, past.addSecs(5)); }},
        {"the sticker written again", [&](TMyRec&) { setModified(sticker, past.addSecs(5)); }},
    };
    // Each case starts from a fresh copy of item, but the two rewrites change files on disk and
    // stay in effect. They come last in the list, so every earlier case still sees the old times.
    for (const Change& c : changes) {
        TMyRec changed = item;
        c.apply(changed);
        EXPECT_NE(cache.fileFor(changed), name) << c.what;
    }
}

// Stored pictures are found; pruning keeps the folder under its bound,
// dropping the least recently used first, but never what was used lately.
TEST(BakeCache, PruningDropsTheLeastRecentlyUsedFirst)
{
    TempDir dir;
    const BakeCache cache(dir.file("Baked"));
    const QDateTime now = QDateTime::currentDateTime();
    QStringList files;
    vexa::platform::Bitmap picture(64, 64);
    picture.fill(0xFF2040C0u);
    // Each file is named by 40 repeats of one letter, a to e, in the same form as a real name.
    for (int i = 0; i < 5; ++i) {
        const QString file = cache.folder() + QString(40, QChar('a' + i)) + ".jpg";
        QString error;
        ASSERT_TRUE(cache.store(file, picture, &error)) << error.toStdString();
        setModified(file, now.addSecs(-3600 * (5 - i)));  // a: 5 hours ago .. e: 1 hour ago
        files << file;
    }
    // 0x0077 masks the permission bits for group and other.
    EXPECT_EQ(QFileInfo(cache.folder()).permissions() & 0x0077, 0) << "the folder is private";
    const QString stray = dir.write("Baked/notes.txt", "not ours");
    // prune counts a name with a suffix after .jpg as a cache file, but it leaves notes.txt alone,
    // and so does clear.
    const QString unfinished = dir.write("Baked/" + QString(40, 'f') + ".jpg.Ab12Cd", "half");
    setModified(unfinished, now.addSecs(-7200));

    // find on a stored file sets its modification time to now, which marks a as recently used; a
    // name that was never stored is not found.
    ASSERT_TRUE(cache.find(files[0]));  // a is used again
    EXPECT_FALSE(cache.find(cache.folder() + QString(40, '0') + ".jpg"));
    EXPECT_GT(QFileInfo(files[0]).lastModified(), now.addSecs(-60));

    const std::int64_t each = QFileInfo(files[1]).size();
    const QDateTime recent = now.addSecs(-600);
    // Before pruning, the folder holds five pictures and the four-byte unfinished file. Removing b
    // (4 h old) and c (3 h) still leaves four bytes over 3 * each. The unfinished file goes rather
    // than d, so exactly a, d and e remain.
    EXPECT_EQ(cache.prune(3 * each, recent), 3);  // b, c and the unfinished file
    EXPECT_EQ(cache.usage().bytes, 3 * each);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(QFile::exists(files[i]), i == 0 || i > 2) << i;
    EXPECT_FALSE(QFile::exists(unfinished));
    EXPECT_TRUE(QFile::exists(stray));

    // Nothing may stay, yet the picture used minutes ago does.
    cache.prune(0, recent);
    EXPECT_EQ(cache.usage().files, 1);
    EXPECT_TRUE(QFile::exists(files[0]));

    // clear returns an empty result and removes every picture, but not the stray file.
    EXPECT_TRUE(cache.clear().isEmpty());
    EXPECT_EQ(cache.usage().files, 0);
    EXPECT_TRUE(QFile::exists(stray));
}

} // namespace
