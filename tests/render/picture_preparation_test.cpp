/*
 * Tests the steps that turn a picture file into drawn pixels: exact quarter turns and mirrors,
 * colour effect matrices, GetBitmap's loading, cropping and whole-frame fitting, baking edited
 * items through showPreviewPic into a BakeCache, speed-mode frame loading, window placement and
 * RotateImage's shapes and opacity. Each test builds its own pictures in a temporary folder. JPEG
 * pictures are compared with a per-channel tolerance, because compression shifts colours slightly.
 */
#include <gmock/gmock.h>

#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPainter>

#include "model/item_templates.h"
#include "platform/bitmap_turns.h"
#include "platform/picture_decoder.h"
#include "render/bake_cache.h"
#include "render/image_effect.h"
#include "render/picture_bake.h"
#include "render/picture_loader.h"
#include "render/picture_window.h"
#include "support/recording_notifier.h"
#include "support/temp_dir.h"

using namespace vexa::render;
using vexa::platform::Bitmap;
using vexa::test::RecordingNotifier;
using vexa::test::TempDir;

namespace {

constexpr QRgb kTopLeft = 0xFFFF0000, kTopRight = 0xFF00FF00, kBottomLeft = 0xFF0000FF,
               kBottomRight = 0xFFFFFF00;

// A picture of four coloured quarters, saved in the given format.
QString quarters(const TempDir& dir, const QString& name, int w, int h, const char* format = "PNG")
{
    // With odd sides, the right and bottom quarters take the extra column or row.
    QImage img(w, h, QImage::Format_RGB32);
    QPainter p(&img);
    p.fillRect(0, 0, w / 2, h / 2, QColor::fromRgb(kTopLeft));
    p.fillRect(w / 2, 0, w - w / 2, h / 2, QColor::fromRgb(kTopRight));
    p.fillRect(0, h / 2, w / 2, h - h / 2, QColor::fromRgb(kBottomLeft));
    p.fillRect(w / 2, h / 2, w - w / 2, h - h / 2, QColor::fromRgb(kBottomRight));
    p.end();
    const QString path = dir.file(name);
    // The quality 90 only affects JPEG output.
    EXPECT_TRUE(img.save(path, format, 90));
    return path;
}

// Colour distance of two opaque pixels, channel by channel.
int distance(std::uint32_t a, std::uint32_t b)
{
    // The largest difference in any single byte, alpha included, so tolerances bound every channel
    // at once.
    int d = 0;
    for (int shift : {0, 8, 16, 24})
        d = std::max(d, std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)));
    return d;
}

Bitmap coordinatePicture(int w, int h)
{
    Bitmap b(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            b.setPixel(x, y, 0xFF000000u | std::uint32_t(x << 8) | std::uint32_t(y));
    return b;
}

} // namespace

TEST(PictureTurns, QuarterTurnsAndMirrorsMovePixelsExactly)
{
    const Bitmap src = coordinatePicture(3, 2);
    const Bitmap r90 = vexa::platform::rotated90(src);
    ASSERT_EQ(r90.size(), QSize(2, 3));
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 2; ++x)
            EXPECT_EQ(r90.pixel(x, y), src.pixel(y, 2 - 1 - x));
    const Bitmap r180 = vexa::platform::rotated180(src);
    EXPECT_EQ(r180.pixel(0, 0), src.pixel(2, 1));
    EXPECT_EQ(vexa::platform::mirrored(src).pixel(0, 1), src.pixel(2, 1));
    EXPECT_EQ(vexa::platform::flippedVertically(src).pixel(2, 0), src.pixel(2, 1));
    // A three-quarter turn is a half turn and a quarter turn, and undoes a quarter turn.
    const Bitmap r270 = vexa::platform::rotated270(src);
    // r90 is turned twice more, making three quarter turns.
    EXPECT_EQ(r270.image(), vexa::platform::rotated90(vexa::platform::rotated90(r90)).image());
    EXPECT_EQ(vexa::platform::rotated90(r270).image(), src.image());
    EXPECT_TRUE(r270.isOpaque());
}

