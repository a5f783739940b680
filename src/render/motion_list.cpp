/*
 * Holds the fixed table of the 27 motion-list entries and converts between a list index and an
 * item's stored motion kind and direction. applyMotionEntry writes the kind, and the direction
 * when the entry has one. motionEntryIndex goes back from the stored fields to an index, so
 * applying entry i and then reading the index gives i again for each entry. Indices outside 0..26
 * are refused.
 */
#include "render/motion_list.h"

#include <array>

namespace vexa::render {

namespace {

// These codes equal the Pull, Push and Pan values of MotionKind.
constexpr std::uint8_t kPull = 1;
constexpr std::uint8_t kPush = 2;
constexpr std::uint8_t kPan = 3;

// Push entries start at 1, pull entries at 10 (anchor 0..8 each), pan
// entries at 19 (direction 1..8).
constexpr int kFirstPush = 1;
constexpr int kFirstPull = 10;
constexpr int kFirstPan = 19;
constexpr std::uint8_t kLastAnchor = 8;
constexpr std::uint8_t kFirstDirection = 1;
constexpr std::uint8_t kLastDirection = 8;

// Only entry 0 has no direction, so choosing it changes the kind to 0 and leaves the item's
// direction as it was.
constexpr std::array<MotionEntry, kMotionEntryCount> kEntries{{
    {0, "静态显示", 0, std::nullopt},
    {1, "动态显示 - 向左上区域推镜头效果", kPush, 0},
    {2, "动态显示 - 向左下区域推镜头效果", kPush, 1},
    {3, "动态显示 - 向右下区域推镜头效果", kPush, 2},
    {4, "动态显示 - 向右上区域推镜头效果", kPush, 3},
    {5, "动态显示 - 向中间区域推镜头效果", kPush, 4},
    {6, "动态显示 - 向左侧区域推镜头效果", kPush, 5},
    {7, "动态显示 - 向下侧区域推镜头效果", kPush, 6},
    {8, "动态显示 - 向右侧区域推镜头效果", kPush, 7},
    {9, "动态显示 - 向上侧区域推镜头效果", kPush, 8},
    {10, "动态显示 - 向左上区域拉镜头效果", kPull, 0},
    {11, "动态显示 - 向左下区域拉镜头效果", kPull, 1},
    {12, "动态显示 - 向右下区域拉镜头效果", kPull, 2},
    {13, "动态显示 - 向右上区域拉镜头效果", kPull, 3},
    {14, "动态显示 - 向中间区域拉镜头效果", kPull, 4},
    {15, "动态显示 - 向左侧区域拉镜头效果", kPull, 5},
    {16, "动态显示 - 向下侧区域拉镜头效果", kPull, 6},
    {17, "动态显示 - 向右侧区域拉镜头效果", kPull, 7},
    {18, "动态显示 - 向上侧区域拉镜头效果", kPull, 8},
    {19, "动态显示 - 向左上侧区域平移镜头效果", kPan, 1},
    {20, "动态显示 - 向左侧区域平移镜头效果", kPan, 2},
    {21, "动态显示 - 向左下侧区域平移镜头效果", kPan, 3},
    {22, "动态显示 - 向下侧区域平移镜头效果", kPan, 4},
    {23, "动态显示 - 向右下侧区域平移镜头效果", kPan, 5},
    {24, "动态显示 - 向右侧区域平移镜头效果", kPan, 6},
    {25, "动态显示 - 向右上侧区域平移镜头效果", kPan, 7},
    {26, "动态显示 - 向上侧区域平移镜头效果", kPan, 8},
}};

bool isListIndex(int index)
{
    return index >= 0 && index < kMotionEntryCount;
}

} // namespace

std::span<const MotionEntry> motionEntries()
{
    return kEntries;
}

QString motionEntryText(int index)
{
    return isListIndex(index) ? QString::fromUtf8(kEntries[index].text) : QString();
}

bool applyMotionEntry(model::TMyRec& item, int index)
{
    if (!isListIndex(index))
        return false;
    const MotionEntry& entry = kEntries[index];
    item.motionKind = entry.motionKind;
    if (entry.motionDirection)
        item.motionDirection = *entry.motionDirection;
    return true;
}

int motionEntryIndex(std::uint8_t motionKind, std::uint8_t motionDirection)
{
    switch (motionKind) {
    case kPush:
        // For example, a push toward anchor 4 gives 1 + 4 = 5, and a push with anchor 12 falls
        // back to 1.
        return kFirstPush + (motionDirection <= kLastAnchor ? motionDirection : 0);
    case kPull:
        return kFirstPull + (motionDirection <= kLastAnchor ? motionDirection : 0);
    case kPan:
        // For example, pan direction 3 gives 19 + 2 = 21; direction 0 gives 0.
        if (motionDirection >= kFirstDirection && motionDirection <= kLastDirection)
            return kFirstPan + (motionDirection - kFirstDirection);
        return 0;
    default:
        return 0;
    }
}

int motionEntryIndex(const model::TMyRec& item)
{
    return motionEntryIndex(item.motionKind, item.motionDirection);
}

} // namespace vexa::render
