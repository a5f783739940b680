/*
 * Tests the editor's text and sticker layer lists, each kept as one layer string of entries joined
 * in order, with the later entry at the top of the list. Loading a string sets the items, the
 * selection and the controls. List commands, control changes, drops and resizes then rewrite the
 * string, while entries left untouched keep their bytes. Text layers also cover timed and header
 * modes, with their effect positions and the display time they need; sticker layers add pictures
 * styled by their tab. The free functions droppedPosition and resizedByHandle turn preview frames
 * into stored places and sizes.
 */
#include <gtest/gtest.h>

#include "model/layer_codec.h"
#include "shell/editor_geometry.h"
#include "shell/editor_sticker_layers.h"
#include "shell/editor_text_layers.h"

using namespace vexa::app;
using vexa::model::kSecond;
using vexa::model::Micros;

namespace {

// A full text entry body, reused after different captions and shown flags.
const QString kBody = QStringLiteral("|&|10&10&Tahoma&40&3&16777215&12810270&1&0&100&0&0&0&16777215&0&50");
// An older entry whose fields end after the opacity: kept byte for byte.
const QString kOldA = QStringLiteral("|%|1&A|&|7&8&Tahoma&40&3&16777215&12810270&1&0&100");
// A current entry captioned B; placed after kOldA, it becomes the top item.
const QString kB = QStringLiteral("|%|1&B") + kBody;

// Builds the expected item list, top first, from pairs of caption and ticked flag.
std::vector<EditorListItem> itemsOf(std::initializer_list<std::pair<const char*, bool>> items)
{
    std::vector<EditorListItem> list;
    for (const auto& [caption, ticked] : items)
        list.push_back({QString::fromUtf8(caption), ticked});
    return list;
}

} // namespace

TEST(EditorTextLayers, ListCommandsWriteTheStringInStringOrder)
{
    EditorTextLayers texts({1000, 800}, EditorTextMode::Plain);
    texts.load(kOldA + kB);
    // B, the later entry, is the top item and, being shown, selected.
    EXPECT_EQ(texts.items(), itemsOf({{"B", true}, {"A", true}}));
    EXPECT_EQ(texts.selected(), 0);
    EXPECT_EQ(texts.layerString(), kOldA + kB);

    // B is already at the top, so moveUp fails; moveDown puts it below A, which puts its entry
    // first in the string.
    EXPECT_FALSE(texts.moveUp());
    ASSERT_TRUE(texts.moveDown());
    EXPECT_EQ(texts.selected(), 1);
    EXPECT_EQ(texts.layerString(), kB + kOldA);
    ASSERT_TRUE(texts.moveUp());
    EXPECT_EQ(texts.layerString(), kOldA + kB);

    // Hiding item 1, A, only turns its shown flag from 1 to 0 and leaves the old fields as they
    // were.
    ASSERT_TRUE(texts.setShown(1, false));
    EXPECT_EQ(texts.layerString(), QString(kOldA).replace("|%|1&", "|%|0&") + kB);
    EXPECT_EQ(texts.items(), itemsOf({{"B", true}, {"A", false}}));

    ASSERT_TRUE(texts.select(0));
    // Deleting B leaves no selection, and with only the hidden A left nothing is shown; a second
    // delete with nothing selected returns false.
    ASSERT_TRUE(texts.deleteSelected());
    EXPECT_EQ(texts.selected(), -1);
    EXPECT_EQ(texts.layerString(), "|%|0&A|&|7&8&Tahoma&40&3&16777215&12810270&1&0&100");
    EXPECT_FALSE(texts.hasShown());
    EXPECT_FALSE(texts.deleteSelected());
    ASSERT_TRUE(texts.select(0));
    ASSERT_TRUE(texts.deleteSelected());
    EXPECT_EQ(texts.layerString(), "");
    EXPECT_TRUE(texts.text().isEmpty());
}

