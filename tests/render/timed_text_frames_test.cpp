#include <gtest/gtest.h>

#include "model/layer_codec.h"
#include "support/recording_notifier.h"
#include "support/render_playback.h"

using namespace vexa::render;
using vexa::model::TMyRec;
using vexa::platform::Bitmap;

namespace {

const QSize kFrame(160, 90);
constexpr std::uint32_t kBlue = 0xFF2040C0;

// How much of the frame differs from the blue picture: the text's ink.
long inkOf(const Bitmap& frame)
{
    long ink = 0;
    for (int y = 0; y < frame.height(); ++y)
        for (int x = 0; x < frame.width(); ++x) {
            const QRgb p = frame.image().pixel(x, y);
            ink += std::abs(qRed(p) - qRed(kBlue)) + std::abs(qGreen(p) - qGreen(kBlue)) +
                   std::abs(qBlue(p) - qBlue(kBlue));
        }
    return ink;
}

// A red picture, then a blue one with a timed text that fades in and flies out
// over its 4 s (100 frames at 25 fps): enter 1..25, still 26..74, leave 75..99.
TEST(TimedTextFrames, TextEntersStaysAndLeavesAtItsFrames)
{
    vexa::test::TempDir dir;
    TMyRec first = vexa::test::solidPictureItem(dir, kFrame, 0xFFC02020, 1);
    first.PictureDelay = 400000;
    TMyRec second = vexa::test::solidPictureItem(dir, kFrame, kBlue, 2);
    second.TransitionID = 119;
    second.TransitionDelay = 400000;
    second.PictureDelay = 4000000;
    vexa::model::TextLayer text;
    text.left = 20;
    text.top = 20;
    text.size = 30;
    text.colour1 = text.colour2 = 0xFFFFFF;
    text.enterEffect = 119;
    text.exitEffect = 3;
    text.form = vexa::model::TextForm::Timed;
    second.VideoAddTexts = vexa::model::SerializeLayerList({vexa::model::textEntry("Hi", text)});

    RenderSetup setup;
    setup.outputFrame = setup.pictureArea = kFrame;
    const auto plan = vexa::test::planOf({first, second}, setup);
    vexa::test::RecordingNotifier notifier;
    FramePainter painter(plan, notifier);
    const ScheduledItem& item = plan->items.at(1);
    ASSERT_EQ(item.displayFrames, 100);
    const auto display = [&](int j) {   // display frame j, 1-based
        Bitmap canvas;
        EXPECT_TRUE(painter.frameAt(item.firstFrame + item.transitionFrames + j - 1, canvas));
        return inkOf(canvas);
    };
    const long still = display(50);
    ASSERT_GT(still, 0);
    EXPECT_EQ(display(26), still);
    EXPECT_EQ(display(74), still);
    // Fading in: faint, then stronger.
    EXPECT_GT(display(1), 0);
    EXPECT_LT(display(1), display(13));
    EXPECT_LT(display(13), still);
    EXPECT_EQ(display(25), still);
    // Flying out to the right: the text leaves the frame.
    EXPECT_LT(display(99), still);
    EXPECT_EQ(display(100), 0);

    // Nothing of it during the transition into the picture.
    Bitmap canvas;
    ASSERT_TRUE(painter.frameAt(item.firstFrame + item.transitionFrames - 1, canvas));
    const Bitmap withText = canvas;
    TMyRec plain = second;
    plain.VideoAddTexts.clear();
    FramePainter bare(vexa::test::planOf({first, plain}, setup), notifier);
    ASSERT_TRUE(bare.frameAt(item.firstFrame + item.transitionFrames - 1, canvas));
    EXPECT_TRUE(canvas.image() == withText.image());
    EXPECT_TRUE(notifier.messages.empty());
}

} // namespace

namespace {

// The header's texts run over its whole seconds, entering and leaving in
// display mode 0 with the header's own count of frames.
TEST(TimedTextFrames, HeaderTextsRunOverItsWholeSeconds)
{
    vexa::test::TempDir dir;
    RenderSetup setup;
    setup.outputFrame = setup.pictureArea = kFrame;
    setup.header.enabled = true;
    setup.header.duration = 2500000;   // 2.5 s: the texts run for 2 s = 50 frames
    setup.header.picture = Bitmap(kFrame);
    setup.header.picture.fill(kBlue);
    vexa::model::TextLayer text;
    text.left = 20;
    text.top = 20;
    text.size = 30;
    text.enterEffect = 119;
    text.exitEffect = 119;
    text.form = vexa::model::TextForm::Timed;
    setup.header.timedLayers = {{"Hi", text}};
    const auto plan = vexa::test::planOf({vexa::test::solidPictureItem(dir, kFrame, 0xFFC02020, 1)}, setup);
    vexa::test::RecordingNotifier notifier;
    FramePainter painter(plan, notifier);
    const auto ink = [&](std::int64_t frame) {
        Bitmap canvas;
        EXPECT_TRUE(painter.frameAt(frame, canvas));
        return inkOf(canvas);
    };
    ASSERT_GE(plan->headerFrames, 60);
    EXPECT_GT(ink(0), 0);
    EXPECT_LT(ink(0), ink(24));     // fading in over the first second
    EXPECT_GT(ink(24), ink(48));    // fading out over the second
    EXPECT_EQ(ink(50), 0);          // the half second after: no text
}

} // namespace
