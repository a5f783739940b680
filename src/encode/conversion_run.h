#pragma once

#include <QImage>
#include <QSize>
#include <QStorageInfo>
#include <QString>
#include <atomic>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

#include "encode/clip_copy_pool.h"
#include "encode/encoder.h"
#include "encode/encoder_config.h"
#include "encode/frame_size.h"
#include "encode/output_record.h"
#include "encode/run_frames.h"
#include "encode/run_refusal.h"
#include "model/media_item.h"
#include "model/run_length.h"
#include "render/decoration_pictures.h"
#include "render/edited_pictures.h"
#include "render/schedule.h"
#include "templates/template_record.h"

namespace vexa::platform { class LiveStream; class Notifier; }
namespace vexa::model { class Project; }
namespace vexa::render { class FramePainter; }
namespace vexa::audio { class AudioTrack; }

namespace vexa::encode {

// What a run needs besides the project: the profile in force, where the
// video goes and the options of the settings.
struct RunRequest {
    OutputRecord output;         // the profile in force, parsed and checked (outputRecord)
    QString outputFile;          // full path, with the profile's extension
    bool overwrite = false;      // replace an existing file of that name (never an input)
    QSize screen = kDefaultScreenSize;
    bool autoCutImage = true;
    bool speedMode = true;       // pre-scale large pictures (SpeedMode 0)
    bool enlargeSmall = true;
    QString templateName;        // the scene template file (CurTemplate); empty: no template
    // A preview: the video goes into this stream, played while it is made;
    // outputFile then only names the container. No file, no disk check.
    platform::LiveStream* liveOutput = nullptr;
};

// The free space the output folder's disk must have for a run to start.
inline constexpr long long kMinimumFreeMb = 100;
// The free space of a disk in whole MB, rounded; 0 when it cannot be told.
long long freeMegabytes(const QStorageInfo& disk);

// How a run ended.
enum class RunOutcome { NotStarted, Finished, Stopped, Failed };

// One conversion run: the checks and set-up of the start sequence, the
// renderer feeding the encoder, progress, pause, resume and stop, and an end
// that tells finished, stopped and failed apart. The video is written to a
// temporary file beside the output and renamed when, and only when, the run
// finished: a failed or stopped run never leaves a half-written video, and an
// existing file of that name is kept.
class ConversionRun {
public:
    explicit ConversionRun(platform::Notifier& notifier);
    ~ConversionRun();

    // The start sequence up to the encoder: missing files are reported and
    // left out, the length limit checked, the frame and rates worked out from
    // the profile's record and the encoder configured from it. False when the
    // run cannot start, with the reason in refusal() for the caller to tell.
    bool prepare(model::Project& project, const RunRequest& request);
    const RunRefusal& refusal() const { return refusal_; }
    // False, with the reason in refusal(), when the encoder cannot start.
    bool start();
    void pause();
    void resume();
    bool isPaused() const;
    // The user's stop: the run ends as Stopped.
    void stop(bool wait);
    // Waits for the end and returns the outcome.
    RunOutcome wait();
    // Waits at most this long for the end; true once the run has ended.
    bool waitFor(int milliseconds);

    RunOutcome outcome() const;
    // The libraries' reason when the run failed.
    QString error() const;
    EncoderProgress progress() const { return encoder_.progress(); }
    // The picture-list position of the item whose frames are being made, -1
    // before the body or after it (header and trailer).
    int itemBeingMade() const;
    // A small copy of a recent frame, for the progress window to show while
    // it waits (null before the first).
    QImage previewFrame() const;

    // Clips that keep their sound but need a constant-rate copy are converted
    // beside the run, which waits for a copy when it reaches its clip.
    int clipsToConvert() const { return copies_ ? copies_->taskCount() : 0; }
    // Converts them all before start(), for callers that would rather wait
    // first; `progress` gets the conversions ended and the overall percent
    // about every `everyMs` milliseconds, on the calling thread.
    void convertClipsFirst(const std::function<void(int ended, double percent)>& progress, int everyMs = 500);
    // The clip the run waits for now, with its copy's progress.
    std::optional<ClipWait> clipWait() const;
    // The copies made so far, for the list's owner to record, and why the
    // others failed.
    std::vector<ClipCopy> clipCopies() const;
    QStringList clipCopyFailures() const;

    // Filled by prepare: what the user is told about the run's template.
    std::vector<templates::TemplateNote> templateNotes;
    // Filled by prepare: what the video's decorations could not use.
    std::vector<render::DecorationNote> decorationNotes;
    // Filled by prepare: the header, trailer or pictures shown shorter or longer than asked.
    std::vector<model::LengthChange> lengthChanges;
    // Filled by prepare: the edited pictures that show their own file.
    std::vector<render::BakeNote> bakeNotes;

    // Filled by prepare: the lengths of the plan.
    model::Micros TimeLength = 0;
    model::Micros FOutputDuration = 0;
    int OutFrameRate = 25;
    QSize frame;
    QString outputFile;

    // Called on the encoder's thread at every progress report and at the end.
    std::function<void(const EncoderProgress&)> onProgress;
    std::function<void(RunOutcome)> onEnd;

private:
    static constexpr int kPreviewEvery = 12;             // frames between two previews
    static constexpr QSize kPreviewSize{480, 270};
    void takePreview(const platform::Bitmap& canvas);
    void finish(const EncoderEnd& end);
    // A library's error text with the temporary file named as the output.
    QString namingTheOutput(const std::string& libraryError) const;
    // The output file may be written: not an input, not an existing file
    // (unless replacing was asked), its folder made, the disk not full.
    bool checkOutputFile(const model::Project& project, const RunRequest& request);
    // The sound of the run: the music list and the clips that keep their
    // sound; none when there is neither.
    std::unique_ptr<audio::AudioTrack> makeAudioTrack(const model::Project& project,
                                                      const render::Schedule& plan) const;

    platform::Notifier& notifier_;
    std::unique_ptr<ClipCopyPool> copies_;   // outlives the encoder, whose frames wait on it
    Encoder encoder_;
    std::shared_ptr<const render::Schedule> plan_;
    std::unique_ptr<render::FramePainter> painter_;
    std::int64_t nextPreview_ = 0;   // the first drawn frame from it gives the next preview
    std::unique_ptr<audio::AudioTrack> audio_;   // null when the video has no sound
    bool refuse(RunRefusal refusal);
    RunRefusal refusal_;
    QString partFile_;
    platform::LiveStream* live_ = nullptr;
    bool overwrite_ = false;
    mutable std::mutex mutex_;
    std::condition_variable ended_;
    RunOutcome outcome_ = RunOutcome::NotStarted;
    QString error_;
    std::atomic<bool> userStop_{false};
    mutable std::mutex previewMutex_;
    QImage preview_;
};

// The files a run reads: the pictures, clips and music of the lists and the
// decorations' own files. An output must never replace one of them.
QStringList inputFilesOf(const model::Project& project);

} // namespace vexa::encode
