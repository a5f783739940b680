/*
 * Exercises the crop editor's geometry: fitting a picture into a preview panel, the centred even
 * rectangle kept by an aspect, and the EditorCrop object. EditorCrop holds a crop frame in preview
 * pixels together with the matching fields in picture pixels. An EditorCrop is built with the
 * video's aspect, then setMode, or load followed by layOut, fixes the picture size, preview size
 * and rate. moveBy, resizeBy and rescaleTo change the frame and rewrite the fields, apply and
 * cancel set what the item stores, and bands gives the shaded areas. EdgeRect holds left, top,
 * right and bottom, while CropFields holds left, top, width and height.
 */
#include <gtest/gtest.h>

#include "shell/editor_crop.h"

using namespace vexa::app;

namespace {

// The video's picture area in most cases below.
constexpr double kWide = 16.0 / 9.0;
// A 1200 x 800 picture drawn as a 600 x 400 preview.
const QSize kPicture{1200, 800};
const QSize kPreview{600, 400};
// Picture pixels per preview pixel: 1200 / 600.
constexpr double kRate = 2.0;

// Builds a crop freshly laid out in the given mode on the shared picture, preview and rate; the
// move and resize tests start from it.
EditorCrop laidOut(CropMode mode)
{
    EditorCrop crop(kWide);
    crop.setMode(mode, kPicture, kPreview, kRate);
    return crop;
}

} // namespace

