#pragma once

#include <QString>

#include "platform/archive_7z.h"

namespace vexa::cli {

// The progress of a long save or open on standard error, when that is a
// terminal: nothing for the first second, then one line redrawn in place
// ("vexa-cli: saving NAME: 42% (12 of 26 MB)"), ended when the last copy of
// the callback goes.
platform::ArchiveProgress archiveProgressLine(const QString& verb, const QString& path);

} // namespace vexa::cli
