#include <gmock/gmock.h>

#include <QFile>
#include <QImage>

#include "model/item_templates.h"
#include "render/frame_painter.h"
#include "render/schedule.h"
#include "support/recording_notifier.h"
#include "support/render_playback.h"
#include "support/temp_dir.h"

using namespace vexa::render;
using vexa::model::kSecond;
using vexa::model::Micros;
using vexa::model::TMyRec;
using vexa::platform::Bitmap;

namespace {

constexpr std::uint32_t kRed = 0xFFFF0000, kGreen = 0xFF00FF00, kBlue = 0xFF0000FF;
const QSize kFrame(64, 36);

struct Clip {
    std::uint32_t colour;
    Micros show, entry;
    int transition = 119;
};

class FramePlanTest : public testing::Test {
protected:
    // Solid pictures on disk, as items with the given times.
    std::vector<TMyRec> items(const std::vector<Clip>& clips)
    {
        std::vector<TMyRec> out;
        int n = 0;
        for (const Clip& c : clips) {
            TMyRec item = vexa::test::solidPictureItem(dir, kFrame, c.colour, ++n);
            item.PictureDelay = c.show;
            item.TransitionDelay = c.entry;
            item.TransitionID = c.transition;
            out.push_back(item);
        }
        return out;
    }

    RenderSetup setup() const
    {
        RenderSetup s;
        s.outputFrame = s.pictureArea = kFrame;
        s.OutFrameRate = 25;
        s.frameInputRate = 25;
        return s;
    }

    // Draws every frame of the plan in order; the centre colour of each.
    std::vector<std::uint32_t> run(std::vector<TMyRec> list, RenderSetup s,
                                   const std::function<void(int)>& beforeFrame = {})
    {
        return vexa::test::centresOf(vexa::test::planOf(std::move(list), std::move(s)), notifier, beforeFrame);
    }
    std::vector<std::uint32_t> run(std::vector<TMyRec> list) { return run(std::move(list), setup()); }

    vexa::test::TempDir dir;
    vexa::test::RecordingNotifier notifier;
};

int countOf(const std::vector<std::uint32_t>& frames, std::uint32_t colour)
{
    return static_cast<int>(std::count(frames.begin(), frames.end(), colour));
}

} // namespace

TEST_F(FramePlanTest, TwoPicturesGiveExactlySixtyFramesThenTheEnd)
{
    const auto frames = run(items({{kRed, kSecond, 200000}, {kGreen, kSecond, 200000}}));
    ASSERT_EQ(frames.size(), 60u);
    // The first picture shows from the first frame: its entry is a cut.
    EXPECT_EQ(frames.front(), kRed);
    EXPECT_EQ(countOf({frames.begin(), frames.begin() + 30}, kRed), 30);
    // The cross-fade into the second starts on the outgoing picture.
    EXPECT_EQ(frames[30], kRed);
    EXPECT_NE(frames[32], kRed);
    EXPECT_NE(frames[32], kGreen);
    EXPECT_EQ(frames[35], kGreen);
    EXPECT_EQ(frames.back(), kGreen);
    EXPECT_TRUE(notifier.messages.empty());
}

TEST_F(FramePlanTest, PhaseLengthsFollowTheFrameCounts)
{
    struct Case {
        Micros show, entry;
        int frames;  // for two pictures
    };
    const std::vector<Case> cases = {
        {10000, 10000, 4},        // shorter than half a frame: still one frame each
        {kSecond, 40000, 52},     // one-frame transitions
        {60000, 200000, 13},      // 0.26 s each: 6.5 frames, rounded where each ends
    };
    for (const Case& c : cases) {
        const Schedule plan = buildSchedule(items({{kRed, c.show, c.entry}, {kGreen, c.show, c.entry}}), setup());
        EXPECT_EQ(plan.totalFrames, c.frames) << c.show << "/" << c.entry;
    }
}

TEST_F(FramePlanTest, AOneFrameTransitionShowsOnlyTheOutgoingPicture)
{
    const auto frames = run(items({{kRed, 200000, 40000}, {kGreen, 200000, 40000}}));
    ASSERT_EQ(frames.size(), 12u);
    // 1 + 5 frames of red, then the transition frame still red, then green.
    EXPECT_EQ(countOf({frames.begin(), frames.begin() + 7}, kRed), 7);
    EXPECT_EQ(frames[7], kGreen);
}

TEST_F(FramePlanTest, LongTransitionsReuseImagesAndNeverReachTheEndInside)
{
    // 6 s of transition: 150 frames but only 100 distinct percentages.
    const auto frames = run(items({{kRed, 200000, 200000}, {kGreen, 200000, 6 * kSecond}}));
    ASSERT_EQ(frames.size(), 5u + 5u + 150u + 5u);
    int repeats = 0;
    for (size_t i = 11; i < 160; ++i)
        if (frames[i] == frames[i - 1])
            ++repeats;
    EXPECT_GE(repeats, 45);
    EXPECT_NE(frames[159], kGreen);  // 99 % at most inside the transition
    EXPECT_EQ(frames[160], kGreen);  // the display phase shows the picture itself
}

