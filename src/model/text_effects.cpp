/*
 * Maps timed-text effects between the catalogue numbers that documents store and the positions of
 * the editor's enter and exit lists. Both directions walk the same table, kLines. A lookup that
 * misses falls back to the list's default number, so it gives the default's number or position.
 */
#include "model/text_effects.h"

#include "model/layer_codec.h"

namespace vexa::model {

namespace {

// Entries are in the lists' display order, not number order. Position 3 holds number 119, so
// GetDynamicTextID(3, …) gives 119 and GetDynamicTextIndex(119, …) gives 3.
constexpr TextEffectLine kLines[] = {
    {52, "从中心展现", "向中心收缩"},
    {169, "凝结显现", "溶解隐退"},
    {98, "交错显现", "交错隐退"},
    {119, "淡入", "淡出"},
    {1, "从右展开进入", "向右收缩退出"},
    {2, "从左展开进入", "向左收缩退出"},
    {18, "从下展开进入", "向下收缩退出"},
    {19, "从上展开进入", "向上收缩退出"},
    {35, "从右下角展开飞入", "向右下角收缩"},
    {36, "从右上角展开飞入", "向右上角收缩"},
    {37, "从左上角展开飞入", "向左上角收缩"},
    {38, "从左下角展开飞入", "向左下角收缩"},
    {3, "从右飞入", "向右飞出"},
    {4, "从左飞入", "向左飞出"},
    {20, "从下飞入", "向下飞出"},
    {21, "从上飞入", "向上飞出"},
    {5, "向右展现", "向左隐藏"},
    {6, "向左展现", "向右隐藏"},
    {22, "向下展现", "向上隐藏"},
    {23, "向上展现", "向下隐藏"},
    {7, "从右拉进", "向右拉出"},
    {8, "从左拉进", "向左拉出"},
    {24, "从下拉进", "向下拉出"},
    {25, "从上拉进", "向上拉出"},
    {9, "向中间扯进", "向两边扯出"},
    {10, "旋转显现", "旋转退出"},
    {11, "向两侧展现", "向中间退缩"},
    {12, "向中间展现", "向两侧退缩"},
    {14, "向右卷展进入", "向左卷收"},
    {15, "向左卷展进入", "向右卷收"},
    {16, "从右扯进", "向右扯出"},
    {17, "从左扯进", "向左扯出"},
    {33, "从下扯进", "向下扯出"},
    {34, "从上扯进", "向上扯出"},
    {47, "从右下角飞入", "向右下角飞出"},
    {48, "从右上角飞入", "向右上角飞出"},
    {49, "从左上角飞入", "向左上角飞出"},
    {50, "从左下角飞入", "向左下角飞出"},
    {51, "从前面飞入", "向前飞出"},
    {65, "向左波纹式显现", "向右波纹式隐退"},
    {66, "向右波纹式显现", "向左波纹式隐退"},
    {76, "向上波纹式显现", "向下波纹式隐退"},
    {77, "向下波纹式显现", "向上波纹式隐退"},
    {120, "从左上旋转入", "向左上旋转出"},
    {121, "从左下旋转入", "向左下旋转出"},
    {122, "从右上旋转入", "向右上旋转出"},
    {123, "从右下旋转入", "向右下旋转出"},
    {124, "向左斑点显现", "向右斑点隐退"},
    {125, "向右斑点显现", "向左斑点隐退"},
    {126, "向上斑点显现", "向下斑点隐退"},
    {127, "向下斑点显现", "向上斑点隐退"},
    {128, "随机方格显现", "随机方格隐退"},
    {137, "垂直百叶窗式显现", "垂直百叶窗式隐退"},
    {138, "平行百叶窗式显现", "平行百叶窗式隐退"},
    {139, "向右飘动百叶窗式显现", "向左飘动百叶窗式隐退"},
    {140, "向左飘动百叶窗式显现", "向右飘动百叶窗式隐退"},
    {170, "随机水平条显现", "随机水平条隐退"},
    {171, "随机垂直条显现", "随机垂直条隐退"},
    {177, "无动画", "无动画"},
};

// The enter and exit lists have separate defaults.
int defaultNumber(EffectList list)
{
    return list == EffectList::Enter ? kDefaultEnterEffect : kDefaultExitEffect;
}

} // namespace

std::span<const TextEffectLine> textEffectLines()
{
    return kLines;
}

int GetDynamicTextID(int position, EffectList list)
{
    const auto lines = textEffectLines();
    // A negative position, or one of 59 or more, gives the default number instead of reading past
    // the table.
    if (position < 0 || position >= static_cast<int>(lines.size()))
        return defaultNumber(list);
    return lines[static_cast<size_t>(position)].number;
}

int GetDynamicTextIndex(int number, EffectList list)
{
    const auto lines = textEffectLines();
    // The search is linear over the table, and the first match wins.
    for (size_t i = 0; i < lines.size(); ++i)
        if (lines[i].number == number)
            return static_cast<int>(i);
    // An unknown number is looked up again as the list's default number, which gives the default's
    // position.
    return GetDynamicTextIndex(defaultNumber(list), list);
}

QString textEffectName(int number, EffectList list)
{
    // The number goes through GetDynamicTextIndex, so an unknown number shows the default line's
    // name. The list chooses the enter or exit column.
    const TextEffectLine& line = textEffectLines()[static_cast<size_t>(GetDynamicTextIndex(number, list))];
    return QString::fromUtf8(list == EffectList::Enter ? line.enterName : line.exitName);
}

} // namespace vexa::model
