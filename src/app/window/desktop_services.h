#pragma once

#include <QString>

namespace vexa::app {

// The desktop's own programs (its video player, its file manager), reached
// through its services (a URL or a D-Bus call), never through a command
// line built from a path. Each request answers false when nothing on the
// desktop could take it, so the window can say so.
class DesktopServices {
public:
    virtual ~DesktopServices() = default;
    // Opens the file with the program the desktop has for its type.
    virtual bool openFile(const QString& file);
    virtual bool openFolder(const QString& folder);
    // Shows the file selected in its folder where the file manager offers
    // that, else opens the folder.
    virtual bool revealFile(const QString& file);

    // The desktop of this session.
    static DesktopServices& session();
};

} // namespace vexa::app
