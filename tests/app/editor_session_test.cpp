#include <gtest/gtest.h>

#include <QFileInfo>
#include <QImage>
#include <QPainter>

#include "model/item_templates.h"
#include "model/project.h"
#include "platform/picture_decoder.h"
#include "render/bake_cache.h"
#include "support/recording_notifier.h"
#include "shell/apply_to_all_run.h"
#include "shell/editor_opening.h"
#include "shell/editor_session.h"
#include "support/temp_dir.h"

using namespace vexa::app;
using vexa::model::kSecond;
using vexa::model::TMyRec;

namespace {

const QString kText = QStringLiteral("|%|1&¥99|&|10&10&Tahoma&40&3&16777215&12810270&1&0&100&0&0&0&16777215&0&50");

QString timedTexts(int shown)
{
    QString list;
    for (int i = 0; i < shown; ++i)
        list += QStringLiteral("|%|1&T%1|&|0&0&Tahoma&40&3&65280&65535&1&0&100&0&0&0&255&4&60@3@4").arg(i);
    return list;
}

class EditorSessionTest : public ::testing::Test {
protected:
    // A 1200 x 800 picture: red on the left half, blue on the right.
    TMyRec picture(const QString& name, const QString& id)
    {
        QImage image(1200, 800, QImage::Format_RGB32);
        image.fill(Qt::blue);
        QPainter(&image).fillRect(0, 0, 600, 800, Qt::red);
        const QString path = dir.file(name);
        image.save(path, "PNG");
        TMyRec item = vexa::model::pictureTemplate(path, 1200, 800);
        item.Id = id;
        item.PictureDelay = 3 * kSecond;
        item.TransitionDelay = kSecond;
        item.TransitionID = 1;
        return item;
    }

    EditorOpening opening(EditorMode mode, const TMyRec& item)
    {
        EditorOpening o;
        o.mode = mode;
        o.tabs = PictureTabs::SettingsAndTransition;
        o.item = item;
        o.outputFrame = {1280, 720};
        o.cropAspect = 16.0 / 9.0;
        return o;
    }

    EditorSession open(const EditorOpening& o) { return EditorSession(o, prepareEditorSurface(o, notifier)); }

