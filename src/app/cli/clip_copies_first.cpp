/*
 * Runs the prepared run's pending clip conversions before rendering, printing progress on each
 * callback and turning an interrupt into a single stop request.
 */
#include "cli/clip_copies_first.h"

#include <cstdio>

#include "encode/conversion_run.h"
#include "platform/notifier.h"
#include "shell/clip_copy_messages.h"

namespace vexa::cli {

bool convertClipsFirst(encode::ConversionRun& run, platform::Notifier& notifier, const std::atomic<bool>& interrupted,
                       bool lines, bool terminal)
{
    const int clips = run.clipsToConvert();
    if (clips == 0)
        return true;
    bool stopping = false;
    run.convertClipsFirst([&](int ended, double percent) {
        // stopping latches, so run.stop is called at most once however many callbacks follow the
        // interrupt.
        if (interrupted && !stopping) {
            stopping = true;
            run.stop(false);
        }
        if (lines) {
            std::printf("conversion=%.2f clips=%d/%d\n", percent, ended, clips);
            std::fflush(stdout);
        } else if (terminal) {
            std::fprintf(stderr, "\r%s  (%d/%d)   ", qUtf8Printable(app::clipCopyGaugeText(percent)), ended, clips);
        }
    });
    // Ends the carriage-return status line so later output starts on a fresh line.
    if (terminal && !lines)
        std::fprintf(stderr, "\n");
    // An interrupt seen only after the last callback also returns false, and failure warnings are
    // then not shown.
    if (stopping || interrupted)
        return false;
    for (const QString& why : run.clipCopyFailures())
        notifier.warn(app::clipCopyFailedText(why));
    return true;
}

} // namespace vexa::cli
