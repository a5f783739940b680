#pragma once

#include <atomic>

namespace vexa::platform { class Notifier; }
namespace vexa::encode { class ConversionRun; }

namespace vexa::cli {

// Makes the constant-rate copies the prepared run needs before it starts,
// showing their progress (key=value lines with `lines`, else a status line
// on a terminal); copies made earlier were found by prepare and are not made
// again. False when `interrupted` stopped it.
bool convertClipsFirst(encode::ConversionRun& run, platform::Notifier& notifier, const std::atomic<bool>& interrupted,
                       bool lines, bool terminal);

} // namespace vexa::cli
