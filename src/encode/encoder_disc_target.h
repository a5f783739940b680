#pragma once

#include <string>
#include <string_view>

#include "encode/encoder_config.h"

namespace vexa::encode {

// Applies a disc target ("pal-vcd", "ntsc-vcd", "film-vcd", the same for
// "svcd" and "dvd") the way the command-line tool's -target does: codecs,
// container, size, rate, bit rates and mux settings. Returns an error text for
// an unknown target, empty on success.
std::string applyDiscTarget(std::string_view target, EncoderConfig& config);

} // namespace vexa::encode
