/*
 * Implements the templates command: it lists the installed templates folder and prints a
 * tab-separated table with a '#' header. Each template gets one row with its file name, caption,
 * designed width x height, and its scene and show mode numbers.
 */
#include <cstdio>

#include "cli/cli_command.h"
#include "cli/global_options.h"
#include "templates/template_list.h"

namespace vexa::cli {

namespace {

int runTemplates(const QStringList& args)
{
    if (!onlyGlobalOptions(args, "templates"))
        return 2;
    const templates::TemplateFolders folders = templates::TemplateFolders::installed();
    const std::vector<templates::TemplateSummary> found = templates::listTemplates(folders);
    // An empty folder is not an error: the note goes to stderr and the exit status is still 0.
    if (found.empty()) {
        std::fprintf(stderr, "vexa-cli: no templates in %s\n", qUtf8Printable(folders.templates()));
        return 0;
    }
    // Columns are separated by tabs; a designed size of 1920 by 1080 prints as 1920x1080, and the
    // modes print as plain numbers.
    std::printf("# file\tcaption\tdesigned size\tscene mode\tshow mode\n");
    for (const templates::TemplateSummary& t : found)
        std::printf("%s\t%s\t%dx%d\t%d\t%d\n", qUtf8Printable(t.file), qUtf8Printable(t.caption),
                    t.designSize.width(), t.designSize.height(), t.sceneMode, t.showMode);
    return 0;
}

} // namespace

Command templatesCommand()
{
    return {"templates", "list the scene templates that render --template can use",
            "templates\n\nPrints one line per template file of the installed templates folder: its file name\n"
            "(for render --template), caption, the frame size it was designed for, its scene mode\n"
            "(0 none, 1 picture window, 2 background video; parts whose files are missing switch it\n"
            "off) and its show mode (only show mode 0 is available; others run as 0).\n",
            runTemplates};
}

} // namespace vexa::cli