TEST(EditorTextLayers, ShownLayerIndexCountsShownItemsFromTheBottom)
{
    EditorTextLayers texts({1000, 800}, EditorTextMode::Plain);
    // Top first, the list reads D, C, B, A. Counting only shown items from the bottom, A is 0, C
    // is 1 and D is 2, while the hidden B has no shown index.
    texts.load("|%|1&A" + kBody + "|%|0&B" + kBody + "|%|1&C" + kBody + "|%|1&D" + kBody);
    const struct {
        int position;
        int shownIndex;
    } cases[] = {{0, 2}, {1, 1}, {2, -1}, {3, 0}};
    for (const auto& c : cases) {
        ASSERT_TRUE(texts.select(c.position));
        EXPECT_EQ(texts.selectedShownIndex(), c.shownIndex) << "position " << c.position;
    }
    texts.clearSelection();
    EXPECT_EQ(texts.selectedShownIndex(), -1);
    EXPECT_TRUE(texts.text().isEmpty());
}

TEST(EditorTextLayers, AddingStepsThePositionAndSizesTheTextToTheSurface)
{
    EditorTextLayers texts({1000, 800}, EditorTextMode::Plain);
    texts.setText("Sale");
    ASSERT_TRUE(texts.addText());
    EXPECT_EQ(texts.layerString(), "|%|1&Sale|&|60&50&Tahoma&64&10&16777215&12810270&1&0&100&0&0&0&16777215&0&50");
    EXPECT_EQ(texts.selected(), 0);
    EXPECT_EQ(texts.selectedShownIndex(), 0);

    // With the controls moved to left 910, the next add wraps the place back to 50 on the
    // 1000-wide surface.
    vexa::model::TextLayer far = texts.controls();
    far.left = 910;
    texts.setControls(far);
    ASSERT_TRUE(texts.addText());
    EXPECT_EQ(texts.controls().left, 50);
    EXPECT_EQ(texts.count(), 2);

    // A blank field moves the controls on but adds nothing.
    const QString before = texts.layerString();
    texts.clearSelection();
    texts.setText("  ");
    EXPECT_FALSE(texts.addText());
    // Even an add that adds nothing steps the left on, from 50 to 100.
    EXPECT_EQ(texts.controls().left, 100);
    EXPECT_EQ(texts.count(), 2);
    EXPECT_EQ(texts.layerString(), before);
}

TEST(EditorTextLayers, ChangedControlsStayInTheirRangesAndOnTheSurface)
{
    // On a 1000-wide surface the left is held between -1000 and 900, and the font size between 5
    // and 999; on a 60-wide surface, 70 becomes 0. The stored entry takes the held value, not the
    // typed one.
    const struct {
        const char* what;
        QSize surface;
        int left;
        int size;
        int wantLeft;
        int wantSize;
    } cases[] = {
        {"inside", {1000, 800}, 300, 40, 300, 40},
        {"at the right edge", {1000, 800}, 1000, 40, 900, 40},
        {"far beyond", {1000, 800}, 50000, 40, 900, 40},
        {"far before", {1000, 800}, -50000, 40, -1000, 40},
        {"small surface", {60, 40}, 70, 40, 0, 40},
        {"huge font", {1000, 800}, 10, 100000, 10, 999},
        {"tiny font", {1000, 800}, 10, 1, 10, 5},
    };
    for (const auto& c : cases) {
        EditorTextLayers texts(c.surface, EditorTextMode::Plain);
        texts.load("|%|1&A" + kBody);
        vexa::model::TextLayer layer = texts.controls();
        layer.left = c.left;
        layer.size = c.size;
        texts.setControls(layer);
        EXPECT_EQ(texts.controls().left, c.wantLeft) << c.what;
        EXPECT_EQ(texts.controls().size, c.wantSize) << c.what;
        const auto stored = vexa::model::shownTextLayers(texts.layerString());
        ASSERT_EQ(stored.size(), 1u);
        EXPECT_EQ(stored[0].layer.left, c.wantLeft) << c.what;
    }
}

