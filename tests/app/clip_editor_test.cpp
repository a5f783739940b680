#include <gtest/gtest.h>

#include "model/item_templates.h"
#include "shell/clip_editor.h"

using namespace vexa;
using app::ClipCrop;
using app::ClipCropMode;
using app::ClipEditor;

namespace {

model::TMyRec clipOf(int w, int h, double aspect)
{
    model::TMyRec clip = model::pictureTemplate(QStringLiteral("/clips/c.mp4"), w, h);
    clip.isVideo = true;
    clip.AspectRatio = aspect;
    clip.hasAudio = clip.keepAudio = true;
    clip.Volume = 100;
    clip.Volume0 = 50;
    clip.CutImageMode = -1;
    return clip;
}

} // namespace

// The crop is given in the frame stretched to its display aspect.
TEST(ClipEditor, TheCropFrameHasTheClipsDisplayShape)
{
    EXPECT_EQ(ClipEditor(clipOf(1920, 1080, 16.0 / 9), 16.0 / 9).frame(), QSize(1920, 1080));
    EXPECT_EQ(ClipEditor(clipOf(720, 576, 16.0 / 9), 16.0 / 9).frame(), QSize(720, 405));
    const ClipEditor uncropped(clipOf(640, 480, 4.0 / 3), 16.0 / 9);
    EXPECT_EQ(uncropped.cropMode(), ClipCropMode::None);
    EXPECT_EQ(uncropped.crop(), (ClipCrop{0, 0, 640, 480}));
}

// The output-aspect crop for every turn stays inside the frame: turned a
// quarter, the kept area is the output's shape on its side, and a clip too
// narrow for it keeps its whole width.
TEST(ClipEditor, TheOutputAspectCropFitsTheFrameForEveryTurn)
{
    struct Case {
        int w, h, turn;
        double output;
        ClipCrop crop;
    };
    const Case cases[] = {
        {1920, 1080, 0, 16.0 / 9, {0, 0, 1920, 1080}},
        {1920, 1080, 3, 16.0 / 9, {0, 0, 1920, 1080}},
        {1920, 1080, 1, 16.0 / 9, {656, 0, 608, 1080}},
        {1080, 1920, 2, 16.0 / 9, {0, 0, 1080, 1920}},
        {640, 480, 1, 1.0, {80, 0, 480, 480}},
        {640, 480, 0, 1.0, {80, 0, 480, 480}},
        {300, 1000, 1, 16.0 / 9, {0, 233, 300, 533}},
        {1000, 300, 0, 16.0 / 9, {233, 0, 533, 300}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h << " turn " << c.turn);
        ClipEditor editor(clipOf(c.w, c.h, double(c.w) / c.h), c.output);
        editor.setCropMode(ClipCropMode::OutputAspect);
        editor.setRotateMode(c.turn);
        EXPECT_EQ(editor.crop(), c.crop);
        EXPECT_LE(editor.crop().x + editor.crop().width, c.w);
        EXPECT_LE(editor.crop().y + editor.crop().height, c.h);
    }
}

// Typed values keep the crop inside the frame; the shaped crop keeps its shape.
TEST(ClipEditor, TypedFieldsStayInsideTheFrame)
{
    ClipEditor shaped(clipOf(1920, 1080, 16.0 / 9), 1.0);
    shaped.setCropMode(ClipCropMode::OutputAspect);
    shaped.typeX(1800);
    EXPECT_EQ(shaped.crop().x, 1920 - 1080);   // moved back inside: the square keeps its size
    shaped.typeWidth(1500);                     // a square as tall as the frame at most
    EXPECT_EQ(shaped.crop(), (ClipCrop{840, 0, 1080, 1080}));
    shaped.typeHeight(500);
    EXPECT_EQ(shaped.crop().width, 500);

    ClipEditor free(clipOf(1920, 1080, 16.0 / 9), 16.0 / 9);
    free.setCropMode(ClipCropMode::Free);
    free.typeX(1000);
    EXPECT_EQ(free.crop(), (ClipCrop{1000, 0, 920, 1080}));
    free.typeY(2000);
    EXPECT_EQ(free.crop().y, 980);
    EXPECT_EQ(free.crop().height, 100);

    // A clip smaller than the 100 pixels the corner leaves: the corner stays at 0.
    ClipEditor tiny(clipOf(80, 60, 4.0 / 3), 16.0 / 9);
    EXPECT_EQ(tiny.maxX(), 0);
    tiny.setCropMode(ClipCropMode::Free);
    tiny.typeX(30);
    EXPECT_EQ(tiny.crop().x, 0);
}

// OK writes every field; the pre-conversion of a variable-rate clip with
// sound may be switched off, with a warning.
TEST(ClipEditor, OkStoresTheFieldsAndWarnsAboutUnsyncedSound)
{
    model::TMyRec clip = clipOf(1280, 720, 16.0 / 9);
    clip.isVariableFrameRate = true;
    clip.NeedConvert = true;
    ClipEditor editor(clip, 16.0 / 9);
    const std::optional<QString> warning = editor.setNeedConvert(false);
    ASSERT_TRUE(warning);
    EXPECT_TRUE(warning->contains(QStringLiteral("声音画面不同步")));
    editor.volume = 30;
    editor.musicVolume = 0;
    editor.fadeIn = true;
    editor.showEdge = true;
    editor.setCropMode(ClipCropMode::OutputAspect);
    editor.setRotateMode(1);
    editor.storeInto(clip);
    EXPECT_FALSE(clip.NeedConvert);
    EXPECT_TRUE(clip.keepAudio);
    EXPECT_EQ(clip.Volume, 30);
    EXPECT_EQ(clip.Volume0, 0);
    EXPECT_EQ(clip.VideoAddEffect, 151);
    EXPECT_TRUE(clip.VideoShowEdge);
    EXPECT_EQ(clip.VideoRotateMode, 1);
    EXPECT_EQ(clip.CutImageMode, 1);
    EXPECT_EQ(clip.CutWidth, 405);
    EXPECT_EQ(clip.CutHeight, 720);

    // A clip without sound keeps none, whatever the box said.
    model::TMyRec silent = clipOf(640, 480, 4.0 / 3);
    silent.hasAudio = false;
    ClipEditor quiet(silent, 16.0 / 9);
    quiet.keepSound = true;
    quiet.storeInto(silent);
    EXPECT_FALSE(silent.keepAudio);
    EXPECT_FALSE(quiet.setNeedConvert(false));
}
