#pragma once

#include <vector>

namespace vexa::app {

// One replaceable interface text: where the language file keeps it and the
// English text used when the file or the key is missing. Leading and trailing
// blanks of a default are part of the text.
struct LanguageKey {
    const char* section;
    const char* key;
    const char* englishDefault;
};

// Every replaceable text, section by section in the order the table is
// filled. A key may appear twice (the second slot reads the same entry).
const std::vector<LanguageKey>& languageKeys();

} // namespace vexa::app
