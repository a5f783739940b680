/*
 * Tests applyToAll, which copies chosen groups of fields from one edited item to the other
 * pictures of a list, and the helpers that rewrite every timed text entry of a picture.
 * listWithClips builds a plain picture, the fully edited picture at position 1, a clip and another
 * plain picture, so each test can check that only positions 0 and 3 change. sameInGroup states,
 * for each ApplyGroup, the fields that group copies, and the tests compare items group by group
 * against it. Display time has its own rule: a target with shown timed texts may keep a longer
 * time of its own, which the result reports through keptTimeForTimedTexts.
 */
#include <gtest/gtest.h>

#include <functional>

#include "model/apply_to_all.h"
#include "model/apply_to_all_timed_texts.h"
#include "model_fixtures.h"

using namespace vexa::model;
using vexa::test::clipItem;
using vexa::test::pictureItem;

namespace {

// A timed text entry in the stored form.
QString timedEntry(bool shown, const QString& text, int enter, int exit)
{
    // Builds the stored form: "|%|", then "1&" or "0&" for shown or hidden, the text, "|&|", and a
    // fixed parameter string. The last two "@" fields are the enter and exit effects, so enter 3
    // and exit 4 end in "@3@4".
    return QStringLiteral("|%|") + (shown ? "1&" : "0&") + text +
           QStringLiteral("|&|0&0&Tahoma&40&3&65280&65535&1&0&100&0&0&1&255&4&60@%1@%2").arg(enter).arg(exit);
}

// Every group here is set to a value that the first test asserts differs from a plain picture, so
// copying any single group shows in the result.
TMyRec editedPicture()
{
    TMyRec d = pictureItem(QStringLiteral("edited.jpg"));
    d.AddTexts = QStringLiteral("|%|1&Sale|&|10&10&Tahoma&40&3&16777215&12810270&1&0&100&0&0&0&16777215&0&50");
    d.VideoAddTexts = timedEntry(true, QStringLiteral("Hi"), 3, 4);
    d.TextTransitionMode = 2;
    d.AddImages = QStringLiteral("|%|1&/stickers/star.png|&|10&20&50&50&100&0&0&1&6&16777215");
    d.hasAddImage = true;
    d.FlipHorizontal = true;
    d.FlipVertical = true;
    d.Rotate = 90;
    d.TransitionID = 42;
    d.pictureEffect = 3;
    d.motionKind = 2;
    d.motionDirection = 5;
    d.AddEdgeImage = QStringLiteral("/edges/gold.png");
    d.PictureDelay = 7 * kSecond;
    d.TransitionDelay = 2 * kSecond;
    return d;
}

// Whether two items agree on what a group copies.
bool sameInGroup(const TMyRec& a, const TMyRec& b, ApplyGroup group)
{
    // The switch lists each group; a value outside them reaches the final false.
    switch (group) {
    case ApplyGroup::Texts: return a.AddTexts == b.AddTexts;
    case ApplyGroup::Stickers: return a.AddImages == b.AddImages && a.hasAddImage == b.hasAddImage;
    case ApplyGroup::Mirror: return a.FlipHorizontal == b.FlipHorizontal;
    case ApplyGroup::Flip: return a.FlipVertical == b.FlipVertical;
    case ApplyGroup::Rotation: return a.Rotate == b.Rotate;
    case ApplyGroup::Transition: return a.TransitionID == b.TransitionID;
    case ApplyGroup::Effect: return a.pictureEffect == b.pictureEffect;
    // Display mode covers both the motion kind and its direction.
    case ApplyGroup::DisplayMode: return a.motionKind == b.motionKind && a.motionDirection == b.motionDirection;
    case ApplyGroup::Edge: return a.AddEdgeImage == b.AddEdgeImage;
    case ApplyGroup::DisplayTime: return a.PictureDelay == b.PictureDelay;
    case ApplyGroup::TransitionTime: return a.TransitionDelay == b.TransitionDelay;
    }
    return false;
}

// Position 0 is a plain picture, 1 the edited picture, 2 a 9 s clip with texts of its own, and 3
// another plain picture. The clip's texts would reveal any copy made to a clip.
std::vector<TMyRec> listWithClips()
{
    TMyRec clip = clipItem(QStringLiteral("clip.mp4"), 9 * kSecond);
    clip.AddTexts = QStringLiteral("|%|1&old|&|1&1&Tahoma&40&3&0&0&1&0&100");
    return {pictureItem(QStringLiteral("a.jpg")), editedPicture(), clip, pictureItem(QStringLiteral("b.jpg"))};
}

// Each group copies its own fields to every picture but the edited one and
// leaves every other field, and every clip, as it was.
TEST(ApplyToAll, EachGroupCopiesOnlyItsFieldsToPicturesOnly)
{
    const std::vector<TMyRec> items = listWithClips();
    // Copies one group per pass, over every group index below kApplyGroupCount.
    for (int g = 0; g < kApplyGroupCount; ++g) {
        const auto group = static_cast<ApplyGroup>(g);
        ASSERT_FALSE(sameInGroup(items[0], items[1], group)) << g;  // a copy must show
        // With the edited item at position 1, only the two plain pictures come back; neither the
        // edited item nor the clip does.
        const ApplyToAllResult result = applyToAll(items, 1, {ApplyGroups{group}});
        ASSERT_EQ(result.items.size(), 2u) << g;
        EXPECT_EQ(result.items[0].position, 0);
        EXPECT_EQ(result.items[1].position, 3);
        for (const AppliedItem& applied : result.items) {
            // applied.position indexes the input list, so each result is compared with its own
            // earlier state.
            const TMyRec& before = items[static_cast<std::size_t>(applied.position)];
            EXPECT_EQ(applied.item.Id, before.Id);
            for (int other = 0; other < kApplyGroupCount; ++other) {
                const auto o = static_cast<ApplyGroup>(other);
                // The chosen group must match the edited item, and every other group must still
                // match the target's original fields.
                if (other == g)
                    EXPECT_TRUE(sameInGroup(applied.item, items[1], o)) << g;
                else
                    EXPECT_TRUE(sameInGroup(applied.item, before, o)) << g << " changed " << other;
            }
        }
    }
}

TEST(ApplyToAll, EverythingCopiesEveryGroupAndAsksForABake)
{
    const std::vector<TMyRec> items = listWithClips();
    const ApplyToAllResult result = applyToAll(items, 1, {ApplyGroups::everything()});
    ASSERT_EQ(result.items.size(), 2u);
    for (const AppliedItem& applied : result.items)
        for (int g = 0; g < kApplyGroupCount; ++g)
            EXPECT_TRUE(sameInGroup(applied.item, items[1], static_cast<ApplyGroup>(g))) << g;
    // Copying every group includes heavy ones, so the run asks for a rebake. The plain targets
    // have no timed texts, so no time was kept.
    EXPECT_TRUE(result.rebake);
    EXPECT_FALSE(result.keptTimeForTimedTexts);
}

TEST(ApplyToAll, OnlyTimingGroupsMakeALightRun)
{
    // A set holding only transition, display mode, display time and transition time is light, and
    // a run with it asks for no rebake.
    const ApplyGroups light{ApplyGroup::Transition, ApplyGroup::DisplayMode, ApplyGroup::DisplayTime,
                            ApplyGroup::TransitionTime};
    EXPECT_TRUE(light.isLight());
    EXPECT_FALSE(applyToAll(listWithClips(), 1, {light}).rebake);
    // Adding Edge makes the set heavy, and Rotation alone is heavy too.
    EXPECT_FALSE(ApplyGroups({ApplyGroup::Transition, ApplyGroup::Edge}).isLight());
    EXPECT_TRUE(applyToAll(listWithClips(), 1, {ApplyGroups{ApplyGroup::Rotation}}).rebake);
}

TEST(ApplyToAll, NothingTickedOrNoEditedItemChangesNothing)
{
    // An empty group set changes nothing. The edited index 4 is one past the end of the four-item
    // list and -1 is before it, and both return no items.
    EXPECT_TRUE(applyToAll(listWithClips(), 1, {}).items.empty());
    EXPECT_TRUE(applyToAll(listWithClips(), 4, {ApplyGroups::everything()}).items.empty());
    EXPECT_TRUE(applyToAll(listWithClips(), -1, {ApplyGroups::everything()}).items.empty());
}

// The timed-text mode copies the timed texts and their display mode; the
// display time then counts the texts just copied.
TEST(ApplyToAll, TimedTextModeCopiesTimedTextsBeforeTheDisplayTime)
{
    std::vector<TMyRec> items = listWithClips();
    // The edited picture has two shown mode-1 timed texts and a 3 s display time; target 0 has 5
    // s.
    items[1].VideoAddTexts = timedEntry(true, QStringLiteral("one"), 3, 4) + timedEntry(true, QStringLiteral("two"), 3, 4);
    items[1].TextTransitionMode = 1;
    items[1].PictureDelay = 3 * kSecond;
    items[0].PictureDelay = 5 * kSecond;
    ApplyToAllRequest request{{ApplyGroup::Texts, ApplyGroup::DisplayTime}};
    request.timedTextMode = true;
    // In timed-text mode, Texts copies VideoAddTexts and TextTransitionMode but leaves AddTexts.
    // Because those texts are copied first, target 0 already holds two mode-1 texts when the
    // display time is set. It therefore keeps its 5 s instead of taking 3 s, and the result notes
    // this.
    const ApplyToAllResult result = applyToAll(items, 1, request);
    ASSERT_EQ(result.items.size(), 2u);
    const TMyRec& first = result.items[0].item;
    EXPECT_EQ(first.VideoAddTexts, items[1].VideoAddTexts);
    EXPECT_EQ(first.TextTransitionMode, 1);
    EXPECT_EQ(first.AddTexts, items[0].AddTexts);
    EXPECT_EQ(first.PictureDelay, 5 * kSecond);
    EXPECT_TRUE(result.keptTimeForTimedTexts);
}

// applied is the time being copied, own the target's current time, and expected the time
// displayTimeForTarget must return. noted is whether the target's shown timed texts bore on the
// outcome.
struct DisplayTimeCase {
    const char* name;
    Micros applied;
    QString timedTexts;
    int mode;
    Micros own;
    Micros expected;
    bool noted;
};

TEST(ApplyToAll, DisplayTimeFollowsTheTimedTextRule)
{
    const QString two = timedEntry(true, QStringLiteral("a"), 3, 4) + timedEntry(true, QStringLiteral("b"), 3, 4);
    const QString twoHidden = timedEntry(false, QStringLiteral("a"), 3, 4) + timedEntry(false, QStringLiteral("b"), 3, 4);
    const QString one = timedEntry(true, QStringLiteral("a"), 3, 4);
    // Hidden texts count as none, and a time above what the texts need passes through unchanged.
    // Otherwise the target gets the longer of its own time and the applied one: own 5 s against 3
    // s stays 5 s, and own 2 s against 3 s becomes 3 s. noted is set even when the applied time
    // wins.
    const DisplayTimeCase cases[] = {
        {"no timed texts", 3 * kSecond, {}, 1, 9 * kSecond, 3 * kSecond, false},
        {"hidden texts do not count", 3 * kSecond, twoHidden, 1, 9 * kSecond, 3 * kSecond, false},
        {"longer than the need", 4 * kSecond, two, 1, 9 * kSecond, 4 * kSecond, false},
        {"keeps its longer time", 3 * kSecond, two, 1, 5 * kSecond, 5 * kSecond, true},
        {"short target takes the new time", 3 * kSecond, two, 1, 2 * kSecond, 3 * kSecond, true},
        {"new time shorter than own", 2 * kSecond, two, 1, 2500000, 2500000, true},
        {"mode 0 needs 2 s", 2 * kSecond, one, 0, 1 * kSecond, 2 * kSecond, true},
        {"mode 3 needs 2 s a text", 5 * kSecond, two, 3, 1 * kSecond, 5 * kSecond, false},
    };
    for (const DisplayTimeCase& c : cases) {
        TMyRec target = pictureItem(QStringLiteral("t.jpg"));
        target.VideoAddTexts = c.timedTexts;
        target.TextTransitionMode = c.mode;
        target.PictureDelay = c.own;
        const AppliedDisplayTime time = displayTimeForTarget(target, c.applied);
        EXPECT_EQ(time.time, c.expected) << c.name;
        EXPECT_EQ(time.noted, c.noted) << c.name;
    }
}

// 3 s to all: a 5 s target with two mode-1 texts keeps 5 s, a 2 s one gets
// 3 s, and the run raises the note.
TEST(ApplyToAll, DisplayTimeToAllRaisesTheNoteForTimedTextPictures)
{
    // Edited picture 0 gives 3 s. Pictures 1 and 2 carry two shown mode-1 texts, and picture 3 has
    // none and 8 s.
    std::vector<TMyRec> items(4, pictureItem(QStringLiteral("p.jpg")));
    items[0].PictureDelay = 3 * kSecond;
    const QString two = timedEntry(true, QStringLiteral("a"), 3, 4) + timedEntry(true, QStringLiteral("b"), 3, 4);
    for (int i : {1, 2}) {
        items[static_cast<std::size_t>(i)].VideoAddTexts = two;
        items[static_cast<std::size_t>(i)].TextTransitionMode = 1;
    }
    items[1].PictureDelay = 5 * kSecond;
    items[2].PictureDelay = 2 * kSecond;
    items[3].PictureDelay = 8 * kSecond;
    const ApplyToAllResult result = applyToAll(items, 0, {ApplyGroups{ApplyGroup::DisplayTime}});
    ASSERT_EQ(result.items.size(), 3u);
    // Picture 1 keeps 5 s, picture 2 rises from 2 s to 3 s, and picture 3, with no timed texts,
    // drops from 8 s to 3 s.
    EXPECT_EQ(result.items[0].item.PictureDelay, 5 * kSecond);
    EXPECT_EQ(result.items[1].item.PictureDelay, 3 * kSecond);
    EXPECT_EQ(result.items[2].item.PictureDelay, 3 * kSecond);
    EXPECT_TRUE(result.keptTimeForTimedTexts);
    // Display time alone makes a light run.
    EXPECT_FALSE(result.rebake);

    // A typed but unstored display time wins over the edited item's own.
    ApplyToAllRequest typed{{ApplyGroup::DisplayTime}};
    // The typed 6 s is longer than picture 1's own 5 s, so picture 1 takes 6 s and no time is
    // kept.
    typed.changedDisplayTime = 6 * kSecond;
    const ApplyToAllResult longer = applyToAll(items, 0, typed);
    EXPECT_EQ(longer.items[0].item.PictureDelay, 6 * kSecond);
    EXPECT_FALSE(longer.keptTimeForTimedTexts);
}

// Position 33,44, size 72, enter effect 9 and exit effect 17: the values the rewrite tests look
// for in their results.
TextLayer editorLayer()
{
    TextLayer layer;
    layer.left = 33;
    layer.top = 44;
    layer.size = 72;
    layer.enterEffect = 9;
    layer.exitEffect = 17;
    return layer;
}

struct RewriteCase {
    TimedTextPart part;
    const char* effects;  // how each entry ends
};

// Each command rewrites every entry, hidden ones too, and every text stays
// whole, "@" included.
TEST(ApplyToAllTimedTexts, CommandsRewriteEveryEntryAndKeepTexts)
{
    // Both texts contain "@", so they check that the trailing effect fields are found without
    // cutting the text. The second entry is hidden.
    const QString list = timedEntry(true, QStringLiteral("a@b.com"), 3, 4) +
                         timedEntry(false, QStringLiteral("mail me@x@y"), 5, 6);
    // Each string holds the expected "@enter@exit" tail of entry 0 and entry 1, split at "|".
    // EnterEffect puts 9 in both and keeps exits 4 and 6; ExitEffect puts 17 in both and keeps
    // enters 3 and 5.
    const RewriteCase cases[] = {
        {TimedTextPart::EnterEffect, "@9@4|@9@6"},
        {TimedTextPart::ExitEffect, "@3@17|@5@17"},
    };
    for (const RewriteCase& c : cases) {
        const std::vector<LayerEntry> entries = ParseLayerList(rewriteTimedTexts(list, c.part, editorLayer()));
        ASSERT_EQ(entries.size(), 2u);
        // The parameters before the effects stay as timedEntry wrote them; only the tail changes.
        EXPECT_EQ(entries[0], (LayerEntry{true, QStringLiteral("a@b.com"), QStringLiteral("0&0&Tahoma&40&3&65280&65535&1&0&100&0&0&1&255&4&60") + QString::fromLatin1(c.effects).section('|', 0, 0)}));
        EXPECT_EQ(entries[1], (LayerEntry{false, QStringLiteral("mail me@x@y"), QStringLiteral("0&0&Tahoma&40&3&65280&65535&1&0&100&0&0&1&255&4&60") + QString::fromLatin1(c.effects).section('|', 1, 1)}));
    }

    TextLayer timed = editorLayer();
    timed.form = TextForm::Timed;
    // The layer is passed without TextForm::Timed, yet each entry must equal the layer's timed
    // form. The rewrite sets that form itself while keeping each entry's shown flag and text.
    const std::vector<LayerEntry> all =
        ParseLayerList(rewriteTimedTexts(list, TimedTextPart::AllParameters, editorLayer()));
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0], (LayerEntry{true, QStringLiteral("a@b.com"), WriteTextLayer(timed)}));
    EXPECT_EQ(all[1], (LayerEntry{false, QStringLiteral("mail me@x@y"), WriteTextLayer(timed)}));
    // The timed form begins with left, top, font and size, and ends with the enter and exit
    // effects.
    EXPECT_TRUE(WriteTextLayer(timed).startsWith(QStringLiteral("33&44&Tahoma&72&")));
    EXPECT_TRUE(WriteTextLayer(timed).endsWith(QStringLiteral("@9@17")));
}

