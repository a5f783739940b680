/*
 * Unit tests for the rules behind the picture list, called as free functions with no widgets: the
 * texts a row shows, how row editors write values back into an item, the list geometry (drop
 * index, drag scroll step, hit tests, heights) and the row selection model. Items come from the
 * model fixtures (addPictures, pictureItem, clipItem). Position 0 is treated differently from
 * every other row: its entry time is part of its shown display time, and it has no transition
 * editor.
 */
#include <gtest/gtest.h>

#include "../model/model_fixtures.h"
#include "model/project.h"
#include "shell/picture_list_geometry.h"
#include "shell/picture_row_edits.h"
#include "shell/picture_row_texts.h"
#include "shell/row_selection.h"

namespace vexa::test {
namespace {

using app::RowField;

TEST(PictureRowTexts, FirstRowShowsTheCutAndCountsItsEntryAsDisplay)
{
    model::Project p;
    addPictures(p, 2);
    // Only the second row gets an id, so its transition text can be checked for the three-digit,
    // zero-padded form.
    p.pictures.at(1)->TransitionID = 5;
    // The output size and the auto-cut flag; with auto-cut on, no crop advice is given, as the
    // next test shows.
    const app::RowTextContext context{QStringLiteral("1280*720 (16:9)"), true};
    const app::PictureRowTexts first = app::pictureRowTexts(*p.pictures.at(0), 0, context);
    EXPECT_EQ(first.second, QStringLiteral("转场效果：  177 -  无"));
    EXPECT_EQ(first.third, QStringLiteral("转场时长： 0.0      秒"));
    // The first row's shown time is PictureDelay plus TransitionDelay, both in microseconds,
    // divided by 1e6 and printed with one decimal.
    const double shown = static_cast<double>(p.pictures.at(0)->PictureDelay + p.pictures.at(0)->TransitionDelay) / 1e6;
    EXPECT_EQ(first.fifth, QStringLiteral("显示时长： %1      秒").arg(shown, 0, 'f', 1));
    // rowNumber is the zero-based position plus one, so position 0 shows ".1." and position 1
    // shows ".2.".
    EXPECT_EQ(first.rowNumber, QStringLiteral(".1."));
    EXPECT_EQ(first.resolution, QStringLiteral("图片分辨率：800*600 (4:3)"));
    EXPECT_TRUE(first.tooltip.startsWith(QStringLiteral("序号：1\n文件名：p0.jpg\n分辨率：800*600")));

    const app::PictureRowTexts second = app::pictureRowTexts(*p.pictures.at(1), 1, context);
    EXPECT_TRUE(second.second.startsWith(QStringLiteral("转场效果：  005 -  "))) << second.second.toStdString();
    EXPECT_EQ(second.rowNumber, QStringLiteral(".2."));
}

TEST(PictureRowTexts, ShapeAdviceFollowsTheOutputWhenPicturesAreNotCroppedByThemselves)
{
    model::TMyRec picture = pictureItem(QStringLiteral("a.jpg"), 800, 600);
    model::TMyRec square = pictureItem(QStringLiteral("s.jpg"), 500, 500);
    // Each case pairs an item and an output size with the expected warning flag and advice text.
    struct Case {
        model::TMyRec* item;
        QString output;
        bool autoCut;
        bool warned;
        QString hint;
    } cases[] = {
        {&picture, QStringLiteral("800*800 (1:1)"), false, true, QStringLiteral("建议裁剪为 1:1 的方形图片")},
        {&picture, QStringLiteral("750*1000 (3:4)"), false, true, QStringLiteral("建议裁剪为 3:4 的图片")},
        {&square, QStringLiteral("800*800 (1:1)"), false, false, {}},
        {&picture, QStringLiteral("800*800 (1:1)"), true, false, {}},
    };
    for (const Case& c : cases) {
        // The context is built from the case's output text and auto-cut flag.
        const app::PictureRowTexts t = app::pictureRowTexts(*c.item, 1, {c.output, c.autoCut});
        EXPECT_EQ(t.resolutionWarning, c.warned) << c.output.toStdString();
        EXPECT_EQ(t.resolutionHint, c.hint) << c.output.toStdString();
    }
    // A crop gives the size; a crop without a height falls back to the file's.
    picture.CutImageMode = 1;
    // A crop size is cut down to whole pixels rather than rounded: 600.7 by 600.2 gives "600*600",
    // then 1:1.
    picture.CutWidth = 600.7;
    picture.CutHeight = 600.2;
    EXPECT_EQ(app::itemResolutionText(picture), QStringLiteral("600*600 (1:1)"));
    picture.CutHeight = 0;
    EXPECT_EQ(app::itemResolutionText(picture), QStringLiteral("800*600 (4:3)"));
    // With a zero height no ratio is appended, so the text is just "800*0".
    picture.ImageSizeH = 0;
    EXPECT_EQ(app::itemResolutionText(picture), QStringLiteral("800*0"));
}

TEST(PictureRowTexts, ClipRowsShowTheClipInsteadOfTransitionAndTimedText)
{
    // A clip of 12500000 microseconds, which is 12.5 s.
    model::TMyRec clip = clipItem(QStringLiteral("c.mp4"), 12500000);
    clip.VideoFrameRate = 29.97L;
    clip.VideoAudioChannels = 2;
    // An empty context: clip rows do not depend on the output size or on auto-cut.
    const app::PictureRowTexts t = app::pictureRowTexts(clip, 3, {});
    EXPECT_EQ(t.resolution, QStringLiteral("视频分辨率：1920*1080 (16:9)"));
    EXPECT_TRUE(t.second.startsWith(QStringLiteral("视频时长：  ")));
    // The frame rate is written with three decimals, so 29.97 becomes "29.970".
    EXPECT_EQ(t.third, QStringLiteral("视频帧率： 29.970"));
    EXPECT_EQ(t.fifth, QStringLiteral("声道数量： 2"));
    EXPECT_TRUE(t.timedText.isEmpty());
}

TEST(PictureRowEdits, EditorsWriteTheItemAsTheListShowsIt)
{
    model::Project p;
    addPictures(p, 2);
    model::TMyRec& first = *p.pictures.at(0);
    model::TMyRec& second = *p.pictures.at(1);
    first.TransitionDelay = model::kFirstEntry;
    // The first row's display time includes its 0.2 s entry.
    EXPECT_TRUE(app::applyRowEdit(first, 0, RowField::DisplayTime, 3.0));
    // 3.0 s typed on the first row, minus its 0.2 s entry, leaves 2800000 microseconds of picture
    // time.
    EXPECT_EQ(first.PictureDelay, 2800000);
    EXPECT_DOUBLE_EQ(app::rowEditorValues(first, 0).displaySeconds, 3.0);
    EXPECT_DOUBLE_EQ(app::rowEditorValues(first, 0).displayMinimum, 0.4);
    // Typing the same value again changes nothing, and applyRowEdit returns false.
    EXPECT_FALSE(app::applyRowEdit(first, 0, RowField::DisplayTime, 3.0));
    // A first row with a longer entry still shows what was typed.
    first.TransitionDelay = 1000000;
    // With a 1 s entry the stored picture time becomes 2.0 s, but the editor still shows the 3.0 s
    // that was typed.
    EXPECT_TRUE(app::applyRowEdit(first, 0, RowField::DisplayTime, 3.0));
    EXPECT_DOUBLE_EQ(app::rowEditorValues(first, 0).displaySeconds, 3.0);

    EXPECT_TRUE(app::applyRowEdit(second, 1, RowField::DisplayTime, 2.5));
    EXPECT_EQ(second.PictureDelay, 2500000);
    EXPECT_TRUE(app::applyRowEdit(second, 1, RowField::TransitionTime, 1.4));
    EXPECT_EQ(second.TransitionDelay, 1400000);
    // Out of range values are held at the editors' limits.
    EXPECT_TRUE(app::applyRowEdit(second, 1, RowField::TransitionTime, 25));
    // 25 s is held at the transition editor's limit of 10 s, which is 10000000 microseconds.
    EXPECT_EQ(second.TransitionDelay, 10000000);
    second.TransitionID = 1;
    EXPECT_TRUE(app::applyRowEdit(second, 1, RowField::Transition, 9));
    // The editor works with a position and stores the id one higher: position 9 gives TransitionID
    // 10, and rowEditorValues gives 9 back.
    EXPECT_EQ(second.TransitionID, 10);
    // 400 is outside the list, so nothing changes and the call returns false.
    EXPECT_FALSE(app::applyRowEdit(second, 1, RowField::Transition, 400));
    EXPECT_TRUE(app::applyRowEdit(second, 1, RowField::Motion, 12));
    EXPECT_EQ(app::rowEditorValues(second, 1).motionEntry, 12);
    EXPECT_EQ(app::rowEditorValues(second, 1).transitionPosition, 9);
}

TEST(PictureListGeometry, DropIndexFollowsTheDraggedRowsCorner)
{
    using app::rowTop;
    struct Case {
        // y is the dragged row's top in list coordinates, and rows is the row count.
        int y, dragged, rows, expected;
    } cases[] = {
        {rowTop(0), 0, 6, 0},          // not moved
        {rowTop(3), 3, 6, 3},          // not moved
        {rowTop(1), 0, 6, 1},          // the first row's top passes the second's
        {rowTop(1) - 1, 0, 6, 0},      // ... not quite
        {rowTop(2) - 10, 5, 6, 2},     // row 5 dragged just above row 2
        {0, 4, 6, 0},                  // to the very top
        {rowTop(40), 1, 6, 5},         // far below the end: the last place
    };
    // x stays at the left margin so only the vertical position decides.
    for (const Case& c : cases)
        EXPECT_EQ(app::dropIndex(app::rowgeo::kLeftMargin, c.y, c.rows, c.dragged), c.expected)
            << "y " << c.y << " dragged " << c.dragged;
}

TEST(PictureListGeometry, RowsAutoScrollingAndHitTests)
{
    struct Step {
        // top is where the pointer is in a viewport 500 px high. Near the top edge the steps are
        // negative and grow (-1, -5, -20). In the middle the step is 0. Near the bottom edge the
        // same steps are positive.
        int top, expected;
    } steps[] = {{-10, -1}, {-40, -5}, {-70, -20}, {200, 0}, {420, 1}, {440, 5}, {470, 20}};
    for (const Step& s : steps)
        EXPECT_EQ(app::dragScrollStep(s.top, 500), s.expected) << s.top;
    EXPECT_EQ(app::rowLeft(700, 0), 4);
    // In a wide list the 717 px row is centred: (1000 - 717) / 2 = 141. At width 700 the row sits
    // at x = 4.
    EXPECT_EQ(app::rowLeft(1000, 0), (1000 - 717) / 2);
    // The last argument is the row count, so a point in rowTop(3) lies past the end.
    EXPECT_EQ(app::rowAt({10, app::rowTop(2) + 5}, 4, 3), 2);
    EXPECT_EQ(app::rowAt({10, app::rowTop(2) + 121}, 4, 3), -1);   // the gap between rows
    EXPECT_EQ(app::rowAt({10, app::rowTop(3) + 5}, 4, 3), -1);     // below the last row
    // With no rows the height is the given height minus one (299). Otherwise it is 123 px per row
    // plus 4, so five rows give 619.
    EXPECT_EQ(app::listHeight(0, 300), 299);
    EXPECT_EQ(app::listHeight(5, 300), 5 * 123 + 4);
}

TEST(RowSelection, PressesMarkAndShiftAndCtrlExtend)
{
    app::RowSelection s;
    // The selection has to be sized to the row count before any presses.
    s.resize(6);
    s.press(1, false, false);
    s.release(1, 1, false, false);
    EXPECT_EQ(s.marked(), (std::vector<int>{1}));
    // A shift press extends the marks from the anchor at row 1 through row 4.
    s.press(4, true, false);
    s.release(4, 4, true, false);
    EXPECT_EQ(s.marked(), (std::vector<int>{1, 2, 3, 4}));
    // Ctrl presses toggle single rows: row 2 is unmarked, then row 5 is added.
    s.press(2, false, true);
    s.release(2, 2, false, true);
    EXPECT_EQ(s.marked(), (std::vector<int>{1, 3, 4}));
    s.press(5, false, true);
    s.release(5, 5, false, true);
    EXPECT_EQ(s.marked(), (std::vector<int>{1, 3, 4, 5}));
    // A plain press starts again; the drop marks where a dragged row landed.
    s.press(0, false, false);
    // The marks are cleared during the press, and the release then marks only the landing row 3
    // and moves the anchor there.
    s.markOnly(-1);
    s.release(0, 3, false, false);
    EXPECT_EQ(s.marked(), (std::vector<int>{3}));
    EXPECT_EQ(s.anchor(), 3);
    // A press on empty space clears every mark.
    s.pressEmpty();
    EXPECT_TRUE(s.marked().empty());
    s.markAll();
    // Shrinking to two rows drops the marks of rows that no longer exist.
    s.resize(2);
    EXPECT_EQ(s.marked(), (std::vector<int>{0, 1}));
}

} // namespace
} // namespace vexa::test
