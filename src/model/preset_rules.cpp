/*
 * Holds one rule per preset in a table indexed by preset number. Each rule pairs a motion rule for
 * the pan/zoom fields with a transition rule and its member numbers. applyPresetRule looks the
 * rule up, falling back to the default preset for unknown numbers, sets the motion and then draws
 * the transition. All random picks go through randomBetween with the bounds written at each call.
 */
#include "model/preset_rules.h"

#include <array>

#include "platform/random.h"

namespace vexa::model {

namespace {

using platform::randomBetween;

enum class MotionRule {
    Still,          // kind 0, direction 0
    StillAsIs,      // kind 0, direction left as it is
    RandomPanZoom,  // `applyRandomMotion`
    ZoomNear,       // kind 1..2, direction 0..3
};

enum class TransitionRule {
    Fixed,         // the only member
    RandomMember,  // any member
    SetIndex,      // the member at the caller's index
    AnyEffect,     // any catalogue entry (see `PresetDraw`)
};

struct PresetRule {
    const char* caption;
    MotionRule motion;
    TransitionRule transition;
    // Views arrays with static storage, so a rule never outlives its members.
    std::span<const int> members;
};

// Paired only with AnyEffect, the one transition rule that never reads `members`.
constexpr std::array kNone = std::array<int, 0>{};
constexpr std::array kClassic{kCrossFadeTransition};
constexpr std::array kRoaming{129, 130, 133, 134};
constexpr std::array kCometTail{124, 125, 126, 127};
constexpr std::array kDotMatrix{168};
constexpr std::array kTransformers{135, 136, 132, 131};
constexpr std::array kMottled{149, 164, 153, 143, 118};
constexpr std::array kStarWhirl{151};
constexpr std::array kColourDream{172};
constexpr std::array kClock{144, 145};
constexpr std::array kBook{139, 140, 141, 142};
constexpr std::array kLines{170, 137, 171, 138};
constexpr std::array kScroll{14, 15};

using enum MotionRule;
using enum TransitionRule;

// Indexed by the preset number.
const std::array<PresetRule, kPresetCount> kRules{{
    {"静态随机", Still, AnyEffect, kNone},
    {"Vexa经典", RandomPanZoom, Fixed, kClassic},
    {"趣味漫游", StillAsIs, RandomMember, kRoaming},
    {"彗星之尾", StillAsIs, RandomMember, kCometTail},
    {"点阵幻影", ZoomNear, Fixed, kDotMatrix},
    {"变形金刚", StillAsIs, RandomMember, kTransformers},
    {"斑驳破碎", StillAsIs, RandomMember, kMottled},
    {"星星旋风", RandomPanZoom, Fixed, kStarWhirl},
    {"色彩迷幻", RandomPanZoom, Fixed, kColourDream},
    {"时钟印象", StillAsIs, SetIndex, kClock},
    {"书本记忆", StillAsIs, SetIndex, kBook},
    {"线条斑斓", StillAsIs, SetIndex, kLines},
    {"情怀长卷", StillAsIs, RandomMember, kScroll},
    {"动态随机", RandomPanZoom, AnyEffect, kNone},
}};

// Lists each preset 0..13 exactly once, with the separator after the two random presets.
constexpr std::array kMenuOrder{0, 13, kPresetSeparator, 1, 4, 5, 2, 6, 12, 3, 7, 8, 9, 10, 11};

void applyMotion(TMyRec& item, MotionRule rule)
{
    switch (rule) {
    case Still:
        item.motionKind = 0;
        item.motionDirection = 0;
        break;
    case StillAsIs:
        // Stops the motion but leaves the previous direction in place.
        item.motionKind = 0;
        break;
    case RandomPanZoom:
        applyRandomMotion(item);
        break;
    case ZoomNear:
        // Zooms only, never a pan, with a narrower direction range (0..3) than random pan/zoom.
        item.motionKind = static_cast<std::uint8_t>(randomBetween(1, 2));
        item.motionDirection = static_cast<std::uint8_t>(randomBetween(0, 3));
        break;
    }
}

int drawTransition(const PresetRule& rule, int setIndex, PresetDraw draw)
{
    const int n = static_cast<int>(rule.members.size());
    switch (rule.transition) {
    case Fixed:
        return rule.members.front();
    case RandomMember:
        return rule.members[static_cast<size_t>(randomBetween(0, n - 1))];
    case SetIndex:
        // The double modulo keeps negative indexes in range. With kClock (n = 2), setIndex -1
        // gives 1, which is 145. With kBook, setIndex 5 gives 1, which is 140.
        return rule.members[static_cast<size_t>(((setIndex % n) + n) % n)];
    case AnyEffect:
        // A new item may draw the plain cut (177). A whole-list pass stops at 176.
        return randomBetween(1, draw == PresetDraw::NewItem ? kTransitionCount : kCutTransition - 1);
    }
    // Reached only when the transition value is outside the enum.
    return kCrossFadeTransition;
}

bool isPreset(int presetTag)
{
    return presetTag >= 0 && presetTag < kPresetCount;
}

} // namespace

void applyRandomMotion(TMyRec& item)
{
    item.motionKind = static_cast<std::uint8_t>(randomBetween(1, 3));
    // A pan (kind 3) never gets direction 0. A zoom may.
    item.motionDirection = static_cast<std::uint8_t>(
        item.motionKind == 3 ? randomBetween(1, 8) : randomBetween(0, 8));
}

void applyPresetRule(TMyRec& item, int presetTag, int setIndex, PresetDraw draw)
{
    // A damaged setting or document must not leave the picture without a rule.
    const PresetRule& rule = kRules[static_cast<size_t>(isPreset(presetTag) ? presetTag : kDefaultPresetTag)];
    applyMotion(item, rule.motion);
    item.TransitionID = drawTransition(rule, setIndex, draw);
}

const char* presetCaption(int presetTag)
{
    return isPreset(presetTag) ? kRules[static_cast<size_t>(presetTag)].caption : "";
}

std::span<const int> presetMenuOrder()
{
    return kMenuOrder;
}

} // namespace vexa::model
