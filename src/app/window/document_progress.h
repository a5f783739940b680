#pragma once

#include <QString>

#include "platform/archive_7z.h"

class QWidget;

namespace vexa::app {

// The gauge of a long save or open, in MiB: a modal box over `parent` that
// shows only when the archive takes more than a moment, and goes with the
// last copy of the callback.
platform::ArchiveProgress documentProgress(QWidget* parent, const QString& text);

} // namespace vexa::app
