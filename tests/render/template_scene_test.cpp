/*
 * Checks how a template's scene is laid around a green picture. Each test writes a template text,
 * reads it with SetCurTemplate at the output frame and applies it to a RenderSetup, keeping the
 * notes applyTemplate returns. FramePainter then paints chosen frames. Sample points fall inside
 * one layer or where two overlap, which pins down the drawing order.
 */
#include <gmock/gmock.h>

#include <QProcess>

#include "render/frame_painter.h"
#include "render/template_scene.h"
#include "support/recording_notifier.h"
#include "support/render_playback.h"
#include "support/template_tree.h"
#include "templates/scene_state.h"

using namespace vexa::render;
using vexa::platform::Bitmap;
using vexa::templates::TemplateNote;

namespace {

constexpr std::uint32_t kRed = 0xFFFF0000, kGreen = 0xFF00FF00, kBlue = 0xFF0000FF, kYellow = 0xFFFFFF00;
const QSize kFrame(64, 36);

// A scene designed at twice the output frame: the picture window is the
// frame's middle (16, 9, 32, 18), a red edge covers the top-left corner
// (0, 0, 16, 8), a yellow foreground (8, 4, 20, 12) overlaps the window's
// corner and the edge, and the still background is blue.
const char* const kScene = "[File]\nBgMode=1\nBgFile2=bg.png\nEdgeFile=edge.png\nFgFile=fg.png\n"
                           "[Opt]\nScreenW=128\nScreenH=72\nX1=32\nY1=18\nW1=64\nH1=36\n"
                           "EdgeX=0\nEdgeY=0\nEdgeW=32\nEdgeH=16\nfX=16\nfY=8\nfW=40\nfH=24\n";

class TemplateSceneTest : public testing::Test {
protected:
    TemplateSceneTest()
    {
        // Each picture is written at its design size from kScene (128x72, edge 32x16, foreground
        // 40x24), in one solid colour so that a pixel tells which layer it came from.
        tree.writePicture(QStringLiteral("jttp"), QStringLiteral("bg.png"), {128, 72}, Qt::blue);
        tree.writePicture(QStringLiteral("wt"), QStringLiteral("edge.png"), {32, 16}, Qt::red);
        tree.writePicture(QStringLiteral("qjdh"), QStringLiteral("fg.png"), {40, 24}, Qt::yellow);
    }

    // The first frame of a green picture shown with the template `text`.
    Bitmap firstFrame(const QString& text, std::vector<TemplateNote>* notes = nullptr)
    {
        tree.writeTemplate(QStringLiteral("T.vxt"), text);
        RenderSetup s;
        s.outputFrame = s.pictureArea = kFrame;
        const auto current = vexa::templates::SetCurTemplate(QStringLiteral("T.vxt"), tree.folders, kFrame);
        const std::vector<TemplateNote> told = applyTemplate(s, current);
        if (notes)
            *notes = told;
        // The green picture fills the whole 64x36 frame, so any pixel that is not green comes from
        // the scene.
        vexa::model::TMyRec item = vexa::test::solidPictureItem(tree.dir, kFrame, kGreen, 1);
        FramePainter painter(vexa::test::planOf({item}, s), notifier);
        Bitmap canvas;
        EXPECT_TRUE(painter.frameAt(0, canvas));
        return canvas;
    }

    vexa::test::TemplateTree tree;
    vexa::test::RecordingNotifier notifier;
};

} // namespace

TEST_F(TemplateSceneTest, PictureInTheWindowBackgroundAroundForegroundOverItEdgeOnTop)
{
    const Bitmap frame = firstFrame(QString::fromLatin1(kScene));
    // Design coordinates are halved for the 64x36 frame, so the window X1 32, W1 64 becomes x 16
    // to 48. (20, 12) lies in both the window and the foreground (x 8 to 28, y 4 to 16), so yellow
    // shows the foreground drawn over the picture. (10, 6) also lies in the edge (y below 8), so
    // red shows the edge drawn last.
    EXPECT_EQ(frame.pixel(40, 22), kGreen);    // window only
    EXPECT_EQ(frame.pixel(20, 12), kYellow);   // foreground over the picture
    EXPECT_EQ(frame.pixel(10, 10), kYellow);   // foreground over the background
    EXPECT_EQ(frame.pixel(10, 6), kRed);       // edge over the foreground
    EXPECT_EQ(frame.pixel(2, 2), kRed);
    EXPECT_EQ(frame.pixel(60, 32), kBlue);     // background outside everything
    EXPECT_EQ(frame.pixel(50, 5), kBlue);
    EXPECT_EQ(frame.pixel(12, 30), kBlue);
}

