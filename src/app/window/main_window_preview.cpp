// "效果预览": a run with the preview profile into a live stream, played in the
// player window while it is made.
#include <QLabel>
#include <QTimer>

#include "encode/conversion_run.h"
#include "platform/live_stream.h"
#include "platform/sdl_audio_out.h"
#include "platform/silent_sound_out.h"
#include "platform/stream_player.h"
#include "shell/preview_run.h"
#include "shell/run_request.h"
#include "shell/text_table.h"
#include "window/main_window.h"
#include "window/player_window.h"

namespace vexa::app {

void MainWindow::previewCommand()
{
    // Nothing starts while another run exists or while no profiles are loaded.
    if (run_ || !profiles_)
        return;
    std::optional<PreviewStart> preview =
        startPreviewRun(project_, runRequestFor(settings_), outputFrameSize(), notifier());
    if (!preview)
        return;  // told why; no player for a run that did not start
    run_ = std::move(preview->run);
    const std::shared_ptr<platform::LiveStream> stream = preview->stream;
    // previewing_ makes runProgress end this run without the finish box.
    previewing_ = true;
    setRunningState(true);
    // The timer is made once and reused by every later run and preview.
    if (!runTimer_) {
        runTimer_ = new QTimer(this);
        runTimer_->setInterval(200);
        connect(runTimer_, &QTimer::timeout, this, &MainWindow::runProgress);
    }
    runTimer_->start();

    // The player, the sound outputs and the timer live on this stack frame, and the lambdas below
    // capture them by reference; the modal exec keeps the frame alive for as long as the window
    // plays.
    platform::StreamPlayer player(stream, QStringLiteral("1.mp4"));
    platform::SdlAudioOut sound([&player](std::uint8_t* into, int bytes) { player.pullSound(into, bytes); });
    // Without a sound device the picture still needs a clock.
    std::unique_ptr<platform::SilentSoundOut> silent;
    QTimer silentTimer;
    // If no device opens, a SilentSoundOut pulls sound every 10 ms, so the player's clock still
    // advances.
    if (!sound.open()) {
        silent = std::make_unique<platform::SilentSoundOut>(
            [&player](std::uint8_t* into, int bytes) { player.pullSound(into, bytes); });
        connect(&silentTimer, &QTimer::timeout, this, [&silent] { silent->pullDue(); });
        silentTimer.start(10);
    }
    // This is the run's length in seconds; it serves as the duration until the player reports one
    // of its own.
    const double runSeconds = static_cast<double>(run_->TimeLength) / model::kSecond;

    PlayerControls controls;
    controls.picture = [this, &player] {
        QImage image = player.pictureDue().image;
        // Until the player has a picture, the run's latest frame shows.
        if (image.isNull() && run_)
            image = run_->previewFrame();
        return image;
    };
    controls.position = [&player] { return static_cast<double>(player.clockUs()) / model::kSecond; };
    controls.duration = [&player, runSeconds] {
        const std::int64_t known = player.durationUs();
        // For example, with durationUs still 0 the window shows runSeconds.
        return known > 0 ? static_cast<double>(known) / model::kSecond : runSeconds;
    };
    controls.setPaused = [&player](bool paused) { player.setPaused(paused); };
    controls.seekTo = [&player](double seconds) {
        player.seek(static_cast<std::int64_t>(seconds * model::kSecond));
    };
    controls.encodedPercent = [this] { return previewPercent(run_.get()); };
    controls.buffering = [&player] { return player.isBuffering(); };
    controls.pauseRun = [this](bool pause) { pauseCommand(pause); };
    controls.stopRun = [this] {
        if (run_) {
            run_->stop(true);
            status1_->setText(langText("Status", "Stoped"));
        }
    };
    {
        // The window is destroyed at the end of this block, before the timer stops and the run
        // ends, so no control is called on freed locals.
        PlayerWindow window(controls, notifier(), this);
        window.exec();
    }
    silentTimer.stop();
    // If runProgress has not already ended the run, endRun(false) ends it here without the
    // after-done actions.
    if (run_)
        endRun(false);
    previewing_ = false;
}

} // namespace vexa::app
