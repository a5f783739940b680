/*
 * Starts a preview encoding into a live stream and reports its progress. startPreviewRun refreshes
 * the project's status, refuses overlong pictures, builds the output record from the preview
 * profile, then prepares and starts a conversion run whose output goes to a shared stream. Any
 * refusal is told through the notifier and yields nothing. previewPercent reads the run's progress
 * for the waiting dialog.
 */
#include "shell/preview_run.h"

#include <algorithm>

#include "encode/output_record.h"
#include "model/project.h"
#include "platform/app_paths.h"
#include "platform/live_stream.h"
#include "platform/notifier.h"
#include "shell/preview_request.h"
#include "shell/run_messages.h"
#include "shell/text_table.h"

namespace vexa::app {

std::optional<PreviewStart> startPreviewRun(model::Project& project, encode::RunRequest request, QSize frame,
                                            platform::Notifier& notifier)
{
    // The status is refreshed first so that VideoDuration, checked next, reflects the current
    // list.
    project.updateStatus();
    if (const std::optional<QString> refusal = previewRefusalText(project.timeline.VideoDuration)) {
        notifier.inform(*refusal);
        return std::nullopt;
    }
    const auto output =
        encode::outputRecord(previewProfileText(QStringLiteral("%1*%2").arg(frame.width()).arg(frame.height())));
    // The profile text is parsed into either a refusal or a record; a refusal ends the start
    // before any run is built.
    if (const auto* refused = std::get_if<encode::ProfileRefusal>(&output)) {
        notifier.error(langText("Dialog", "Error") + QStringLiteral(" : ") + encode::refusalText(*refused));
        return std::nullopt;
    }
    PreviewStart preview{std::make_unique<encode::ConversionRun>(notifier), std::make_shared<platform::LiveStream>()};
    request.output = std::get<encode::OutputRecord>(output);
    // The name only chooses the container: nothing is written to disk.
    request.outputFile = platform::AppPaths::current().tempDir() + QStringLiteral("1.mp4");
    // The run gets a raw pointer; the stream stays alive because the returned PreviewStart shares
    // ownership of it.
    request.liveOutput = preview.stream.get();
    // Prepare must succeed before start is tried. On either failure the run's refusal is told and
    // the run is dropped with the optional.
    if (!preview.run->prepare(project, request) || !preview.run->start()) {
        tellRunRefusal(notifier, preview.run->refusal());
        return std::nullopt;
    }
    return preview;
}

double previewPercent(const encode::ConversionRun* run)
{
    // A null run, any outcome other than NotStarted, or a zero length all read as 100.
    if (!run || run->outcome() != encode::RunOutcome::NotStarted || run->TimeLength <= 0)
        return 100.0;
    // Never 100 before the end: the close question depends on it.
    return std::min(99.99, 100.0 * static_cast<double>(run->progress().timeUs) / static_cast<double>(run->TimeLength));
}

} // namespace vexa::app