TEST(ApplyToAllTimedTexts, ExitEffectExampleEndsWithTheNewExit)
{
    // Only the last "@" field changes: exit 4 becomes 17 and enter 3 stays.
    const QString entry = QStringLiteral("|%|1&Hi|&|0&0&Tahoma&40&3&65280&65535&1&0&100&0&0&1&255&4&50@3@4");
    EXPECT_EQ(rewriteTimedTexts(entry, TimedTextPart::ExitEffect, editorLayer()),
              QStringLiteral("|%|1&Hi|&|0&0&Tahoma&40&3&65280&65535&1&0&100&0&0&1&255&4&50@3@17"));
}

// Pictures with timed texts change, the edited one included; clips and
// pictures without timed texts are left alone.
TEST(ApplyToAllTimedTexts, EveryPictureWithTimedTextsButNoClip)
{
    std::vector<TMyRec> items = listWithClips();
    // The clip gets timed texts too, to show that clips are skipped even then. Picture 3 gets one
    // hidden entry, which still counts as having timed texts.
    items[2].VideoAddTexts = timedEntry(true, QStringLiteral("clip"), 3, 4);
    items[3].VideoAddTexts = timedEntry(false, QStringLiteral("x@y"), 3, 4);
    const std::vector<AppliedItem> changed = applyTimedTextToAll(items, TimedTextPart::EnterEffect, editorLayer());
    ASSERT_EQ(changed.size(), 2u);
    EXPECT_EQ(changed[0].position, 1);
    EXPECT_EQ(changed[1].position, 3);
    // Enter effect 3 becomes 9 while exit 4 is kept.
    EXPECT_EQ(changed[1].item.VideoAddTexts, timedEntry(false, QStringLiteral("x@y"), 9, 4));
    // The picture's AddTexts are not touched.
    EXPECT_EQ(changed[0].item.AddTexts, items[1].AddTexts);
}

} // namespace
