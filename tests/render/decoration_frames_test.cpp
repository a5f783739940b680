// The decorations of a video as the frames show them: fill colour,
// background, edge, watermark and a header clip.
#include <gmock/gmock.h>

#include <QImage>
#include <QPainter>

#include "model/item_templates.h"
#include "model/layer_codec.h"
#include "render/decoration_setup.h"
#include "render/frame_painter.h"
#include "support/clip_fixtures.h"
#include "support/recording_notifier.h"
#include "support/render_playback.h"
#include "support/temp_dir.h"

using namespace vexa::render;
using vexa::model::Decorations;
using vexa::model::kSecond;
using vexa::model::TMyRec;
using vexa::platform::Bitmap;

namespace {

constexpr std::uint32_t kRed = 0xFFFF0000, kGreen = 0xFF00FF00, kBlue = 0xFF0000FF, kWhite = 0xFFFFFFFF;
const QSize kFrame(64, 36);

class DecorationFramesTest : public testing::Test {
protected:
    RenderSetup setup(bool autoCut = false) const
    {
        RenderSetup s;
        s.outputFrame = s.pictureArea = kFrame;
        s.autoCutImage = autoCut;
        s.timeLength = kSecond;
        return s;
    }

    // A red square picture: fitted into the wide frame it leaves side bands.
    TMyRec square()
    {
        QImage img(36, 36, QImage::Format_RGB32);
        img.fill(kRed);
        EXPECT_TRUE(img.save(dir.file("square.png")));
        TMyRec item = vexa::model::pictureTemplate(dir.file("square.png"), 36, 36);
        item.Id = "Pictrues1";
        item.PictureDelay = 800000;
        item.TransitionDelay = 200000;
        item.TransitionID = 119;
        return item;
    }

    QString solid(const QString& name, QSize size, std::uint32_t colour)
    {
        QImage img(size, QImage::Format_ARGB32);
        img.fill(colour);
        EXPECT_TRUE(img.save(dir.file(name)));
        return dir.file(name);
    }

    Bitmap frameOf(const RenderSetup& s, std::int64_t frame, std::vector<TMyRec> list = {})
    {
        if (list.empty())
            list = {square()};
        FramePainter painter(vexa::test::planOf(std::move(list), s), notifier);
        Bitmap canvas;
        EXPECT_TRUE(painter.frameAt(frame, canvas));
        return canvas;
    }

    vexa::test::TempDir dir;
    vexa::test::RecordingNotifier notifier;
};

} // namespace

TEST_F(DecorationFramesTest, TheFillColourIsWhiteUnlessTheVideoSaysOtherwise)
{
    const struct {
        vexa::model::ColourRef stored;
        std::uint32_t shown;
    } cases[] = {{Decorations{}.backgroundColour, kWhite}, {0xFF0000, kBlue}, {0x00FF00, kGreen}};
    for (const auto& c : cases) {
        Decorations d;
        d.backgroundColour = c.stored;
        RenderSetup s = setup();
        EXPECT_TRUE(applyDecorations(s, d).empty());
        const Bitmap frame = frameOf(s, 10);
        EXPECT_EQ(frame.pixel(32, 18), kRed);
        EXPECT_EQ(frame.pixel(3, 18), c.shown) << std::hex << c.stored;   // the band beside the picture
        EXPECT_EQ(frame.pixel(60, 18), c.shown);
    }
}

