/*
 * Drives one encode across two threads. open sets up, in order, the output, the video stream, an
 * optional audio stream, the header and a SourceQueue. execute then starts pullSources on a second
 * thread while encodeItems runs on the caller's thread. pullSources interleaves frame and sound
 * items by their time, and encodeItems feeds each item to the matching stream, so the muxer
 * receives both streams in near time order. Stop, pause and failure all travel through the shared
 * queue, and settled_ makes sure the output is completed or discarded at most once.
 */
#include "encode/encoder_run.h"

#include "encode/ff_error.h"

#include <algorithm>
#include <cstring>

namespace vexa::encode {

namespace {

// Canvases in circulation: one drawn while the other is converted. The
// encoder works from its own copy, so a third would only cost memory.
constexpr int kCanvasCount = 2;
// Upper bound on items waiting in the queue. push blocks beyond it, so the source thread cannot
// run far ahead of the encoder.
constexpr std::size_t kMaxQueuedItems = 16;
// 1024 sample frames of source sound per pull.
constexpr int kSoundBlockBytes = 1024 * kSourceBytesPerFrame;

// Rethrows the captured exception only to read its message, which is then prefixed with what
// failed.
std::string describe(const char* what, const std::exception_ptr& error)
{
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return std::string(what) + ": " + e.what();
    } catch (...) {
        return std::string(what) + ": unknown exception";
    }
}

} // namespace

EncoderRun::EncoderRun(Inputs inputs) : inputs_(std::move(inputs)) {}

// The stop wakes a source thread blocked in the queue, so the join cannot hang. abandon then
// discards an output that was opened but never settled.
EncoderRun::~EncoderRun()
{
    requestStop();
    if (sourceThread_.joinable())
        sourceThread_.join();
    abandon();
}

std::string EncoderRun::open(const EncoderConfig& config, const OutputTarget& target)
{
    captureLibraryErrors();
    std::string error = target.live     ? output_.openLive(*target.live, target.name, config.format)
                        : target.memory ? output_.openMemory(*target.memory, target.name, config.format)
                                        : output_.openFile(target.name, config.format);
    // A run without its own canvas size draws on canvases of the configured frame size. The video
    // stream scales whenever the two sizes differ.
    QSize canvas = inputs_.canvasSize;
    if (canvas.isEmpty() && config.width > 0)
        canvas = QSize(config.width, config.height);
    // Each step runs only while no earlier step failed, so the first error text is the one
    // returned.
    if (error.empty())
        error = video_.open(config, output_, canvas);
    if (error.empty() && inputs_.sound)
        error = audio_.emplace().open(config, output_);
    if (error.empty())
        error = output_.writeHeader(config.muxerOptions);
    if (error.empty()) {
        queue_ = std::make_unique<SourceQueue>(kCanvasCount, canvas, kMaxQueuedItems);
        if (queue_->canvas(0).isNull())
            error = "no memory for canvases of " + std::to_string(canvas.width()) + "x"
                  + std::to_string(canvas.height());
    }
    // A failed open discards whatever was written and marks the run settled. execute then refuses
    // the run, and abandon has nothing left to do.
    if (!error.empty()) {
        output_.discard();
        settled_ = true;
    }
    return error;
}

Fraction EncoderRun::frameRate() const
{
    const AVRational r = video_.frameRate();
    return {r.num, r.den};
}

void EncoderRun::abandon()
{
    if (!settled_) {
        if (inputs_.removeOutputOnFailure)
            output_.discard();
        settled_ = true;
    }
}

void EncoderRun::setPaused(bool paused)
{
    // The flag is kept here as well because execute hands it to the queue when the run starts. A
    // pause set before open has no queue to reach yet.
    paused_ = paused;
    if (queue_)
        queue_->setPaused(paused);
}

bool EncoderRun::isPaused() const { return paused_; }

void EncoderRun::requestStop()
{
    userStop_ = true;
    if (queue_)
        queue_->stop();
}

// sourceThreadId_ is set first thing in pullSources, so this stays false until the source thread
// has started.
bool EncoderRun::isSourceThread() const { return sourceThreadId_.load() == std::this_thread::get_id(); }