TEST(EditorTextLayers, LoadingBringsTheSelectedLayerOntoTheSurface)
{
    EditorTextLayers texts({1000, 800}, EditorTextMode::Plain);
    texts.load("|%|1&Far|&|1500&900&Tahoma&40&3&16777215&12810270&1&0&100&0&0&0&16777215&0&50");
    // An entry at 1500, 900, beyond the 1000 x 800 surface, shows in the controls at 500, 400.
    EXPECT_EQ(texts.controls().left, 500);
    EXPECT_EQ(texts.controls().top, 400);
    EXPECT_EQ(texts.text(), "Far");
    // Loading alone rewrites nothing.
    EXPECT_TRUE(texts.layerString().contains("|&|1500&900&"));
}

TEST(EditorTextLayers, EveryKindOfLineBreakIsRemovedFromTyping)
{
    EditorTextLayers texts({1000, 800}, EditorTextMode::Plain);
    texts.load("|%|1&Old" + kBody);
    // Windows, Unix and old Mac line ends are all stripped, and the change reaches both the
    // caption and the stored entry.
    EXPECT_EQ(texts.setText("A\r\nB\nC\rD"), "ABCD");
    EXPECT_EQ(texts.items(), itemsOf({{"ABCD", true}}));
    EXPECT_EQ(texts.layerString(), "|%|1&ABCD" + kBody);
}

TEST(EditorTextLayers, ADroppedTextKeepsItsPlaceUnlessWhollyLeftOfThePicture)
{
    // A 300-pixel text at rate 2 is 150 preview pixels wide.
    EXPECT_EQ(droppedPosition(-150, 150, 2.0), 0);
    EXPECT_EQ(droppedPosition(-149, 150, 2.0), -298);
    EXPECT_EQ(droppedPosition(40, 150, 2.0), 80);

    EditorTextLayers texts({1000, 800}, EditorTextMode::Plain);
    texts.load("|%|1&A" + kBody);
    // Dragged in two mouse steps from (5, 5), 150 x 30 preview pixels.
    const EdgeRect shown{5, 5, 155, 35};
    // The two steps move the frame to {-150, 120, 0, 150}, which is wholly left, so the stored
    // left is 0 and the top is 120 * 2 = 240.
    texts.dropSelectedAt(shown.movedBy(-100, 60).movedBy(-55, 55), 2.0);
    EXPECT_TRUE(texts.layerString().startsWith("|%|1&A|&|0&240&"));
    // A frame at 25, 2 is stored at 50, 4.
    texts.dropSelectedAt(shown.movedBy(20, -3), 2.0);
    EXPECT_TRUE(texts.layerString().startsWith("|%|1&A|&|50&4&"));
}

TEST(EditorTextLayers, TimedTextsCarryTheEffectsOfTheListPositions)
{
    EditorTextLayers texts({1280, 720}, EditorTextMode::Timed);
    texts.load({});
    // An empty timed list starts with its own default colour and the effect positions 30 and 31.
    EXPECT_EQ(texts.controls().colour1, 65280u);
    EXPECT_EQ(texts.enterEffectPosition(), 30);
    EXPECT_EQ(texts.exitEffectPosition(), 31);
    texts.setText("Go");
    ASSERT_TRUE(texts.addText());
    // List positions and stored numbers differ: the default positions 30 and 31 write 16 and 17
    // after the entry, and the positions 58 and 12 below write 177 and 3.
    EXPECT_TRUE(texts.layerString().endsWith("@16@17"));

    texts.setEnterEffectPosition(58);
    texts.setExitEffectPosition(12);
    EXPECT_TRUE(texts.layerString().endsWith("@177@3"));
    EXPECT_EQ(texts.enterEffectPosition(), 58);

    // An entry without effects shows the default lines and gains them once changed.
    texts.load("|%|1&A" + kBody);
    EXPECT_EQ(texts.enterEffectPosition(), 30);
    // Setting the unchanged controls still rewrites the entry and appends the default effects.
    texts.setControls(texts.controls());
    EXPECT_EQ(texts.layerString(), "|%|1&A" + kBody + "@16@17");
}

