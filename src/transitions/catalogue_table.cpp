/*
 * Holds the fixed table of kEffectCount transition entries and the single lookup into it. Each
 * entry pairs a name, stored as UTF-8 text that effectName reads through QString::fromUtf8, with a
 * step function. In this table only No. 119 (fadeStep) and No. 177 (cutStep) carry one; every
 * other entry holds nullptr. The array is constexpr and lives for the whole program, so the
 * pointers effectByNumber returns stay valid. effectNumber ignores only letter case, so an entry
 * with a trailing blank, such as No. 21, is not found by the name written without it.
 */
#include "transitions/catalogue.h"

#include <array>

#include "transitions/effect_procs.h"

namespace vexa::transitions {

namespace {

// The catalogue in its permanent order: documents store these numbers, so an
// entry never moves. Names keep their trailing blanks.
constexpr std::array<TEffect, kEffectCount> kCatalogue{{
    {"从右展开", nullptr}, // 1
    {"从左展开", nullptr}, // 2
    {"从右滑入", nullptr}, // 3
    {"从左滑入", nullptr}, // 4
    {"从左展现", nullptr}, // 5
    {"从右展现", nullptr}, // 6
    {"从右拉进", nullptr}, // 7
    {"从左拉进", nullptr}, // 8
    {"向中间拉进（垂直）", nullptr}, // 9
    {"从中间张开（垂直）", nullptr}, // 10
    {"从中间揭示（垂直）", nullptr}, // 11
    {"两侧向中间揭示", nullptr}, // 12
    {"两侧向中间展开", nullptr}, // 13
    {"从左卷展", nullptr}, // 14
    {"从右卷展", nullptr}, // 15
    {"由右增建", nullptr}, // 16
    {"由左增建", nullptr}, // 17
    {"从下展开", nullptr}, // 18
    {"从上展开", nullptr}, // 19
    {"从下滑入", nullptr}, // 20
    {"从上滑入 ", nullptr}, // 21
    {"从上展现 ", nullptr}, // 22
    {"从下展现", nullptr}, // 23
    {"从下拉进", nullptr}, // 24
    {"从上拉进", nullptr}, // 25
    {"从中间拉进（水平）", nullptr}, // 26
    {"从中间张开（水平）", nullptr}, // 27
    {"从中间揭示（水平）", nullptr}, // 28
    {"上下向中间滑入", nullptr}, // 29
    {"上下向中间张合", nullptr}, // 30
    {"从上卷展", nullptr}, // 31
    {"从下卷展", nullptr}, // 32
    {"从下拉进", nullptr}, // 33
    {"从上拉进", nullptr}, // 34
    {"右下方展开", nullptr}, // 35
    {"右上方展开", nullptr}, // 36
    {"左上方展开", nullptr}, // 37
    {"左下方展开", nullptr}, // 38
    {"右下方飞入", nullptr}, // 39
    {"右上方飞入 ", nullptr}, // 40
    {"左上方飞入", nullptr}, // 41
    {"左下方飞入", nullptr}, // 42
    {"左上方展现", nullptr}, // 43
    {"左下方展现", nullptr}, // 44
    {"右下方展现", nullptr}, // 45
    {"右上方展现 ", nullptr}, // 46
    {"收缩到左上方显现", nullptr}, // 47
    {"收缩到左下方显现", nullptr}, // 48
    {"收缩到右下方显现", nullptr}, // 49
    {"收缩到右上方显现", nullptr}, // 50
    {"收缩到中间显现", nullptr}, // 51
    {"从中心展开", nullptr}, // 52
    {"从中心向边缘揭示", nullptr}, // 53
    {"从边缘向中心揭示", nullptr}, // 54
    {"四角向中心展现", nullptr}, // 55
    {"四角向中心展开", nullptr}, // 56
    {"四角向中心飞入", nullptr}, // 57
    {"左侧曲线显现", nullptr}, // 58
    {"右侧曲线显现", nullptr}, // 59
    {"右侧条纹式显现", nullptr}, // 60
    {"左侧条纹式显现", nullptr}, // 61
    {"左侧条纹右侧显现", nullptr}, // 62
    {"右侧条纹左侧显现", nullptr}, // 63
    {"两侧条纹式显现", nullptr}, // 64
    {"自右侧波纹", nullptr}, // 65
    {"自左侧波纹", nullptr}, // 66
    {"中间向左右波纹展开", nullptr}, // 67
    {"左右向中间波纹显示", nullptr}, // 68
    {"上端曲线显示", nullptr}, // 69
    {"下端曲线显示", nullptr}, // 70
    {"由下至上条纹式显现", nullptr}, // 71
    {"由上至下条纹式显现", nullptr}, // 72
    {"上端条纹下端显现", nullptr}, // 73
    {"下端条纹上端显现", nullptr}, // 74
    {"上下条纹式显现", nullptr}, // 75
    {"由下至上波纹显示", nullptr}, // 76
    {"由上至下波纹显示", nullptr}, // 77
    {"中间向上下波纹展开", nullptr}, // 78
    {"上下向中间波纹显示", nullptr}, // 79
    {"左上角曲线显现", nullptr}, // 80
    {"右上角曲线显现", nullptr}, // 81
    {"左下角曲线显现", nullptr}, // 82
    {"右下角曲线显现", nullptr}, // 83
    {"向外椭圆式显示", nullptr}, // 84
    {"向内椭圆形显示", nullptr}, // 85
    {"纵横交错式从右下角显示", nullptr}, // 86
    {"纵横交错式从右上角显示", nullptr}, // 87
    {"纵横交错式从左下角显示", nullptr}, // 88
    {"纵横交错式从左上角显示", nullptr}, // 89
    {"纵横交错式从左上角推开对角显现", nullptr}, // 90
    {"纵横交错式从左下角推开对角显现", nullptr}, // 91
    {"纵横交错式从右上角推开对角显现  ", nullptr}, // 92
    {"纵横交错式从右下角推开对角显现", nullptr}, // 93
    {"纵横交错式从上下右侧显示", nullptr}, // 94
    {"纵横交错式从上下左侧显示", nullptr}, // 95
    {"纵横交错式从左右下侧显示", nullptr}, // 96
    {"纵横交错式从左右上侧显示", nullptr}, // 97
    {"纵横交错式从左右下侧显示", nullptr}, // 98
    {"纵横交错式左下和右上对角显示", nullptr}, // 99
    {"下端和右侧水纹展开", nullptr}, // 100
    {"上端和右侧水纹展开", nullptr}, // 101
    {"下端和左侧水纹展开", nullptr}, // 102
    {"上端和左侧水纹展开", nullptr}, // 103
    {"右侧与中间向上下两端水纹展开", nullptr}, // 104
    {"左侧与中间向上下两端水纹展开", nullptr}, // 105
    {"下端与中间向左右水纹展开", nullptr}, // 106
    {"上端与中间向左右水纹展开", nullptr}, // 107
    {"中心向四周水纹展开", nullptr}, // 108
    {"四周向中心水纹展开", nullptr}, // 109
    {"左上角对角线式展现", nullptr}, // 110
    {"右上角对角线式展现", nullptr}, // 111
    {"左下角对角线式展现", nullptr}, // 112
    {"右下角对角线式展现", nullptr}, // 113
    {"左上与右下对角线逆时针扫视", nullptr}, // 114
    {"左上与右下对角线顺时针扫视", nullptr}, // 115
    {"顺时针回旋（4光束）", nullptr}, // 116
    {"逆时针回旋（4光束）", nullptr}, // 117
    {"三角碎片式", nullptr}, // 118
    {"淡入", fadeStep}, // 119
    {"从左上旋转出", nullptr}, // 120
    {"从左下旋转出", nullptr}, // 121
    {"从右上旋转出", nullptr}, // 122
    {"从右下旋转出", nullptr}, // 123
    {"斑点式从右面显现", nullptr}, // 124
    {"斑点式从左面显现", nullptr}, // 125
    {"斑点式从下面显现", nullptr}, // 126
    {"斑点式从上面显现", nullptr}, // 127
    {"随机方格显现", nullptr}, // 128
    {"向右推进", nullptr}, // 129
    {"向左推进 ", nullptr}, // 130
    {"向右推进挤压 ", nullptr}, // 131
    {"向左推进挤压", nullptr}, // 132
    {"向下推进", nullptr}, // 133
    {"向上推进 ", nullptr}, // 134
    {"向下推进挤压", nullptr}, // 135
    {"向上推进挤压", nullptr}, // 136
    {"垂直百叶窗 ", nullptr}, // 137
    {"平行百叶窗 ", nullptr}, // 138
    {"左侧不规则百叶窗", nullptr}, // 139
    {"右侧不规则百叶窗", nullptr}, // 140
    {"上端不规则百叶窗", nullptr}, // 141
    {"下端不规则百叶窗", nullptr}, // 142
    {"矩形碎片式", nullptr}, // 143
    {"顺时针扫视", nullptr}, // 144
    {"逆时针扫视", nullptr}, // 145
    {"多个矩形从左侧显现到右侧消失", nullptr}, // 146
    {"多个矩形从右侧显现到左侧消失", nullptr}, // 147
    {"多个矩形从上端显现到下端消失", nullptr}, // 148
    {"多个矩形从下端显现到上端消失", nullptr}, // 149
    {"中心旋转矩形式", nullptr}, // 150
    {"中心旋转星形式", nullptr}, // 151
    {"螺旋矩形", nullptr}, // 152
    {"圆形碎片式", nullptr}, // 153
    {"从左V形展现", nullptr}, // 154
    {"从右V形展现 ", nullptr}, // 155
    {"从上V形展现", nullptr}, // 156
    {"从下V形展现 ", nullptr}, // 157
    {"水平蝴蝶结", nullptr}, // 158
    {"垂直蝴蝶结 ", nullptr}, // 159
    {"对交线交叉接入", nullptr}, // 160
    {"对角线交叉拉出", nullptr}, // 161
    {"水平锯齿拉开 ", nullptr}, // 162
    {"垂直锯齿拉开", nullptr}, // 163
    {"钻石碎片式 ", nullptr}, // 164
    {"从中心菱形式揭开", nullptr}, // 165
    {"向中心菱形式显现", nullptr}, // 166
    {"菱形盒子", nullptr}, // 167
    {"像素化", nullptr}, // 168
    {"溶解", nullptr}, // 169
    {"随机水平条", nullptr}, // 170
    {"随机垂直条 ", nullptr}, // 171
    {"反色过渡", nullptr}, // 172
    {"向右滑出 ", nullptr}, // 173
    {"向左滑出", nullptr}, // 174
    {"向下滑出", nullptr}, // 175
    {"向上滑出", nullptr}, // 176
    {"无", cutStep}, // 177
}};

} // namespace

// Maps a catalogue number to its entry and is the only way effectName, effectLabel and
// effectNumber reach the table. Numbers are 1-based because they are the numbers documents store.
// 0, negative numbers and anything above kEffectCount give nullptr, so 0 is never a real number
// and effectNumber can use it for "no match". Some names repeat (No. 24 and No. 33, No. 96 and No.
// 98), so going from a number to its name and back can land on the lower number.
const TEffect* effectByNumber(int n)
{
    // Both bounds are tested before subtracting. For example, n = 1 reads kCatalogue[0], n =
    // kEffectCount reads the last element (index kEffectCount - 1), and n = kEffectCount + 1 fails
    // the test and never forms an index. The cast to size_t happens only once n - 1 is known to be
    // non-negative, so it cannot wrap. The pointer refers into the constexpr array itself.
    return n >= 1 && n <= kEffectCount ? &kCatalogue[static_cast<size_t>(n - 1)] : nullptr;
}

} // namespace vexa::transitions
