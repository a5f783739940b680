#include <gtest/gtest.h>

#include <QImage>
#include <algorithm>
#include <random>

#include "render/frame_painter.h"
#include "render/motion_list.h"
#include "render/schedule.h"
#include "support/clip_fixtures.h"
#include "support/recording_notifier.h"
#include "support/render_playback.h"
#include "support/temp_dir.h"

using namespace vexa::render;
using vexa::model::kSecond;
using vexa::model::TMyRec;
using vexa::platform::Bitmap;

namespace {

const QSize kFrame(64, 36);

// A plan with what makes frames depend on each other in a walk from the
// first: motion over both phases, timed texts, a seeded transition, a transition longer
// than 100 frames, clips matched by dropping and by repeating frames, a
// clip's fade-in, a fade between pictures.
class FrameOrderTest : public testing::Test {
protected:
    void SetUp() override
    {
        if (vexa::test::ffmpegProgram().isEmpty())
            GTEST_SKIP() << "ffmpeg is not installed";
    }

    TMyRec picture(std::uint32_t colour, int transition, vexa::model::Micros entry, int motion)
    {
        QImage img(120, 80, QImage::Format_RGB32);
        img.fill(colour);
        img.setPixel(10, 10, 0xFFFFFFFF);   // something for motion to move
        for (int x = 30; x < 90; ++x)
            img.setPixel(x, 40, 0xFF000000);
        const QString path = dir.file(QStringLiteral("p%1.png").arg(++ids));
        EXPECT_TRUE(img.save(path));
        TMyRec item = vexa::model::pictureTemplate(path, img.width(), img.height());
        item.Id = QStringLiteral("Pictrues%1").arg(ids);
        item.TransitionID = transition;
        item.TransitionDelay = entry;
        item.PictureDelay = 600000;
        if (motion > 0)
            applyMotionEntry(item, motion);
        return item;
    }

    TMyRec clip(const QString& rate, int effect)
    {
        const QString path = dir.file(QStringLiteral("c%1.mp4").arg(++ids));
        EXPECT_TRUE(vexa::test::runFfmpeg(vexa::test::clipArgs(rate, false, 1.0) << path));
        TMyRec item;
        item.Id = QStringLiteral("Pictrues%1").arg(ids);
        item.isVideo = true;
        item.ImageFileName = item.OriginalImageFileName = path;
        item.PictureDelay = 900000;
        item.TransitionDelay = 200000;
        item.VideoAddEffect = effect;
        return item;
    }

    std::shared_ptr<const Schedule> plan()
    {
        RenderSetup s;
        s.outputFrame = s.pictureArea = kFrame;
        // Timed texts on a picture and on a clip, one entering through a seeded dissolve.
        TMyRec texted = picture(0xFF2040C0, 169, 800000, 7);
        vexa::model::TextLayer text;
        text.size = 12;
        text.enterEffect = 169;
        text.exitEffect = 119;
        text.form = vexa::model::TextForm::Timed;
        texted.VideoAddTexts = vexa::model::SerializeLayerList({vexa::model::textEntry("Ab", text)});
        TMyRec textedClip = clip("30000/1001", 151);
        textedClip.VideoAddTexts = texted.VideoAddTexts;
        return vexa::test::planOf({picture(0xFFC04020, 119, 200000, 3), texted, textedClip,
                                   picture(0xFF20A040, 119, 4400000, 0), clip("15", 177),
                                   picture(0xFFE0E020, 5, 400000, 20)},
                                  s);
    }

    std::vector<QImage> inOrder(const std::shared_ptr<const Schedule>& p) { return vexa::test::framesOf(p, notifier); }

    vexa::test::TempDir dir;
    vexa::test::RecordingNotifier notifier;
    int ids = 0;
};

} // namespace

// Frame n depends on the plan only: drawn in a shuffled order, with a cache
// roomy or too small to keep anything, every frame equals the frame of the
// walk from the first.
TEST_F(FrameOrderTest, AnyOrderEqualsSequentialOrder)
{
    const auto p = plan();
    const std::vector<QImage> sequential = inOrder(p);
    ASSERT_GE(sequential.size(), 250u);
    std::vector<std::int64_t> order(sequential.size());
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = static_cast<std::int64_t>(i);
    std::shuffle(order.begin(), order.end(), std::mt19937(11));
    for (const std::size_t budget : {FramePainter::kDefaultBudget, std::size_t{1}}) {
        SCOPED_TRACE(budget);
        FramePainter painter(p, notifier);
        FramePainter small(p, notifier, budget);
        Bitmap canvas;
        int differing = 0;
        for (const std::int64_t f : order) {
            ASSERT_TRUE((budget == 1 ? small : painter).frameAt(f, canvas));
            if (canvas.image() != sequential[static_cast<size_t>(f)] && ++differing <= 3)
                ADD_FAILURE() << "frame " << f << " differs";
        }
        EXPECT_EQ(differing, 0);
    }
    EXPECT_TRUE(notifier.messages.empty());
}

// The frames the plan marks as repeats are exactly the frame before them, so
// the encoder may reuse the frame it already has.
TEST_F(FrameOrderTest, FramesMarkedAsRepeatsEqualTheFrameBefore)
{
    const auto p = plan();
    const std::vector<QImage> frames = inOrder(p);
    int repeats = 0;
    for (std::int64_t f = 1; f < p->totalFrames; ++f)
        if (p->repeatsPrevious(f)) {
            ++repeats;
            EXPECT_EQ(frames[static_cast<size_t>(f)], frames[static_cast<size_t>(f - 1)]) << "frame " << f;
        }
    // The long transition of a still picture repeats its images between whole percentages.
    EXPECT_GE(repeats, 5);
}