TEST(EditorTextLayers, HeaderTextsLeaveWithoutAnimation)
{
    EditorTextLayers texts({1280, 720}, EditorTextMode::HeaderTrailer);
    // In header mode the stored enter effect 3 is kept, but the exit effect reads as 177 instead
    // of 4.
    texts.load("|%|1&Shop" + kBody + "@3@4");
    EXPECT_EQ(texts.controls().enterEffect, 3);
    EXPECT_EQ(texts.controls().exitEffect, 177);
    EXPECT_EQ(texts.controls().colour1, 16777215u);
}

TEST(EditorTextLayers, StoringTimedTextsLengthensAShortDisplayTime)
{
    // Three shown copies and one hidden entry, of which only the three shown count. In display
    // mode 1, 4 s is lengthened to 6 s and reported with 3 texts, while 4.5 s is kept; mode 3
    // lengthens 6 s to 8 s. A list with nothing shown is stored as given.
    const QString shown = "|%|1&T" + kBody + "@16@17";
    const QString three = shown + shown + shown + "|%|0&H" + kBody + "@16@17";
    const struct {
        const char* what;
        QString list;
        int mode;
        Micros display;
        Micros stored;
        int toldTexts;
        Micros toldNeed;
    } cases[] = {
        {"three in mode 1 at 4 s", three, 1, 4 * kSecond, 6 * kSecond, 3, 4 * kSecond},
        {"three in mode 1 at 4.5 s", three, 1, 4500000, 4500000, 0, 0},
        {"three in mode 3 at 6 s", three, 3, 6 * kSecond, 8 * kSecond, 3, 6 * kSecond},
        {"none shown", "|%|0&H" + kBody, 0, kSecond, kSecond, 0, 0},
    };
    for (const auto& c : cases) {
        EditorTextLayers texts({1280, 720}, EditorTextMode::Timed);
        texts.load(c.list);
        texts.setDisplayMode(c.mode);
        const TimedTextsStore store = texts.storeTimed(c.display);
        EXPECT_EQ(store.videoAddTexts, c.list) << c.what;
        EXPECT_EQ(store.textTransitionMode, c.mode) << c.what;
        EXPECT_EQ(store.pictureDelay, c.stored) << c.what;
        EXPECT_EQ(store.lengthened.has_value(), c.toldTexts > 0) << c.what;
        if (store.lengthened) {
            EXPECT_EQ(store.lengthened->texts, c.toldTexts) << c.what;
            EXPECT_EQ(store.lengthened->need, c.toldNeed) << c.what;
        }
    }
    EditorTextLayers texts({1280, 720}, EditorTextMode::Timed);
    // A display mode above 3 is held at 3.
    texts.setDisplayMode(9);
    EXPECT_EQ(texts.displayMode(), 3);
}

TEST(EditorStickerLayers, NewStickersTakeTheLookOfTheirTab)
{
    // Each new sticker steps its place, 60, 50 and then 110, 90, and takes its tab's look: the
    // gallery entry ends 0&0 before the last field and the picture-in-picture one 1&6. Items are
    // captioned by file name, and the newest is at the top and selected.
    EditorStickerLayers stickers({1000, 800}, StickerTab::Gallery);
    stickers.placeNewSticker();
    stickers.addSticker("/adorn/star.png", StickerTab::Gallery);
    stickers.placeNewSticker();
    stickers.addSticker("/home/me/photo.jpg", StickerTab::PictureInPicture);
    EXPECT_EQ(stickers.layerString(), "|%|1&/adorn/star.png|&|60&50&100&100&100&0&0&0&0&16777215"
                                      "|%|1&/home/me/photo.jpg|&|110&90&100&100&100&0&0&1&6&16777215");
    EXPECT_EQ(stickers.items(), itemsOf({{"photo.jpg", true}, {"star.png", true}}));
    EXPECT_EQ(stickers.selected(), 0);
    EXPECT_EQ(stickers.path(), "/home/me/photo.jpg");

    // A picture that cannot be read is taken out again.
    ASSERT_TRUE(stickers.deleteSelected());
    EXPECT_TRUE(stickers.path().isEmpty());
    EXPECT_EQ(stickers.layerString(), "|%|1&/adorn/star.png|&|60&50&100&100&100&0&0&0&0&16777215");
}

