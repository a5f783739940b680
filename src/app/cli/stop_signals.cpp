/*
 * Routes SIGINT, SIGTERM and SIGHUP into one atomic flag while a StopSignals lives.
 */
#include "cli/stop_signals.h"

#include <csignal>

namespace vexa::cli {

namespace {

// Nothing here clears it, so a stop asked once stays asked.
std::atomic<bool> asked{false};

void onStopSignal(int)
{
    asked = true;
}

constexpr int kSignals[] = {SIGINT, SIGTERM, SIGHUP};

} // namespace

const std::atomic<bool>& stopAsked()
{
    return asked;
}

StopSignals::StopSignals()
{
    for (const int number : kSignals)
        std::signal(number, onStopSignal);
}

StopSignals::~StopSignals()
{
    // Restores default handling, not any earlier handler.
    for (const int number : kSignals)
        std::signal(number, SIG_DFL);
}

} // namespace vexa::cli