// A file that goes while the video is made keeps its slot: the video and its
// sound stay as planned, the slot shows the picture before it, and the
// warning names the file once.
TEST_F(FramePlanTest, FilesLostMidRunKeepTheirSlotsAndShowThePictureBefore)
{
    const struct {
        const char* name;
        std::vector<int> lost;   // items whose files go after the first frame
    } cases[] = {
        {"one file", {1}},
        {"every file", {0, 1, 2}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        notifier.messages.clear();
        auto list = items({{kRed, 400000, 200000}, {kGreen, 400000, 200000}, {kBlue, 400000, 200000}});
        const auto frames = run(list, setup(), [&](int f) {
            if (f == 1)
                for (int i : c.lost)
                    QFile::remove(list[static_cast<size_t>(i)].ImageFileName);
        });
        ASSERT_EQ(frames.size(), 45u);   // three slots of 5 + 10 frames
        EXPECT_EQ(countOf(frames, kGreen), 0);
        EXPECT_EQ(frames[29], kRed);
        EXPECT_EQ(frames.back(), c.lost.size() == 1 ? kBlue : kRed);
        // The first picture was read at the first frame, before its file went.
        ASSERT_EQ(notifier.messages.size(), c.lost.size() == 1 ? 1u : 2u);
        EXPECT_TRUE(notifier.messages[0].text.contains(list[1].ImageFileName));
    }
}

TEST_F(FramePlanTest, HeaderAndTrailerFrameTheBody)
{
    RenderSetup s = setup();
    s.header.enabled = true;
    s.header.duration = 400000;
    s.header.picture = Bitmap(kFrame);
    s.header.picture.fill(kBlue);
    s.trailer = s.header;
    s.trailer.picture.fill(kGreen);
    s.timeLength = 400000 + 2 * kSecond + 400000;
    const auto frames = run(items({{kRed, 800000, 200000}, {kRed, 800000, 200000}}), s);
    // Header frames before 0.4 s, then the body, then the trailer from L - E to L.
    EXPECT_EQ(frames.front(), kBlue);
    EXPECT_EQ(frames[9], kBlue);
    EXPECT_EQ(frames[10], kBlue);          // the first transition starts on the header's image
    EXPECT_NE(frames[11], kBlue);          // and leaves it with the item's own effect
    EXPECT_EQ(frames[10 + 5], kRed);
    EXPECT_EQ(frames.back(), kGreen);
    EXPECT_EQ(frames.size(), 70u);         // round(L x 25) frames
}

TEST_F(FramePlanTest, BackgroundShowsUnderFittedPicturesOnly)
{
    RenderSetup s = setup();
    s.backgroundEnabled = true;
    s.backgroundPicture = Bitmap(kFrame);
    s.backgroundPicture.fill(kBlue);
    // A square picture in a wide frame leaves side bands when fitted.
    QImage square(36, 36, QImage::Format_RGB32);
    square.fill(kRed);
    ASSERT_TRUE(square.save(dir.file("sq.png")));
    TMyRec item = vexa::model::pictureTemplate(dir.file("sq.png"), 36, 36);
    item.Id = "Pictrues1";
    item.PictureDelay = item.TransitionDelay = 200000;
    for (bool autoCut : {false, true}) {
        s.autoCutImage = autoCut;
        FramePainter painter(vexa::test::planOf({item}, s), notifier);
        Bitmap canvas;
        ASSERT_TRUE(painter.frameAt(0, canvas));
        EXPECT_EQ(canvas.pixel(32, 18), kRed);
        EXPECT_EQ(canvas.pixel(2, 18), autoCut ? kRed : kBlue) << "autoCut " << autoCut;
    }
}

// A body that ends before the trailer is due holds its last frame until the
// trailer starts, so the trailer keeps its time.
TEST_F(FramePlanTest, ATrailerAfterAShortBodyStillComesOnTime)
{
    RenderSetup s = setup();
    s.trailer.enabled = true;
    s.trailer.duration = 400000;
    s.trailer.picture = Bitmap(kFrame);
    s.trailer.picture.fill(kBlue);
    s.timeLength = 2 * kSecond;   // the body's 24 frames end at 0.96 s
    const auto plan = vexa::test::planOf(items({{kRed, 400000, 200000}, {kGreen, 200000, 200000}}), s);
    EXPECT_EQ(plan->bodyEnd, 25);
    EXPECT_EQ(plan->trailerFirst, 40);
    const auto frames = vexa::test::centresOf(plan, notifier);
    ASSERT_EQ(frames.size(), 50u);   // 2 s at 25 frames a second
    EXPECT_EQ(frames[24], kGreen);
    EXPECT_EQ(countOf({frames.begin() + 24, frames.begin() + 40}, kGreen), 16);
    EXPECT_TRUE(plan->repeatsPrevious(30));
    EXPECT_EQ(frames[40], kBlue);
}

// The sound's spans come from the plan: a clip's sound from its first frame
// for its length, and a music pause for every item that asks for one, also
// after a clip.
TEST_F(FramePlanTest, SoundSpansFollowTheFrames)
{
    std::vector<TMyRec> list = items({{kRed, 400000, 200000}, {kGreen, 400000, 200000}, {kBlue, 400000, 200000}});
    TMyRec clip = list[1];
    clip.isVideo = clip.hasAudio = clip.keepAudio = true;
    clip.OriginalImageFileName = "/clips/c.mp4";
    clip.PictureDelay = 800000;
    clip.AudioPaused = true;
    list[1] = clip;
    list[2].AudioPaused = true;
    const Schedule plan = buildSchedule(list, setup());
    // Red: 5 + 10 frames; the clip: its 20 frames; blue after it.
    ASSERT_EQ(plan.items[1].firstFrame, 15);
    ASSERT_EQ(plan.items[2].firstFrame, 35);
    ASSERT_EQ(plan.clipSounds.size(), 1u);
    EXPECT_EQ(plan.clipSounds[0].file, QStringLiteral("/clips/c.mp4"));
    EXPECT_EQ(plan.clipSounds[0].begin, 15 * kSecond / 25);
    EXPECT_EQ(plan.clipSounds[0].end, 15 * kSecond / 25 + 800000);
    ASSERT_EQ(plan.pauses.size(), 2u);
    // After a picture the pause starts with the frame that ends its display.
    EXPECT_EQ(plan.pauses[0].begin, 14 * kSecond / 25);
    EXPECT_EQ(plan.pauses[0].end, plan.pauses[0].begin + 800000 + 200000);
    EXPECT_EQ(plan.pauses[1].begin, 35 * kSecond / 25);
}

// Items lie on one time line: times that are not whole frames never add up
// to a longer video, and each item still gets its transition.
TEST_F(FramePlanTest, ItemsEndOnTheFrameNearestTheirSummedTime)
{
    // 0.3 s display + 0.2 s transition = 12.5 frames each.
    std::vector<Clip> clips(10, Clip{kRed, 300000, 200000});
    const Schedule plan = buildSchedule(items(clips), setup());
    EXPECT_EQ(plan.totalFrames, 125);
    for (size_t k = 0; k < plan.items.size(); ++k) {
        EXPECT_EQ(plan.items[k].transitionFrames, 5) << k;
        EXPECT_EQ(plan.items[k].firstFrame, (static_cast<std::int64_t>(k) * 25 + 1) / 2) << k;
    }
}

// A zooming picture keeps moving while the next one fades in over it: no
// frame repeats the one before, and the step from frame to frame is as even
// at the fade's ends as inside it.
TEST_F(FramePlanTest, MotionGoesOnThroughTheFade)
{
    QImage texture(320, 180, QImage::Format_RGB32);
    for (int y = 0; y < texture.height(); ++y)
        for (int x = 0; x < texture.width(); ++x)
            texture.setPixel(x, y, qRgb((x * 7 + y * 3) % 256, (x * x + y * 5) % 256, ((x / 8 + y / 8) % 2) * 200));
    ASSERT_TRUE(texture.save(dir.file("texture.png")));
    std::vector<TMyRec> list;
    for (int n = 1; n <= 2; ++n) {
        TMyRec item = vexa::model::pictureTemplate(dir.file("texture.png"), 320, 180);
        item.Id = QStringLiteral("Pictrues%1").arg(n);
        item.PictureDelay = kSecond;
        item.TransitionDelay = 400000;
        item.TransitionID = 119;
        item.motionKind = 2;
        list.push_back(item);
    }
    const auto plan = vexa::test::planOf(list, setup());
    const std::vector<QImage> frames = vexa::test::framesOf(plan, notifier);
    const auto step = [&](size_t f) {
        double sum = 0;
        for (int y = 0; y < kFrame.height(); ++y)
            for (int x = 0; x < kFrame.width(); ++x)
                sum += std::abs(qGreen(frames[f].pixel(x, y)) - qGreen(frames[f - 1].pixel(x, y)));
        return sum / (kFrame.width() * kFrame.height());
    };
    // The fade into the second picture: frames [35, 45).
    const size_t fadeFirst = static_cast<size_t>(plan->items[1].firstFrame);
    const size_t fadeEnd = fadeFirst + static_cast<size_t>(plan->items[1].transitionFrames);
    std::vector<double> inside;
    for (size_t f = fadeFirst + 1; f < fadeEnd; ++f)
        inside.push_back(step(f));
    const double largest = *std::max_element(inside.begin(), inside.end());
    for (size_t f = 1; f < frames.size(); ++f)
        EXPECT_GT(step(f), 0.0) << "frame " << f << " repeats the one before";
    EXPECT_LE(step(fadeFirst), 1.5 * largest);
    EXPECT_LE(step(fadeEnd), 1.5 * largest);
    for (std::int64_t f = 1; f < plan->totalFrames; ++f)
        EXPECT_FALSE(plan->repeatsPrevious(f)) << f;
}