TEST(EditorStickerLayers, StickersStartInsideTheCropMarks)
{
    // 100-pixel bands at rate 2 on a 2000 x 1000 picture.
    EditorStickerLayers stickers({2000, 1000}, StickerTab::Gallery);
    // The point is given in preview pixels; at rate 2 it lands at 400, 300 in picture pixels.
    stickers.placeNewSticker(QPoint(200, 200));
    EXPECT_EQ(stickers.controls().left, 400);
    EXPECT_EQ(stickers.controls().top, 300);
}

TEST(EditorStickerLayers, KeptProportionCopiesATypedScale)
{
    EditorStickerLayers stickers({1000, 800}, StickerTab::Gallery);
    stickers.load("|%|1&/a.png|&|10&20&50&50&100&0&0&1&6&16777215");
    // With the proportion kept, a typed width scale of 150 is copied to the height.
    stickers.setWidthScale(150);
    EXPECT_EQ(stickers.layerString(), "|%|1&/a.png|&|10&20&150&150&100&0&0&1&6&16777215");
    stickers.setKeepProportion(false);
    // With the proportion no longer kept, a height scale of 5000 is held at 1000.
    stickers.setHeightScale(5000);
    EXPECT_EQ(stickers.layerString(), "|%|1&/a.png|&|10&20&150&1000&100&0&0&1&6&16777215");
}

TEST(EditorStickerLayers, OlderEntriesShowTheTabLookAndKeepTheirBytesUntilChanged)
{
    const QString old = "|%|1&/old.png|&|5&6&100&100";
    const QString full = "|%|1&/b.png|&|10&20&50&50&100&0&0&1&6&255";
    EditorStickerLayers stickers({1000, 800}, StickerTab::PictureInPicture);
    // The later full entry loads selected, so its border colour 255 shows; the short older entry
    // shows the picture-in-picture look, shape 1 and border 6, without being rewritten.
    stickers.load(old + full);
    EXPECT_EQ(stickers.controls().borderColour, 255u);
    ASSERT_TRUE(stickers.select(1));
    EXPECT_EQ(stickers.controls().shape, 1);
    EXPECT_EQ(stickers.controls().border, 6);
    ASSERT_TRUE(stickers.select(0));
    // Moving the full entry down swaps the two in the string, and the older one is written back
    // unchanged.
    ASSERT_TRUE(stickers.moveDown());
    EXPECT_EQ(stickers.layerString(), full + old);
    stickers.clearSelection();
    EXPECT_TRUE(stickers.path().isEmpty());
    // Clearing the selection empties the path but keeps the last controls.
    EXPECT_EQ(stickers.controls().border, 6);
}

