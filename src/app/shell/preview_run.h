#pragma once

#include <QSize>
#include <memory>
#include <optional>

#include "encode/conversion_run.h"

namespace vexa::platform { class LiveStream; class Notifier; }
namespace vexa::model { class Project; }

namespace vexa::app {

// A preview under way: the run makes the video into the stream the player
// reads while it is made.
struct PreviewStart {
    std::unique_ptr<encode::ConversionRun> run;
    std::shared_ptr<platform::LiveStream> stream;
};

// Starts the preview of `project` at the output frame `frame`, with the
// settings of `request` (its output is replaced by the preview's). Nothing,
// after telling why, when the pictures last too long or the run does not
// start: no player opens then.
std::optional<PreviewStart> startPreviewRun(model::Project& project, encode::RunRequest request, QSize frame,
                                            platform::Notifier& notifier);

// How much of the preview is made, in percent; 100 once the run ended
// (finished, stopped or failed: nothing is left to wait for).
double previewPercent(const encode::ConversionRun* run);

} // namespace vexa::app
