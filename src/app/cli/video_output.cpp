/*
 * Turns the command line's video options into an encoding run and drives it. readVideoOption fills
 * a VideoOptions, and withDocument adds what a loaded document carries. runProfile resolves the
 * profile row (--profile, else the document's, else the stored one) and applies the per-run
 * overrides; runRequestOf picks the template and picture fit. encodeProject checks the output name
 * and prepares a ConversionRun, converts clips first, polls the encoder while handling stop
 * signals and printing progress, and maps the outcome to an exit status. outputFrameOf uses the
 * same profile resolution to report the frame size without encoding.
 */
#include "cli/video_output.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <cstdio>
#include <unistd.h>

#include "cli/argument_names.h"
#include "cli/cli_notifier.h"
#include "cli/cli_settings.h"
#include "cli/clip_copies_first.h"
#include "cli/codec_option.h"
#include "cli/exit_status.h"
#include "cli/frame_setup.h"
#include "cli/option_reader.h"
#include "cli/output_checks.h"
#include "cli/output_container.h"
#include "cli/project_options.h"
#include "cli/stop_signals.h"
#include "cli/template_option.h"
#include "encode/conversion_run.h"
#include "encode/frame_bounds.h"
#include "encode/output_profile.h"
#include "encode/profile_table.h"
#include "encode/run_progress.h"
#include "model/project.h"
#include "platform/app_paths.h"
#include "platform/ini_file.h"
#include "platform/notifier.h"
#include "shell/bake_messages.h"
#include "shell/decoration_messages.h"
#include "shell/length_messages.h"
#include "shell/profile_messages.h"
#include "shell/run_messages.h"
#include "shell/run_request.h"
#include "shell/template_messages.h"

