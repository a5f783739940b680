#pragma once

#include <QString>

namespace vexa::platform {

// A file name without any folder part (no '/' or '\'), not "." or "..",
// without control characters: a name from outside that may be joined to one
// of our folders without leaving it.
bool isPlainFileName(const QString& name);

} // namespace vexa::platform
