/*
 * Checks how SetCurTemplate turns a template file into the current scene for an output size: the
 * scaled window, edge and foreground kept in both record and scene, the fall-backs when parts are
 * missing, and the notes left when sizes or names are refused. GetScreenBgMode is checked as a
 * light read of the mode alone.
 */
#include <gmock/gmock.h>

#include "support/template_tree.h"
#include "templates/scene_state.h"
#include "templates/template_reader.h"

using namespace vexa::templates;
using testing::ElementsAre;

namespace {

// The output most tests make current; against the 1920x1080 design size each position and size is
// taken at two thirds.
const QSize k720(1280, 720);

class SceneStateTest : public testing::Test {
protected:
    // Overwrites the same T.vxt on each call, so loop cases never see an earlier case's text; the
    // output defaults to 1280x720.
    CurrentTemplate apply(const QString& text, QSize output = k720)
    {
        tree.writeTemplate(QStringLiteral("T.vxt"), text);
        return SetCurTemplate(QStringLiteral("T.vxt"), tree.folders, output);
    }
    vexa::test::TemplateTree tree;
};

// SetCurTemplate writes the scaled window back into the record's X1, Y1, W1 and H1, so these
// helpers let tests compare what the record keeps with what the scene holds.
QRect windowOf(const Ttemplate& t)
{
    return {t.X1, t.Y1, t.W1, t.H1};
}
QRect edgeOf(const Ttemplate& t)
{
    return {t.EdgeX, t.EdgeY, t.EdgeW, t.EdgeH};
}

} // namespace

// A picture-window template designed for 1920x1080 with its defaults, made
// current for a 1280x720 output.
TEST_F(SceneStateTest, DefaultWindowAndEdgeScaleToTheOutputFrame)
{
    tree.writePicture(QStringLiteral("wt"), QStringLiteral("e.png"));
    const CurrentTemplate t = apply(QStringLiteral("[File]\nBgMode=1\nEdgeFile=e.png\n"));
    EXPECT_EQ(t.scene.sceneMode, 1);
    EXPECT_EQ(windowOf(t.record), QRect(106, 60, 640, 360));
    EXPECT_EQ(edgeOf(t.record), QRect(106, 60, 1066, 600));
    EXPECT_EQ(t.scene.window(), QRect(106, 60, 640, 360));
    EXPECT_EQ(t.scene.pictureArea, QSize(640, 360));
    EXPECT_EQ(t.scene.edgeRect, QRect(106, 60, 1066, 600));
    EXPECT_TRUE(t.scene.edgeOn);
    EXPECT_EQ(t.scene.edgeFile, tree.folders.edges() + QStringLiteral("e.png"));
    // A template that loads cleanly leaves no notes; notes come only from refused sizes or names.
    EXPECT_TRUE(t.notes.empty());
}

// Missing parts switch the scene down as the template's reading order says.
TEST_F(SceneStateTest, FallBacks)
{
    tree.writePicture(QStringLiteral("wt"), QStringLiteral("e.png"));
    // Only the video's presence decides between mode 1 and mode 2, so the bytes are never parsed.
    tree.dir.write(QStringLiteral("Gjmb/dtsp/v.mp4"), "not read here");
    struct Case {
        const char* name;
        const char* text;
        int sceneMode;
        QRect window;
        QRect edge;
    };
    // Without a scene the window and the edge both cover the whole output frame.
    const QRect whole(QPoint(0, 0), k720);
    // Each case changes one thing; the window and edge rectangles given match the scaled defaults
    // of the first test.
    const Case cases[] = {
        {"no edge file: no scene", "[File]\nBgMode=1\nEdgeFile=gone.png\n", 0, whole, whole},
        {"no edge named: no scene", "[File]\nBgMode=1\n", 0, whole, whole},
        {"background video missing: picture window", "[File]\nBgMode=2\nBgFile1=gone.mp4\nEdgeFile=e.png\n", 1,
         {106, 60, 640, 360}, {106, 60, 1066, 600}},
        {"background video there: mode 2", "[File]\nBgMode=2\nBgFile1=v.mp4\nEdgeFile=e.png\n", 2,
         {106, 60, 640, 360}, {106, 60, 1066, 600}},
        {"edge mode 3 reads as 0: edge over the frame", "[File]\nBgMode=1\nEdgeFile=e.png\n[Opt]\nEdgeMode=3\n", 1,
         {106, 60, 640, 360}, whole},
        {"unknown scene mode reads as a picture window", "[File]\nBgMode=7\nEdgeFile=e.png\n", 1,
         {106, 60, 640, 360}, {106, 60, 1066, 600}},
        {"no scene keeps the whole frame", "[File]\nBgMode=0\nEdgeFile=e.png\n[Opt]\nX1=5\nW1=50\n", 0, whole, whole},
        {"an edge name with a folder is no edge", "[File]\nBgMode=1\nEdgeFile=../wt/e.png\n", 0, whole, whole},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CurrentTemplate t = apply(QString::fromUtf8(c.text));
        EXPECT_EQ(t.scene.sceneMode, c.sceneMode);
        EXPECT_EQ(t.scene.window(), c.window);
        EXPECT_EQ(t.scene.edgeRect, c.edge);
        // Falling back is silent: none of these cases leaves a note.
        EXPECT_TRUE(t.notes.empty());
    }
}

