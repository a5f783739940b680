/*
 * Tests for collage backgrounds, covering the layout arithmetic, one blocking build and the
 * builder that runs builds in the background. The layout functions give a square side from the
 * output frame's diagonal, slot centres on two rings, a sticker scale, a border width and a
 * sticker entry in the layer format. BuildCollageBackground takes a request, a cursor and a cancel
 * flag, and returns a backdrop, stickers and problems. The cursor's slot count carries from one
 * build into the next, and the request's seed makes a build repeat exactly from the same cursor.
 * CollageBuilder wraps that build with start, wait, cancel and needsBuild.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <chrono>
#include <cmath>
#include <map>
#include <stop_token>
#include <thread>

#include "model/layer_codec.h"
#include "render/collage_background.h"
#include "render/collage_builder.h"
#include "render/collage_layout.h"
#include "support/clip_fixtures.h"
#include "support/temp_dir.h"

using namespace vexa::render;
using vexa::platform::Bitmap;
using vexa::platform::RandomGenerator;

namespace {

// The diagonal of 1280x720 is about 1468.6, so the collage side used throughout is 1468.
const QSize kHd{1280, 720};

// A failed save only marks the test as failed, and the path is still returned, so later steps then
// see a missing or unreadable file.
QString writePicture(const vexa::test::TempDir& dir, const QString& name, QSize size, QColor colour)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    const QString path = dir.file(name);
    EXPECT_TRUE(image.save(path));
    return path;
}

CollageSource pictureSource(const QString& file)
{
    CollageSource s;
    s.file = file;
    return s;
}

// The fixed seed 7 is what lets two builds from equal cursors give identical backdrops. At the
// default 320x180 the side is 367, from a diagonal of about 367.15.
CollageRequest requestFor(std::vector<CollageSource> pictures, QSize output = {320, 180})
{
    CollageRequest r;
    r.outputFrame = output;
    r.pictures = std::move(pictures);
    r.seed = 7;
    return r;
}

// Pixels are read as 0xAARRGGBB. The first pixel must be opaque with equal red, green and blue,
// and every other pixel must match it exactly.
bool isFlatGrey(const Bitmap& bmp)
{
    const std::uint32_t first = bmp.pixel(0, 0);
    const int r = (first >> 16) & 0xFF, g = (first >> 8) & 0xFF, b = first & 0xFF;
    if ((first >> 24) != 255 || r != g || g != b)
        return false;
    for (int y = 0; y < bmp.height(); ++y)
        for (int x = 0; x < bmp.width(); ++x)
            if (bmp.pixel(x, y) != first)
                return false;
    return true;
}

} // namespace

// The side does not depend on orientation, and the result is truncated: {3, 4} is the exact 3-4-5
// case.
TEST(CollageLayout, SideIsTheDiagonal)
{
    EXPECT_EQ(collageSide(kHd), 1468);
    EXPECT_EQ(collageSide({720, 1280}), 1468);
    EXPECT_EQ(collageSide({3, 4}), 5);
    EXPECT_EQ(collageSide({0, 0}), 0);
}

// Slot 0 and negative slots give the square's centre. The frame centre (640, 360) shifted by half
// the margin, (94, 374), also lands on (734, 734). Slots 4 and 9 sit on the inner ring of radius d
// / 5 (293), and the rest on d / 3. Each slot s lies at (s - 1) * 30 degrees, with y pointing
// down, so slot 4 is straight below the centre.
TEST(CollageLayout, SlotsLieOnTwoRings)
{
    const int d = collageSide(kHd);
    const QPoint centre(d / 2, d / 2);
    EXPECT_EQ(collageSlotCentre(0, d, kHd), centre);
    EXPECT_EQ(collageSlotCentre(-3, d, kHd), centre);
    EXPECT_EQ(collageSlotCentre(1, d, kHd), QPoint(d / 3 + 640 + (d - 1280) / 2, 360 + (d - 720) / 2));
    EXPECT_EQ(collageSlotCentre(4, d, kHd), QPoint(734, 734 + d / 5));
    for (int s = 1; s <= 12; ++s) {
        const QPoint c = collageSlotCentre(s, d, kHd);
        const double distance = std::hypot(c.x() - centre.x(), c.y() - centre.y());
        const double ring = (s == 4 || s == 9) ? d / 5 : d / 3;
        EXPECT_NEAR(distance, ring, 1.5) << "slot " << s;
        const double angle = std::atan2(c.y() - centre.y(), c.x() - centre.x()) * 180 / M_PI;
        EXPECT_NEAR(std::remainder(angle - (s - 1) * 30.0, 360.0), 0.0, 0.3) << "slot " << s;
    }
}

// The scale is a percentage that brings the drawn width between 0.49 * side and side / 2, which is
// 719.32 to 734 at side 1468. A width of 1 needs 71932 percent to reach the lower bound, and a
// width or side that is not positive gives no scale.
TEST(CollageLayout, StickerScaleBringsPicturesToAboutHalfTheSide)
{
    struct Case {
        int width;
        int side;
        std::optional<int> scale;
    };
    const Case cases[] = {
        {1000, 1468, 73},    // shrunk: 730 <= 734 < 740
        {100, 1468, 720},    // grown: 720 >= 719.32 > 719
        {700, 1468, 103},    // shrunk by nothing, then grown from 100
        {734, 1468, 100},    // already between 0.49 D and D / 2
        {1, 1468, 71932},
        {0, 1468, std::nullopt},     // a picture without width would grow forever
        {-40, 1468, std::nullopt},
        {100, 0, std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(collageStickerScale(c.width, c.side), c.scale) << c.width;
}

// Each pair brackets a step. The 1599/1600 pair puts that step at 1600 itself, while the other
// steps come just past 600, 800, 1000, 1200 and 1400.
TEST(CollageLayout, BorderGrowsWithTheSide)
{
    const std::pair<int, int> cases[] = {{2000, 20}, {1900, 15}, {1600, 15}, {1599, 12}, {1401, 12},
                                         {1400, 10}, {1201, 10}, {1200, 8}, {1001, 8}, {1000, 6},
                                         {801, 6}, {800, 4}, {601, 4}, {600, 2}, {10, 2}};
    for (const auto& [side, border] : cases)
        EXPECT_EQ(collageBorderWidth(side), border) << side;
}

// Slot 4 with a 1000x500 picture gives scale 73, so the drawn size is 730x365. Field 8 is 12, the
// border width for side 1468 from the table above.
TEST(CollageLayout, StickerEntryInTheLayerFormat)
{
    const int d = collageSide(kHd);
    RandomGenerator random(3);
    const auto entry = MakeCollageStickerEntry("/p/a.png", d, 4, {1000, 500}, kHd, random);
    ASSERT_TRUE(entry);
    const QString text = vexa::model::SerializeLayerList({*entry});
    EXPECT_TRUE(text.startsWith("|%|1&/p/a.png|&|")) << text.toStdString();
    const QStringList fields = text.mid(QString("|%|1&/p/a.png|&|").size()).split('&');
    ASSERT_EQ(fields.size(), 10) << text.toStdString();
    EXPECT_EQ(fields[2], "73");
    EXPECT_EQ(fields[3], "73");
    EXPECT_EQ(fields[4], "100");
    EXPECT_EQ(fields.mid(6), (QStringList{"0", "0", "12", "16777215"}));
    // Centre of slot 4 (734, 1027) with its jitter, less half the drawn size.
    const int x = fields[0].toInt() + 730 / 2, y = fields[1].toInt() + 365 / 2;
    // The x jitter stays within d / 60, which is 24 either side of 734.
    EXPECT_GE(x, 734 - d / 60);
    EXPECT_LE(x, 734 + d / 60);
    // The y jitter only moves upward, by less than d / 30 (48), so y lies in (979, 1027].
    EXPECT_LE(y, 734 + d / 5);
    EXPECT_GT(y, 734 + d / 5 - d / 30);
    const int angle = fields[5].toInt();
    // The angle falls near 0 degrees (below 50, or above 310 up to 360) or near 180 degrees (130
    // to 229).
    EXPECT_TRUE(angle < 50 || (angle > 310 && angle <= 360) || (angle >= 130 && angle < 230)) << angle;

    // One seed, one entry; a picture without pixels gives none.
    RandomGenerator again(3);
    // A generator seeded the same gives an equal entry. A zero width or a zero height gives no
    // entry at all.
    EXPECT_EQ(MakeCollageStickerEntry("/p/a.png", d, 4, {1000, 500}, kHd, again), entry);
    EXPECT_FALSE(MakeCollageStickerEntry("/p/a.png", d, 4, {0, 500}, kHd, again));
    EXPECT_FALSE(MakeCollageStickerEntry("/p/a.png", d, 4, {500, 0}, kHd, again));
}

// Across 400 stickers on slots 0 to 12, every angle must land in one of four classes: below 50,
// above 310, 130 to 179, or 180 to 229. All four classes must occur.
TEST(CollageLayout, AnglesFallInTheirFourClasses)
{
    RandomGenerator random(11);
    std::map<int, int> classes;
    for (int i = 0; i < 400; ++i) {
        const auto layer = collageSticker({400, 300}, 1000, i % 13, {800, 600}, random);
        ASSERT_TRUE(layer);
        const int a = layer->rotation;
        const int c = a < 50 ? 0 : a > 310 ? 1 : a < 180 ? 2 : 3;
        if (c == 2) {
            EXPECT_GE(a, 130);
        }
        if (c == 3) {
            EXPECT_LT(a, 230);
        }
        ++classes[c];
    }
    EXPECT_EQ(classes.size(), 4u);
}

// The missing middle file is not reported as a problem, and the 13 slots are filled from the two
// readable pictures.
TEST(CollageBackground, TwoPicturesFillThirteenSlotsWithRepeats)
{
    vexa::test::TempDir dir;
    const QString red = writePicture(dir, "red.png", {200, 100}, Qt::red);
    const QString blue = writePicture(dir, "blue.jpg", {120, 160}, Qt::blue);
    CollageRequest request = requestFor({pictureSource(red), pictureSource(dir.file("gone.png")), pictureSource(blue)});
    CollageCursor cursor;
    std::atomic<bool> cancel{false};
    const auto collage = BuildCollageBackground(request, cursor, cancel);
    ASSERT_TRUE(collage);
    EXPECT_EQ(collage->backdrop.size(), QSize(367, 367));
    ASSERT_EQ(collage->stickers.size(), 13u);
    std::map<QString, int> uses;
    for (const auto& s : collage->stickers)
        ++uses[s.name];
    EXPECT_EQ(uses.size(), 2u);
    EXPECT_GE(uses[red], 6);
    EXPECT_GE(uses[blue], 6);
    EXPECT_TRUE(collage->problems.empty());
    EXPECT_EQ(cursor.placed, 13u);
    // Skipping three existing items (red, blue, red) leaves blue first.
    EXPECT_EQ(collage->stickers.front().name, blue);

    // Grey and blurred: no pure colour survives, and the picture is opaque.
    const Bitmap& b = collage->backdrop;
    for (int y = 0; y < b.height(); ++y)
        for (int x = 0; x < b.width(); ++x) {
            const std::uint32_t p = b.pixel(x, y);
            ASSERT_EQ(p >> 24, 255u);
            // Red and blue within 1 of each other mark the backdrop as grey, since the blur has
            // mixed the pure colours away.
            ASSERT_NEAR(int((p >> 16) & 0xFF), int(p & 0xFF), 1) << x << "," << y;
        }
    EXPECT_FALSE(isFlatGrey(b));

    // The next build goes on counting slots and repeats exactly with its seed.
    CollageCursor next = cursor;
    const auto second = BuildCollageBackground(request, next, cancel);
    ASSERT_TRUE(second);
    EXPECT_EQ(next.placed, 26u);
    CollageCursor same = cursor;
    const auto third = BuildCollageBackground(request, same, cancel);
    EXPECT_EQ(third->backdrop.image(), second->backdrop.image());
}

// When no listed file exists, whether the list is empty or holds a missing path and an empty path,
// no slot is counted. In the earlier test, a missing file among readable ones did not stop all 13
// slots from being filled.
TEST(CollageBackground, NoExistingFileGivesPlainGrey)
{
    vexa::test::TempDir dir;
    for (const auto& pictures : {std::vector<CollageSource>{}, std::vector{pictureSource(dir.file("a.png")),
                                                                           pictureSource(QString())}}) {
        CollageCursor cursor;
        std::atomic<bool> cancel{false};
        const auto collage = BuildCollageBackground(requestFor(pictures), cursor, cancel);
        ASSERT_TRUE(collage);
        EXPECT_TRUE(collage->stickers.empty());
        EXPECT_TRUE(isFlatGrey(collage->backdrop));
        EXPECT_EQ(cursor.placed, 0u);
    }
}

// A zero output frame gives a null backdrop and leaves the cursor untouched.
TEST(CollageBackground, NoOutputFrameGivesAnEmptyBackdrop)
{
    vexa::test::TempDir dir;
    CollageCursor cursor;
    std::atomic<bool> cancel{false};
    const auto collage = BuildCollageBackground(
        requestFor({pictureSource(writePicture(dir, "a.png", {50, 50}, Qt::red))}, {0, 0}), cursor, cancel);
    ASSERT_TRUE(collage);
    EXPECT_TRUE(collage->backdrop.isNull());
    EXPECT_EQ(cursor.placed, 0u);
}

// The problem names the unreadable file. Only the good picture is drawn, yet the cursor still
// counts all 13 slots.
TEST(CollageBackground, UnreadablePictureIsReportedAndLeftOut)
{
    vexa::test::TempDir dir;
    const QString bad = dir.write("bad.png", "not a picture");
    const QString good = writePicture(dir, "good.png", {100, 100}, Qt::green);
    CollageCursor cursor;
    std::atomic<bool> cancel{false};
    const auto collage = BuildCollageBackground(requestFor({pictureSource(bad), pictureSource(good)}), cursor, cancel);
    ASSERT_TRUE(collage);
    ASSERT_FALSE(collage->problems.empty());
    EXPECT_EQ(collage->problems.front().file, bad);
    for (const auto& s : collage->stickers)
        EXPECT_EQ(s.name, good);
    EXPECT_EQ(cursor.placed, 13u) << "an unreadable picture still takes its slot";
}

// The directory listing is taken before the build so that any frame file written to disk would
// show up as a difference.
TEST(CollageBackground, ClipGivesOneFrameDecodedInMemory)
{
    if (vexa::test::ffmpegProgram().isEmpty())
        GTEST_SKIP() << "ffmpeg is not installed";
    vexa::test::TempDir dir;
    const QString clip = dir.file("clip.mp4");
    ASSERT_TRUE(vexa::test::runFfmpeg(vexa::test::clipArgs("25", false, 0.2) << clip));
    CollageSource source;
    source.file = clip;
    source.isClip = true;
    source.itemSize = {320, 240};
    const QStringList before = QDir(dir.path()).entryList(QDir::Files);
    CollageCursor cursor;
    std::atomic<bool> cancel{false};
    const auto collage = BuildCollageBackground(requestFor({source}), cursor, cancel);
    ASSERT_TRUE(collage);
    EXPECT_EQ(collage->stickers.size(), 13u);
    EXPECT_TRUE(collage->problems.empty());
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), before) << "no frame files are written";
    EXPECT_FALSE(isFlatGrey(collage->backdrop));
}

// With show style 1 the 367 square is fully transparent (pixel value 0) and holds no stickers. The
// background picture is brought to the output frame's size.
TEST(CollageBackground, ShowStyle1IsATransparentSquare)
{
    vexa::test::TempDir dir;
    CollageRequest request = requestFor({pictureSource(writePicture(dir, "a.png", {50, 50}, Qt::red))});
    request.showStyle = 1;
    request.backgroundPicture = writePicture(dir, "bg.png", {64, 32}, Qt::yellow);
    CollageCursor cursor;
    std::atomic<bool> cancel{false};
    const auto collage = BuildCollageBackground(request, cursor, cancel);
    ASSERT_TRUE(collage);
    EXPECT_EQ(collage->backdrop.size(), QSize(367, 367));
    EXPECT_EQ(collage->backdrop.pixel(100, 100), 0u);
    EXPECT_TRUE(collage->stickers.empty());
    EXPECT_EQ(collage->background.size(), request.outputFrame);
}

// Before any build, needsBuild is false when its first argument is 0 and true when it is 2. Once
// wait returns, the finished callback has already run.
TEST(CollageBuilder, RebuildsOnlyWhenTheSizeChanges)
{
    vexa::test::TempDir dir;
    const QString a = writePicture(dir, "a.png", {80, 60}, Qt::red);
    CollageBuilder builder;
    EXPECT_FALSE(builder.needsBuild(0, 0, {320, 180}));
    EXPECT_TRUE(builder.needsBuild(2, 0, {320, 180}));

    std::atomic<bool> finishedCalled{false};
    builder.start(requestFor({pictureSource(a)}), [&] { finishedCalled = true; });
    const auto first = builder.wait();
    ASSERT_TRUE(first);
    EXPECT_TRUE(finishedCalled);
    EXPECT_FALSE(builder.busy());
    EXPECT_EQ(first->builtFor, QSize(320, 180));
    EXPECT_FALSE(builder.needsBuild(2, 0, {320, 180})) << "reused for the same size";
    EXPECT_TRUE(builder.needsBuild(2, 0, {180, 320})) << "rebuilt for another size";
    EXPECT_TRUE(builder.needsBuild(2, 1, {320, 180})) << "show style 1 always builds";
    EXPECT_EQ(builder.cursor().placed, 13u);

    builder.start(requestFor({pictureSource(a)}, {180, 320}));
    // needsBuild reports false while a build runs, even for a size never built.
    EXPECT_FALSE(builder.needsBuild(2, 0, {64, 64})) << "not while a build runs";
    const auto second = builder.wait();
    ASSERT_TRUE(second);
    EXPECT_EQ(second->builtFor, QSize(180, 320));
    EXPECT_EQ(builder.cursor().placed, 26u) << "the slot counter goes on";
    // The first collage keeps its size after the second build, so each build hands out its own
    // object.
    EXPECT_EQ(first->builtFor, QSize(320, 180)) << "a collage handed out never changes";
}

// Cancelling straight after start leaves no collage, a zero cursor and a null result from wait.
TEST(CollageBuilder, CancelledCleanlyMidBuild)
{
    vexa::test::TempDir dir;
    std::vector<CollageSource> pictures;
    for (int i = 0; i < 13; ++i)
        pictures.push_back(pictureSource(writePicture(dir, QString("p%1.png").arg(i), {400, 300}, QColor(i * 19, 80, 200))));
    CollageBuilder builder;
    builder.start(requestFor(pictures, kHd));
    builder.cancel();
    EXPECT_FALSE(builder.busy());
    EXPECT_FALSE(builder.collage()) << "a stopped build leaves no half-made collage";
    EXPECT_EQ(builder.cursor().placed, 0u);
    EXPECT_EQ(builder.wait(), nullptr);

    // A waiting run that is stopped stops waiting while the build goes on.
    builder.start(requestFor(pictures, kHd));
    std::stop_source stop;
    std::thread stopper([&] { stop.request_stop(); });
    // A stop request on the waiting side makes wait return null. A later wait with an empty token
    // still gets the finished collage.
    EXPECT_EQ(builder.wait(stop.get_token()), nullptr);
    stopper.join();
    EXPECT_TRUE(builder.wait(std::stop_token{})) << "the build itself was not stopped";
    builder.cancel();

    // The builder stays usable, and closing it during a build waits for it.
    builder.start(requestFor(pictures));
    EXPECT_TRUE(builder.wait());
    // Destroying a builder while it builds is expected to wait for that build rather than leave it
    // running.
    auto closing = std::make_unique<CollageBuilder>();
    closing->start(requestFor(pictures, kHd));
    closing.reset();
}