TEST_F(TemplateSceneTest, NoSceneLeavesTheRunAsItWas)
{
    // BgMode=0 turns the scene off even though all three files are named, so every sampled point
    // stays green.
    const Bitmap frame = firstFrame(QStringLiteral("[File]\nBgMode=0\nBgFile2=bg.png\nEdgeFile=edge.png\nFgFile=fg.png\n"));
    for (const QPoint p : {QPoint(40, 22), QPoint(2, 2), QPoint(10, 10), QPoint(60, 32)})
        EXPECT_EQ(frame.pixel(p.x(), p.y()), kGreen);
}

TEST_F(TemplateSceneTest, AnUnknownShowModeRunsAsShowModeZeroWithANote)
{
    std::vector<TemplateNote> notes;
    // kScene with ShowMode=3 added; the frame keeps the scene, and the single note carries the
    // template's full path and the rejected value.
    const Bitmap frame = firstFrame(
        QString::fromLatin1(kScene).replace(QStringLiteral("[File]\n"), QStringLiteral("[File]\nShowMode=3\n")), &notes);
    ASSERT_EQ(notes.size(), 1u);
    EXPECT_EQ(notes[0].kind, TemplateNote::Kind::ShowModeNotAvailable);
    EXPECT_EQ(notes[0].file, tree.folders.templates() + "T.vxt");
    EXPECT_EQ(notes[0].value, 3);
    EXPECT_EQ(frame.pixel(40, 22), kGreen);
    EXPECT_EQ(frame.pixel(60, 32), kBlue);
}

TEST_F(TemplateSceneTest, AnUnreadableEdgeIsLeftOutWithANote)
{
    // Replaces the edge picture with text that cannot be read as an image, so corner (2, 2) shows
    // the blue background instead of red.
    tree.dir.write(QStringLiteral("Gjmb/wt/edge.png"), "not a picture");
    std::vector<TemplateNote> notes;
    const Bitmap frame = firstFrame(QString::fromLatin1(kScene), &notes);
    ASSERT_EQ(notes.size(), 1u);
    EXPECT_EQ(notes[0].kind, TemplateNote::Kind::PictureUnreadable);
    EXPECT_EQ(notes[0].file, tree.folders.edges() + "edge.png");
    EXPECT_EQ(frame.pixel(2, 2), kBlue);
    EXPECT_EQ(frame.pixel(40, 22), kGreen);
}

TEST_F(TemplateSceneTest, ASceneWithABackgroundVideoPlaysItBehindTheWindowInsteadOfTheStill)
{
    const QString video = tree.dir.file("Gjmb/dtsp/drift.mp4");
    tree.dir.write("Gjmb/dtsp/drift.mp4", {});
    ASSERT_TRUE(QProcess::execute("ffmpeg", {"-v", "error", "-y", "-f", "lavfi", "-i",
                                             "testsrc2=size=128x72:rate=25:duration=2", "-pix_fmt", "yuv420p",
                                             "-c:v", "libx264", video}) == 0);
    QString text = QString::fromLatin1(kScene);
    // BgMode 2 with BgFile1 puts this video behind the window in place of the still, and applying
    // it must give no note.
    text.replace("BgMode=1\n", "BgMode=2\nBgFile1=drift.mp4\n");
    tree.writeTemplate(QStringLiteral("T.vxt"), text);
    RenderSetup s;
    s.outputFrame = s.pictureArea = kFrame;
    const auto current = vexa::templates::SetCurTemplate(QStringLiteral("T.vxt"), tree.folders, kFrame);
    EXPECT_TRUE(applyTemplate(s, current).empty());
    vexa::model::TMyRec item = vexa::test::solidPictureItem(tree.dir, kFrame, kGreen, 2);
    item.PictureDelay = 2'000'000;
    FramePainter painter(vexa::test::planOf({item}, s), notifier);
    Bitmap first, later;
    ASSERT_TRUE(painter.frameAt(0, first));
    ASSERT_TRUE(painter.frameAt(20, later));
    EXPECT_EQ(first.pixel(40, 22), kGreen);        // the picture in its window
    EXPECT_NE(first.pixel(60, 32), kBlue);         // no still background around it
    // The region x 44 to 64, y 0 to 9 lies above the window (which starts at y 9) and right of the
    // edge and foreground, so only the background video shows there.
    EXPECT_NE(first.image().copy(44, 0, 20, 9), later.image().copy(44, 0, 20, 9));   // the video moves
}
