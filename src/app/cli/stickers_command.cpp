#include <cstdio>

#include "cli/cli_command.h"
#include "cli/exit_status.h"
#include "cli/gallery_listing.h"
#include "cli/global_options.h"
#include "platform/app_paths.h"

namespace vexa::cli {

namespace {

// One line per picture of the sticker gallery: its size and path (for
// render --sticker); unreadable files are named on stderr.
int runStickers(const QStringList& args)
{
    if (!onlyGlobalOptions(args, "stickers"))
        return kExitUsage;
    const QString folder = platform::AppPaths::current().stickerDir();
    std::printf("# size\tfile\n");
    const int found = printGalleryFiles(folder);
    if (found == 0)
        std::fprintf(stderr, "vexa-cli: no stickers in %s\n", qUtf8Printable(folder));
    return kExitDone;
}

} // namespace

Command stickersCommand()
{
    return {"stickers", "list the stickers that render --sticker can use",
            "stickers\n\nPrints one line per picture of the sticker gallery: its size and its path\n"
            "(for render --sticker FILE[@X,Y]). Unreadable files are named on stderr.\n",
            runStickers};
}

} // namespace vexa::cli
