#pragma once

#include <atomic>

namespace vexa::cli {

// Set when Ctrl-C, kill or a closed terminal asked the command to stop.
const std::atomic<bool>& stopAsked();

// While it lives, SIGINT, SIGTERM and SIGHUP set stopAsked() instead of
// ending the process, so that a run can stop cleanly and remove what it
// had begun to write.
class StopSignals {
public:
    StopSignals();
    ~StopSignals();
    StopSignals(const StopSignals&) = delete;
    StopSignals& operator=(const StopSignals&) = delete;
};

} // namespace vexa::cli