TEST_F(SceneStateTest, EdgeModeThreeIsStoredAsZero)
{
    tree.writePicture(QStringLiteral("wt"), QStringLiteral("e.png"));
    const CurrentTemplate t = apply(QStringLiteral("[File]\nBgMode=1\nEdgeFile=e.png\n[Opt]\nEdgeMode=3\nEdgeX=9\n"));
    // The stored record, not just the scene, carries the rewritten value 0.
    EXPECT_EQ(t.record.EdgeMode, 0);
}

TEST_F(SceneStateTest, AMissingTemplateFileIsNoScene)
{
    // A file that cannot be found gives no scene and, unlike a refused name, leaves no note.
    const CurrentTemplate t = SetCurTemplate(QStringLiteral("none.vxt"), tree.folders, k720);
    EXPECT_EQ(t.scene.sceneMode, 0);
    EXPECT_EQ(t.scene.window(), QRect(QPoint(0, 0), k720));
    EXPECT_FALSE(t.scene.edgeOn);
    EXPECT_TRUE(t.notes.empty());
}

// Sizes round half to even; positions and the edge are truncated.
TEST_F(SceneStateTest, ScalingRounding)
{
    tree.writePicture(QStringLiteral("wt"), QStringLiteral("e.png"));
    const CurrentTemplate t = apply(QStringLiteral("[File]\nBgMode=1\nEdgeFile=e.png\n"
                                                   "[Opt]\nScreenW=1000\nScreenH=1000\n"
                                                   "X1=7\nY1=9\nW1=5\nH1=7\n"
                                                   "EdgeX=3\nEdgeY=5\nEdgeW=999\nEdgeH=11\n"),
                                    QSize(500, 500));
    EXPECT_EQ(windowOf(t.record), QRect(3, 4, 2, 4));   // 3.5, 4.5 truncated; 2.5 -> 2, 3.5 -> 4
    // Edge fields are all truncated at one half: 3 to 1, 5 to 2, 999 to 499 and 11 to 5, unlike
    // the half-to-even sizes above.
    EXPECT_EQ(edgeOf(t.record), QRect(1, 2, 499, 5));
}

TEST_F(SceneStateTest, FrameListsPutTheTemplatesOwnFileFirst)
{
    for (const char* name : {"e.png", "e1.png", "e3.png"})
        tree.writePicture(QStringLiteral("wt"), QString::fromLatin1(name));
    tree.dir.write(QStringLiteral("Gjmb/dtsp/v.mp4"), "not read here");
    // The numbers may have gaps (1, 3 for edges; 1, 3, 5 for videos), and v3.mp4 and v5.mp4 are
    // listed although never written.
    const CurrentTemplate t = apply(QStringLiteral("[File]\nBgMode=2\nBgFile1=v.mp4\nBgFile3=v3.mp4\nBgFile5=v5.mp4\n"
                                                   "EdgeFile=e.png\nEdgeFile1=e1.png\nEdgeFile3=e3.png\n"));
    const QString edges = tree.folders.edges(), videos = tree.folders.backgroundVideos();
    EXPECT_THAT(t.scene.edgeList, ElementsAre(edges + "e.png", edges + "e1.png", edges + "e3.png"));
    EXPECT_THAT(t.scene.backgroundFrames, ElementsAre(videos + "v.mp4", videos + "v3.mp4", videos + "v5.mp4"));
    EXPECT_EQ(t.scene.backgroundVideo, videos + "v.mp4");
}