TEST(EditorStickerLayers, HandlesMoveTheirEdges)
{
    const EdgeRect frame{100, 50, 300, 150};  // 400 x 200 at rate 2
    const QSize natural(400, 200);
    // With the 2 : 1 natural size, a kept aspect makes the other side follow the dragged one: the
    // right edge at +50 gives width 250 and height 125, and the left edge at +15 gives width 185
    // and height 92.5, kept as 92. Without a natural size the aspect request is ignored.
    const struct {
        const char* what;
        Handle handle;
        int dx, dy;
        bool keepAspect;
        EdgeRect want;
    } cases[] = {
        {"right edge", Handle::Right, 50, 30, false, {100, 50, 350, 150}},
        {"top-left corner", Handle::TopLeft, -20, 10, false, {80, 60, 300, 150}},
        {"bottom-left corner", Handle::BottomLeft, 5, 7, false, {105, 50, 300, 157}},
        {"top edge", Handle::Top, 9, -4, false, {100, 46, 300, 150}},
        {"top-left corner, aspect kept", Handle::TopLeft, -20, 99, true, {80, 40, 300, 150}},
        {"right edge, aspect kept", Handle::Right, 50, 99, true, {100, 50, 350, 175}},
        {"bottom edge, aspect kept", Handle::Bottom, 99, 10, true, {100, 50, 320, 160}},
        {"top edge, aspect kept", Handle::Top, 99, -5, true, {100, 45, 310, 150}},
        {"left edge, aspect kept", Handle::Left, 15, 99, true, {115, 50, 300, 142}},
        {"no natural size, aspect asked", Handle::Right, 50, 99, true, {100, 50, 350, 150}},
    };
    for (const auto& c : cases) {
        const QSize size = QString(c.what).startsWith("no natural") ? QSize() : natural;
        EXPECT_EQ(resizedByHandle(frame, c.handle, c.dx, c.dy, c.keepAspect, size), c.want) << c.what;
    }
}

TEST(EditorStickerLayers, AResizeChangesOnlyTheScales)
{
    EditorStickerLayers stickers({1000, 800}, StickerTab::Gallery);
    stickers.load("|%|1&/a.png|&|10&20&100&100&100&0&0&0&0&16777215");
    const QSize natural(400, 200);
    const EdgeRect frame{5, 10, 205, 110};  // 400 x 200 at rate 2

    // A width of 250 preview pixels at rate 2 is 500 of the natural 400, so 125 %, which is copied
    // to the height because the proportion is kept.
    stickers.resizeSelectedTo(resizedByHandle(frame, Handle::Right, 50, 0, false, natural), natural, 2.0, true);
    EXPECT_EQ(stickers.layerString(), "|%|1&/a.png|&|10&20&125&125&100&0&0&0&0&16777215");

    // With the proportion not kept, 240 x 50 preview pixels give 480 / 400 = 120 % wide and 100 /
    // 200 = 50 % high.
    stickers.resizeSelectedTo(resizedByHandle(frame, Handle::TopLeft, -40, 50, false, natural), natural, 2.0, false);
    EXPECT_EQ(stickers.layerString(), "|%|1&/a.png|&|10&20&120&50&100&0&0&0&0&16777215");

    // A frame turned inside out keeps the smallest scale.
    stickers.resizeSelectedTo(resizedByHandle(frame, Handle::Right, -500, 0, false, natural), natural, 2.0, true);
    EXPECT_EQ(stickers.controls().widthScale, 1);
}

TEST(EditorStickerLayers, AMovedStickerIsStoredAtItsNewPlace)
{
    EditorStickerLayers stickers({1000, 800}, StickerTab::Gallery);
    stickers.load("|%|1&/a.png|&|10&20&100&100&100&0&0&0&0&16777215");
    // A frame wholly left of the picture is stored at 0, and its top of 30 becomes 60.
    stickers.dropSelectedAt({-100, 30, 0, 80}, 2.0);  // wholly left of the picture
    EXPECT_EQ(stickers.layerString(), "|%|1&/a.png|&|0&60&100&100&100&0&0&0&0&16777215");
    stickers.dropSelectedAt({-99, 30, 1, 80}, 2.0);
    EXPECT_EQ(stickers.controls().left, -198);
    // A left of 600 at rate 2 is 1200, held at 900 on the 1000-wide surface.
    stickers.dropSelectedAt({600, 30, 700, 80}, 2.0);  // beyond the right side
    EXPECT_EQ(stickers.controls().left, 900);
}