    vexa::test::TempDir dir;
    vexa::test::RecordingNotifier notifier;
    QString bakeFolder = dir.file(QStringLiteral("Baked"));
};

// Crop, turn, mirror and effect are stored in the item's fields, and the baked
// picture shows them: the red left half of the centred square, turned a
// quarter clockwise, is on top, and the inverting effect makes it cyan.
TEST_F(EditorSessionTest, OkAfterCropTurnMirrorAndEffectStoresTheFieldsAndBakesThem)
{
    EditorSession session = open(opening(EditorMode::Picture, picture("a.png", "Pictrues1")));
    ASSERT_EQ(session.pictureSize(), QSize(1200, 800));
    session.setTurn(90);
    EXPECT_EQ(session.pictureSize(), QSize(800, 1200));
    const PreviewLayout layout = layoutPreview(session.pictureSize(), {700, 500});
    ASSERT_TRUE(session.crop().setMode(CropMode::Square, session.pictureSize(), layout.bitmap, layout.rate));
    session.applyCrop(notifier);
    session.setMirror(true);
    session.setEffect(4);
    EXPECT_EQ(session.pictureSize(), QSize(800, 800));

    const EditorStored stored = session.store(bakeFolder, notifier);
    const TMyRec& item = stored.item;
    EXPECT_TRUE(stored.baked);
    EXPECT_EQ(item.CutImageMode, 2);
    EXPECT_EQ(item.CutRotateMode, 1);
    EXPECT_EQ(item.CutWidth, 800);
    EXPECT_EQ(item.CutHeight, 800);
    EXPECT_EQ(item.CutY, 200);
    EXPECT_EQ(item.Rotate, 90);
    EXPECT_TRUE(item.FlipHorizontal);
    EXPECT_FALSE(item.FlipVertical);
    EXPECT_EQ(item.pictureEffect, 4);
    EXPECT_TRUE(item.beEdited);
    // The item keeps naming its own file; the baked picture is in the cache.
    EXPECT_EQ(item.ImageFileName, item.OriginalImageFileName);

    const vexa::platform::DecodedPicture baked =
        vexa::platform::decodePicture(vexa::render::BakeCache(bakeFolder).fileFor(item));
    ASSERT_TRUE(baked.ok());
    ASSERT_EQ(baked.bitmap.size(), QSize(800, 800));
    const QColor top = baked.bitmap.image().pixelColor(400, 100);
    const QColor bottom = baked.bitmap.image().pixelColor(400, 700);
    EXPECT_LT(top.red(), 40);
    EXPECT_GT(top.green(), 215);
    EXPECT_GT(top.blue(), 215);
    EXPECT_GT(bottom.red(), 215);
    EXPECT_GT(bottom.green(), 215);
    EXPECT_LT(bottom.blue(), 40);
    EXPECT_TRUE(notifier.messages.empty());
}

// Cancelling a square crop reads the whole picture again and lays the square
// out on it: 800 x 800 with left 200 on a 1200 x 800 picture.
TEST_F(EditorSessionTest, CancellingACropGivesTheWholePictureBack)
{
    TMyRec item = picture("b.png", "Pictrues1");
    item.CutImageMode = 2;
    item.CutX = 0;
    item.CutY = 0;
    item.CutWidth = item.CutHeight = 400;
    EditorSession session = open(opening(EditorMode::Picture, item));
    EXPECT_EQ(session.pictureSize(), QSize(400, 400));
    session.cancelCrop({700, 500}, notifier);
    EXPECT_EQ(session.pictureSize(), QSize(1200, 800));
    EXPECT_FALSE(session.crop().applied());
    EXPECT_EQ(session.crop().fields(), (CropFields{200, 0, 800, 800}));
    const EditorStored stored = session.store(bakeFolder, notifier);
    EXPECT_EQ(stored.item.CutImageMode, -1);
    // Nothing else is edited: the item shows its own file again.
    EXPECT_EQ(stored.item.ImageFileName, item.OriginalImageFileName);
    EXPECT_FALSE(stored.item.beEdited);
}

// Each mode edits its own surface and stores its texts in its own place.
TEST_F(EditorSessionTest, EachModeStoresIntoItsOwnPlace)
{
    struct Case {
        EditorMode mode;
        QSize surface;
        std::function<QString(const EditorStored&)> texts;
    };
    const TMyRec item = picture("c.png", "Pictrues1");
    const Case cases[] = {
        {EditorMode::Picture, {1200, 800}, [](const EditorStored& s) { return s.item.AddTexts; }},
        {EditorMode::TimedTexts, {1280, 720}, [](const EditorStored& s) { return s.item.VideoAddTexts; }},
        {EditorMode::Header, {1280, 720}, [](const EditorStored& s) { return s.decorations.header.texts; }},
        {EditorMode::Trailer, {1280, 720}, [](const EditorStored& s) { return s.decorations.trailer.texts; }},
        {EditorMode::Watermark, {1280, 720}, [](const EditorStored& s) { return s.decorations.watermarkTexts; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        EditorOpening o = opening(c.mode, item);
        o.decorations.header.file = o.decorations.trailer.file = item.OriginalImageFileName;
        EditorSession session = open(o);
        EXPECT_EQ(session.surface().size(), c.surface);
        session.texts().setText(QStringLiteral("新品"));
        ASSERT_TRUE(session.texts().addText());
        const EditorStored stored = session.store(bakeFolder, notifier);
        EXPECT_EQ(vexa::model::shownTextLayers(c.texts(stored)).size(), 1u);
        // The other places are untouched.
        EXPECT_EQ(stored.item.AddTexts.isEmpty(), c.mode != EditorMode::Picture);
        EXPECT_EQ(stored.decorations.watermarkTexts.isEmpty(), c.mode != EditorMode::Watermark);
    }

    EditorSession edge = open(opening(EditorMode::VideoEdge, item));
    edge.setEdge(QStringLiteral("/edges/gold.png"));
    const EditorStored stored = edge.store(bakeFolder, notifier);
    EXPECT_EQ(stored.decorations.videoEdgeFile, QStringLiteral("/edges/gold.png"));
    EXPECT_TRUE(stored.decorations.videoEdgeEnabled);
    EXPECT_EQ(stored.item.ImageFileName, item.ImageFileName);
}

// OK in the timed-text mode lengthens a display time too short for the
// texts: 3 texts one after another need 4 s, and 4 s becomes 6 s.
TEST_F(EditorSessionTest, TimedTextsLengthenTheDisplayTime)
{
    struct Case {
        int mode;
        double display;
        double stored;
    };
    for (const Case c : {Case{1, 4, 6}, Case{1, 4.5, 4.5}, Case{3, 6, 8}, Case{0, 1, 4}}) {
        SCOPED_TRACE(c.display);
        TMyRec item = picture("d.png", "Pictrues1");
        item.VideoAddTexts = timedTexts(3);
        item.TextTransitionMode = c.mode;
        item.PictureDelay = static_cast<vexa::model::Micros>(c.display * kSecond);
        EditorSession session = open(opening(EditorMode::TimedTexts, item));
        EXPECT_EQ(session.texts().displayMode(), c.mode);
        const EditorStored stored = session.store(bakeFolder, notifier);
        EXPECT_EQ(stored.item.PictureDelay, static_cast<vexa::model::Micros>(c.stored * kSecond));
        EXPECT_EQ(stored.lengthened.has_value(), c.stored != c.display);
    }
}

// A display time typed shorter than the timed texts need is kept, with one
// piece of advice for the whole editor.
TEST_F(EditorSessionTest, AShortDisplayTimeIsAdvisedAgainstOnce)
{
    TMyRec item = picture("e.png", "Pictrues1");
    item.VideoAddTexts = timedTexts(4);
    item.TextTransitionMode = 1;
    EditorSession session = open(opening(EditorMode::Picture, item));
    const std::optional<QString> advice = session.setPictureDelay(3 * kSecond);
    ASSERT_TRUE(advice);
    EXPECT_TRUE(advice->contains(QStringLiteral(" 4 条"))) << advice->toStdString();
    EXPECT_TRUE(advice->contains(QStringLiteral("5.0"))) << advice->toStdString();
    EXPECT_EQ(session.pictureDelay(), 3 * kSecond);
    EXPECT_FALSE(session.setPictureDelay(2 * kSecond));

    item.TextTransitionMode = 0;
    EditorSession relaxed = open(opening(EditorMode::Picture, item));
    EXPECT_FALSE(relaxed.setPictureDelay(3 * kSecond));
}

// A scene template of the 200s takes one transition only, and no still display.
TEST_F(EditorSessionTest, OneTransitionScenesRefuseOtherChoices)
{
    EditorOpening o = opening(EditorMode::Picture, picture("f.png", "Pictrues1"));
    o.sceneId = 250;
    o.templateName = QStringLiteral("橱窗");
    EditorSession session = open(o);
    const std::optional<QString> refusal = session.chooseTransition(4);
    ASSERT_TRUE(refusal);
    EXPECT_TRUE(refusal->startsWith(QStringLiteral("当前的场景模版 \"橱窗\" 只能使用 \"119 - ")));
    EXPECT_EQ(session.transitionPosition(), 0);
    EXPECT_FALSE(session.chooseTransition(118));
    EXPECT_EQ(session.transitionPosition(), 118);
    EXPECT_TRUE(session.chooseDisplayMode(0));
    EXPECT_FALSE(session.chooseDisplayMode(3));

    const EditorStored stored = session.store(bakeFolder, notifier);
    EXPECT_EQ(stored.item.TransitionID, 119);
    EXPECT_EQ(stored.item.motionKind, 2);
    EXPECT_EQ(stored.item.motionDirection, 2);
}

// The prepared surface is kept by the item, so one picture's surface never
// serves another that took its place in the list.
TEST_F(EditorSessionTest, SurfacesAreKeptByTheItemNotItsPlace)
{
    const TMyRec a = picture("g.png", "Pictrues1");
    TMyRec b = a;
    b.Id = QStringLiteral("Pictrues2");
    b.OriginalImageFileName = b.ImageFileName = dir.file(QStringLiteral("other.png"));
    EXPECT_EQ(editorSurfaceKey(opening(EditorMode::Picture, a)), editorSurfaceKey(opening(EditorMode::Picture, a)));
    EXPECT_NE(editorSurfaceKey(opening(EditorMode::Picture, a)), editorSurfaceKey(opening(EditorMode::Picture, b)));
    EXPECT_NE(editorSurfaceKey(opening(EditorMode::Picture, a)),
              editorSurfaceKey(opening(EditorMode::TimedTexts, a)));
    TMyRec cropped = a;
    cropped.CutImageMode = 2;
    EXPECT_NE(editorSurfaceKey(opening(EditorMode::Picture, a)),
              editorSurfaceKey(opening(EditorMode::Picture, cropped)));
}

// Apply-to-all over a list with a clip: a transition alone bakes nothing and
// leaves the clip; stickers bake the other pictures again.
TEST_F(EditorSessionTest, ApplyToAllBakesOnlyWhenPicturesChange)
{
    TMyRec edited = picture("h.png", "Pictrues1");
    edited.TransitionID = 42;
    edited.AddTexts = kText;
    TMyRec other = picture("i.png", "Pictrues2");
    TMyRec clip = other;
    clip.Id = QStringLiteral("Pictrues3");
    clip.isVideo = true;
    const std::vector<TMyRec> items{edited, other, clip};

    vexa::model::ApplyToAllRequest light;
    light.groups = vexa::model::ApplyGroups{vexa::model::ApplyGroup::Transition};
    int calls = 0;
    const vexa::model::ApplyToAllResult quick =
        runApplyToAll(items, 0, light, bakeFolder, notifier, [&calls](int, int) { ++calls; });
    ASSERT_EQ(quick.items.size(), 1u);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(quick.items[0].item.TransitionID, 42);
    EXPECT_EQ(quick.items[0].item.ImageFileName, other.ImageFileName);

    vexa::model::ApplyToAllRequest texts;
    texts.groups = vexa::model::ApplyGroups{vexa::model::ApplyGroup::Texts};
    const vexa::model::ApplyToAllResult full = runApplyToAll(items, 0, texts, bakeFolder, notifier);
    ASSERT_EQ(full.items.size(), 1u);
    EXPECT_TRUE(full.rebake);
    EXPECT_EQ(full.items[0].item.AddTexts, kText);
    EXPECT_EQ(full.items[0].item.ImageFileName, other.ImageFileName);
    EXPECT_TRUE(QFileInfo::exists(vexa::render::BakeCache(bakeFolder).fileFor(full.items[0].item)));

    // The results find their pictures by Id, wherever they are now.
    vexa::model::Project project;
    project.pictures.append(clip);
    project.pictures.append(other);
    EXPECT_EQ(writeBackApplied(project, full.items), 1);
    EXPECT_EQ(project.pictures.at(1)->AddTexts, kText);
    EXPECT_EQ(project.pictures.at(0)->AddTexts, clip.AddTexts);
}

// The editor does not open the picture or timed-text mode on a clip, and
// names a position beyond the list.
TEST_F(EditorSessionTest, OpeningRefusesClipsAndMissingItems)
{
    vexa::model::Project project;
    project.pictures.append(picture("j.png", "Pictrues1"));
    TMyRec clip = picture("k.png", "Pictrues2");
    clip.isVideo = true;
    project.pictures.append(clip);
    QString whyNot;
    EXPECT_TRUE(editorOpeningFor(project, 0, EditorMode::Picture, PictureTabs::Settings, {}, &whyNot));
    EXPECT_FALSE(editorOpeningFor(project, 1, EditorMode::Picture, PictureTabs::Settings, {}, &whyNot));
    EXPECT_EQ(whyNot.trimmed(), QStringLiteral("此处不支持对视频文件的处理！"));
    EXPECT_FALSE(editorOpeningFor(project, 1, EditorMode::TimedTexts, PictureTabs::Settings, {}, &whyNot));
    EXPECT_EQ(whyNot.trimmed(), QStringLiteral("视频文件不支持添加动态文字！"));
    EXPECT_FALSE(editorOpeningFor(project, 5, EditorMode::Picture, PictureTabs::Settings, {}, &whyNot));
    // The decorations are laid on the first item, whatever position is given.
    const std::optional<EditorOpening> watermark =
        editorOpeningFor(project, 1, EditorMode::Watermark, PictureTabs::Settings, {}, &whyNot);
    ASSERT_TRUE(watermark);
    EXPECT_EQ(watermark->item.Id, QStringLiteral("Pictrues1"));
}

// The preview draws at the panel's scale and finds the selected text there.
TEST_F(EditorSessionTest, ThePreviewFindsTheSelectedText)
{
    TMyRec item = picture("l.png", "Pictrues1");
    item.AddTexts = kText;
    EditorSession session = open(opening(EditorMode::Picture, item));
    PreviewSelection selection;
    selection.text = session.texts().selectedShownIndex();
    const EditorPreview preview = drawEditorPreview(session.picture(), {600, 400}, selection, notifier);
    EXPECT_EQ(preview.image.size(), QSize(600, 400));
    EXPECT_DOUBLE_EQ(preview.layout.rate, 2.0);
    ASSERT_TRUE(preview.boxes.text);
    EXPECT_NEAR(preview.boxes.text->left(), 5, 3);
    EXPECT_NEAR(preview.boxes.text->top(), 5, 3);

    selection.textLifted = true;
    const EditorPreview lifted = drawEditorPreview(session.picture(), {600, 400}, selection, notifier);
    ASSERT_FALSE(lifted.liftedLayer.isNull());
    // The lifted text is drawn apart: the preview under it shows the picture.
    const QPoint inside = preview.boxes.text->center();
    EXPECT_NE(preview.image.pixel(inside), lifted.image.pixel(inside));
}

} // namespace

// Under a photo-show template the frame modes show the item as a photo on
// the grey collage, seen through the output frame; the picture itself is
// still edited as it is.
TEST_F(EditorSessionTest, APhotoShowShowsTheItemAsAPhotoOnTheCollage)
{
    vexa::model::Project project;
    project.pictures.append(picture("p.png", "Pictrues1"));
    EditorContext context;
    context.outputFrame = {320, 180};
    context.showMode = 2;
    QString whyNot;
    const std::optional<EditorOpening> timed =
        editorOpeningFor(project, 0, EditorMode::TimedTexts, PictureTabs::Settings, context, &whyNot);
    ASSERT_TRUE(timed && timed->photoBackdrop);
    const vexa::platform::Bitmap frame = prepareEditorSurface(*timed, notifier);
    ASSERT_EQ(frame.size(), QSize(320, 180));
    const QColor corner = frame.image().pixelColor(2, 2);
    EXPECT_LT(std::abs(corner.red() - corner.blue()), 30) << "the corner shows the grey collage";
    const QColor middle = frame.image().pixelColor(150, 90);
    EXPECT_TRUE(middle.red() > 200 || middle.blue() > 200) << "the photo lies in the middle";
    EXPECT_NE(editorSurfaceKey(*timed), editorSurfaceKey(opening(EditorMode::TimedTexts, project.pictures.at(0)[0])));
    const std::optional<EditorOpening> own =
        editorOpeningFor(project, 0, EditorMode::Picture, PictureTabs::Settings, context, &whyNot);
    ASSERT_TRUE(own);
    EXPECT_FALSE(own->photoBackdrop);
}
