/*
 * Probes a picture given on the command line and returns its size, or reports the probe's problem
 * through the notifier and returns nothing.
 */
#include "cli/picture_input.h"

#include "platform/notifier.h"
#include "platform/picture_probe.h"

namespace vexa::cli {

std::optional<QSize> usablePicture(const QString& path, platform::Notifier& notifier)
{
    const platform::PictureProbe probe = platform::probePicture(path);
    if (probe.status != platform::PictureStatus::Ok) {
        notifier.error(platform::pictureProblemMessage(probe.status, path));
        return std::nullopt;
    }
    return probe.size;
}

} // namespace vexa::cli
