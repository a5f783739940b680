// vexa-cli preview: the window's 效果预览 without the window. The video is
// made into memory and played while it is made, through the sound device
// (or a silent clock), and what the player did is reported: when the first
// picture and the playback came, and the frames shown against the frames due.
#include <QElapsedTimer>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <thread>

#include "cli/cli_command.h"
#include "cli/cli_notifier.h"
#include "cli/exit_status.h"
#include "cli/global_options.h"
#include "cli/option_reader.h"
#include "cli/project_options.h"
#include "cli/video_output.h"
#include "model/project.h"
#include "platform/live_stream.h"
#include "platform/sdl_audio_out.h"
#include "platform/silent_sound_out.h"
#include "platform/stream_player.h"
#include "shell/preview_run.h"

namespace vexa::cli {

namespace {

// 40000 microseconds is one frame at 25 frames a second. The due count divides the played time by
// this.
constexpr std::int64_t kFrameUs = 40000;  // the preview plays 25 frames a second

// Times are milliseconds on the timer that runPreview starts before the run; -1 means the event
// never happened.
struct PlayReport {
    qint64 firstPictureMs = -1;   // the run's first frame, shown while the player fills
    qint64 playbackStartMs = -1;  // the player's first picture
    std::int64_t shown = 0;       // different pictures seen while playing
    std::int64_t due = 0;         // frames the played time holds
    int bufferingPauses = 0;      // times playback caught up with the run after it started
    int loops = 0;
};

// Plays `seconds` of the preview, looking at the player every 2 ms.
PlayReport play(app::PreviewStart& preview, double seconds, const QElapsedTimer& since)
{
    PlayReport report;
    // The player reads from the run's in-memory stream.
    platform::StreamPlayer player(preview.stream, QStringLiteral("1.mp4"));
    platform::SdlAudioOut sound([&player](std::uint8_t* into, int bytes) { player.pullSound(into, bytes); });
    const bool device = sound.open();
    if (!device)
        std::fprintf(stderr, "vexa-cli: no sound device (%s): playing with a silent clock\n",
                     qUtf8Printable(sound.error()));
    // Pulls sound from the player like the device does, but it is driven through pullDue in the
    // loop only when no device opened.
    platform::SilentSoundOut silent([&player](std::uint8_t* into, int bytes) { player.pullSound(into, bytes); });

    std::int64_t lastShown = -1;
    std::int64_t playedUs = 0;
    std::int64_t lastClock = 0;
    // Starting as buffering keeps the player's first fill from counting as a pause.
    bool wasBuffering = true;
    // The loop ends once the played time reaches the asked seconds (10 s is 10,000,000 µs), when
    // the player reports an error, or when the run fails.
    while (playedUs < static_cast<std::int64_t>(seconds * 1e6) && player.error().isEmpty()) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        if (!device)
            silent.pullDue();
        // With no run there is nothing to wait for, so the first poll records the time.
        if (report.firstPictureMs < 0 && (!preview.run || !preview.run->previewFrame().isNull()))
            report.firstPictureMs = since.elapsed();
        const platform::StreamPlayer::Picture picture = player.pictureDue();
        const bool buffering = player.isBuffering();
        if (!picture.image.isNull() && report.playbackStartMs < 0)
            report.playbackStartMs = since.elapsed();
        if (buffering && !wasBuffering)
            ++report.bufferingPauses;
        wasBuffering = buffering;
        const std::int64_t clock = player.clockUs();
        // Played time and shown frames count only once playback has started and while it is not
        // buffering.
        if (report.playbackStartMs >= 0 && !buffering) {
            // A loop sets the clock back; time played only ever grows.
            playedUs += clock >= lastClock ? clock - lastClock : clock;
            // A picture counts once per distinct timestamp, so polls that see the same picture
            // again add nothing.
            if (!picture.image.isNull() && picture.timeUs != lastShown) {
                lastShown = picture.timeUs;
                ++report.shown;
            }
        }
        // Updated on every poll, even while buffering, so clock movement during a pause is not
        // added afterwards.
        lastClock = clock;
        if (preview.run && preview.run->outcome() == encode::RunOutcome::Failed)
            break;
    }
    // Rounds to the nearest frame: 10,020,000 µs gives (10,020,000 + 20,000) / 40,000 = 251, and
    // 10,019,999 µs gives 250.
    report.due = (playedUs + kFrameUs / 2) / kFrameUs;
    report.loops = player.loops();
    return report;
}

int runPreview(const QStringList& args)
{
    ProjectOptions options;
    VideoOptions video;
    double seconds = 10;
    OptionReader reader(args);
    bool bad = false;
    while (!reader.atEnd() && !bad) {
        const QString a = reader.next();
        if (reader.endsOptions(a))
            continue;
        if (!reader.isOption(a)) {
            options.files << a;
            continue;
        }
        if (readProjectOption(a, reader, options, bad) || readVideoOption(a, reader, video, bad)
            || readGlobalOption(a, reader, bad))
            continue;
        if (a == QLatin1String("--play")) {
            // --play accepts 0.5 to 600 seconds; without it the default is 10.
            OptionReader::take(reader.seconds("--play", 0.5, 600), seconds, bad);
            continue;
        }
        std::fprintf(stderr, "vexa-cli: unknown option %s (see vexa-cli help preview)\n", qUtf8Printable(a));
        return kExitUsage;
    }
    if (bad)
        return kExitUsage;
    if (options.files.isEmpty()) {
        std::fprintf(stderr, "vexa-cli: preview needs a document or at least one picture\n");
        return kExitUsage;
    }
    CliNotifier notifier;
    model::Project project;
    BuiltProject built;
    // The frame comes from the video options merged with the document's settings. The same lambda
    // is used during the build and again afterwards for the run's size.
    const auto frameOf = [&video](const model::Project& p, const BuiltProject& b) {
        return outputFrameOf(withDocument(video, b), p);
    };
    if (!buildProject(options, project, notifier, built, frameOf))
        return kExitFailed;
    const std::optional<QSize> frame = frameOf(project, built);
    if (!frame)
        return kExitFailed;
    // Started before startPreviewRun, so the reported times include starting the run.
    QElapsedTimer since;
    since.start();
    std::optional<app::PreviewStart> preview =
        app::startPreviewRun(project, runRequestOf(withDocument(video, built)), *frame, notifier);
    if (!preview)
        return kExitFailed;
    const PlayReport report = play(*preview, seconds, since);
    // Outcome and error are read first, and the run is stopped on both the failed and the
    // successful path.
    const bool failed = preview->run->outcome() == encode::RunOutcome::Failed;
    const QString error = preview->run->error();
    preview->run->stop(true);
    if (failed) {
        notifier.error(error);
        return kExitFailed;
    }
    // Tab-separated lines; a time of -1 means the event never came within the played seconds.
    std::printf("first picture\t%lld ms\n", static_cast<long long>(report.firstPictureMs));
    std::printf("playback start\t%lld ms\n", static_cast<long long>(report.playbackStartMs));
    std::printf("frames shown\t%lld of %lld due\n", static_cast<long long>(report.shown),
                static_cast<long long>(report.due));
    std::printf("buffering pauses\t%d\n", report.bufferingPauses);
    std::printf("loops\t%d\n", report.loops);
    return kExitDone;
}

} // namespace

Command previewCommand()
{
    // Static so the pointer from constData stays valid for as long as the program runs.
    static const QByteArray usage =
        QByteArray("preview [options] DOCUMENT|PICTURE... [--play SECONDS]\n\n"
                   "Makes the video into memory with the preview profile and plays it while it is made, as\n"
                   "the window's 效果预览 does (through the sound device, or a silent clock without one;\n"
                   "SDL_AUDIODRIVER=dummy plays silently). Reports when the first picture and the playback\n"
                   "came and the frames shown against the frames due.\n"
                   "  --play SECONDS        how long to play (default 10; the video loops at its end)\n") +
        projectOptionsHelp() + videoOptionsHelp() + globalOptionsHelp() + exitStatusHelp();
    return {"preview", "play the video while it is made, and report how playback went", usage.constData(),
            runPreview};
}

} // namespace vexa::cli