TEST(ImageEffects, MatricesGiveTheProductsColours)
{
    struct Case {
        int effect;
        std::uint32_t in, expected;
    };
    // The expected values follow the listed formulas on 0–255 channels. For example, 0x64 is 100,
    // and 100/255 + 0.2 ≈ 0.592, which gives 151 (0x97).
    const std::vector<Case> cases = {
        {1, 0xFFFF0000, 0xFF4C4C4C},  // 0.299 * 255
        {1, 0xFF00FF00, 0xFF848484},  // 0.518 * 255
        {2, 0xFF646464, 0xFF979797},  // + 0.2
        {3, 0xFF646464, 0xFF313131},  // - 0.2
        {4, 0xFFC83200, 0xFF37CDFF},  // 0.999 - c
        {5, 0xFF646464, 0xFF6E6E6E},  // 1.1 c + 0.001
        {0, 0xFF123456, 0xFF123456},
    };
    for (const Case& c : cases) {
        Bitmap b(1, 1);
        b.setPixel(0, 0, c.in);
        // The same bitmap is passed as source and destination, so the effect must work in place.
        ApplyImageEffect(b, b, c.effect);
        // One step of difference is allowed for rounding.
        EXPECT_LE(distance(b.pixel(0, 0), c.expected), 1)
            << "effect " << c.effect << " gives " << std::hex << b.pixel(0, 0);
    }
    // Straight colour is used under partial alpha, and alpha stays.
    Bitmap half(1, 1);
    half.setPixel(0, 0, 0x80800000);  // half-transparent pure red
    ApplyImageEffect(half, half, 4);
    EXPECT_EQ(half.pixel(0, 0) >> 24, 0x80u);
    EXPECT_LE(int((half.pixel(0, 0) >> 16) & 0xFF), 1);  // red inverted to nothing
    // Blue is 0.999 of the input alpha (0.5), then premultiplied again.
    EXPECT_NEAR(int(half.pixel(0, 0) & 0xFF), 64, 1);
}

TEST(GetBitmap, WorkingSizeCropThroughTheTurnAndTheBake)
{
    TempDir dir;
    const QString path = quarters(dir, "big.jpg", 4000, 3000, "JPEG");
    RecordingNotifier n;
    Bitmap bmp;

    GetBitmapRequest whole;
    whole.fileName = path;
    ASSERT_TRUE(GetBitmap(bmp, whole, n));
    EXPECT_EQ(bmp.size(), QSize(4000, 3000));
    EXPECT_TRUE(bmp.isOpaque());

    GetBitmapRequest crop = whole;
    crop.enableCut = true;
    // With cut rotate mode 1 and a 90-degree turn, the crop is mapped back onto the unturned 4000
    // × 3000 picture, and the result keeps the 500 × 1000 shape.
    crop.cutRotateMode = 1;
    crop.rotated = 90;
    crop.cut = QRectF(100, 200, 1000, 500);
    ASSERT_TRUE(GetBitmap(bmp, crop, n));
    ASSERT_EQ(bmp.size(), QSize(500, 1000));
    // Taken from (200, 1900, 500, 1000): the bottom-left quarter.
    EXPECT_LE(distance(bmp.pixel(250, 500), kBottomLeft), 8);

    vexa::model::TMyRec item = vexa::model::pictureTemplate(path, 4000, 3000);
    item.Id = "Pictrues7";
    item.CutImageMode = 3;
    item.CutRotateMode = 1;
    item.Rotate = 90;
    item.CutX = 100;
    item.CutY = 200;
    item.CutWidth = 1000;
    item.CutHeight = 500;
    Bitmap edit;
    const vexa::render::BakeCache cache(dir.file("Baked"));
    // An edited item is baked into the cache. The item becomes edited, its file name stays the
    // source, and its size becomes the crop's 1000 × 500.
    const BakeOutcome out = showPreviewPic(item, edit, true, cache, n);
    ASSERT_TRUE(out.stored);
    EXPECT_TRUE(item.beEdited);
    EXPECT_EQ(out.file, cache.fileFor(item));
    EXPECT_EQ(item.ImageFileName, path);
    EXPECT_EQ(QSize(item.ImageSizeW, item.ImageSizeH), QSize(1000, 500));
    const auto baked = vexa::platform::decodePicture(out.file);
    ASSERT_TRUE(baked.ok());
    EXPECT_EQ(baked.bitmap.size(), QSize(1000, 500));
    EXPECT_TRUE(n.messages.empty());
}

TEST(GetBitmap, WholeFramePreviewFitsOrCovers)
{
    TempDir dir;
    const QString path = quarters(dir, "square.png", 1000, 1000);
    RecordingNotifier n;
    Bitmap bmp;
    GetBitmapRequest rq;
    rq.fileName = path;
    rq.mode = 1;
    rq.outputFrame = QSize(1280, 720);
    ASSERT_TRUE(GetBitmap(bmp, rq, n));
    ASSERT_EQ(bmp.size(), QSize(1280, 720));
    // Fitting the square into 1280 × 720 gives a 720-wide box from x 280, so x 100 lies in the
    // black side band.
    EXPECT_EQ(bmp.pixel(100, 360), vexa::platform::kOpaqueBlack);  // the band
    EXPECT_LE(distance(bmp.pixel(300, 10), kTopLeft), 2);
    EXPECT_LE(distance(bmp.pixel(980, 710), kBottomRight), 2);

    rq.autoCutImage = true;
    ASSERT_TRUE(GetBitmap(bmp, rq, n));
    EXPECT_LE(distance(bmp.pixel(2, 2), kTopLeft), 2);  // no band when covering
    EXPECT_LE(distance(bmp.pixel(1277, 717), kBottomRight), 2);
}

