/*
 * Builds the command table once on first call. The vector's order is the order the help lists, so
 * moving an entry here moves it in the help.
 */
#include "cli/cli_command.h"

namespace vexa::cli {

const std::vector<Command>& commands()
{
    static const std::vector<Command> all = {renderCommand(), planCommand(), demoCommand(), probeCommand(), settingsCommand(),
                                              templatesCommand(), edgesCommand(), stickersCommand(), collageCommand(),
                                              sceneVideosCommand(), editCommand(), listCommand(), musicCommand(),
                                              previewCommand(), batchCommand(), cacheCommand()};
    return all;
}

} // namespace vexa::cli