TEST_F(SceneStateTest, StillBackgroundAndForegroundOfAScene)
{
    tree.writePicture(QStringLiteral("wt"), QStringLiteral("e.png"));
    tree.writePicture(QStringLiteral("jttp"), QStringLiteral("b.jpg"));
    tree.writePicture(QStringLiteral("qjdh"), QStringLiteral("f.png"));
    const CurrentTemplate t = apply(QStringLiteral("[File]\nBgMode=1\nEdgeFile=e.png\nBgFile2=b.jpg\nFgFile=f.png\n"
                                                   "[Opt]\nfX=300\nfY=150\nfW=601\nfH=300\n"));
    EXPECT_TRUE(t.scene.stillBackgroundOn);
    EXPECT_EQ(t.scene.stillBackground, tree.folders.backgrounds() + "b.jpg");
    EXPECT_EQ(t.scene.foreground, tree.folders.foregrounds() + "f.png");
    // At two thirds, fW=601 gives 400.67 and is kept as 400, so the foreground size is cut down
    // rather than rounded.
    EXPECT_EQ(t.scene.foregroundRect, QRect(200, 100, 400, 200));
}

// A design size or a size in force that cannot be drawn makes no scene, with
// a note naming the file and the field.
TEST_F(SceneStateTest, UnusableSizesAreRefused)
{
    tree.writePicture(QStringLiteral("wt"), QStringLiteral("e.png"));
    tree.writePicture(QStringLiteral("qjdh"), QStringLiteral("f.png"));
    struct Case {
        const char* opt;
        const char* field;
        long long value;
    };
    // Zero and negative values are refused, and so are sizes too large to draw such as W1=7681 and
    // fW=100000; each case yields exactly one note.
    const Case cases[] = {
        {"ScreenW=0", "ScreenW", 0},         {"ScreenH=-1080", "ScreenH", -1080}, {"W1=0", "W1", 0},
        {"H1=-5", "H1", -5},                 {"W1=7681", "W1", 7681},             {"EdgeH=0", "EdgeH", 0},
        {"fW=100000", "fW", 100000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.opt);
        const CurrentTemplate t =
            apply(QStringLiteral("[File]\nBgMode=1\nEdgeFile=e.png\nFgFile=f.png\n[Opt]\n%1\n").arg(c.opt));
        EXPECT_EQ(t.scene.sceneMode, 0);
        EXPECT_FALSE(t.scene.edgeOn);
        EXPECT_TRUE(t.scene.foreground.isEmpty());
        EXPECT_EQ(t.scene.window(), QRect(QPoint(0, 0), k720));
        ASSERT_EQ(t.notes.size(), 1u);
        EXPECT_EQ(t.notes[0].kind, TemplateNote::Kind::SizeRefused);
        // The note names the full path in the templates folder, whereas a refused name below is
        // reported as given.
        EXPECT_EQ(t.notes[0].file, tree.folders.templates() + "T.vxt");
        EXPECT_EQ(t.notes[0].field, QLatin1String(c.field));
        EXPECT_EQ(t.notes[0].value, c.value);
    }
}

TEST_F(SceneStateTest, NamesWithAFolderPartAreRefused)
{
    tree.writePicture(QStringLiteral("wt"), QStringLiteral("e.png"));
    // A real template sits one level up so that "../T.vxt" would find a file; the refusal
    // therefore comes from the name itself.
    tree.dir.write(QStringLiteral("Gjmb/T.vxt"), "[File]\nBgMode=1\nEdgeFile=e.png\n");
    for (const char* name : {"../T.vxt", "sub/T.vxt", "..", "..\\T.vxt", "/etc/passwd", ""}) {
        SCOPED_TRACE(name);
        const CurrentTemplate t = SetCurTemplate(QString::fromUtf8(name), tree.folders, k720);
        EXPECT_EQ(t.scene.sceneMode, 0);
        ASSERT_EQ(t.notes.size(), 1u);
        EXPECT_EQ(t.notes[0].kind, TemplateNote::Kind::NameRefused);
        EXPECT_EQ(t.notes[0].file, QString::fromUtf8(name));
    }
}

TEST_F(SceneStateTest, ScreenBgModeIsReadWithoutLoading)
{
    tree.writeTemplate(QStringLiteral("Two.vxt"), QStringLiteral("[File]\nBgMode=2\n"));
    // Two.vxt names no edge, so a full load would fall back to mode 0; the 2 returned here shows
    // the mode is read as written.
    EXPECT_EQ(GetScreenBgMode(QStringLiteral("Two.vxt"), tree.folders), 2);
    EXPECT_EQ(GetScreenBgMode(QStringLiteral("none.vxt"), tree.folders), 0);
    EXPECT_EQ(GetScreenBgMode(QStringLiteral("../Opt/Two.vxt"), tree.folders), 0);
}
