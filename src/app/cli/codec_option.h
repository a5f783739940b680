#pragma once

#include <QString>
#include <optional>

namespace vexa::cli {

class OptionReader;

// Reads the codec name of --video-codec or --audio-codec: one plain name this
// build can encode with; anything else (separators, options) is refused with
// a message naming it and the codecs the profiles offer.
std::optional<QString> codecName(OptionReader& reader, const char* option, bool video);

} // namespace vexa::cli
