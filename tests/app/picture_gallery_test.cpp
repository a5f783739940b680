#include <gtest/gtest.h>

#include <QBuffer>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>

#include "platform/app_paths.h"
#include "shell/gallery_messages.h"
#include "shell/imported_edges.h"
#include "shell/picture_gallery.h"
#include "support/temp_dir.h"

using namespace vexa::app;
using vexa::platform::AppPaths;
using vexa::platform::DecodeStatus;

namespace {

QByteArray pictureBytes(QSize size, QColor colour, const char* format = "PNG")
{
    QImage image(size, QImage::Format_ARGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

QByteArray png(QColor colour = Qt::red, QSize size = {120, 90})
{
    return pictureBytes(size, colour);
}

// A PNG cut after its header: the reader accepts the start and then fails.
QByteArray brokenPng()
{
    return png().left(60);
}

QStringList filesIn(const QString& folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

// Every test gets its own data, settings and cache folders.
class Gallery : public testing::Test {
protected:
    void SetUp() override { AppPaths::configure(dir.file("data"), dir.file("config"), dir.file("cache")); }
    void TearDown() override { AppPaths::configure({}, {}, {}); }

    QString cacheFolder() const { return AppPaths::current().galleryThumbnailDir(); }

    vexa::test::TempDir dir;
};

} // namespace

// One file that cannot be read is left out and named; the others still show,
// in name order, with the file name without extension as caption.
TEST_F(Gallery, UnreadableFileIsSkippedAndNamed)
{
    dir.write("g/b.png", png());
    dir.write("g/Upper.PNG", png());
    const QString broken = dir.write("g/broken.png", brokenPng());
    dir.write("g/a.png", png());
    dir.write("g/notes.txt", "not a picture");

    const PictureGallery gallery = loadGallery(dir.file("g"), GalleryKind::Edge);
    QStringList captions;
    for (const GalleryItem& item : gallery.items) {
        captions << item.caption;
        EXPECT_FALSE(item.thumbnail.isNull()) << item.path.toStdString();
    }
    EXPECT_EQ(captions, QStringList({"Upper", "a", "b"}));
    EXPECT_EQ(gallery.items.front().path, dir.file("g/Upper.PNG"));
    ASSERT_EQ(gallery.skipped.size(), 1u);
    EXPECT_EQ(gallery.skipped[0].path, broken);
    EXPECT_EQ(gallery.skipped[0].status, DecodeStatus::Undecodable);
    EXPECT_TRUE(unreadableGalleryFileText(gallery.skipped[0]).contains(broken));

    EXPECT_TRUE(loadGallery(dir.file("no-such-folder"), GalleryKind::Edge).items.empty());
}

// Stickers: the centred square over the button face, a white frame of alpha
// 200 on the outermost pixels. Edges: the whole picture fitted into 96 x 72.
TEST_F(Gallery, ThumbnailsHaveTheirKindsSizeAndLook)
{
    QImage wide(300, 100, QImage::Format_ARGB32_Premultiplied);
    wide.fill(Qt::blue);
    for (int y = 0; y < 100; ++y)
        for (int x = 100; x < 200; ++x)
            wide.setPixel(x, y, qRgb(0, 255, 0));

    const QImage sticker = drawGalleryThumbnail(wide, GalleryKind::Sticker);
    ASSERT_EQ(sticker.size(), QSize(46, 46));
    for (const QPoint p : {QPoint(2, 23), QPoint(23, 23), QPoint(43, 23)})
        EXPECT_EQ(sticker.pixel(p), qRgb(0, 255, 0)) << p.x();
    // The frame: white of alpha 200 over the picture, or over the button
    // face where the picture is transparent.
    for (const QPoint p : {QPoint(0, 0), QPoint(45, 45), QPoint(0, 23), QPoint(23, 45)})
        EXPECT_EQ(sticker.pixel(p), qRgb(200, 255, 200)) << p.x() << "," << p.y();
    QImage clear(60, 60, QImage::Format_ARGB32_Premultiplied);
    clear.fill(Qt::transparent);
    const QImage onFace = drawGalleryThumbnail(clear, GalleryKind::Sticker);
    EXPECT_EQ(onFace.pixel(23, 23), kStickerThumbnailBackground);
    const QRgb frame = onFace.pixel(45, 0);
    EXPECT_EQ(qAlpha(frame), 255);
    EXPECT_NEAR(qRed(frame), (255 * 200 + 0xF0 * 55) / 255, 1);

    const QImage edge = drawGalleryThumbnail(wide, GalleryKind::Edge);
    ASSERT_EQ(edge.size(), QSize(96, 72));
    EXPECT_EQ(edge.pixel(2, 36), qRgb(0, 0, 255));
    EXPECT_EQ(edge.pixel(48, 36), qRgb(0, 255, 0));
    EXPECT_EQ(qAlpha(edge.pixel(48, 5)), 0);

    const QString file = dir.write("g/s.png", png());
    for (const GalleryKind kind : {GalleryKind::Sticker, GalleryKind::Edge})
        EXPECT_EQ(galleryThumbnail(file, kind).size(), galleryThumbnailSize(kind));
}

// The second load takes thumbnails from the per-user cache; a changed file
// gets a new one; the gallery's own folder is never written to.
TEST_F(Gallery, ThumbnailsAreCachedOutsideTheGalleryFolder)
{
    const QString file = dir.write("data/pictures/adorn/a.png", png(Qt::red));
    dir.write("data/pictures/adorn/b.png", png(Qt::blue));
    const QString folder = AppPaths::current().stickerDir();
    const QStringList before = filesIn(folder);

    ASSERT_EQ(stickerGallery().items.size(), 2u);
    EXPECT_EQ(filesIn(folder), before);
    EXPECT_EQ(filesIn(cacheFolder()).size(), 2u);

    // A marked cache entry shows up on the next load: the file was not decoded again.
    const QString cached = cachedThumbnailPath(file, GalleryKind::Sticker);
    QImage marker(46, 46, QImage::Format_ARGB32);
    marker.fill(Qt::magenta);
    ASSERT_TRUE(marker.save(cached, "PNG"));
    EXPECT_EQ(stickerGallery().items.at(0).thumbnail.pixel(23, 23), QColor(Qt::magenta).rgb());

    // Rewritten: a new key, a new thumbnail from the file's own pixels.
    dir.write("data/pictures/adorn/a.png", png(Qt::green));
    QFile rewritten(file);
    ASSERT_TRUE(rewritten.open(QIODevice::ReadWrite));
    rewritten.setFileTime(QDateTime::currentDateTime().addSecs(60), QFileDevice::FileModificationTime);
    rewritten.close();
    EXPECT_EQ(stickerGallery().items.at(0).thumbnail.pixel(23, 23), qRgb(0, 255, 0));
    EXPECT_EQ(filesIn(folder), before);
}

// Only PNG pictures are copied; a name already taken (in any case) gets the
// next free one; a file already in the folder, a broken or missing one adds
// nothing; the folder is made when first needed.
TEST_F(Gallery, ImportCopiesPngPicturesUnderFreeNames)
{
    const QString folder = AppPaths::current().importedEdgeDir();
    ASSERT_FALSE(QFileInfo::exists(folder));
    const QString first = dir.write("in/gold.png", png(Qt::yellow));
    const EdgeImport one = importEdges({first});
    ASSERT_EQ(one.added, QStringList({folder + "gold.png"}));
    EXPECT_TRUE(one.skipped.empty());

    const QString sameName = dir.write("other/Gold.PNG", png(Qt::red));
    const QString jpeg = dir.write("in/photo.jpg", pictureBytes({40, 30}, Qt::red, "JPEG"));
    const QString broken = dir.write("in/broken.png", brokenPng());
    const QString missing = dir.file("in/missing.png");
    const EdgeImport two = importEdges({sameName, jpeg, folder + "gold.png", broken, missing, first});

    EXPECT_EQ(two.added, QStringList({folder + "Gold (2).PNG", folder + "gold (3).png"}));
    using Reason = SkippedImport::Reason;
    const struct {
        QString path;
        Reason reason;
    } expected[] = {{jpeg, Reason::NotPng}, {folder + "gold.png", Reason::AlreadyInFolder},
                    {broken, Reason::Unreadable}, {missing, Reason::Missing}};
    ASSERT_EQ(two.skipped.size(), std::size(expected));
    for (size_t i = 0; i < std::size(expected); ++i) {
        EXPECT_EQ(two.skipped[i].path, expected[i].path);
        EXPECT_EQ(two.skipped[i].reason, expected[i].reason) << i;
        EXPECT_TRUE(skippedImportText(two.skipped[i]).contains(expected[i].path)) << i;
    }
    EXPECT_EQ(filesIn(folder), QStringList({"Gold (2).PNG", "gold (3).png", "gold.png"}));

    const PictureGallery imported = edgeGalleries().at(static_cast<int>(EdgeGallery::Imported));
    EXPECT_EQ(imported.items.size(), 3u);
}

// A delete only ever removes a PNG directly inside the imported folder;
// paths from elsewhere, also through "..", are refused and stay.
TEST_F(Gallery, DeleteRefusesFilesOutsideTheImportedFolder)
{
    const QString folder = AppPaths::current().importedEdgeDir();
    const QString kept = dir.write("config/pictures/outside.png", png());
    const QString text = dir.write("config/pictures/rim2/readme.txt", "x");
    const QString edge = importEdges({kept}).added.value(0);
    ASSERT_FALSE(edge.isEmpty());

    const struct {
        QString path;
        EdgeDeletion outcome;
    } cases[] = {
        {kept, EdgeDeletion::NotImported},
        {folder + "../outside.png", EdgeDeletion::NotImported},
        {text, EdgeDeletion::NotImported},
        {folder + "missing.png", EdgeDeletion::Missing},
        {edge, EdgeDeletion::Deleted},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(deleteImportedEdge(c.path), c.outcome) << c.path.toStdString();
        if (c.outcome != EdgeDeletion::Deleted) {
            EXPECT_TRUE(edgeDeletionText(c.outcome, c.path).contains(c.path));
        }
    }
    EXPECT_TRUE(QFileInfo::exists(kept));
    EXPECT_TRUE(QFileInfo::exists(text));
    EXPECT_FALSE(QFileInfo::exists(edge));
}

// The stored edge is found without case, the galleries searched in order.
TEST_F(Gallery, StoredEdgeIsFoundIgnoringCaseInGalleryOrder)
{
    const auto galleryOf = [](std::initializer_list<const char*> paths) {
        PictureGallery g;
        g.kind = GalleryKind::Edge;
        for (const char* p : paths)
            g.items.push_back({QString::fromUtf8(p), {}, {}});
        return g;
    };
    const std::vector<PictureGallery> galleries = {galleryOf({"/d/rim/gold.png", "/d/rim/Shared.png"}),
                                                   galleryOf({"/d/rim1/blue.png", "/d/rim/shared.png"}),
                                                   galleryOf({"/u/rim2/mine.png"})};
    const struct {
        const char* stored;
        GalleryPlace place;
    } cases[] = {
        {"/d/rim/gold.png", {0, 0}},  {"/D/RIM1/BLUE.PNG", {1, 0}}, {"/d/rim/SHARED.png", {0, 1}},
        {"/u/rim2/Mine.png", {2, 0}}, {"/u/rim2/gone.png", {}},     {"", {}},
    };
    for (const auto& c : cases) {
        const GalleryPlace place = findEdge(galleries, QString::fromUtf8(c.stored));
        EXPECT_EQ(place, c.place) << c.stored;
    }
    EXPECT_EQ(findEdge(galleries, "/d/none.png").gallery, -1);
    EXPECT_EQ(findEdge(galleries, "/d/none.png").item, -1);
}

TEST(GalleryMessages, DeleteQuestionNamesTheCaption)
{
    EXPECT_EQ(deleteEdgeQuestion(QStringLiteral("金边")), QStringLiteral("确定要删除边框 “ 金边 ” 吗？"));
    EXPECT_EQ(edgeGalleryTitle(EdgeGallery::Decorative), QStringLiteral("装饰美化"));
    EXPECT_EQ(edgeGalleryTitle(EdgeGallery::Shop), QStringLiteral("淘宝专用"));
    EXPECT_EQ(edgeGalleryTitle(EdgeGallery::Imported), QStringLiteral("本地导入"));
}
