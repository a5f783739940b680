/*
 * Runs one EncoderRun on a thread of its own. The setters only store inputs and handlers;
 * configure builds and opens a new run from them, so later changes reach only the next configure.
 * start executes the run and stores its end under resultMutex_ before calling the end handler.
 * Pause, resume and stop go to the run, and wait joins the thread unless it is called from that
 * thread or the run's source thread.
 */
#include "encode/encoder.h"

#include "encode/encoder_run.h"

namespace vexa::encode {

Encoder::Encoder() = default;

Encoder::~Encoder()
{
    // The thread uses run_, so it is stopped and joined before the run is destroyed.
    stop(true);
    run_.reset();
}

void Encoder::setVideoInput(FrameSource source, QSize canvasSize, RepeatQuery repeatsPrevious)
{
    frameSource_ = std::move(source);
    canvasSize_ = canvasSize;
    repeatsPrevious_ = std::move(repeatsPrevious);
}

void Encoder::setAudioInput(SoundSource source) { soundSource_ = std::move(source); }

void Encoder::clearAudioInput() { soundSource_ = nullptr; }

void Encoder::setProgressHandler(ProgressHandler handler) { progressHandler_ = std::move(handler); }

void Encoder::setEndHandler(EndHandler handler) { endHandler_ = std::move(handler); }

void Encoder::setRemoveOutputOnFailure(bool remove) { removeOutputOnFailure_ = remove; }

bool Encoder::configure(const EncoderConfig& config, const OutputTarget& target)
{
    if (running_) {
        lastError_ = "the encoder is running";
        return false;
    }
    // A finished thread is joined and the old run and its result dropped before a new run is
    // built.
    wait();
    run_.reset();
    {
        std::lock_guard lock(resultMutex_);
        result_.reset();
    }
    // Video input is required; sound input may be null.
    if (!frameSource_) {
        lastError_ = "no video input";
        return false;
    }
    auto run = std::make_unique<EncoderRun>(EncoderRun::Inputs{
        frameSource_, canvasSize_, repeatsPrevious_, soundSource_, progressHandler_, removeOutputOnFailure_});
    // open returns an error text, empty on success; run_ is set only then, so a failed configure
    // leaves the encoder unconfigured.
    lastError_ = run->open(config, target);
    if (!lastError_.empty())
        return false;
    run_ = std::move(run);
    return true;
}

QSize Encoder::outputSize() const { return run_ ? run_->outputSize() : QSize(); }

Fraction Encoder::frameRate() const { return run_ ? run_->frameRate() : Fraction{}; }

bool Encoder::start()
{
    // A thread that has ended but not been joined also refuses a second start until wait or
    // configure joins it.
    if (running_ || thread_.joinable() || !run_) {
        lastError_ = running_ ? "the encoder is running" : "the encoder is not configured";
        return false;
    }
    running_ = true;
    thread_ = std::thread([this] {
        threadId_ = std::this_thread::get_id();
        const EncoderEnd end = run_->execute();
        {
            std::lock_guard lock(resultMutex_);
            // The result is stored before the handler runs, so result() already answers inside it;
            // running_ is cleared only after the handler returns.
            result_ = end;
        }
        if (endHandler_)
            endHandler_(end);
        running_ = false;
    });
    return true;
}

void Encoder::pause()
{
    if (run_)
        run_->setPaused(true);
}

void Encoder::resume()
{
    if (run_)
        run_->setPaused(false);
}

bool Encoder::isPaused() const { return run_ && run_->isPaused(); }

void Encoder::stop(bool wait)
{
    // Only a running run is asked to stop; waiting is separate, so stop(false) returns at once.
    if (run_ && running_)
        run_->requestStop();
    if (wait)
        this->wait();
}

void Encoder::wait()
{
    // A handler or source asking to wait for its own thread must not join it.
    if (!onOwnThread() && thread_.joinable())
        thread_.join();
}

bool Encoder::onOwnThread() const
{
    // True on the encoder's thread and on the run's source thread; joining from either would wait
    // on itself.
    return threadId_.load() == std::this_thread::get_id() || (run_ && run_->isSourceThread());
}

EncoderProgress Encoder::progress() const { return run_ ? run_->progress() : EncoderProgress{}; }

std::optional<EncoderEnd> Encoder::result() const
{
    std::lock_guard lock(resultMutex_);
    return result_;
}

} // namespace vexa::encode
