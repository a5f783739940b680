/*
 * Opens a media input, picks its first audio stream, decodes it with libavcodec and resamples each
 * frame through libswresample into the fixed s16 stereo 44100 Hz format. Decoded bytes collect in
 * buffer_ behind the unread part that starts at position_. decodeMore first compacts the consumed
 * front away, so decodeBlock, readable and read share one read position. A seek flushes the
 * decoder and resampler, empties the buffer and sets a skip time, so samples decoded before the
 * target are cut out frame by frame. Once the codec reports its end or an error, ended stays set
 * until the next seek or open.
 */
#include "platform/sound_decoder.h"

#include "platform/ff_input.h"

#include <algorithm>
#include <cstring>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/error.h>
#include <libswresample/swresample.h>
}

namespace vexa::platform {

namespace {

struct ResamplerDeleter {
    // swr_free takes a pointer to the pointer and nulls it, so it is handed the local copy.
    void operator()(SwrContext* s) const { swr_free(&s); }
};

// A decoded frame's time from the stream's start, or AV_NOPTS_VALUE.
std::int64_t frameStartUs(const AVFrame* frame, const AVStream* stream)
{
    // Made relative to start_time, so a stream whose first packet is stamped later than zero still
    // starts at 0 µs.
    const std::int64_t pts = frame->best_effort_timestamp;
    if (pts == AV_NOPTS_VALUE)
        return AV_NOPTS_VALUE;
    const std::int64_t start = stream->start_time == AV_NOPTS_VALUE ? 0 : stream->start_time;
    return av_rescale_q(pts - start, stream->time_base, AV_TIME_BASE_Q);
}

} // namespace

// Owns the library objects of one open input; resetting ff_ releases them all, which is all
// close() needs.
struct SoundDecoder::Libraries {
    InputPtr input;
    std::unique_ptr<AVCodecContext, CodecDeleter> codec;
    std::unique_ptr<SwrContext, ResamplerDeleter> resampler;
    std::unique_ptr<AVFrame, FrameDeleter> frame{av_frame_alloc()};
    std::unique_ptr<AVPacket, PacketDeleter> packet{av_packet_alloc()};
    AVStream* stream = nullptr;
    QString name;
    std::int64_t skipToUs = -1;   // after a seek: samples before this time are dropped
    bool draining = false;   // the file is read; the decoder gives its last frames
    bool ended = false;      // nothing more will come
};

SoundDecoder::SoundDecoder() = default;
SoundDecoder::~SoundDecoder() = default;

SoundOpen SoundDecoder::open(const QString& path)
{
    // Closing first means a failed open leaves the decoder closed rather than still on the
    // previous file.
    close();
    InputPtr input = openMediaFile(path, &error_);
    // A null input maps to Unreadable.
    return input ? open(std::move(input), path) : SoundOpen::Unreadable;
}

SoundOpen SoundDecoder::open(InputPtr opened, const QString& path)
{
    close();
    // Everything is built in a local Libraries and moved into ff_ only at the end, so any early
    // return frees the partial set.
    auto ff = std::make_unique<Libraries>();
    if (!ff->frame || !ff->packet) {
        error_ = QStringLiteral("out of memory");
        return SoundOpen::Unreadable;
    }
    ff->name = path;
    ff->input = std::move(opened);
    AVFormatContext* input = ff->input.get();
    int err = 0;
    // The `!ff->stream` test stops the loop at the first audio stream found.
    for (unsigned i = 0; i < input->nb_streams && !ff->stream; ++i)
        if (input->streams[i]->codecpar->codec_type == AVMEDIA_TYPE_AUDIO)
            ff->stream = input->streams[i];
    if (!ff->stream) {
        error_ = QStringLiteral("No audio stream in the input file !");
        return SoundOpen::NoAudio;
    }
    const AVCodec* codec = avcodec_find_decoder(ff->stream->codecpar->codec_id);
    if (!codec) {
        error_ = QStringLiteral("no decoder for the sound of \"%1\"").arg(path);
        return SoundOpen::Unreadable;
    }
    ff->codec.reset(avcodec_alloc_context3(codec));
    if (ff->codec)
        ff->codec->pkt_timebase = ff->stream->time_base;
    if (!ff->codec || avcodec_parameters_to_context(ff->codec.get(), ff->stream->codecpar) < 0
        || (err = avcodec_open2(ff->codec.get(), codec, nullptr)) < 0) {
        error_ = QStringLiteral("cannot open the sound decoder of \"%1\"").arg(path);
        return SoundOpen::Unreadable;
    }
    AVChannelLayout inLayout{};
    // A layout without a channel order gets the default layout for its count, at least 1, so the
    // resampler always has a concrete input layout.
    if (ff->codec->ch_layout.order == AV_CHANNEL_ORDER_UNSPEC)
        av_channel_layout_default(&inLayout, std::max(1, ff->codec->ch_layout.nb_channels));
    else
        av_channel_layout_copy(&inLayout, &ff->codec->ch_layout);
    AVChannelLayout stereo = AV_CHANNEL_LAYOUT_STEREO;
    SwrContext* resampler = nullptr;
    err = swr_alloc_set_opts2(&resampler, &stereo, AV_SAMPLE_FMT_S16, kSoundRate, &inLayout,
                              ff->codec->sample_fmt, ff->codec->sample_rate, 0, nullptr);
    av_channel_layout_uninit(&inLayout);
    // Owned before the check, so a failed swr_init still frees the context.
    ff->resampler.reset(resampler);
    if (err < 0 || (err = swr_init(resampler)) < 0) {
        error_ = QStringLiteral("cannot convert the sound of \"%1\": %2").arg(path, libraryText(err));
        return SoundOpen::Unreadable;
    }
    ff_ = std::move(ff);
    error_.clear();
    return SoundOpen::Opened;
}

void SoundDecoder::close()
{
    ff_.reset();
    buffer_.clear();
    position_ = 0;
}

bool SoundDecoder::isOpen() const
{
    return ff_ != nullptr;
}

bool SoundDecoder::decodeMore()
{
    if (!ff_ || ff_->ended)
        return false;
    Libraries& ff = *ff_;
    // Dropping the consumed prefix keeps the buffer at the unread bytes plus what this call
    // appends.
    buffer_.erase(buffer_.begin(), buffer_.begin() + static_cast<std::ptrdiff_t>(position_));
    position_ = 0;
    auto append = [this, &ff](const std::uint8_t** in, int inSamples) {
        // Grows the buffer by the resampler's upper bound, then trims it to what was made.
        // Example: 1024 samples at 48000 Hz give about 941 output frames, plus any delay the
        // resampler holds.
        const int room = swr_get_out_samples(ff.resampler.get(), inSamples);
        if (room <= 0)
            return 0;
        const std::size_t old = buffer_.size();
        buffer_.resize(old + static_cast<std::size_t>(room) * kSoundFrameBytes);
        std::uint8_t* out = buffer_.data() + old;
        const int made = swr_convert(ff.resampler.get(), &out, room, in, inSamples);
        buffer_.resize(old + static_cast<std::size_t>(std::max(made, 0)) * kSoundFrameBytes);
        return std::max(made, 0);
    };
    for (;;) {
        // Each turn takes a frame if the codec has one. On EAGAIN it feeds the next packet. At the
        // end of the file it sends a null packet to drain. When the codec reports EOF, it flushes
        // the resampler.
        const int got = avcodec_receive_frame(ff.codec.get(), ff.frame.get());
        if (got == 0) {
            const std::size_t old = buffer_.size();
            // Read before av_frame_unref clears the frame.
            const std::int64_t startUs = frameStartUs(ff.frame.get(), ff.stream);
            int made = append(const_cast<const std::uint8_t**>(ff.frame->extended_data),
                              ff.frame->nb_samples);
            av_frame_unref(ff.frame.get());
            if (ff.skipToUs >= 0 && startUs != AV_NOPTS_VALUE) {
                // Example: skipToUs 1,000,000 and a frame starting at 990,000 give 441 frames to
                // drop; of 1024 made, 583 remain.
                const std::int64_t early = (ff.skipToUs - startUs) * kSoundRate / AV_TIME_BASE;
                const int dropped = static_cast<int>(std::clamp<std::int64_t>(early, 0, made));
                buffer_.erase(buffer_.begin() + static_cast<std::ptrdiff_t>(old),
                              buffer_.begin() + static_cast<std::ptrdiff_t>(old) + dropped * kSoundFrameBytes);
                made -= dropped;
                // The skip stays active until a frame keeps some samples, so a run of frames
                // wholly before the target is dropped entirely.
                if (made > 0)
                    ff.skipToUs = -1;
            }
            if (made > 0)
                return true;
            // Nothing kept (all skipped, or held by the resampler): decode further instead of
            // reporting the end.
            continue;
        }
        if (got == AVERROR_EOF) {
            // What the resampler still holds ends the sound.
            ff.ended = true;
            return append(nullptr, 0) > 0;
        }
        if (got != AVERROR(EAGAIN)) {
            error_ = QStringLiteral("sound decoding failed: %1").arg(libraryText(got));
            ff.ended = true;
            return false;
        }
        // The codec wants input but the file is exhausted, so the stream ends here.
        if (ff.draining) {
            ff.ended = true;
            return append(nullptr, 0) > 0;
        }
        const int read = av_read_frame(ff.input.get(), ff.packet.get());
        // Both the end of the file and a read error start draining.
        if (read < 0) {
            ff.draining = true;
            avcodec_send_packet(ff.codec.get(), nullptr);
            continue;
        }
        if (ff.packet->stream_index == ff.stream->index)
            avcodec_send_packet(ff.codec.get(), ff.packet.get());   // a damaged packet is skipped
        av_packet_unref(ff.packet.get());
    }
}

bool SoundDecoder::seek(std::int64_t timeUs)
{
    if (!ff_)
        return false;
    Libraries& ff = *ff_;
    error_ = seekMedia(ff.input.get(), ff.stream, timeUs, ff.name);
    if (!error_.isEmpty())
        return false;
    // The codec and resampler are reset so no sound from before the seek leaks into the new
    // position.
    avcodec_flush_buffers(ff.codec.get());
    swr_init(ff.resampler.get());   // forgets the samples it held
    buffer_.clear();
    position_ = 0;
    // Negative targets clamp to 0; the skip is then applied to the first decoded frames.
    ff.skipToUs = std::max<std::int64_t>(timeUs, 0);
    ff.draining = ff.ended = false;
    error_.clear();
    return true;
}

bool SoundDecoder::decodeBlock()
{
    decodeMore();
    // True also at the end when unread bytes from earlier blocks remain.
    return blockSize() > 0;
}

int SoundDecoder::blockSize() const
{
    return static_cast<int>(buffer_.size() - position_);
}

int SoundDecoder::readable(int limit)
{
    // Decodes until `limit` bytes are buffered or decodeMore reports the end.
    while (blockSize() < limit && decodeMore()) {
    }
    return std::max(0, std::min(limit, blockSize()));
}

bool SoundDecoder::read(std::uint8_t* into, int bytes)
{
    // All or nothing: on a short stream nothing is copied and position_ stays.
    if (bytes < 0 || readable(bytes) < bytes)
        return false;
    std::memcpy(into, buffer_.data() + position_, static_cast<std::size_t>(bytes));
    position_ += static_cast<std::size_t>(bytes);
    return true;
}

std::int64_t SoundDecoder::durationUs() const
{
    if (!ff_)
        return 0;
    const AVStream* s = ff_->stream;
    // The stream's own duration is preferred; the container's duration is already in AV_TIME_BASE
    // units.
    if (s->duration > 0)
        return av_rescale_q(s->duration, s->time_base, AV_TIME_BASE_Q);
    return ff_->input->duration > 0 ? ff_->input->duration : 0;
}

QString SoundDecoder::codecDescription() const
{
    if (!ff_)
        return {};
    const AVCodecDescriptor* d = avcodec_descriptor_get(ff_->stream->codecpar->codec_id);
    if (!d)
        return QString::fromUtf8(avcodec_get_name(ff_->stream->codecpar->codec_id));
    // long_name falls back to name when it is null.
    return QStringLiteral("%1 (%2)").arg(QString::fromUtf8(d->name),
                                          QString::fromUtf8(d->long_name ? d->long_name : d->name));
}

} // namespace vexa::platform