// An edge picture with an opaque rim and a clear centre: the rim covers the
// frame's border, the picture shows through the centre.
TEST_F(DecorationFramesTest, TheVideoEdgeIsStretchedOverTheWholeFrame)
{
    QImage edge(32, 18, QImage::Format_ARGB32);
    edge.fill(Qt::transparent);
    {
        QPainter p(&edge);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(kBlue));
        p.drawRect(0, 0, 32, 2);
        p.drawRect(0, 16, 32, 2);
        p.drawRect(0, 0, 2, 18);
        p.drawRect(30, 0, 2, 18);
    }
    ASSERT_TRUE(edge.save(dir.file("edge.png")));
    Decorations d;
    d.videoEdgeFile = dir.file("edge.png");
    d.videoEdgeEnabled = true;
    RenderSetup s = setup(true);
    EXPECT_TRUE(applyDecorations(s, d).empty());
    ASSERT_TRUE(s.edgeActive);
    const Bitmap frame = frameOf(s, 10);
    EXPECT_EQ(frame.pixel(0, 0), kBlue);
    EXPECT_EQ(frame.pixel(63, 35), kBlue);
    EXPECT_EQ(frame.pixel(1, 18), kBlue);     // the rim, twice as wide in the frame
    EXPECT_EQ(frame.pixel(32, 18), kRed);     // the clear centre
    EXPECT_EQ(frame.pixel(10, 10), kRed);

    // Switched off, the file is not even read.
    d.videoEdgeEnabled = false;
    d.videoEdgeFile = dir.file("gone.png");
    RenderSetup off = setup(true);
    EXPECT_TRUE(applyDecorations(off, d).empty());
    EXPECT_FALSE(off.edgeActive);
}

TEST_F(DecorationFramesTest, TheWatermarkShowsInTheBodyAndInTheHeaderOnlyWhenAllowed)
{
    vexa::model::StickerLayer layer;
    layer.left = 4;
    layer.top = 4;
    Decorations d;
    d.watermarkStickers =
        vexa::model::SerializeLayerList({vexa::model::stickerEntry(solid("mark.png", {8, 8}, kGreen), layer)});
    d.header.enabled = true;
    d.header.file = solid("header.png", {16, 9}, kBlue);
    d.header.duration = 400000;
    for (bool inHeader : {true, false}) {
        SCOPED_TRACE(inHeader);
        d.showWatermarkInHeader = inHeader;
        RenderSetup s = setup(true);
        s.timeLength = 400000 + kSecond;
        EXPECT_TRUE(applyDecorations(s, d).empty());
        ASSERT_TRUE(s.hasWatermark);
        const Bitmap header = frameOf(s, 2);
        EXPECT_EQ(header.pixel(32, 18), kBlue);
        EXPECT_EQ(header.pixel(7, 7), inHeader ? kGreen : kBlue);
        const Bitmap body = frameOf(s, 24);
        EXPECT_EQ(body.pixel(7, 7), kGreen);
        EXPECT_EQ(body.pixel(32, 18), kRed);
        EXPECT_EQ(body.pixel(14, 14), kRed);   // only where the sticker is
    }
}

TEST_F(DecorationFramesTest, AMissingBackgroundIsNamedAndTheColourShowsInstead)
{
    Decorations d;
    d.backgroundFile = dir.file("gone/background.jpg");
    d.backgroundEnabled = true;
    d.backgroundColour = 0xFF0000;   // blue
    RenderSetup s = setup();
    const std::vector<DecorationNote> notes = applyDecorations(s, d);
    ASSERT_EQ(notes.size(), 1u);
    EXPECT_EQ(notes[0].kind, DecorationNote::Kind::PictureUnreadable);
    EXPECT_EQ(notes[0].file, d.backgroundFile);
    EXPECT_EQ(notes[0].status, vexa::platform::DecodeStatus::Missing);
    EXPECT_FALSE(s.backgroundEnabled);
    const Bitmap frame = frameOf(s, 10);
    EXPECT_EQ(frame.pixel(3, 18), kBlue);
    EXPECT_EQ(frame.pixel(32, 18), kRed);

    // Readable, it shows in the bands.
    d.backgroundFile = solid("background.png", {8, 8}, kGreen);
    RenderSetup on = setup();
    EXPECT_TRUE(applyDecorations(on, d).empty());
    EXPECT_EQ(frameOf(on, 10).pixel(3, 18), kGreen);
}

