#pragma once

#include <QStringList>
#include <functional>
#include <vector>

namespace vexa::cli {

// One sub-command of vexa-cli: its name, a line for the help, its usage, and
// the function that runs it with the remaining arguments (exit code back).
struct Command {
    const char* name;
    const char* summary;
    const char* usage;
    std::function<int(const QStringList& args)> run;
};

// Every command, in the order the help lists them.
const std::vector<Command>& commands();

// Commands defined in their own files.
Command planCommand();
Command renderCommand();
int runPlan(const QStringList& args);
int runRender(const QStringList& args);
Command demoCommand();
Command probeCommand();
Command settingsCommand();
Command templatesCommand();
Command edgesCommand();
Command editCommand();
Command previewCommand();
Command stickersCommand();
Command collageCommand();
Command sceneVideosCommand();
Command listCommand();
Command musicCommand();
Command batchCommand();
Command cacheCommand();

} // namespace vexa::cli