TEST(GetBitmap, MissingAndBrokenFilesAreReportedByName)
{
    TempDir dir;
    const QString broken = dir.write("broken.png", "not a picture at all");
    struct Case {
        QString path;
        QString message;
    };
    const std::vector<Case> cases = {
        {dir.file("gone.jpg"), "打开文件错误！无法找到文件: gone.jpg ，可能文件已被移动、删除，或已被改名！"},
        {broken, "读取文件 broken.png 出错。可能文件已损坏或不支持此格式！"},
    };
    for (const Case& c : cases) {
        RecordingNotifier n;
        // The bitmap starts white at 64 × 48. After a failure it keeps its size but is blacked
        // out.
        Bitmap bmp(64, 48);
        bmp.fill(0xFFFFFFFF);
        GetBitmapRequest rq;
        rq.fileName = c.path;
        EXPECT_FALSE(GetBitmap(bmp, rq, n));
        // Each failure gives exactly one warning, naming the file by its base name.
        ASSERT_EQ(n.messages.size(), 1u);
        EXPECT_EQ(n.messages[0].text, c.message);
        EXPECT_EQ(n.messages[0].kind, vexa::platform::MessageKind::Warning);
        EXPECT_EQ(bmp.size(), QSize(64, 48));
        EXPECT_EQ(bmp.pixel(10, 10), vexa::platform::kOpaqueBlack);
    }
}

TEST(PictureBake, UneditedItemsShowTheirFileAndFailedWritesStoreNothing)
{
    TempDir dir;
    const QString path = quarters(dir, "a.png", 300, 200);
    RecordingNotifier n;
    const vexa::render::BakeCache cache(dir.file("Baked"));
    vexa::model::TMyRec item = vexa::model::pictureTemplate(path, 300, 200);
    item.Id = "Pictrues3";
    Bitmap edit;
    // With no edit, nothing is baked: the item's own file is returned and the cache stays empty.
    const BakeOutcome plain = showPreviewPic(item, edit, true, cache, n);
    ASSERT_TRUE(plain.stored);
    EXPECT_FALSE(item.beEdited);
    EXPECT_EQ(plain.file, path);
    EXPECT_EQ(cache.usage().files, 0);

    // A clip with a crop alone is not an edit.
    vexa::model::TMyRec clip = item;
    clip.isVideo = true;
    clip.CutImageMode = 0;
    clip.CutWidth = 100;
    clip.CutHeight = 100;
    ASSERT_TRUE(showPreviewPic(clip, edit, true, cache, n).stored);
    EXPECT_FALSE(clip.beEdited);

    // The bake folder cannot be made: nothing is stored and the user hears
    // why, with the picture named.
    item.FlipHorizontal = true;
    // A plain file stands where the folder would be made, so creating the bake folder fails.
    const QString blocker = dir.write("blocked", "a file where the folder should be");
    EXPECT_FALSE(showPreviewPic(item, edit, true, vexa::render::BakeCache(blocker + "/Baked"), n).stored);
    EXPECT_EQ(item.ImageFileName, path);
    ASSERT_FALSE(n.messages.empty());
    EXPECT_EQ(n.messages.back().kind, vexa::platform::MessageKind::Error);
    // The error names the picture by its full path, and the item keeps its source file name.
    EXPECT_TRUE(n.messages.back().text.contains(path));

    // Ids come from documents and never become part of a path.
    item.Id = "../../evil";
    // A document Id containing "../" still bakes directly into the Baked folder.
    const BakeOutcome odd = showPreviewPic(item, edit, true, cache, n);
    ASSERT_TRUE(odd.stored);
    EXPECT_EQ(QFileInfo(odd.file).absolutePath(), dir.file("Baked"));
}