// A scene brings its own edge and background: the video's are not used.
TEST_F(DecorationFramesTest, ASceneKeepsItsOwnEdgeAndBackground)
{
    Decorations d;
    d.videoEdgeFile = solid("edge.png", {8, 8}, kBlue);
    d.videoEdgeEnabled = true;
    d.backgroundFile = solid("background.png", {8, 8}, kGreen);
    d.backgroundEnabled = true;
    RenderSetup s = setup();
    s.sceneMode = 1;
    EXPECT_TRUE(applyDecorations(s, d).empty());
    EXPECT_FALSE(s.edgeActive);
    EXPECT_FALSE(s.backgroundEnabled);
    EXPECT_TRUE(s.backgroundPicture.isNull());
}

// A header clip plays its own frames through the header, fitted with its
// aspect, with nothing drawn over it; the first picture enters from its last
// frame.
TEST_F(DecorationFramesTest, AHeaderClipPlaysItsFramesAlone)
{
    if (vexa::test::ffmpegProgram().isEmpty())
        GTEST_SKIP() << "ffmpeg is not installed";
    const QString clip = dir.file("header.mp4");
    // Half a second of green at 50 frames a second, square: fitted in a wide frame.
    ASSERT_TRUE(vexa::test::runFfmpeg({"-f", "lavfi", "-i", "color=c=0x00FF00:s=32x32:r=50:d=0.5", "-pix_fmt",
                                       "yuv420p", clip}));
    vexa::model::StickerLayer layer;
    layer.left = 28;
    layer.top = 14;
    Decorations d;
    d.header.enabled = true;
    d.header.kind = vexa::model::SegmentDecoration::Clip;
    d.header.file = clip;
    d.header.duration = 500000;
    d.header.clipAspect = 1.0;
    d.showEdgeInHeader = d.showWatermarkInHeader = true;
    d.watermarkStickers =
        vexa::model::SerializeLayerList({vexa::model::stickerEntry(solid("mark.png", {8, 8}, kBlue), layer)});
    RenderSetup s = setup(true);
    s.timeLength = 500000 + kSecond;
    EXPECT_TRUE(applyDecorations(s, d).empty());
    const auto plan = vexa::test::planOf({square()}, s);
    EXPECT_FALSE(plan->repeatsPrevious(3));
    FramePainter painter(plan, notifier);
    Bitmap canvas;
    for (std::int64_t f = 0; f < plan->headerFrames; ++f) {
        ASSERT_TRUE(painter.frameAt(f, canvas));
        EXPECT_NEAR(qGreen(canvas.pixel(32, 18)), 255, 8) << f;
        EXPECT_EQ(canvas.pixel(3, 18), kWhite) << f;     // a header clip is fitted
        EXPECT_NEAR(qGreen(canvas.pixel(30, 16)), 255, 8) << f;   // no watermark over it
    }
    ASSERT_TRUE(painter.frameAt(plan->headerFrames, canvas));
    // The first picture's fade starts from the clip's last frame (beside the watermark).
    EXPECT_NEAR(qGreen(canvas.pixel(45, 18)), 255, 8);
    EXPECT_EQ(qRed(canvas.pixel(45, 18)), 0);
    EXPECT_TRUE(notifier.messages.empty());
}

TEST_F(DecorationFramesTest, AMissingHeaderClipIsNamedAndItsTimeKept)
{
    Decorations d;
    d.header.enabled = true;
    d.header.kind = vexa::model::SegmentDecoration::Clip;
    d.header.file = dir.file("gone.mp4");
    d.header.duration = 400000;
    RenderSetup s = setup(true);
    s.timeLength = 400000 + kSecond;
    const std::vector<DecorationNote> notes = applyDecorations(s, d);
    ASSERT_EQ(notes.size(), 1u);
    EXPECT_EQ(notes[0].kind, DecorationNote::Kind::ClipMissing);
    EXPECT_EQ(notes[0].file, d.header.file);
    EXPECT_FALSE(s.header.soundKept);
    const auto plan = vexa::test::planOf({square()}, s);
    EXPECT_EQ(plan->headerFrames, 10);
    EXPECT_EQ(frameOf(s, 3).pixel(32, 18), kWhite);
}