namespace vexa::cli {

encode::RunRequest runRequestOf(const VideoOptions& o)
{
    // Starts from the request the settings in force give, so anything not overridden here keeps
    // its setting.
    encode::RunRequest request = app::runRequestFor(cliSettings());
    // --template wins over the document's template even when it holds the empty name, which then
    // means no template for this run.
    if (o.templateName)
        request.templateName = *o.templateName;
    else if (o.documentTemplate)
        request.templateName = *o.documentTemplate;
    // Only an explicit --fit or --cover replaces the setting: --cover stores true, --fit false.
    if (o.cover)
        request.autoCutImage = *o.cover;
    return request;
}

std::optional<encode::ProfileTable> loadProfiles()
{
    platform::IniFile settings(platform::AppPaths::current().settingsFile());
    QString why;
    auto table = encode::ProfileTable::load(encode::ProfileTable::deliveredFilePath(), settings, &why);
    // A table that loaded may still have refused some stored profiles; each refusal only prints a
    // warning and the table is still returned.
    if (!table)
        std::fprintf(stderr, "vexa-cli: the output profiles cannot be read: %s\n", qUtf8Printable(why));
    else
        for (const encode::ProfileTable::Refusal& refusal : table->refusals())
            std::fprintf(stderr, "vexa-cli: warning: %s\n", qUtf8Printable(app::storedProfileRefusedText(refusal)));
    return table;
}

std::optional<encode::OutputProfile> runProfile(const VideoOptions& o)
{
    auto table = loadProfiles();
    if (!table)
        return std::nullopt;
    platform::IniFile settings(platform::AppPaths::current().settingsFile());
    // --profile picks the row first; otherwise the stored row is used, and below it is replaced by
    // the document's profile when one was saved.
    int row = o.profile ? *o.profile : table->storedProfileIndex(settings);
    if (!o.profile && !o.documentProfileKey.isEmpty()) {
        QString why;
        // The row applyDocumentProfile returns is used even when it also fills why; that text only
        // becomes a warning.
        row = table->applyDocumentProfile(o.documentProfileKey, o.documentProfileText, &why);
        if (!why.isEmpty())
            std::fprintf(stderr, "vexa-cli: warning: %s\n", qUtf8Printable(app::documentProfileRefusedText(why)));
    }
    // A --profile row is refused when validRow does not give it back unchanged, that is when the
    // table has no such row.
    if (o.profile && table->validRow(*o.profile) != *o.profile) {
        std::fprintf(stderr, "vexa-cli: there is no profile %d (see --list-profiles)\n", *o.profile);
        return std::nullopt;
    }
    QString why;
    std::optional<encode::OutputProfile> p = encode::parseProfile(table->current(row), &why);
    if (!p) {
        std::fprintf(stderr, "vexa-cli: the output profile %d cannot be used: %s\n", row, qUtf8Printable(why));
        return std::nullopt;
    }
    // Overrides replace profile fields as text: --size 1280x720 becomes "1280*720" and --fps 25
    // becomes "25".
    if (o.size)
        p->size = QStringLiteral("%1*%2").arg(o.size->width()).arg(o.size->height());
    if (o.fps)
        p->frameRate = QString::number(*o.fps);
    if (!o.videoCodec.isEmpty())
        p->videoCodec = o.videoCodec;
    if (!o.audioCodec.isEmpty())
        p->audioCodec = o.audioCodec;
    // --quality also marks the profile as having a quality class, next to the class number itself.
    if (o.quality) {
        p->qualityClass = QString::number(*o.quality);
        p->hasQualityClass = true;
    }
    return p;
}

namespace {

void printProgress(const encode::RunProgress& progress, bool lines, bool terminal)
{
    // --progress lines go to stdout and are flushed each time, so a reading process sees them at
    // once. Otherwise, when stderr is a terminal, one line is rewritten in place through '\r'; MB
    // is bytes / 1048576, so 5242880 bytes show 5.0. When neither holds, nothing is printed.
    if (lines) {
        std::printf("progress=%.2f elapsed_remaining=%s bytes=%lld\n", progress.percent(),
                    qUtf8Printable(progress.elapsedRemainingText()),
                    static_cast<long long>(progress.outputBytes()));
        std::fflush(stdout);
    } else if (terminal) {
        std::fprintf(stderr, "\r%6.2f%%  %s  %s  %.1f MB   ", progress.percent(), qUtf8Printable(progress.lengthText()),
                     qUtf8Printable(progress.elapsedRemainingText()),
                     static_cast<double>(progress.outputBytes()) / 1048576.0);
    }
}

} // namespace

bool readVideoOption(const QString& arg, OptionReader& reader, VideoOptions& o, bool& bad)
{
    // Values are range-checked by the reader: --profile 0 to kMaxRows-1, --fps between the
    // encoder's frame rate bounds, --quality 0 to 31.
    if (arg == QLatin1String("--profile"))
        OptionReader::take(reader.wholeNumber("--profile", 0, encode::ProfileTable::kMaxRows - 1), o.profile, bad);
    else if (arg == QLatin1String("--size"))
        OptionReader::take(reader.size("--size"), o.size, bad);
    else if (arg == QLatin1String("--fps"))
        OptionReader::take(reader.wholeNumber("--fps", encode::kMinFrameRate, encode::kMaxFrameRate), o.fps, bad);
    else if (arg == QLatin1String("--video-codec"))
        OptionReader::take(codecName(reader, "--video-codec", true), o.videoCodec, bad);
    else if (arg == QLatin1String("--audio-codec"))
        OptionReader::take(codecName(reader, "--audio-codec", false), o.audioCodec, bad);
    else if (arg == QLatin1String("--quality"))
        OptionReader::take(reader.wholeNumber("--quality", 0, 31), o.quality, bad);
    else if (arg == QLatin1String("--template"))
        OptionReader::take(templateName(reader), o.templateName, bad);
    else if (arg == QLatin1String("--fit") || arg == QLatin1String("--cover"))
        o.cover = arg == QLatin1String("--cover");
    else if (arg == QLatin1String("--progress"))
        o.progressLines = true;
    else if (arg == QLatin1String("-y") || arg == QLatin1String("--overwrite"))
        o.overwrite = true;
    else
        return false;
    // True means arg was a video option, whatever became of its value; take is given bad to carry
    // a refused value.
    return true;
}

const char* videoOptionsHelp()
{
    return "  --profile N           output profile (see --list-profiles; default: the one in force)\n"
           "  --size WxH            frame size of this run\n"
           "  --fps N               frames per second of this run\n"
           "  --video-codec NAME    video codec of this run (H264, MPEG4, ...)\n"
           "  --audio-codec NAME    audio codec of this run (AAC, MP3)\n"
           "  --quality CLASS       0 best, 3 high, 5 medium, 8 low (up to 31)\n"
           "  --template NAME       scene template of this run (see vexa-cli templates; \"\" for none;\n"
           "                        default: the current template of the settings, CurTemplate)\n"
           "  --fit, --cover        whole pictures on the background, or pictures covering the\n"
           "                        frame (default: the AutoCutImage setting)\n"
           "  --progress            progress as key=value lines on standard output\n"
           "  -y, --overwrite       replace an existing output file (never an input)\n"
           "  --list-profiles       list the output profiles\n";
}

int listProfiles()
{
    const auto table = loadProfiles();
    if (!table)
        return kExitFailed;
    // Rows whose profile text does not parse are skipped without a message, so the printed numbers
    // can have gaps; each number is the row --profile takes.
    for (int row = 0; row < table->rowCount(); ++row) {
        const auto p = encode::parseProfile(table->current(row));
        if (!p)
            continue;
        std::printf("%d  %-28s %-5s %-10s %-6s %-6s %s fps\n", row, qUtf8Printable(p->caption),
                    qUtf8Printable(p->extension), qUtf8Printable(p->size), qUtf8Printable(p->videoCodec),
                    qUtf8Printable(p->audioCodec), qUtf8Printable(p->frameRate));
    }
    return 0;
}

int encodeProject(model::Project& project, const VideoOptions& o, const QString& output, const QStringList& inputs)
{
    std::optional<encode::OutputProfile> profile = runProfile(o);
    if (!profile)
        return kExitFailed;
    // A name without an extension gets the profile's; another extension
    // chooses the container it names.
    QString file = output;
    // Only a name that has no suffix and passes isExactName gets the profile's extension. "out"
    // with an mp4 profile becomes "out.mp4"; "out.mkv" keeps its name, and takeContainerOfName
    // then switches the profile to that container.
    if (QFileInfo(output).suffix().isEmpty() && isExactName(output))
        file += QLatin1Char('.') + profile->extension;
    // The output is checked under its final name, after the extension was added.
    if (!outputAllowed(file, o.overwrite, inputs) || !takeContainerOfName(file, *profile))
        return kExitFailed;
    // The profile with the command line's changes, checked again.
    const auto record = encode::outputRecord(*profile);
    // outputRecord checks the overridden profile again and yields either a ProfileRefusal or the
    // OutputRecord taken below.
    if (const auto* refused = std::get_if<encode::ProfileRefusal>(&record)) {
        std::fprintf(stderr, "vexa-cli: the output profile cannot be used: %s\n",
                     qUtf8Printable(encode::refusalText(*refused)));
        return kExitFailed;
    }
    CliNotifier notifier;
    // From here until the function returns, the three stop signals only set stopAsked; default
    // handling comes back when this object is destroyed.
    const StopSignals stopSignals;
    encode::ConversionRun run(notifier);
    encode::RunRequest request = runRequestOf(o);
    request.output = std::get<encode::OutputRecord>(record);
    request.outputFile = file;
    request.overwrite = o.overwrite;
    // prepare can refuse the project; the reason is told through the notifier and the run ends as
    // failed.
    if (!run.prepare(project, request)) {
        app::tellRunRefusal(notifier, run.refusal());
        return kExitFailed;
    }
    // The notes prepare collected are told before any conversion or encoding starts.
    app::tellLengthChanges(notifier, run.lengthChanges);
    app::tellTemplateNotes(notifier, run.templateNotes);
    app::tellDecorationNotes(notifier, run.decorationNotes);
    app::tellBakeNotes(notifier, run.bakeNotes);

    // In-place progress is only drawn when stderr is a terminal.
    const bool terminal = isatty(STDERR_FILENO);
    // Clips are converted before the main run; when that step returns false the command ends with
    // kExitStopped and the encoder never starts.
    if (!convertClipsFirst(run, notifier, stopAsked(), o.progressLines, terminal)) {
        std::fprintf(stderr, "vexa-cli: stopped; no video was written\n");
        return kExitStopped;
    }
    // Progress is measured against the run's TimeLength, with a clock started just before the
    // encoder.
    encode::RunProgress progress(run.TimeLength);
    QElapsedTimer clock;
    clock.start();
    if (!run.start()) {
        app::tellRunRefusal(notifier, run.refusal());
        return kExitFailed;
    }
    // -1000 makes the first poll print at once, since any elapsed time minus -1000 is at least
    // 500.
    qint64 lastShown = -1000;
    bool stopping = false;
    // waitFor(200) polls every 200 ms until the run ends; progress is updated on each poll but
    // printed at most every 500 ms.
    while (!run.waitFor(200)) {
        if (stopAsked() && !stopping) {
            stopping = true;
            std::fprintf(stderr, "\nvexa-cli: stopping...\n");
            // stop is asked only once, even when further signals arrive; the loop keeps waiting
            // until the run has ended.
            run.stop(false);
        }
        const encode::EncoderProgress p = run.progress();
        progress.report(clock.elapsed(), p.timeUs, p.bytes);
        if (clock.elapsed() - lastShown >= 500) {
            lastShown = clock.elapsed();
            printProgress(progress, o.progressLines, terminal);
        }
    }
    // Ends the line the '\r' progress kept rewriting.
    if (terminal && !o.progressLines)
        std::fprintf(stderr, "\n");
    // Finished prints the output file on stdout and exits done; Stopped and every other outcome
    // print to stderr and exit with their own status.
    switch (run.wait()) {
    case encode::RunOutcome::Finished:
        if (o.progressLines)
            std::printf("progress=100.00 end=finished\n");
        std::printf("%s\n", qUtf8Printable(run.outputFile));
        return kExitDone;
    case encode::RunOutcome::Stopped:
        std::fprintf(stderr, "vexa-cli: stopped; no video was written\n");
        return kExitStopped;
    default:
        std::fprintf(stderr, "vexa-cli: the video could not be made: %s\n",
                     qUtf8Printable(withTypedNames(run.error())));
        return kExitFailed;
    }
}

// The video options with the profile and template a document brings.
VideoOptions withDocument(VideoOptions video, const BuiltProject& built)
{
    // Without a document the options come back unchanged.
    if (built.document) {
        video.documentProfileKey = built.document->profileKey;
        video.documentProfileText = built.document->profileText;
        video.documentTemplate = built.document->templateFile;
    }
    return video;
}

// The output frame the video of `project` would have.
std::optional<QSize> builtFrameOf(const model::Project& project, const BuiltProject& built)
{
    // Empty options mean no --profile and no overrides, so the document's profile, else the stored
    // one, decides the frame.
    return outputFrameOf(withDocument(VideoOptions{}, built), project);
}

std::optional<QSize> outputFrameOf(const VideoOptions& video, const model::Project& project)
{
    const std::optional<encode::OutputProfile> profile = runProfile(video);
    if (!profile)
        return std::nullopt;
    QString why;
    // runFramesOf derives the frame from the project and the profile, which already carries any
    // per-run size override.
    const std::optional<encode::RunFrames> frames = runFramesOf(project, *profile, &why);
    if (!frames) {
        std::fprintf(stderr, "vexa-cli: the output profile cannot be used: %s\n", qUtf8Printable(why));
        return std::nullopt;
    }
    return frames->frame;
}

} // namespace vexa::cli