TEST(LoadPictureForFrame, SpeedModePreScalesAndFailuresKeepThePicture)
{
    TempDir dir;
    const QString path = quarters(dir, "wide.jpg", 4100, 3000, "JPEG");
    Bitmap bmp;
    EXPECT_EQ(LoadPictureForFrame(bmp, path, {1280, 720}, false), vexa::platform::DecodeStatus::Ok);
    // In speed mode, 4100 × 3000 shrinks by 0.32 to 1312 × 960, just covering the 1280 × 720
    // window. Passing true keeps full size.
    EXPECT_EQ(bmp.size(), QSize(1312, 960));
    EXPECT_LE(distance(bmp.pixel(10, 10), kTopLeft), 8);
    EXPECT_EQ(LoadPictureForFrame(bmp, path, {1280, 720}, true), vexa::platform::DecodeStatus::Ok);
    EXPECT_EQ(bmp.size(), QSize(4100, 3000));
    EXPECT_EQ(LoadPictureForFrame(bmp, dir.file("gone.png"), {1280, 720}, false),
              vexa::platform::DecodeStatus::Missing);
    // A missing file reports Missing and leaves the previously loaded bitmap untouched.
    EXPECT_EQ(bmp.size(), QSize(4100, 3000));
}

TEST(PictureWindow, SmallPicturesEnlargeOrStayAndBandsKeepTheBackground)
{
    Bitmap small(200, 100);
    small.fill(0xFFFF0000);
    Bitmap dest(1280, 720);
    dest.fill(0xFF00FF00);
    DrawPictureInWindow(dest, small, false, false);
    // Not enlarged, the 200 × 100 picture sits centred at (540, 310) to (739, 409) over the
    // untouched background.
    EXPECT_EQ(dest.pixel(539, 360), 0xFF00FF00u);
    EXPECT_EQ(dest.pixel(540, 310), 0xFFFF0000u);
    EXPECT_EQ(dest.pixel(739, 409), 0xFFFF0000u);
    EXPECT_EQ(dest.pixel(740, 409), 0xFF00FF00u);

    dest.fill(0xFF00FF00);
    DrawPictureInWindow(dest, small, false, true);
    // When enlarged, it fits the width as 1280 × 640 from y 40, leaving bands at the top and
    // bottom.
    EXPECT_EQ(dest.pixel(640, 39), 0xFF00FF00u);
    EXPECT_EQ(dest.pixel(640, 40), 0xFFFF0000u);
    EXPECT_EQ(dest.pixel(640, 679), 0xFFFF0000u);
    EXPECT_EQ(dest.pixel(640, 680), 0xFF00FF00u);
}

TEST(RotateImage, ShapesClipTheAreaAndOpacityBlends)
{
    struct Case {
        int shape;
        QPoint inside, outside;  // relative to the area's corner
    };
    const PictureArea base{100, 50, 400, 300, 0, 0};
    // Shapes 0, 3 and 9 fill the area up to its corner. The others cut the area down, leaving
    // chosen points in it showing the background.
    const std::vector<Case> cases = {
        {0, {2, 2}, {-2, -2}},
        {3, {2, 2}, {-2, -2}},
        {9, {2, 2}, {-2, -2}},
        {1, {200, 150}, {5, 5}},
        {2, {200, 150}, {30, 150}},   // the circle in (X1 + 50, Y1, 300, 300)
        {4, {200, 20}, {20, 20}},
        {5, {200, 280}, {20, 280}},
        {6, {200, 150}, {50, 30}},
        {7, {200, 5}, {10, 295}},
        {8, {390, 5}, {10, 5}},
    };
    Bitmap img(400, 300);
    img.fill(0xFFFF0000);
    for (const Case& c : cases) {
        Bitmap canvas(640, 480);
        canvas.fill(0xFF0000FF);
        PictureArea area = base;
        area.ShapeMode = c.shape;
        // The last argument is an opacity percentage: 100 covers fully, and 50 mixes red and blue
        // nearly half each.
        RotateImage(canvas, img, area, 100);
        EXPECT_EQ(canvas.pixel(100 + c.inside.x(), 50 + c.inside.y()), 0xFFFF0000u) << "shape " << c.shape;
        EXPECT_EQ(canvas.pixel(100 + c.outside.x(), 50 + c.outside.y()), 0xFF0000FFu) << "shape " << c.shape;
    }
    Bitmap canvas(640, 480);
    canvas.fill(0xFF0000FF);
    RotateImage(canvas, img, base, 50);
    const std::uint32_t mixed = canvas.pixel(300, 200);
    EXPECT_NEAR(int((mixed >> 16) & 0xFF), 128, 2);
    EXPECT_NEAR(int(mixed & 0xFF), 127, 2);

    // Turned about the area's corner by 90 degrees: the picture now lies left of it.
    canvas.fill(0xFF0000FF);
    PictureArea turned = base;
    turned.Rotate = 90;
    // A 90-degree turn about the area's corner puts the picture to the left of x 100, leaving the
    // area's old middle blue.
    RotateImage(canvas, img, turned, 100);
    EXPECT_EQ(canvas.pixel(60, 150), 0xFFFF0000u);
    EXPECT_EQ(canvas.pixel(300, 200), 0xFF0000FFu);
}
