#include <QDir>
#include <cstdio>

#include "cli/cli_command.h"
#include "cli/global_options.h"
#include "platform/app_paths.h"
#include "platform/picture_probe.h"

namespace vexa::cli {

namespace {

// One line per shipped edge picture: its gallery, size and path (for
// render --edge).
int runEdges(const QStringList& args)
{
    if (!onlyGlobalOptions(args, "edges"))
        return 2;
    const platform::AppPaths& paths = platform::AppPaths::current();
    const std::pair<const char*, QString> galleries[] = {{"装饰美化", paths.edgeDir()},
                                                          {"淘宝专用", paths.shopEdgeDir()}};
    int found = 0;
    std::printf("# gallery\tsize\tfile\n");
    for (const auto& [gallery, folder] : galleries) {
        const QDir dir(folder);
        for (const QString& name : dir.entryList({QStringLiteral("*.png")}, QDir::Files, QDir::Name)) {
            const platform::PictureProbe probe = platform::probePicture(dir.filePath(name));
            std::printf("%s\t%dx%d\t%s\n", gallery, probe.size.width(), probe.size.height(),
                        qUtf8Printable(dir.filePath(name)));
            ++found;
        }
    }
    if (found == 0)
        std::fprintf(stderr, "vexa-cli: no edges in %s or %s\n", qUtf8Printable(paths.edgeDir()),
                     qUtf8Printable(paths.shopEdgeDir()));
    return 0;
}

} // namespace

Command edgesCommand()
{
    return {"edges", "list the video edges that render --edge can use",
            "edges\n\nPrints one line per shipped edge picture: its gallery, its size and its path\n"
            "(for render --edge). An edge is stretched over the whole frame; pick one made for\n"
            "the frame's shape (16:9, square or vertical).\n",
            runEdges};
}

} // namespace vexa::cli
