/*
 * Tests the text form in which overlay layers are stored. A layer list is a run of entries, each
 * holding a shown flag, a name and a parameter string. Text and sticker parameter strings are
 * '&'-separated fields that are parsed into TextLayer and StickerLayer and written back. The
 * checks cover byte-exact round trips for each stored length, defaults for short forms, clamping
 * to the editor's ranges, separators inside names, the shown-layer index, the remapping of sticker
 * paths, and the enter and exit effect tables.
 */
#include <gtest/gtest.h>

#include "model/layer_codec.h"
#include "model/text_effects.h"

using namespace vexa::model;

namespace {

// Every stored form reads and writes back to the same bytes.
TEST(LayerCodec, EveryStoredFormWritesBackItsBytes)
{
    // Text strings of 10, 12 and 16 fields, 16 fields plus an '@' suffix, and 16 fields holding
    // edge values. The writer must produce the same length it read, so each round trip is compared
    // byte for byte.
    const char* texts[] = {
        "10&10&Tahoma&40&3&16777215&12810270&1&0&100",                          // up to opacity
        "10&10&Tahoma&40&3&16777215&12810270&1&0&100&1&45",                     // up to rotation
        "10&10&Tahoma&40&3&16777215&12810270&1&0&100&0&0&0&16777215&0&50",      // full
        "0&0&Tahoma&40&3&65280&65535&1&0&100&0&0&1&255&4&60@3@4",               // timed
        "-5&7&宋体&999&150&-1&0&3&3&0&1&359&1&0&150&0",                          // limits, a negative colour
    };
    for (const char* text : texts)
        EXPECT_EQ(WriteTextLayer(ParseTextLayer(QString::fromUtf8(text))), QString::fromUtf8(text)) << text;
    // Sticker strings of 4, 5, 7 and 10 fields must round trip in the same way.
    const char* stickers[] = {
        "1&2&100&100", "1&2&100&100&50", "1&2&100&100&50&90&1", "10&20&50&50&100&0&0&1&6&16777215",
        "3&4&25&400&100&0&0&0&0&16777215",  // the collage's form
    };
    for (const char* sticker : stickers)
        EXPECT_EQ(WriteStickerLayer(ParseStickerLayer(sticker)), sticker) << sticker;
}

TEST(LayerCodec, WorkedExamplesReadAsDescribed)
{
    // "|%|" opens an entry, '&' splits the flag from the name, and "|&|" comes before the
    // parameter string.
    const auto sale = ParseLayerList(
        "|%|1&Sale|&|10&10&Tahoma&40&3&16777215&12810270&1&0&100&0&0&0&16777215&0&50");
    ASSERT_EQ(sale.size(), 1u);
    EXPECT_TRUE(sale[0].shown);
    EXPECT_EQ(sale[0].name, "Sale");
    const TextLayer t = ParseTextLayer(sale[0].parameters);
    EXPECT_EQ(std::tuple(t.left, t.top, t.font, t.size, t.stroke, t.colour1, t.colour2),
              std::tuple(10, 10, QString("Tahoma"), 40, 3, 16777215u, 12810270u));
    EXPECT_EQ(std::tuple(t.style, t.gradient, t.opacity, t.writing, t.rotation, t.plate), std::tuple(1, 0, 100, 0, 0, false));
    // Sixteen fields with no '@' suffix are read as the Full form.
    EXPECT_EQ(t.form, TextForm::Full);

    // The "@3@4" after the sixteenth field supplies the enter and exit effects.
    const TextLayer timed = ParseTextLayer("0&0&Tahoma&40&3&65280&65535&1&0&100&0&0&1&255&4&60@3@4");
    EXPECT_EQ(std::tuple(timed.plate, timed.plateColour, timed.plateMargin, timed.plateOpacity, timed.enterEffect,
                         timed.exitEffect),
              std::tuple(true, 255u, 4, 60, 3, 4));

    // A ten-field string gets defaults for the missing fields: writing 0, rotation 0, no plate and
    // effects 16 and 17. The opacity it does give, 80, is kept.
    const TextLayer shortForm = ParseTextLayer("1&2&Arial&30&2&1&2&0&1&80");
    EXPECT_EQ(std::tuple(shortForm.writing, shortForm.rotation, shortForm.plate, shortForm.enterEffect,
                         shortForm.exitEffect, shortForm.opacity),
              std::tuple(0, 0, false, 16, 17, 80));

    const auto sticker = ParseLayerList("|%|1&C:\\a.png|&|10&20&50&50&100&0&0&1&6&16777215");
    ASSERT_EQ(sticker.size(), 1u);
    EXPECT_EQ(sticker[0].name, "C:\\a.png");
    const StickerLayer s = ParseStickerLayer(sticker[0].parameters);
    EXPECT_EQ(std::tuple(s.left, s.top, s.widthScale, s.heightScale, s.opacity, s.shape, s.border, s.borderColour),
              std::tuple(10, 20, 50, 50, 100, 1, 6, 16777215u));
    // Four sticker fields leave opacity at 100, with no rotation, mirror, shape or border, and the
    // default border colour.
    const StickerLayer old = ParseStickerLayer("1&2&100&100");
    EXPECT_EQ(std::tuple(old.opacity, old.rotation, old.mirror, old.shape, old.border, old.borderColour),
              std::tuple(100, 0, 0, 0, 0, 16777215u));
}

TEST(LayerCodec, HiddenEntriesStayButAreNotShown)
{
    // Flag 0 hides the entry. It still parses and serializes back unchanged, but it is not counted
    // as shown and is not returned by shownTextLayers.
    const QString hidden = "|%|0&Sale|&|10&10&Tahoma&40&3&1&2&1&0&100";
    const QString list = hidden + "|%|1&Now|&|1&1&Tahoma&40&3&1&2&1&0&100";
    EXPECT_FALSE(HasShownLayers(hidden));
    EXPECT_EQ(CountShownLayers(list), 1);
    EXPECT_EQ(ParseLayerList(list).size(), 2u);
    EXPECT_EQ(SerializeLayerList(ParseLayerList(list)), list);
    ASSERT_EQ(shownTextLayers(list).size(), 1u);
    EXPECT_EQ(shownTextLayers(list)[0].text, "Now");
    EXPECT_TRUE(ParseLayerList("").empty());
    // Text before the first "|%|" is skipped. Flag 2 is not 1, so the entry reads as hidden.
    EXPECT_EQ(ParseLayerList("noise|%|2&x|&|1").size(), 1u);
    EXPECT_FALSE(ParseLayerList("noise|%|2&x|&|1")[0].shown);
}

// Typed text and file names cannot forge entries or cut their fields; plain
// names keep their bytes.
TEST(LayerCodec, SeparatorsInNamesCannotForgeEntries)
{
    // Each name holds an entry or field separator, or a fragment of one. Each must come back as a
    // single name and must not split the list into extra entries.
    const QString names[] = {"50% off |%|1&forged|&|0&0", "a|&|b", "x|%", "mail@shop.com & more", "a|", "|",
                             "新品|热卖", "/tmp/a|%|b.png"};
    for (const QString& name : names) {
        // Each pass builds one shown text entry and one hidden sticker entry, so exactly one shown
        // layer must be counted.
        const QString list = SerializeLayerList({textEntry(name, TextLayer{}), {false, name, "1&2&100&100"}});
        const auto back = ParseLayerList(list);
        ASSERT_EQ(back.size(), 2u) << name.toStdString();
        EXPECT_EQ(back[0].name, name);
        EXPECT_EQ(back[1].name, name);
        EXPECT_EQ(CountShownLayers(list), 1) << list.toStdString();
    }
    // Names that hold no complete separator sequence are written byte for byte.
    EXPECT_EQ(SerializeLayerList({{true, "mail@shop.com & more", "1"}}), "|%|1&mail@shop.com & more|&|1");
    EXPECT_EQ(SerializeLayerList({{true, "新品|热卖", "1"}}), "|%|1&新品|热卖|&|1");

    TextLayer odd;
    // Separator characters inside the font field also survive a Timed round trip.
    odd.font = "A&B@C|D";
    odd.form = TextForm::Timed;
    EXPECT_EQ(ParseTextLayer(WriteTextLayer(odd)), odd);
    // textEntry strips carriage returns and line feeds from the name.
    EXPECT_EQ(textEntry("two\r\nlines\n", TextLayer{}).name, "twolines");
}

TEST(LayerCodec, NumbersAreHeldToTheEditorsRanges)
{
    // Left 99999999999 stops at 1000000, size at 999 and stroke at 150. The non-number colour1
    // becomes 65280, and the oversized colour2 becomes 65535. Style 9 becomes 3, gradient -1
    // becomes 0 and opacity 500 becomes 100. Rotation -90 wraps to 270, plate margin stops at 150,
    // and plate opacity -4 is raised to 0.
    const TextLayer t = ParseTextLayer("99999999999&-3&Tahoma&100000&100000&x&99999999999&9&-1&500&7&-90&1&0&9999&-4");
    EXPECT_EQ(std::tuple(t.left, t.top, t.size, t.stroke, t.colour1, t.colour2), std::tuple(1000000, -3, 999, 150, 65280u, 65535u));
    EXPECT_EQ(std::tuple(t.style, t.gradient, t.opacity, t.writing, t.rotation, t.plateMargin, t.plateOpacity),
              std::tuple(3, 0, 100, 1, 270, 150, 0));
    // Size 1 is raised to 5.
    EXPECT_EQ(ParseTextLayer("1&1&T&1&0&0&0&0&0&100").size, 5);
    // Effect numbers 0 and 999 are not in the tables, so they fall back to 16 and 17.
    const TextLayer effects = ParseTextLayer("0&0&T&40&3&1&2&1&0&100&0&0&0&0&4&50@0@999");
    EXPECT_EQ(std::tuple(effects.enterEffect, effects.exitEffect), std::tuple(16, 17));
    // Width scale 0 is raised to 1 and height scale 5000 stops at 1000. Opacity -1 becomes 0,
    // rotation 720 becomes 0, mirror 5 becomes 2, shape 12 becomes 8 and border 99999 becomes
    // 10000.
    const StickerLayer s = ParseStickerLayer("0&0&0&5000&-1&720&5&12&99999&0");
    EXPECT_EQ(std::tuple(s.widthScale, s.heightScale, s.opacity, s.rotation, s.mirror, s.shape, s.border),
              std::tuple(1, 1000, 0, 0, 2, 8, 10000));
}

TEST(LayerCodec, ShownLayerIndexCountsShownItemsFromTheBottom)
{
    // Editor order, top first: C (shown), B (hidden), A (shown).
    const std::vector<bool> shown{true, false, true};
    // Shown rows are counted from the bottom of the editor list, so row 2 (A) is 0 and row 0 (C)
    // is 1. A hidden row or a row past the end gives -1.
    EXPECT_EQ(shownLayerIndex(shown, 0), 1);
    EXPECT_EQ(shownLayerIndex(shown, 1), -1);
    EXPECT_EQ(shownLayerIndex(shown, 2), 0);
    EXPECT_EQ(shownLayerIndex(shown, 3), -1);
}

TEST(LayerCodec, StickerPathsAreMappedAndDroppedEntriesLeave)
{
    const QString list = "|%|1&/a/x.png|&|1&2&100&100|%|0&/a/gone.png|&|3&4&100&100";
    // The mapper returns a new path or nullopt. Nullopt removes the whole entry; any other result
    // keeps the flag and parameters under the new name.
    EXPECT_EQ(mapStickerPaths(list,
                              [](const QString& p) -> std::optional<QString> {
                                  if (p.contains("gone"))
                                      return std::nullopt;
                                  return "/b/" + p.section('/', -1);
                              }),
              "|%|1&/b/x.png|&|1&2&100&100");
}

TEST(TextEffects, ListsPairNumbersAndNames)
{
    // The table has 59 lines. The index and ID calls convert between positions in the list and
    // stored effect numbers.
    EXPECT_EQ(textEffectLines().size(), 59u);
    EXPECT_EQ(GetDynamicTextID(58, EffectList::Enter), 177);
    EXPECT_EQ(GetDynamicTextID(30, EffectList::Enter), 16);
    // An out-of-range index falls back to 16 for Enter. Index 59 is past the 59-line table, so
    // Exit falls back to 17.
    EXPECT_EQ(GetDynamicTextID(-1, EffectList::Enter), 16);
    EXPECT_EQ(GetDynamicTextID(59, EffectList::Exit), 17);
    EXPECT_EQ(GetDynamicTextIndex(3, EffectList::Enter), 12);
    // An unknown stored number, 200, maps to index 30 for Enter and index 31 for Exit.
    EXPECT_EQ(GetDynamicTextIndex(200, EffectList::Enter), 30);
    EXPECT_EQ(GetDynamicTextIndex(200, EffectList::Exit), 31);
    EXPECT_EQ(textEffectName(200, EffectList::Exit), "向左扯出");
    EXPECT_EQ(textEffectName(16, EffectList::Enter), "从右扯进");
    EXPECT_EQ(textEffectName(4, EffectList::Exit), "向左飞出");
}

} // namespace