EncoderProgress EncoderRun::progress() const { return {timeUs_.load(), bytes_.load()}; }

EncoderEnd EncoderRun::execute()
{
    EncoderEnd end;
    // Refuses a run whose open failed or never happened, and also a run that is already settled.
    if (!queue_ || settled_) {
        end.outcome = Outcome::Failed;
        end.error = "the encoder was not configured";
        return end;
    }
    queue_->setPaused(paused_);
    sourceThread_ = std::thread([this] { pullSources(); });

    // A stop that arrives once every item is encoded no longer matters: the
    // file is completed.
    std::optional<std::string> error;
    try {
        error = encodeItems();
        if (error && error->empty())
            error = output_.finish();
    } catch (...) {
        error = describe("encoding failed", std::current_exception());
    }
    const bool finished = error && error->empty();
    // Stopping the queue wakes a source thread still waiting in push or takeCanvas, so the join
    // below returns even after an error.
    queue_->stop();
    sourceThread_.join();

    // An empty error text gives Finished, a non-empty one gives Failed, and no value at all gives
    // Stopped.
    end.outcome = finished ? Outcome::Finished : error ? Outcome::Failed : Outcome::Stopped;
    end.error = error.value_or(std::string());
    if (finished) {
        settled_ = true;
    } else {
        abandon();
    }
    bytes_ = output_.bytesWritten();
    // Only a finished file reports the muxer's end time, and only when it is later than the last
    // published time.
    if (finished)
        timeUs_ = std::max(timeUs_.load(), output_.endTimeUs());
    end.progress = progress();
    return end;
}

void EncoderRun::pullSources()
{
    sourceThreadId_ = std::this_thread::get_id();
    // One frame lasts 1/rate seconds, so frame n starts at n/rate. At 25 fps, frame 3 starts at
    // 120000 µs.
    const AVRational frameTime = av_inv_q(video_.frameRate());
    std::int64_t frameIndex = 0;
    std::int64_t soundFrames = 0;
    bool videoDone = false;
    bool soundDone = !inputs_.sound;
    SourceQueue& queue = *queue_;
    try {
        while (!videoDone || !soundDone) {
            if (!queue.waitWhilePaused())
                return;
            const std::int64_t videoUs = av_rescale_q(frameIndex, frameTime, AV_TIME_BASE_Q);
            const std::int64_t soundUs = av_rescale(soundFrames, AV_TIME_BASE, kSourceSampleRate);
            // Whichever stream is behind gets the next item, and video wins a tie. At 25 fps with
            // 1024-frame sound blocks of about 23220 µs each, frame 1 at 40000 µs comes only after
            // two sound blocks, which reach 46439 µs.
            if (!videoDone && (soundDone || videoUs <= soundUs)) {
                // Frame 0 is always drawn, so a repeat has a converted frame
                // before it in the queue.
                if (frameIndex > 0 && inputs_.repeatsPrevious && inputs_.repeatsPrevious(frameIndex)) {
                    if (!queue.push({SourceItem::Kind::RepeatedFrame, -1, frameIndex++, {}, {}}))
                        return;
                    continue;
                }
                // Blocks until the encoder gives a slot back. The second pause check keeps a pause
                // that arrived during this wait from drawing a frame.
                const std::optional<int> slot = queue.takeCanvas();
                if (!slot || !queue.waitWhilePaused())
                    return;
                // A false return from the frame source ends the video. The unused slot goes back
                // to the queue, so no canvas is lost.
                if (inputs_.frames(queue.canvas(*slot), frameIndex, videoUs)) {
                    if (!queue.push({SourceItem::Kind::Frame, *slot, frameIndex++, {}, {}}))
                        return;
                } else {
                    queue.giveBack(*slot);
                    videoDone = true;
                    if (!queue.push({SourceItem::Kind::VideoEnd, -1, 0, {}, {}}))
                        return;
                }
            } else {
                // The block starts zeroed, so a source that returns 0 bytes yields a full block of
                // silence.
                std::vector<std::uint8_t> block(kSoundBlockBytes, 0);
                int bytes = inputs_.sound(block.data(), kSoundBlockBytes);
                if (bytes < 0) {
                    soundDone = true;
                    if (!queue.push({SourceItem::Kind::SoundEnd, -1, 0, {}, {}}))
                        return;
                    continue;
                }
                // A negative count has already ended the sound above. A count larger than the
                // block is clamped, and the result is cut down to whole sample frames: 1030 bytes
                // becomes 1028 bytes, which is 257 frames.
                bytes = bytes == 0 ? kSoundBlockBytes : std::min(bytes, kSoundBlockBytes);
                block.resize(static_cast<std::size_t>(bytes - bytes % kSourceBytesPerFrame));
                soundFrames += static_cast<std::int64_t>(block.size()) / kSourceBytesPerFrame;
                if (!queue.push({SourceItem::Kind::Sound, -1, 0, std::move(block), {}}))
                    return;
            }
        }
    } catch (...) {
        // An exception from either source becomes a Failure item, which encodeItems returns as the
        // run's error.
        queue.push({SourceItem::Kind::Failure, -1, 0, {}, describe("the source failed", std::current_exception())});
    }
}

