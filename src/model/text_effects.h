#pragma once

#include <QString>
#include <span>

// The enter and exit effects a timed text can have: 59 lines of transition
// catalogue numbers with their enter and exit names. Numbers are what
// documents store; positions are what the editor's two lists show.
namespace vexa::model {

struct TextEffectLine {
    int number;
    const char* enterName;
    const char* exitName;
};

std::span<const TextEffectLine> textEffectLines();

enum class EffectList { Enter = 1, Exit = 2 };

// `GetDynamicTextID`: the number of the line at `position` of a list; a
// position outside the list gives the default (16 enter, 17 exit).
int GetDynamicTextID(int position, EffectList list);
// `GetDynamicTextIndex`: the position of `number`'s line; a number without a
// line gives the default's position.
int GetDynamicTextIndex(int number, EffectList list);
// The name a list shows for `number` (the default's name when it has no line).
QString textEffectName(int number, EffectList list);

} // namespace vexa::model
