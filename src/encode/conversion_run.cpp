/*
 * Runs one conversion from checks to a finished file. prepare drops unusable inputs, checks the
 * length, the profile and the output file, builds the clip-copy pool, the plan, the sound and the
 * painter, then wires the painter into the encoder and configures it to write a temporary part
 * file. start launches the conversions and the encoder's thread. On that thread, finish moves the
 * part file onto the output or deletes it, records the outcome under mutex_ and wakes waiters.
 * userStop_ is read by the frame callback and by finish, and the preview is shared under
 * previewMutex_.
 */
#include "encode/conversion_run.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStorageInfo>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>

#include "audio/audio_track.h"
#include "audio/track_spans.h"
#include "encode/encoder_options.h"
#include "encode/output_record.h"
#include "model/clip_conversion_tasks.h"
#include "model/media_check.h"
#include "model/project.h"
#include "model/run_length.h"
#include "platform/notifier.h"
#include "platform/output_file.h"
#include "platform/sound_decoder.h"
#include "platform/text_format.h"
#include "encode/run_plan.h"
#include "render/frame_painter.h"

namespace vexa::encode {

long long freeMegabytes(const QStorageInfo& disk)
{
    // Half a MB is added before the division so the result rounds to nearest: 1572864 bytes gives
    // (1572864 + 524288) / 1048576 = 2. An invalid disk gives 0, which is below kMinimumFreeMb and
    // so refuses the run.
    return disk.isValid() ? (disk.bytesAvailable() + 524288) / 1048576 : 0;
}

QStringList inputFilesOf(const model::Project& project)
{
    QStringList files;
    // Every picture and music item is listed as it stands; the decoration files only when they are
    // set.
    for (const model::MediaList* list : {&project.pictures, &project.music})
        for (const model::TMyRec& item : *list)
            files << item.ImageFileName;
    const model::Decorations& d = project.decorations;
    for (const QString& file : {d.header.file, d.trailer.file, d.videoEdgeFile, d.backgroundFile})
        if (!file.isEmpty())
            files << file;
    return files;
}

ConversionRun::ConversionRun(platform::Notifier& notifier) : notifier_(notifier) {}

ConversionRun::~ConversionRun()
{
    // A frame waiting for a copy wakes first, so the encoder can end.
    if (copies_)
        copies_->stop();
    // Waits for the encoder's thread unless called from it, so the callbacks that capture this do
    // not run while the members are destroyed.
    encoder_.stop(true);
}

namespace {

// Items whose files have gone or cannot be used (not a regular file, a clip
// without a decodable frame, music without sound) are reported and left out
// before the lengths are planned, so the video is as long as the plan says.
void dropUnusableFiles(model::MediaList& list, bool isMusic, platform::Notifier& notifier)
{
    // Goes backwards so that removing an item does not shift the indexes still to be visited.
    for (int i = list.size() - 1; i >= 0; --i) {
        const model::TMyRec& item = *list.at(i);
        const QString& file = item.ImageFileName;
        // An empty problem text means the file is usable; music, clips and pictures each have
        // their own check.
        const QString problem = isMusic        ? model::musicProblem(file)
                                : item.isVideo ? model::clipProblem(file)
                                               : model::pictureProblem(file);
        if (!problem.isEmpty()) {
            notifier.warn(problem);
            list.remove(i);
        }
    }
}

// The own sound of a header or trailer clip, opened; null when it has none to
// keep or it cannot be read (its time is then silent).
std::unique_ptr<platform::SoundStream> segmentSound(const render::SegmentSetup& segment)
{
    if (!audio::hasOwnSound(segment))
        return nullptr;
    auto stream = std::make_unique<platform::SoundDecoder>();
    // A segment whose sound cannot be opened yields null and plays silent instead of refusing the
    // run.
    if (stream->open(segment.clipFile) != platform::SoundOpen::Opened)
        return nullptr;
    return stream;
}

} // namespace

std::unique_ptr<audio::AudioTrack> ConversionRun::makeAudioTrack(const model::Project& project,
                                                                 const render::Schedule& plan) const
{
    const render::RenderSetup& setup = plan.setup;
    // With no music, no clip sound and no segment keeping its own sound, the video is made without
    // an audio stream.
    if (project.music.empty() && plan.clipSounds.empty() && !audio::hasOwnSound(setup.header)
        && !audio::hasOwnSound(setup.trailer))
        return nullptr;
    QStringList music;
    for (const model::TMyRec& item : project.music)
        music << item.ImageFileName;
    // The track gets a factory, so it creates its own decoders instead of sharing one.
    auto track = std::make_unique<audio::AudioTrack>(
        audio::trackSpansOf(plan), plan.clipSounds, plan.pauses, music,
        [] { return std::make_unique<platform::SoundDecoder>(); }, notifier_);
    track->setHeaderSound(segmentSound(setup.header));
    track->setTrailerSound(segmentSound(setup.trailer));
    return track;
}

bool ConversionRun::checkOutputFile(const model::Project& project, const RunRequest& request)
{
    // Made absolute and cleaned first, so relative or ".." paths are checked, created and reported
    // in one form.
    outputFile = QDir::cleanPath(QFileInfo(request.outputFile).absoluteFilePath());
    // Not even an explicit overwrite may replace what the video is made from.
    const platform::OutputClash clash = platform::outputClash(outputFile, request.overwrite, inputFilesOf(project));
    if (clash.kind == platform::OutputClash::Kind::IsInput)
        return refuse({RunRefusal::Kind::OutputIsInput, outputFile, clash.input});
    if (clash.kind == platform::OutputClash::Kind::Exists)
        return refuse({RunRefusal::Kind::OutputExists, outputFile});
    if (!QDir().mkpath(QFileInfo(outputFile).absolutePath()))
        return refuse({RunRefusal::Kind::FolderNotCreated, QFileInfo(outputFile).absolutePath()});
    // Leftover part files in that folder are removed before this run writes its own.
    platform::removeStalePartFiles(QFileInfo(outputFile).absolutePath());
    // A run that fills the disk ends badly: at least 100 MB must be free.
    const QStorageInfo storage(QFileInfo(outputFile).absolutePath());
    const long long freeMb = freeMegabytes(storage);
    if (freeMb < kMinimumFreeMb)
        return refuse({RunRefusal::Kind::LowDiskSpace, storage.rootPath(), {}, freeMb});
    return true;
}

bool ConversionRun::prepare(model::Project& project, const RunRequest& request)
{
    // Unusable items go before the status update and the emptiness check, so a project whose
    // pictures are all unusable is refused as having nothing to make.
    dropUnusableFiles(project.pictures, false, notifier_);
    dropUnusableFiles(project.music, true, notifier_);
    project.updateStatus();
    // Cleared after the drops, so a reason left by an earlier prepare is gone once this one
    // succeeds.
    refusal_ = {};
    if (project.pictures.empty())
        return refuse({RunRefusal::Kind::NothingToMake});

    const model::RunLengths lengths = runLengthsOf(project);
    if (lengths.refused)
        return refuse({RunRefusal::Kind::TooLong, {}, {}, 0, lengths.refusal});

    // The result is either the frames or a profile refusal; the refusal is passed on as text.
    const std::variant<RunFrames, ProfileRefusal> planned = runFramesFor(project, request.output, request.screen);
    if (const auto* refused = std::get_if<ProfileRefusal>(&planned))
        return refuse({RunRefusal::Kind::ProfileRefused, {}, {}, 0, refusalText(*refused)});
    const RunFrames& frames = std::get<RunFrames>(planned);
    frame = frames.frame;
    OutFrameRate = frames.OutFrameRate;

    live_ = request.liveOutput;
    // A live preview writes into the stream, so the clash, folder and disk-space checks are
    // skipped and outputFile is kept as given.
    if (live_) {
        outputFile = request.outputFile;
    } else if (!checkOutputFile(project, request)) {
        return false;
    }

    // Copies finished earlier are found before the plan chooses the files.
    std::vector<model::ClipCopyTask> conversions = model::clipCopyTasks(project.pictures);
    // The pool of an earlier prepare goes first; copies_ stays null when no clip needs a copy, and
    // every use of it checks for that.
    copies_.reset();
    if (!conversions.empty()) {
        const int converters = model::converterCount(static_cast<int>(conversions.size()), processorCount());
        copies_ = std::make_unique<ClipCopyPool>(std::move(conversions), frames.frameInputRate, converters);
    }

    // The plan of the run: the video and its sound are as long as it says.
    templateNotes.clear();
    decorationNotes.clear();
    lengthChanges = lengths.changes;
    bakeNotes.clear();
    // The three note lists are filled through the pointers, which is why they are cleared just
    // above.
    plan_ = runPlanFor(project, frames, request, lengths, &templateNotes, &decorationNotes, &bakeNotes);
    TimeLength = plan_->length();
    FOutputDuration = plan_->bodyLength();
    audio_ = makeAudioTrack(project, *plan_);
    // A sound track that cannot start is dropped and the run refused with its error, instead of
    // making a video without that sound.
    if (audio_ && !audio_->start()) {
        const QString why = audio_->error();
        audio_.reset();
        return refuse({RunRefusal::Kind::SoundUnreadable, {}, {}, 0, why});
    }
    painter_ = std::make_unique<render::FramePainter>(plan_, notifier_);
    // The painter keeps a raw pointer to the pool; copies_ is declared before encoder_, so it is
    // destroyed after the encoder that calls the painter.
    painter_->setClipCopies(copies_.get());

    // Frames the plan shows unchanged are not drawn again: the encoder sends
    // the frame it already converted.
    encoder_.setVideoInput(
        [this](platform::Bitmap& canvas, std::int64_t index, std::int64_t) {
            // Runs on the encoder's thread; returning false ends the video input, which a user
            // stop or a frame the painter cannot draw does.
            if (userStop_ || !painter_->frameAt(index, canvas))
                return false;
            // With kPreviewEvery 12, frame 0 gives a preview and sets the next at 12; frames the
            // encoder repeats are not drawn here, so the next preview comes from the first drawn
            // frame at or after 12.
            if (index >= nextPreview_) {
                takePreview(canvas);
                nextPreview_ = index + kPreviewEvery;
            }
            return true;
        },
        frame, [plan = plan_](std::int64_t index) { return plan->repeatsPrevious(index); });
    if (audio_) {
        encoder_.setAudioInput(audio_->encoderPull());
    } else {
        encoder_.clearAudioInput();
    }
    encoder_.setProgressHandler([this](const EncoderProgress& p) {
        if (onProgress)
            onProgress(p);
    });
    // finish runs on the encoder's thread, after its run has produced its end.
    encoder_.setEndHandler([this](const EncoderEnd& end) { finish(end); });

    // A file run writes only to the part file; finish alone moves it onto outputFile.
    partFile_ = live_ ? QString() : platform::partFileFor(outputFile);
    const OutputTarget target = live_ ? OutputTarget::liveStream(*live_, outputFile) : OutputTarget::file(partFile_);
    // The encoder's error names the part file, so it is rewritten to name the output.
    if (!encoder_.configure(frames.config, target))
        return refuse({RunRefusal::Kind::EncoderRefused, outputFile, {}, 0, namingTheOutput(encoder_.lastError())});
    overwrite_ = request.overwrite;
    return true;
}

// Always returns false, so a refusing step can end with return refuse(...).
bool ConversionRun::refuse(RunRefusal refusal)
{
    refusal_ = std::move(refusal);
    return false;
}

QString ConversionRun::namingTheOutput(const std::string& libraryError) const
{
    // The user never typed the temporary name: speak of the output instead.
    QString text = QString::fromStdString(libraryError);
    // The full path is replaced first, then the bare file name, so messages giving either form
    // name the output.
    text.replace(partFile_, outputFile);
    text.replace(QFileInfo(partFile_).fileName(), QFileInfo(outputFile).fileName());
    return text;
}

void ConversionRun::takePreview(const platform::Bitmap& canvas)
{
    // Scaled outside the lock, so the encoder's thread holds previewMutex_ only for the move.
    QImage small = canvas.image().scaled(kPreviewSize, Qt::KeepAspectRatio, Qt::FastTransformation);
    const std::lock_guard lock(previewMutex_);
    preview_ = std::move(small);
}

QImage ConversionRun::previewFrame() const
{
    const std::lock_guard lock(previewMutex_);
    return preview_;
}

// The calling thread polls the pool: each wait that times out after everyMs gives a progress
// report, a user stop ends the polling early, and one last report follows either way.
void ConversionRun::convertClipsFirst(const std::function<void(int, double)>& progress, int everyMs)
{
    if (!copies_)
        return;
    copies_->start();
    while (!copies_->waitAllFor(everyMs) && !userStop_) {
        if (progress)
            progress(copies_->endedCount(), copies_->overallPercent());
    }
    if (progress)
        progress(copies_->endedCount(), copies_->overallPercent());
}

std::optional<ClipWait> ConversionRun::clipWait() const
{
    return copies_ ? copies_->waited() : std::nullopt;
}

std::vector<ClipCopy> ConversionRun::clipCopies() const
{
    return copies_ ? copies_->finishedCopies() : std::vector<ClipCopy>{};
}

QStringList ConversionRun::clipCopyFailures() const
{
    return copies_ ? copies_->failures() : QStringList{};
}

// outcome_ is reset under the lock, so waitFor does not see the end of an earlier run.
bool ConversionRun::start()
{
    {
        std::lock_guard lock(mutex_);
        outcome_ = RunOutcome::NotStarted;
    }
    // The conversions start before the encoder, since its frames may wait on their copies.
    if (copies_)
        copies_->start();
    if (encoder_.start())
        return true;
    return refuse({RunRefusal::Kind::EncoderRefused, outputFile, {}, 0, namingTheOutput(encoder_.lastError())});
}

void ConversionRun::pause() { encoder_.pause(); }
void ConversionRun::resume() { encoder_.resume(); }
bool ConversionRun::isPaused() const { return encoder_.isPaused(); }

void ConversionRun::stop(bool wait)
{
    // Set first, so the frame callback stops drawing and finish reports Stopped; the pool's stop
    // then wakes a frame waiting for a copy, so the encoder can end.
    userStop_ = true;
    if (copies_)
        copies_->stop();
    encoder_.stop(wait);
}

void ConversionRun::finish(const EncoderEnd& end)
{
    RunOutcome outcome = RunOutcome::Failed;
    QString error = namingTheOutput(end.error);
    // A live run ends Finished only when the encoder finished and the user did not stop it; an
    // encoder failure stays Failed, anything else is Stopped.
    if (live_) {
        // A preview has no file: the encoder has closed its stream.
        outcome = end.outcome == Outcome::Finished && !userStop_ ? RunOutcome::Finished
                  : end.outcome == Outcome::Failed               ? RunOutcome::Failed
                                                                 : RunOutcome::Stopped;
    } else if (end.outcome == Outcome::Finished && !userStop_) {
        // Only a complete file takes the output's name.
        QString why;
        // When the move fails, the run is Failed with the move's reason and the part file is
        // deleted; a user stop overrides an encoder that finished, giving Stopped with no output.
        if (platform::moveIntoPlace(partFile_, outputFile, overwrite_, &why)) {
            outcome = RunOutcome::Finished;
        } else {
            error = why;
            QFile::remove(partFile_);
        }
    } else if (end.outcome == Outcome::Stopped || userStop_) {
        outcome = RunOutcome::Stopped;
        QFile::remove(partFile_);
    } else {
        // An encoder failure leaves outcome Failed with its error text, and the part file is
        // deleted.
        QFile::remove(partFile_);
    }
    {
        // The outcome is stored before the notify so that waitFor's predicate sees it; onEnd is
        // called after the lock is released.
        std::lock_guard lock(mutex_);
        outcome_ = outcome;
        error_ = error;
    }
    ended_.notify_all();
    if (onEnd)
        onEnd(outcome);
}

RunOutcome ConversionRun::wait()
{
    // The encoder calls the end handler before its run is over.
    encoder_.wait();
    // After the join finish has run, so the outcome is final; without a started encoder there is
    // nothing to join, and NotStarted or the last outcome comes back at once.
    std::lock_guard lock(mutex_);
    return outcome_;
}

bool ConversionRun::waitFor(int milliseconds)
{
    std::unique_lock lock(mutex_);
    // The predicate also covers an end that came before the wait began, and spurious wakeups.
    return ended_.wait_for(lock, std::chrono::milliseconds(milliseconds),
                           [this] { return outcome_ != RunOutcome::NotStarted; });
}

RunOutcome ConversionRun::outcome() const
{
    std::lock_guard lock(mutex_);
    return outcome_;
}

QString ConversionRun::error() const
{
    std::lock_guard lock(mutex_);
    return error_;
}

int ConversionRun::itemBeingMade() const
{
    if (!plan_)
        return -1;
    // The encoder's time is turned into a frame index; frames before headerFrames or from bodyEnd
    // on belong to the header or trailer.
    const std::int64_t frame = plan_->setup.clock.framesUpTo(progress().timeUs);
    if (frame < plan_->headerFrames || frame >= plan_->bodyEnd)
        return -1;
    int source = -1;
    // The scan stops at the first item starting later, so it relies on items being in firstFrame
    // order: with starts 0, 50 and 120, frame 75 gives the second item's source.
    for (const render::ScheduledItem& item : plan_->items) {
        if (item.firstFrame > frame)
            break;
        source = item.source;
    }
    return source;
}

} // namespace vexa::encode
