/*
 * Tests applyPresetRule and the preset menu against a table that gives, for each tag, the caption,
 * the motion outcome and the transition set. For each tag and each draw mode, 4000 draws on a
 * fresh item must land exactly on the allowed transition and motion sets. Presets marked byIndex
 * must also cycle their members by draw index. Tags outside the table fall back to the cross-fade
 * transition with a moving picture.
 */
#include <gmock/gmock.h>

#include <set>
#include <utility>
#include <vector>

#include "model/preset_rules.h"

using namespace vexa::model;

namespace {

// Expected motion outcome for a preset, turned into the allowed (kind, direction) pairs by
// motionsOf.
enum class Motion { Still, StillAsIs, RandomPanZoom, ZoomNear };

struct PresetCase {
    int tag;
    const char* caption;
    Motion motion;
    std::vector<int> transitions;  // empty: any catalogue entry
    bool byIndex = false;          // members taken in order, not drawn
};

const std::vector<PresetCase>& presetTable()
{
    // Captions are compared verbatim with presetCaption, so the strings must match byte for byte.
    static const std::vector<PresetCase> table = {
        {0, "静态随机", Motion::Still, {}},
        {1, "Vexa经典", Motion::RandomPanZoom, {119}},
        {2, "趣味漫游", Motion::StillAsIs, {129, 130, 133, 134}},
        {3, "彗星之尾", Motion::StillAsIs, {124, 125, 126, 127}},
        {4, "点阵幻影", Motion::ZoomNear, {168}},
        {5, "变形金刚", Motion::StillAsIs, {135, 136, 132, 131}},
        {6, "斑驳破碎", Motion::StillAsIs, {149, 164, 153, 143, 118}},
        {7, "星星旋风", Motion::RandomPanZoom, {151}},
        {8, "色彩迷幻", Motion::RandomPanZoom, {172}},
        {9, "时钟印象", Motion::StillAsIs, {144, 145}, true},
        {10, "书本记忆", Motion::StillAsIs, {139, 140, 141, 142}, true},
        {11, "线条斑斓", Motion::StillAsIs, {170, 137, 171, 138}, true},
        {12, "情怀长卷", Motion::StillAsIs, {14, 15}},
        {13, "动态随机", Motion::RandomPanZoom, {}},
    };
    return table;
}

constexpr int kLeftDirection = 5;  // what a picture had before the rule ran

// Every (kind, direction) pair the motion rule may give.
std::set<std::pair<int, int>> motionsOf(Motion m)
{
    std::set<std::pair<int, int>> pairs;
    switch (m) {
    // Still forces kind 0 and direction 0. StillAsIs sets kind 0 but keeps the direction the item
    // had before the rule.
    case Motion::Still: pairs.insert({0, 0}); break;
    case Motion::StillAsIs: pairs.insert({0, kLeftDirection}); break;
    // Kinds 1 and 2 take directions 0 to 8 and kind 3 only 1 to 8, giving 9 + 9 + 8 = 26 pairs.
    case Motion::RandomPanZoom:
        for (int d = 0; d <= 8; ++d) {
            pairs.insert({1, d});
            pairs.insert({2, d});
            if (d > 0)
                pairs.insert({3, d});
        }
        break;
    // Kinds 1 and 2 with directions 0 to 3 give 8 pairs.
    case Motion::ZoomNear:
        for (int k = 1; k <= 2; ++k)
            for (int d = 0; d <= 3; ++d)
                pairs.insert({k, d});
        break;
    }
    return pairs;
}

std::set<int> transitionsOf(const PresetCase& c, PresetDraw draw)
{
    if (!c.transitions.empty())
        return {c.transitions.begin(), c.transitions.end()};
    // The plain cut (177) only for new items.
    std::set<int> all;
    for (int t = 1; t <= (draw == PresetDraw::NewItem ? 177 : 176); ++t)
        all.insert(t);
    return all;
}

} // namespace

TEST(PresetRules, MenuListsEveryPresetOnceWithTheRandomOnesFirst)
{
    const std::vector<int> order(presetMenuOrder().begin(), presetMenuOrder().end());
    // kPresetSeparator sits between the two random presets, 0 and 13, and the rest.
    EXPECT_EQ(order, (std::vector<int>{0, 13, kPresetSeparator, 1, 4, 5, 2, 6, 12, 3, 7, 8, 9, 10, 11}));
    // Tags below 0 or at kPresetCount give an empty caption rather than failing.
    EXPECT_STREQ(presetCaption(-1), "");
    EXPECT_STREQ(presetCaption(kPresetCount), "");
}

// Many draws stay inside each preset's sets and, between them, reach every member.
TEST(PresetRules, EveryPresetDrawsExactlyItsSets)
{
    // With 177 transitions, 4000 uniform draws leave a vanishingly small chance that any member
    // goes unseen, so comparing sets for equality does not flake in practice.
    constexpr int kDraws = 4000;
    for (const PresetCase& c : presetTable()) {
        EXPECT_STREQ(presetCaption(c.tag), c.caption) << "preset " << c.tag;
        for (PresetDraw draw : {PresetDraw::NewItem, PresetDraw::WholeList}) {
            SCOPED_TRACE(testing::Message() << "preset " << c.tag << (draw == PresetDraw::NewItem ? " new" : " list"));
            const std::set<int> allowedTransitions = transitionsOf(c, draw);
            const std::set<std::pair<int, int>> allowedMotions = motionsOf(c.motion);
            std::vector<int> transitionsInOrder;
            std::set<int> transitions;
            std::set<std::pair<int, int>> motions;
            for (int i = 0; i < kDraws; ++i) {
                // Each draw starts from kind 2, direction 5 and transition 1. A rule that leaves a
                // field alone therefore shows the old value, and StillAsIs's kept direction can be
                // told apart.
                TMyRec item;
                item.motionKind = 2;
                item.motionDirection = kLeftDirection;
                item.TransitionID = 1;
                // The draw index i is what by-index presets cycle on.
                applyPresetRule(item, c.tag, i, draw);
                if (i < 8)
                    transitionsInOrder.push_back(item.TransitionID);
                transitions.insert(item.TransitionID);
                motions.insert({item.motionKind, item.motionDirection});
            }
            EXPECT_EQ(transitions, allowedTransitions);
            EXPECT_EQ(motions, allowedMotions);
            if (c.byIndex) {
                for (size_t i = 0; i < transitionsInOrder.size(); ++i)
                    EXPECT_EQ(transitionsInOrder[i], c.transitions[i % c.transitions.size()]);
            }
        }
    }
}

TEST(PresetRules, UnknownPresetActsAsTheDefault)
{
    // Below range, one past the last tag, and a far value.
    for (int tag : {-1, kPresetCount, 255}) {
        TMyRec item;
        applyPresetRule(item, tag, 0, PresetDraw::NewItem);
        EXPECT_EQ(item.TransitionID, kCrossFadeTransition) << tag;
        // A kind of 1 or more means the picture moves, as with the default for new pictures.
        EXPECT_GE(item.motionKind, 1) << tag;
    }
}
