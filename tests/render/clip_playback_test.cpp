#include <gmock/gmock.h>

#include <cmath>

#include "render/clip_drawing.h"
#include "render/clip_rate.h"
#include "render/clip_reader.h"
#include "support/clip_fixtures.h"
#include "support/recording_notifier.h"
#include "support/render_playback.h"
#include "support/temp_dir.h"

using namespace vexa::render;
using vexa::model::kSecond;
using vexa::model::Micros;
using vexa::model::TMyRec;
using vexa::platform::Bitmap;

TEST(ClipRate, PeriodsMatchTheClipRateToTheFrameInputRate)
{
    const struct {
        double clip, target;
        int mod, p0, p1, p2;
    } cases[] = {
        {30000.0 / 1001, 25, 1, 7, 44, 2997},   // 497 drops per 2997 clip frames
        {15, 25, -1, 2, 6, 0},                  // 1000 repeats per 1500
        {50, 25, 1, 2, 0, 0},
        {60, 25, 1, 2, 12, 0},
        {25, 25, 0, 0, ClipRateMatch::kNoPeriod, ClipRateMatch::kNoPeriod},
        {25.004, 25, 0, 0, ClipRateMatch::kNoPeriod, ClipRateMatch::kNoPeriod},   // equal to the hundredth
        {0, 25, -1, 0, ClipRateMatch::kNoPeriod, ClipRateMatch::kNoPeriod},       // no usable rate
        {2e9, 25, -1, 0, ClipRateMatch::kNoPeriod, ClipRateMatch::kNoPeriod},     // a broken header's
        {std::nan(""), 25, -1, 0, ClipRateMatch::kNoPeriod, ClipRateMatch::kNoPeriod},
    };
    for (const auto& c : cases) {
        const ClipRateMatch m = clipRateMatch(c.clip, c.target);
        EXPECT_EQ(m.MakingMod, c.mod) << c.clip;
        EXPECT_EQ(m.DeleteIndex, c.p0) << c.clip;
        EXPECT_EQ(m.DeleteIndex1, c.p1) << c.clip;
        EXPECT_EQ(m.DeleteIndex2, c.p2) << c.clip;
    }
    // 30000/1001 into 25: the three periods drop 428 + 68 + 1 = 497 frames.
    const ClipRateMatch ntsc = clipRateMatch(30000.0 / 1001, 25);
    int drops = 0;
    for (int i = 0; i < 2997; ++i)
        for (int p : {ntsc.DeleteIndex, ntsc.DeleteIndex1, ntsc.DeleteIndex2})
            drops += ClipRateMatch::falls(p, i);
    EXPECT_EQ(drops, 497);
}

// Matching by count keeps a clip's pace only where the periods can drop or
// repeat often enough; elsewhere the clip would run slow (60 fps into 25
// plays at five sixths) or fast and end early (5 fps into 25 at 1.25 times).
TEST(ClipRate, CountingKeepsTheClipsPaceOnlyWhereThePeriodsCanFollow)
{
    const struct {
        double clip, target;
        bool keeps;
    } cases[] = {
        {25, 25, true},         {30, 25, true},  {15, 25, true},        {12.5, 25, true},
        {50, 25, true},         {24, 30, true},  {7.5, 25, true},       {60, 30, true},
        {60, 25, false},        {60000.0 / 1001, 25, false},            {48, 25, false},
        {120, 25, false},       {5, 25, false},  {1, 25, false},        {0.5, 25, false},
        {0, 25, false},         {50, 30, false}, {60000.0 / 1001, 30, false},   {2e9, 25, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.clip << " into " << c.target);
        const int frames = static_cast<int>(20 * c.target);   // twenty seconds
        const std::vector<int> shown = decodedFrameShown(clipRateMatch(c.clip, c.target), frames);
        EXPECT_EQ(keepsClipPace(shown, c.clip, c.target), c.keeps);
    }
}