TEST(EditorCrop, PreviewLayoutFitsThePictureIntoThePanel)
{
    const QSize panel{700, 500};
    // Each expected layout gives the placed rectangle, the bitmap size, a zero point and the
    // picture-to-preview scale. A 4000 x 3000 picture in 700 x 500 is bound by its height: 500
    // high, 4000 * 500 / 3000 = 666.7 rounded to 667 wide, left (700 - 667) / 2 = 16, scale 4000 /
    // 667. The bitmap height is held even (481 gives 480, 175 gives 174), while odd widths stay as
    // they are.
    const struct {
        const char* name;
        QSize picture;
        PreviewLayout expected;
    } cases[] = {
        {"small picture, unscaled and centred", {640, 480}, {{30, 10, 640, 480}, {640, 480}, {0, 0}, 1.0}},
        {"small picture of odd height", {641, 481}, {{29, 9, 641, 481}, {641, 480}, {0, 0}, 1.0}},
        {"large picture, full height", {4000, 3000}, {{16, 0, 667, 500}, {667, 500}, {0, 0}, 4000.0 / 667}},
        {"wide picture, full width", {4000, 1000}, {{0, 162, 700, 175}, {700, 174}, {0, 0}, 4000.0 / 700}},
        {"tall picture", {1500, 3000}, {{225, 0, 250, 500}, {250, 500}, {0, 0}, 6.0}},
        {"thin tall picture, scaled by its height", {124, 1250}, {{325, 0, 50, 500}, {50, 500}, {0, 0}, 2.5}},
        {"picture one pixel wide keeps a visible bitmap", {1, 1000}, {{350, 0, 1, 500}, {1, 500}, {0, 0}, 2.0}},
        {"no picture", {0, 0}, {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(layoutPreview(c.picture, panel), c.expected) << c.name;
    // An empty panel gives the default layout, just as an empty picture does.
    EXPECT_EQ(layoutPreview({640, 480}, {0, 0}), PreviewLayout{});
}

TEST(EditorCrop, KeptRectangleIsCentredWithAnEvenComputedSide)
{
    // On 700 x 300 at 16:9 the height binds: 300 * 16 / 9 = 533.3 becomes the even 532, centred at
    // (700 - 532) / 2 = 84. On 400 x 600 the width binds: 400 * 9 / 16 = 225 becomes 224, at top
    // 188. An aspect of zero keeps the whole area.
    const struct {
        const char* name;
        QSize area;
        double aspect;
        QRect expected;
    } cases[] = {
        {"wider than the aspect", {700, 300}, kWide, {84, 0, 532, 300}},
        {"taller than the aspect", {400, 600}, kWide, {0, 188, 400, 224}},
        {"the aspect itself", {1600, 900}, kWide, {0, 0, 1600, 900}},
        {"no aspect keeps everything", {400, 600}, 0.0, {0, 0, 400, 600}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(keptByAspect(c.area, c.aspect), c.expected) << c.name;
}

TEST(EditorCrop, EachModeLaysOutItsRectangleAndFields)
{
    // In picture-aspect and free modes the first frame is 80 % of the preview: 480 x 320 centred
    // at 60, 40, with fields doubled to 960 x 640 at 120, 80. Square takes the shorter side, 800
    // on 1200 x 800, centred at 200; on 1201 x 801 the side is held even at 800 and its left
    // becomes 200.5.
    const struct {
        const char* name;
        CropMode mode;
        QSize picture;
        QSize preview;
        double rate;
        EdgeRect frame;
        CropFields fields;
    } cases[] = {
        {"output aspect, picture wider", CropMode::OutputAspect, {2000, 1000}, {800, 400}, 2.5,
         {45, 0, 755, 400}, {111, 0, 1778, 1000}},
        {"output aspect, picture narrower", CropMode::OutputAspect, kPicture, kPreview, kRate,
         {0, 31, 600, 369}, {0, 63, 1200, 674}},
        {"picture aspect, 80 %", CropMode::PictureAspect, kPicture, kPreview, kRate,
         {60, 40, 540, 360}, {120, 80, 960, 640}},
        {"free, 80 %", CropMode::Free, kPicture, kPreview, kRate, {60, 40, 540, 360}, {120, 80, 960, 640}},
        {"square on a wide picture", CropMode::Square, kPicture, kPreview, kRate,
         {100, 0, 500, 400}, {200, 0, 800, 800}},
        {"square on a tall picture", CropMode::Square, {800, 1200}, {400, 600}, kRate,
         {0, 100, 400, 500}, {0, 200, 800, 800}},
        {"square of an odd side is held even and centred", CropMode::Square, {1201, 801}, {600, 400}, 2.0,
         {100, 0, 500, 400}, {200.5, 0, 800, 800}},
    };
    for (const auto& c : cases) {
        EditorCrop crop(kWide);
        ASSERT_TRUE(crop.setMode(c.mode, c.picture, c.preview, c.rate)) << c.name;
        EXPECT_EQ(crop.frame(), c.frame) << c.name;
        EXPECT_EQ(crop.fields(), c.fields) << c.name;
    }
}

TEST(EditorCrop, MovingPastTheEdgeIsShiftedBack)
{
    EditorCrop crop = laidOut(CropMode::PictureAspect);
    // The frame {60, 40, 540, 360} moved by (100, -100) would reach right 640 and top -60, so it
    // is pushed back 40 to the left and 60 down and keeps its 480 x 320 size.
    crop.moveBy(100, -100);
    EXPECT_EQ(crop.frame(), (EdgeRect{120, 0, 600, 320}));
    EXPECT_EQ(crop.fields(), (CropFields{240, 0, 960, 640}));
    // A move far past the bottom-left corner ends flush with left 0 and bottom 400.
    crop.moveBy(-1000, 1000);
    EXPECT_EQ(crop.frame(), (EdgeRect{0, 80, 480, 400}));
}

TEST(EditorCrop, ResizingKeepsTheModesShapeTheMinimumAndThePreview)
{
    // The left and bottom cases show the 15-pixel minimum side: a left edge dragged right stops at
    // 540 - 15 = 525. Shift holds the picture's 3 : 2 in both free and square modes, so a square
    // frame dragged to 300 wide becomes 300 x 200. Picture aspect moves the other side with the
    // dragged edge: width 420 gives height 280.
    const struct {
        const char* name;
        CropMode mode;
        Handle handle;
        int dx;
        int dy;
        bool shift;
        EdgeRect expected; // from the mode's laid-out frame
    } cases[] = {
        {"free, right edge cut at the preview", CropMode::Free, Handle::Right, 1000, 0, false, {60, 40, 600, 360}},
        {"free, corner cut at both edges", CropMode::Free, Handle::TopLeft, -100, -100, false, {0, 0, 540, 360}},
        {"free, left edge stops 15 px short", CropMode::Free, Handle::Left, 1000, 0, false, {525, 40, 540, 360}},
        {"free, bottom edge stops 15 px short", CropMode::Free, Handle::Bottom, 0, -1000, false, {60, 40, 540, 55}},
        {"free with Shift keeps W : H", CropMode::Free, Handle::Bottom, 0, -40, true, {60, 40, 480, 320}},
        {"picture aspect, right edge", CropMode::PictureAspect, Handle::Right, -60, 0, false, {60, 40, 480, 320}},
        {"picture aspect, top-left corner", CropMode::PictureAspect, Handle::TopLeft, 30, 0, false,
         {90, 60, 540, 360}},
        {"output aspect, growing cut where the width runs out", CropMode::OutputAspect, Handle::Bottom, 0, 100, false,
         {0, 31, 599, 368}},
        {"output aspect, right edge", CropMode::OutputAspect, Handle::Right, -120, 0, false, {0, 31, 480, 301}},
        {"square, shrinking", CropMode::Square, Handle::Right, -50, 0, false, {100, 0, 450, 350}},
        {"square, below the minimum", CropMode::Square, Handle::Left, 1000, 0, false, {485, 0, 500, 15}},
        {"square, top edge", CropMode::Square, Handle::Top, 0, 100, false, {100, 100, 400, 400}},
        {"square with Shift keeps W : H", CropMode::Square, Handle::Right, -100, 0, true, {100, 0, 400, 200}},
    };
    for (const auto& c : cases) {
        EditorCrop crop = laidOut(c.mode);
        crop.resizeBy(c.handle, c.dx, c.dy, c.shift);
        EXPECT_EQ(crop.frame(), c.expected) << c.name;
        const EdgeRect& f = c.expected;
        // Every resized frame maps to its fields by the rate of 2, for position and size alike.
        EXPECT_EQ(crop.fields(), (CropFields{f.left * kRate, f.top * kRate, f.width() * 2, f.height() * 2})) << c.name;
    }
}

TEST(EditorCrop, SquareGrownIntoAnEdgeStaysSquare)
{
    EditorCrop crop = laidOut(CropMode::Square);
    // Shrinking the right edge by 200 leaves a 200 x 200 square that keeps its top at 0.
    crop.resizeBy(Handle::Right, -200, 0, false);
    ASSERT_EQ(crop.frame(), (EdgeRect{100, 0, 300, 200}));
    // The preview's bottom stops the height at 400 while the width still had room.
    crop.resizeBy(Handle::BottomRight, 500, 0, false);
    EXPECT_EQ(crop.frame(), (EdgeRect{100, 0, 500, 400}));
    crop.resizeBy(Handle::Bottom, 0, -100, false);
    EXPECT_EQ(crop.frame(), (EdgeRect{100, 0, 400, 300}));
    // Into the bottom-left corner, then grown upwards until the top stops it.
    crop.moveBy(-300, 300);
    ASSERT_EQ(crop.frame(), (EdgeRect{0, 100, 300, 400}));
    // Only an upward drag is given, yet the right edge follows so that the side stays 400.
    crop.resizeBy(Handle::TopRight, 0, -1000, false);
    EXPECT_EQ(crop.frame(), (EdgeRect{0, 0, 400, 400}));
}

TEST(EditorCrop, FieldsAreHeldToTheirEvenRange)
{
    // At rate 2.5 a 15-pixel side is 37.5 picture pixels, a 333-pixel one 832.5.
    EditorCrop crop(kWide);
    crop.setMode(CropMode::Free, {1500, 1000}, {600, 400}, 2.5);
    crop.resizeBy(Handle::Left, 1000, 0, false);
    // 37.5 picture pixels become the even 38 here, and 832.5 becomes 832 below, so the fields stay
    // even whichever way the half goes.
    EXPECT_EQ(crop.fields().width, 38);
    crop.resizeBy(Handle::Bottom, 0, 13, false);
    EXPECT_EQ(crop.frame().height(), 333);
    EXPECT_EQ(crop.fields().height, 832);

    // On a 20 x 20 picture at rate 1 the frame reaches its 15-pixel minimum, but the field width
    // stays 20.
    EditorCrop tiny(kWide);
    tiny.setMode(CropMode::Free, {20, 20}, {20, 20}, 1.0);
    tiny.resizeBy(Handle::Left, 100, 0, false);
    EXPECT_EQ(tiny.frame().width(), 15);
    EXPECT_EQ(tiny.fields().width, 20);
}

TEST(EditorCrop, AppliedCropShowsTheFieldsAndIgnoresTheMouse)
{
    EditorCrop crop(kWide);
    // Stored mode 2 loads as an applied square; layOut then shows the stored fields divided by the
    // rate, 200 / 2 = 100 and 800 / 2 = 400.
    crop.load(2, {200, 0, 800, 800}, false);
    crop.layOut(kPicture, kPreview, kRate);
    EXPECT_TRUE(crop.applied());
    EXPECT_EQ(crop.mode(), CropMode::Square);
    EXPECT_EQ(crop.frame(), (EdgeRect{100, 0, 500, 400}));

    // While the crop is applied, moves, resizes and a mode change leave the mode, frame and fields
    // as loaded, and setMode returns false.
    crop.moveBy(30, 30);
    crop.resizeBy(Handle::Right, -100, 0, false);
    EXPECT_FALSE(crop.setMode(CropMode::Free, kPicture, kPreview, kRate));
    EXPECT_EQ(crop.mode(), CropMode::Square);
    EXPECT_EQ(crop.frame(), (EdgeRect{100, 0, 500, 400}));
    EXPECT_EQ(crop.fields(), (CropFields{200, 0, 800, 800}));
    EXPECT_EQ(crop.storedMode(), 2);
    // The flag passed to load comes back as cutRotateMode: 0 here for false.
    EXPECT_EQ(crop.cutRotateMode(), 0);

    // A larger preview shows the same fields at its own scale.
    crop.rescaleTo({900, 600});
    // The new rate is 1200 / 900, so 200 and 800 picture pixels show as 150 and 600.
    EXPECT_EQ(crop.frame(), (EdgeRect{150, 0, 750, 600}));
    EXPECT_EQ(crop.fields(), (CropFields{200, 0, 800, 800}));
}

TEST(EditorCrop, ApplyAndCancelSetWhatTheItemStores)
{
    // Stored mode 3 loads as an applied free crop. Both -1 and the unknown 7 open unapplied in
    // output-aspect mode and report -1 as their stored mode. cutRotateMode is 1 only for an
    // applied load given true.
    const struct {
        const char* name;
        int storedMode;
        bool applied;
        CropMode mode;
    } loads[] = {
        {"no crop", -1, false, CropMode::OutputAspect},
        {"free crop", 3, true, CropMode::Free},
        {"unknown stored mode opens without a crop", 7, false, CropMode::OutputAspect},
    };
    for (const auto& c : loads) {
        EditorCrop crop(kWide);
        crop.load(c.storedMode, {}, true);
        EXPECT_EQ(crop.applied(), c.applied) << c.name;
        EXPECT_EQ(crop.mode(), c.mode) << c.name;
        EXPECT_EQ(crop.storedMode(), c.applied ? c.storedMode : -1) << c.name;
        EXPECT_EQ(crop.cutRotateMode(), c.applied ? 1 : 0) << c.name;
    }

    // Cancelling a moved square on 1200 x 800 lays out the centred 800 x 800 again.
    EditorCrop crop = laidOut(CropMode::Square);
    crop.moveBy(-50, 0);
    crop.resizeBy(Handle::Right, -100, 0, false);
    ASSERT_NE(crop.fields(), (CropFields{200, 0, 800, 800}));
    // apply stores the square as mode 2, and its true flag becomes cutRotateMode 1.
    crop.apply(true);
    EXPECT_EQ(crop.storedMode(), 2);
    EXPECT_EQ(crop.cutRotateMode(), 1);
    // cancel forgets the stored crop and lays out the mode's default centred square again, not the
    // moved and resized one.
    crop.cancel(kPicture, kPreview, kRate);
    EXPECT_FALSE(crop.applied());
    EXPECT_EQ(crop.storedMode(), -1);
    EXPECT_EQ(crop.cutRotateMode(), 0);
    EXPECT_EQ(crop.fields(), (CropFields{200, 0, 800, 800}));
    EXPECT_EQ(crop.frame(), (EdgeRect{100, 0, 500, 400}));
}

TEST(EditorCrop, RescalingFollowsThePreviewAndItsScale)
{
    EditorCrop crop = laidOut(CropMode::PictureAspect);
    // Halving the preview halves the frame and doubles the rate to 4, while the fields stay as
    // they were.
    crop.rescaleTo({300, 200});
    EXPECT_EQ(crop.frame(), (EdgeRect{30, 20, 270, 180}));
    EXPECT_EQ(crop.fields(), (CropFields{120, 80, 960, 640}));
    // The next step writes the fields at the new scale (4 picture pixels per preview pixel).
    crop.moveBy(0, 0);
    EXPECT_EQ(crop.fields(), (CropFields{120, 80, 960, 640}));
    // Ten preview pixels at rate 4 move the field's left by 40, from 120 to 160.
    crop.moveBy(10, 0);
    EXPECT_EQ(crop.fields(), (CropFields{160, 80, 960, 640}));
}

TEST(EditorCrop, BandsCoverWhatTheVideoLeavesOut)
{
    EditorCrop crop = laidOut(CropMode::PictureAspect);
    using Bands = std::vector<QRect>;
    // Bands are QRects of x, y, width and height. On 800 x 400 the kept 16:9 width is 710, which
    // leaves 45-pixel bands at each side; on 600 x 400 the kept height is 338, which leaves 31
    // above and 31 below. Cropping on the tab instead shades the four strips around the crop frame
    // {60, 40, 540, 360}.
    const struct {
        const char* name;
        QSize preview;
        bool croppingOnTab;
        Bands expected;
    } cases[] = {
        {"preview wider than the aspect", {800, 400}, false, Bands{{0, 0, 45, 400}, {755, 0, 45, 400}}},
        {"preview taller than the aspect", {600, 400}, false, Bands{{0, 0, 600, 31}, {0, 369, 600, 31}}},
        {"preview of the aspect", {1600, 900}, false, Bands{}},
        {"cropping on the tab", {600, 400}, true,
         Bands{{0, 0, 600, 40}, {0, 360, 600, 40}, {0, 40, 60, 320}, {540, 40, 60, 320}}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(crop.bands(c.preview, c.croppingOnTab), c.expected) << c.name;

    // Once the crop is applied, the tab shades only the aspect bands, as it does when not
    // cropping.
    crop.apply(false);
    EXPECT_EQ(crop.bands({600, 400}, true), (Bands{{0, 0, 600, 31}, {0, 369, 600, 31}}));
}