std::optional<std::string> EncoderRun::encodeItems()
{
    bool videoDone = false;
    bool soundDone = !audio_;
    SourceQueue& queue = *queue_;
    // Runs until both end items have arrived. A run without audio counts its sound as done from
    // the start.
    while (!videoDone || !soundDone) {
        // No value here or from pop means the queue was stopped.
        if (!queue.waitWhilePaused())
            return std::nullopt;
        std::optional<SourceItem> item = queue.pop();
        if (!item)
            return std::nullopt;
        std::string error;
        switch (item->kind) {
        case SourceItem::Kind::Frame:
            // The canvas goes back to the source right after conversion, so the next frame can be
            // drawn while this one is encoded.
            error = video_.takeCanvas(queue.canvas(item->slot), item->frameIndex);
            queue.giveBack(item->slot);
            if (error.empty())
                error = video_.sendTaken(output_);
            // The count follows the index of the last frame handled, repeats included, and feeds
            // publishProgress.
            videoFrames_ = item->frameIndex + 1;
            break;
        case SourceItem::Kind::RepeatedFrame:
            error = video_.sendTakenAgain(item->frameIndex, output_);
            videoFrames_ = item->frameIndex + 1;
            break;
        case SourceItem::Kind::VideoEnd:
            videoDone = true;
            // A file without a single picture is no video, whatever its sound.
            error = videoFrames_ == 0 ? std::string("the video has no frames") : video_.flush(output_);
            break;
        case SourceItem::Kind::Sound: {
            const int frames = static_cast<int>(item->sound.size()) / kSourceBytesPerFrame;
            error = audio_->push(item->sound.data(), frames, output_);
            soundFrames_ += frames;
            break;
        }
        case SourceItem::Kind::SoundEnd:
            soundDone = true;
            error = audio_->finish(output_);
            break;
        case SourceItem::Kind::Failure:
            error = item->error;
            break;
        }
        if (!error.empty())
            return error;
        // Sound items publish nothing until the video has ended, so while both streams run,
        // progress follows the frames.
        if (item->kind != SourceItem::Kind::Sound || videoDone)
            publishProgress();
    }
    return std::string();
}

void EncoderRun::publishProgress()
{
    // Progress is whichever of the two streams reaches further. For example, 50 frames at 25 fps
    // give 2000000 µs, and any sound beyond that time overrides it.
    const std::int64_t videoUs = av_rescale_q(videoFrames_, av_inv_q(video_.frameRate()), AV_TIME_BASE_Q);
    const std::int64_t soundUs = av_rescale(soundFrames_, AV_TIME_BASE, kSourceSampleRate);
    timeUs_ = std::max(videoUs, soundUs);
    bytes_ = output_.bytesWritten();
    if (inputs_.progress)
        inputs_.progress(progress());
}

} // namespace vexa::encode
