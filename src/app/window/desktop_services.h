#pragma once

#include <QString>

namespace vexa::app {

// The desktop's own file manager, reached through its services (a URL or a
// D-Bus call), never through a command line built from a path.
void openFolder(const QString& folder);
// Shows the file selected in its folder where the file manager offers that,
// else opens the folder.
void revealFile(const QString& file);

} // namespace vexa::app
