#pragma once

#include <QString>

namespace vexa::platform {

// A file in the folder of `path` whose name equals the name of `path` when
// case is ignored (names written by systems that fold case); empty when
// there is none. Of several, the first in name order. The folder part is
// taken as it stands.
QString fileInAnyCase(const QString& path);

} // namespace vexa::platform
