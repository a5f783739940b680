#include "model/preset_rules.h"

#include <array>
#include <span>

#include "platform/random.h"

namespace vexa::model {

namespace {

using platform::randomBetween;

int pickRandom(std::span<const int> set)
{
    return set[static_cast<size_t>(randomBetween(0, static_cast<int>(set.size()) - 1))];
}

int pickCycled(std::span<const int> set, int index)
{
    const int n = static_cast<int>(set.size());
    return set[static_cast<size_t>(((index % n) + n) % n)];
}

constexpr std::array kRoaming{129, 130, 133, 134};
constexpr std::array kCometTail{124, 125, 126, 127};
constexpr std::array kTransformers{135, 136, 132, 131};
constexpr std::array kMottled{149, 164, 153, 143, 118};
constexpr std::array kClock{144, 145};
constexpr std::array kBook{139, 140, 141, 142};
constexpr std::array kLines{170, 137, 171, 138};
constexpr std::array kScroll{14, 15};

constexpr std::array<const char*, kPresetCount> kCaptions{
    "静态随机", "Vexa经典", "趣味漫游", "彗星之尾", "点阵幻影", "变形金刚", "斑驳破碎",
    "星星旋风", "色彩迷幻", "时钟印象", "书本记忆", "线条斑斓", "情怀长卷", "动态随机",
};

} // namespace

void applyRandomMotion(TMyRec& item)
{
    item.motionKind = static_cast<std::uint8_t>(randomBetween(1, 3));
    item.motionDirection = static_cast<std::uint8_t>(
        item.motionKind == 3 ? randomBetween(1, 8) : randomBetween(0, 8));
}

void applyPresetRule(TMyRec& item, int presetTag, int cycleIndex)
{
    item.PictureDelay = kSecond;
    item.TransitionDelay = kSecond;
    switch (presetTag) {
    case 0:
        item.motionKind = 0;
        item.motionDirection = 0;
        item.TransitionID = randomBetween(1, kTransitionCount);
        break;
    case 13:
        applyRandomMotion(item);
        item.TransitionID = randomBetween(1, kTransitionCount);
        break;
    case 1:
        applyRandomMotion(item);
        item.TransitionID = kCrossFadeTransition;
        break;
    case 2: item.motionKind = 0; item.TransitionID = pickRandom(kRoaming); break;
    case 3: item.motionKind = 0; item.TransitionID = pickRandom(kCometTail); break;
    case 4:
        item.motionKind = static_cast<std::uint8_t>(randomBetween(1, 2));
        item.motionDirection = static_cast<std::uint8_t>(randomBetween(0, 3));
        item.TransitionID = 168;
        break;
    case 5: item.motionKind = 0; item.TransitionID = pickRandom(kTransformers); break;
    case 6: item.motionKind = 0; item.TransitionID = pickRandom(kMottled); break;
    case 7: applyRandomMotion(item); item.TransitionID = 151; break;
    case 8: applyRandomMotion(item); item.TransitionID = 172; break;
    case 9: item.motionKind = 0; item.TransitionID = pickCycled(kClock, cycleIndex); break;
    case 10: item.motionKind = 0; item.TransitionID = pickCycled(kBook, cycleIndex); break;
    case 11: item.motionKind = 0; item.TransitionID = pickCycled(kLines, cycleIndex); break;
    case 12: item.motionKind = 0; item.TransitionID = pickRandom(kScroll); break;
    default:
        // An unknown preset (a damaged setting) behaves as the default one.
        applyPresetRule(item, kDefaultPresetTag, cycleIndex);
        break;
    }
}

const char* presetCaption(int presetTag)
{
    if (presetTag < 0 || presetTag >= kPresetCount)
        return "";
    return kCaptions[static_cast<size_t>(presetTag)];
}

} // namespace vexa::model