TEST(ClipDrawing, FramesTakeTheirDisplayShapeTurnAndCrop)
{
    const Bitmap frame(QSize(720, 576));
    const struct {
        ClipLook look;
        QSize shown;
    } cases[] = {
        {{0, 0, 0, 0, 0, 0, 0}, {720, 576}},              // square pixels
        {{16.0 / 9, 0, 0, 0, 0, 0, 0}, {720, 404}},       // wide pixels: 405 rounds to an even 404
        {{16.0 / 9, 0, 0, 0, 0, 0, 1}, {576, 1024}},      // a quarter turn shows it upright
        {{4.0 / 3, 0, 0, 0, 0, 0, 3}, {720, 540}},        // a half turn keeps the shape
        {{16.0 / 9, 2, 100, 50, 320.4, 180.6, 0}, {320, 181}},
        {{16.0 / 9, 1, -50, 900, 5000, 5000, 2}, {405, 720}},   // a rectangle beyond the frame is held inside
        // Aspects no screen shows (a broken header's) leave the pixels square.
        {{1e-9, 0, 0, 0, 0, 0, 0}, {720, 576}},
        {{1e9, 0, 0, 0, 0, 0, 1}, {576, 720}},
        {{std::nan(""), 0, 0, 0, 0, 0, 0}, {720, 576}},
        {{1e-9, 1, 0, 0, 100, 100, 0}, {100, 100}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(shapedClipFrame(frame, c.look).size(), c.shown)
            << c.look.aspect << " " << c.look.cutMode << " " << c.look.rotateMode;
}

namespace {

const QSize kFrame(64, 36);

class ClipPlaybackTest : public testing::Test {
protected:
    void SetUp() override
    {
        if (vexa::test::ffmpegProgram().isEmpty())
            GTEST_SKIP() << "ffmpeg is not installed";
    }

    TMyRec clip(const QString& rate, double seconds)
    {
        const QString path = dir.file(QStringLiteral("clip-%1.mp4").arg(QString(rate).replace('/', '_')));
        EXPECT_TRUE(vexa::test::runFfmpeg(vexa::test::clipArgs(rate, false, seconds) << path));
        TMyRec item;
        item.Id = QStringLiteral("Pictrues%1").arg(++ids);
        item.isVideo = true;
        item.ImageFileName = item.OriginalImageFileName = path;
        item.PictureDelay = static_cast<Micros>(seconds * kSecond);
        item.TransitionDelay = 200000;
        item.AspectRatio = 4.0 / 3;
        item.VideoAddEffect = 177;
        return item;
    }

    TMyRec picture(std::uint32_t colour)
    {
        TMyRec item = vexa::test::solidPictureItem(dir, kFrame, colour, ++ids);
        item.PictureDelay = kSecond;
        item.TransitionDelay = 200000;
        item.TransitionID = 177;
        return item;
    }

    // Frames until the end, each as its centre colour.
    std::vector<std::uint32_t> play(std::vector<TMyRec> items)
    {
        RenderSetup s;
        s.outputFrame = s.pictureArea = kFrame;
        return vexa::test::centresOf(vexa::test::planOf(std::move(items), s), notifier);
    }

    vexa::test::TempDir dir;
    vexa::test::RecordingNotifier notifier;
    int ids = 0;
};

} // namespace

TEST_F(ClipPlaybackTest, ClipsPlayForTheirLengthAtTheOutputRate)
{
    // One second of clip is about one second of video, whatever its own rate.
    for (const QString rate : {"25", "30000/1001", "15"}) {
        const std::vector<std::uint32_t> frames = play({clip(rate, 1.0)});
        EXPECT_NEAR(static_cast<double>(frames.size()), 25.0, 2.0) << rate.toStdString();
        EXPECT_TRUE(std::any_of(frames.begin(), frames.end(), [](std::uint32_t c) { return c != 0xFF000000; }))
            << rate.toStdString();
    }
    EXPECT_TRUE(notifier.messages.empty());
}

TEST_F(ClipPlaybackTest, PicturesAroundAClipKeepTheirTimes)
{
    constexpr std::uint32_t kRed = 0xFFFF0000, kBlue = 0xFF0000FF;
    const std::vector<std::uint32_t> frames = play({picture(kRed), clip("25", 0.8), picture(kBlue)});
    const auto reds = std::count(frames.begin(), frames.end(), kRed);
    const auto blues = std::count(frames.begin(), frames.end(), kBlue);
    // The first picture: its 0.2 s entry and its second; the last: its cut and second.
    EXPECT_EQ(reds, 30);
    EXPECT_EQ(blues, 30);
    EXPECT_NEAR(static_cast<double>(frames.size() - reds - blues), 20.0, 2.0);
    EXPECT_EQ(frames.front(), kRed);
    EXPECT_EQ(frames.back(), kBlue);
}

// A clip that cannot be decoded when its turn comes keeps its slot and shows
// the picture before it; the warning names it once.
TEST_F(ClipPlaybackTest, AClipThatCannotBeDecodedKeepsItsSlotOnThePictureBefore)
{
    constexpr std::uint32_t kRed = 0xFFFF0000, kBlue = 0xFF0000FF;
    TMyRec broken = clip("25", 1.0);
    QFile f(broken.ImageFileName);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write("not a video");
    f.close();
    const std::vector<std::uint32_t> frames = play({picture(kRed), broken, picture(kBlue)});
    ASSERT_EQ(frames.size(), 30u + 25u + 30u);
    EXPECT_EQ(std::count(frames.begin(), frames.begin() + 55, kRed), 55);
    EXPECT_EQ(frames.back(), kBlue);
    ASSERT_EQ(notifier.messages.size(), 1u);
    EXPECT_TRUE(notifier.messages[0].text.contains(broken.ImageFileName));
}

TEST_F(ClipPlaybackTest, AClipAwaitingItsConstantRateCopyIsShownByItsTimeStamps)
{
    // One second of red at 30 fps, then one of blue at 10 fps, in one stream.
    const QString path = dir.file("vfr.mp4");
    ASSERT_TRUE(vexa::test::runFfmpeg(
        {"-f", "lavfi", "-i", "color=red:size=64x48:rate=30:duration=1", "-f", "lavfi", "-i",
         "color=blue:size=64x48:rate=10:duration=1", "-filter_complex", "[0:v][1:v]concat=n=2:v=1[v]", "-map",
         "[v]", "-fps_mode", "vfr", "-pix_fmt", "yuv420p", "-c:v", "libx264", "-preset", "ultrafast", path}));
    TMyRec vfr = clip("25", 0.1);
    vfr.ImageFileName = vfr.OriginalImageFileName = path;
    vfr.PictureDelay = 2 * kSecond;
    vfr.NeedConvert = true;
    const std::vector<std::uint32_t> frames = play({vfr});
    const auto near = [](std::uint32_t c, std::uint32_t want) {
        return std::abs(qRed(c) - qRed(want)) < 24 && std::abs(qBlue(c) - qBlue(want)) < 24 &&
               std::abs(qGreen(c) - qGreen(want)) < 24;
    };
    const auto reds = std::count_if(frames.begin(), frames.end(), [&](std::uint32_t c) { return near(c, 0xFFFF0000); });
    const auto blues = std::count_if(frames.begin(), frames.end(), [&](std::uint32_t c) { return near(c, 0xFF0000FF); });
    // Each colour keeps its own second on screen, whatever the stream's rates.
    EXPECT_NEAR(static_cast<double>(reds), 25.0, 1.0);
    EXPECT_NEAR(static_cast<double>(blues), 25.0, 2.0);
}

namespace {

// One second of red, then one of blue, at 25 fps; its index in front, so a
// cut end leaves the frames before it playable.
QStringList redThenBlueArgs()
{
    return {"-f", "lavfi", "-i", "color=red:size=64x48:rate=25:duration=1", "-f", "lavfi", "-i",
            "color=blue:size=64x48:rate=25:duration=1", "-filter_complex", "[0:v][1:v]concat=n=2:v=1[v]", "-map",
            "[v]", "-pix_fmt", "yuv420p", "-c:v", "libx264", "-preset", "ultrafast", "-movflags", "+faststart"};
}

bool near(std::uint32_t c, std::uint32_t want)
{
    return std::abs(qRed(c) - qRed(want)) < 24 && std::abs(qBlue(c) - qBlue(want)) < 24 &&
           std::abs(qGreen(c) - qGreen(want)) < 24;
}

} // namespace

// The video is as long as the plan: a clip whose stream gives out before its
// length (cut, damaged, or simply shorter) keeps its last good frame on
// screen for the rest of it.
TEST_F(ClipPlaybackTest, AClipWhoseStreamEndsEarlyKeepsItsLengthOnItsLastFrame)
{
    const QString whole = dir.file("red-blue.mp4");
    ASSERT_TRUE(vexa::test::runFfmpeg(redThenBlueArgs() << whole));
    QFile f(whole);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    const QString cut = dir.write("cut.mp4", bytes.left(bytes.size() - 100));   // some blue frames

    const struct {
        const char* name;
        QString file;
        Micros length;
    } cases[] = {
        {"a stream shorter than its length", whole, 3 * kSecond},
        {"a stream whose end is cut", cut, 2 * kSecond},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TMyRec item = clip("25", 0.1);
        item.ImageFileName = item.OriginalImageFileName = c.file;
        item.PictureDelay = c.length;
        const std::vector<std::uint32_t> frames = play({item});
        EXPECT_NEAR(static_cast<double>(frames.size()), c.length * 25.0 / kSecond, 1.0);
        ASSERT_FALSE(frames.empty());
        EXPECT_TRUE(near(frames.front(), 0xFFFF0000));
        EXPECT_TRUE(near(frames.back(), 0xFF0000FF));
    }
}

// A clip whose frames lie seconds apart cannot be matched by counting frames:
// each frame stays on screen until the next is due, and the clip lasts its
// length.
TEST_F(ClipPlaybackTest, AClipWithFramesSecondsApartIsShownByItsTimeStamps)
{
    const QString path = dir.file("sparse.mp4");
    ASSERT_TRUE(vexa::test::runFfmpeg(
        {"-f", "lavfi", "-i", "color=red:size=64x48:rate=1:duration=1", "-f", "lavfi", "-i",
         "color=lime:size=64x48:rate=1:duration=1", "-f", "lavfi", "-i", "color=blue:size=64x48:rate=1:duration=1",
         "-filter_complex", "[0:v][1:v][2:v]concat=n=3:v=1,setpts=N*2/TB[v]", "-map", "[v]", "-fps_mode",
         "passthrough", "-pix_fmt", "yuv420p", "-c:v", "libx264", "-preset", "ultrafast", path}));
    TMyRec sparse = clip("25", 0.1);
    sparse.ImageFileName = sparse.OriginalImageFileName = path;
    sparse.PictureDelay = 6 * kSecond;
    const std::vector<std::uint32_t> frames = play({sparse});
    ASSERT_EQ(frames.size(), 150u);
    for (const auto& [first, colour] : {std::pair{0, 0xFFFF0000u}, {50, 0xFF00FF00u}, {100, 0xFF0000FFu}}) {
        SCOPED_TRACE(first);
        EXPECT_TRUE(near(frames[static_cast<std::size_t>(first)], colour));
        EXPECT_TRUE(near(frames[static_cast<std::size_t>(first + 49)], colour));
    }
}

namespace {

// A clip of one colour and `frames` frames at `rate`.
QStringList solidClipArgs(const QString& colour, const QString& rate, int frames)
{
    return {"-f", "lavfi", "-i", QStringLiteral("color=%1:size=64x48:rate=%2").arg(colour, rate), "-frames:v",
            QString::number(frames), "-pix_fmt", "yuv420p", "-c:v", "libx264", "-preset", "ultrafast"};
}

} // namespace

// Clips shorter than one output frame still take their place between the
// pictures: they show in the frames nearest their time (at least one), and
// the pictures around them keep their times.
TEST_F(ClipPlaybackTest, ClipsShorterThanAFrameShowInTheFrameTheyFallIn)
{
    constexpr std::uint32_t kRed = 0xFFFF0000, kBlue = 0xFF0000FF, kLime = 0xFF00FF00;
    const struct {
        const char* name;
        const char* rate;
        Micros length;
        int frames;   // 1.2 s of picture, then the clip: its end rounded to a whole frame at 25 fps
    } cases[] = {
        {"one frame at 10 fps", "10", 100000, 3},
        {"one frame at 50 fps", "50", 20000, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = dir.file(QStringLiteral("blink-%1.mp4").arg(c.rate));
        ASSERT_TRUE(vexa::test::runFfmpeg(solidClipArgs("lime", c.rate, 1) << path));
        TMyRec blink = clip("25", 0.1);
        blink.ImageFileName = blink.OriginalImageFileName = path;
        blink.PictureDelay = c.length;
        const std::vector<std::uint32_t> frames = play({picture(kRed), blink, picture(kBlue)});
        const auto limes = std::count_if(frames.begin(), frames.end(), [](std::uint32_t f) { return near(f, kLime); });
        EXPECT_EQ(limes, c.frames);
        EXPECT_EQ(std::count(frames.begin(), frames.end(), kRed), 30);
        EXPECT_EQ(std::count(frames.begin(), frames.end(), kBlue), 30);
    }
    EXPECT_TRUE(notifier.messages.empty());
}

// The fade into a clip lasts a second of frames at the frame-input rate; at a
// rate under one frame a second it still takes one frame (never a division by
// nothing), and no rate at all stands for the output rate. The fade opens
// from the centre, so its corner tells whether it is done.
TEST_F(ClipPlaybackTest, AFadeInAtUnderOneFrameASecondTakesOneFrame)
{
    constexpr std::uint32_t kRed = 0xFFFF0000, kLime = 0xFF00FF00;
    const QString path = dir.file("lime.mp4");
    ASSERT_TRUE(vexa::test::runFfmpeg(solidClipArgs("lime", "25", 25) << path));
    TMyRec fading = clip("25", 0.1);
    fading.ImageFileName = fading.OriginalImageFileName = path;
    fading.PictureDelay = kSecond;
    fading.VideoAddEffect = 151;
    for (const auto& [rate, fadeFrames] : {std::pair{0.5, 1}, {0.0, 25}}) {
        SCOPED_TRACE(rate);
        RenderSetup s;
        s.outputFrame = s.pictureArea = kFrame;
        s.frameInputRate = rate;
        const auto plan = vexa::test::planOf({picture(kRed), fading}, s);
        ASSERT_EQ(plan->totalFrames, 30 + 25);
        FramePainter painter(plan, notifier);
        Bitmap canvas;
        const auto corner = [&](int frame) {
            EXPECT_TRUE(painter.frameAt(frame, canvas));
            return canvas.pixel(0, 0);
        };
        EXPECT_EQ(corner(29), kRed);
        EXPECT_EQ(near(corner(30), kLime), fadeFrames == 1);
        EXPECT_TRUE(near(corner(29 + fadeFrames), kLime));
        EXPECT_TRUE(near(corner(54), kLime));
    }
    EXPECT_TRUE(notifier.messages.empty());
}

// A clip whose rate lies far from the video's still keeps time: red until
// `redSeconds`, then blue, seen at 25 fps just before and just after the
// change, whatever the clip's rate.
TEST_F(ClipPlaybackTest, ClipsFarFromTheVideosRateKeepTheirTime)
{
    const struct {
        const char* rate;
        double redSeconds, seconds;
    } cases[] = {
        {"60", 1.5, 2},      // would run at five sixths: still red at 1.7 s
        {"5", 1.6, 2},       // would run ahead: blue by 1.4 s
        {"1", 2, 3},         // would show all three frames in half a second
        {"25", 1, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rate);
        const QString path = dir.file(QStringLiteral("switch-%1.mp4").arg(c.rate));
        ASSERT_TRUE(vexa::test::runFfmpeg(
            {"-f", "lavfi", "-i", QStringLiteral("color=red:size=64x48:rate=%1:duration=%2").arg(c.rate).arg(c.redSeconds),
             "-f", "lavfi", "-i",
             QStringLiteral("color=blue:size=64x48:rate=%1:duration=%2").arg(c.rate).arg(c.seconds - c.redSeconds),
             "-filter_complex", "[0:v][1:v]concat=n=2:v=1[v]", "-map", "[v]", "-pix_fmt", "yuv420p", "-c:v",
             "libx264", "-preset", "ultrafast", path}));
        TMyRec item = clip("25", 0.1);
        item.ImageFileName = item.OriginalImageFileName = path;
        item.PictureDelay = static_cast<Micros>(c.seconds * kSecond);
        const std::vector<std::uint32_t> frames = play({item});
        ASSERT_NEAR(static_cast<double>(frames.size()), c.seconds * 25, 1.0);
        const auto at = [&frames](double t) { return frames[static_cast<std::size_t>(std::lround(t * 25))]; };
        EXPECT_TRUE(near(at(c.redSeconds - 0.2), 0xFFFF0000));
        EXPECT_TRUE(near(at(c.redSeconds + 0.2), 0xFF0000FF));
    }
}
