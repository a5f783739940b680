/*
 * Turns interleaved 16-bit stereo source sound into encoded packets for one output stream. open()
 * picks a sample format, rate and channel layout the chosen encoder accepts, then sets up a
 * resampler from the source format (stereo, s16, kSourceSampleRate) to those, a sample FIFO and a
 * reusable frame. Each push() resamples a block into the FIFO and encodes every whole encoder
 * frame it now holds, leaving any remainder for the next call. finish() must be called last: it
 * flushes the resampler, encodes what is left (the last frame possibly short or padded with
 * silence), then drains the encoder, writing each packet through the FfOutput.
 */
#include "encode/encoder_audio_stream.h"

#include "encode/ff_error.h"
#include "encode/ff_output.h"

extern "C" {
#include <libavutil/channel_layout.h>
#include <libavutil/samplefmt.h>
}

#include <cstdlib>

namespace vexa::encode {

namespace {

// Block size for encoders that take any frame length (PCM and the like).
constexpr int kVariableFrameSize = 1024;

// Prefers s16 because the source is already s16, so the resampler only has to change rate and
// layout; an encoder that lists no formats also gets s16, otherwise its first listed format.
AVSampleFormat chooseSampleFormat(const AVCodec* codec)
{
    if (!codec->sample_fmts)
        return AV_SAMPLE_FMT_S16;
    for (const AVSampleFormat* f = codec->sample_fmts; *f != AV_SAMPLE_FMT_NONE; ++f)
        if (*f == AV_SAMPLE_FMT_S16)
            return AV_SAMPLE_FMT_S16;
    return codec->sample_fmts[0];
}

// Picks the listed rate nearest to `wanted`, keeping the earlier one on a tie. With a list of
// 48000 and 32000 and 44100 wanted, the distances are 3900 and 12100, so 48000 is chosen.
int chooseSampleRate(const AVCodec* codec, int wanted)
{
    if (!codec->supported_samplerates)
        return wanted;
    int best = codec->supported_samplerates[0];
    for (const int* r = codec->supported_samplerates; *r; ++r)
        if (std::abs(*r - wanted) < std::abs(best - wanted))
            best = *r;
    return best;
}

// Returns an empty string on success. Starts from the default layout for `channels` and keeps it
// if the encoder lists it or lists none; otherwise it takes the first listed layout with the same
// channel count, and fails only when none has that count.
std::string chooseLayout(const AVCodec* codec, int channels, AVChannelLayout& out)
{
    av_channel_layout_default(&out, channels);
    if (!codec->ch_layouts)
        return {};
    for (const AVChannelLayout* l = codec->ch_layouts; l->nb_channels; ++l)
        if (!av_channel_layout_compare(l, &out))
            return {};
    for (const AVChannelLayout* l = codec->ch_layouts; l->nb_channels; ++l) {
        if (l->nb_channels == channels) {
            av_channel_layout_uninit(&out);
            return av_channel_layout_copy(&out, l) < 0 ? "out of memory" : "";
        }
    }
    return std::string("audio encoder ") + codec->name + " does not take " + std::to_string(channels) + " channels";
}

} // namespace

std::string AudioStream::open(const EncoderConfig& config, FfOutput& output)
{
    AVFormatContext* oc = output.context();
    // With no codec named, the container's default audio encoder is used.
    const AVCodec* codec = config.audioCodec.empty() ? avcodec_find_encoder(oc->oformat->audio_codec)
                                                     : avcodec_find_encoder_by_name(config.audioCodec.c_str());
    if (!codec || codec->type != AVMEDIA_TYPE_AUDIO)
        return config.audioCodec.empty() ? std::string("container ") + oc->oformat->name + " has no audio encoder"
                                         : "no audio encoder \"" + config.audioCodec + "\" in this build";
    codec_.reset(avcodec_alloc_context3(codec));
    frame_.reset(av_frame_alloc());
    converted_.reset(av_frame_alloc());
    packet_.reset(av_packet_alloc());
    if (!codec_ || !frame_ || !converted_ || !packet_)
        return "out of memory for the audio encoder";

    AVCodecContext* c = codec_.get();
    c->sample_fmt = chooseSampleFormat(codec);
    c->sample_rate = chooseSampleRate(codec, config.sampleRate > 0 ? config.sampleRate : kSourceSampleRate);
    if (const std::string error = chooseLayout(codec, config.channels > 0 ? config.channels : kSourceChannels,
                                               c->ch_layout);
        !error.empty())
        return error;
    // With a time base of one sample, each pts counts samples, which lets encodeFromFifo stamp
    // frames from its running sample count.
    c->time_base = AVRational{1, c->sample_rate};
    if (config.audioBitRate > 0)
        c->bit_rate = config.audioBitRate;
    c->strict_std_compliance = config.audioStrictness;
    if (output.needsGlobalHeader())
        c->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;

    clearLoggedError();
    int err = avcodec_open2(c, codec, nullptr);
    if (err < 0)
        return ffFailure(std::string("cannot open the audio encoder ") + codec->name, err);
    // Encoders with a fixed frame length take exactly c->frame_size samples per frame; the rest
    // get blocks of kVariableFrameSize.
    frameSize_ = (c->frame_size > 0 && !(codec->capabilities & AV_CODEC_CAP_VARIABLE_FRAME_SIZE)) ? c->frame_size
                                                                                                : kVariableFrameSize;

    stream_ = avformat_new_stream(oc, nullptr);
    if (!stream_)
        return "out of memory for the audio stream";
    if (avcodec_parameters_from_context(stream_->codecpar, c) < 0 || !copyCodedSideData(c, stream_))
        return "cannot describe the audio stream";
    stream_->time_base = c->time_base;

    // The resampler input always matches the SoundSource format, s16 interleaved stereo at
    // kSourceSampleRate, whatever the encoder settings are.
    AVChannelLayout stereo = AV_CHANNEL_LAYOUT_STEREO;
    SwrContext* swr = nullptr;
    err = swr_alloc_set_opts2(&swr, &c->ch_layout, c->sample_fmt, c->sample_rate, &stereo, AV_SAMPLE_FMT_S16,
                              kSourceSampleRate, 0, nullptr);
    resampler_.reset(swr);
    if (err < 0 || (err = swr_init(swr)) < 0)
        return ffFailure("cannot set up the audio resampler", err);

    // Room for one frame to start with; the FIFO grows as writes need it.
    fifo_.reset(av_audio_fifo_alloc(c->sample_fmt, c->ch_layout.nb_channels, frameSize_));
    if (!fifo_)
        return "out of memory for the audio buffer";
    // frame_ is allocated once at full frame size and refilled for every encoder frame.
    frame_->format = c->sample_fmt;
    frame_->sample_rate = c->sample_rate;
    frame_->nb_samples = frameSize_;
    if (av_channel_layout_copy(&frame_->ch_layout, &c->ch_layout) < 0 || av_frame_get_buffer(frame_.get(), 0) < 0)
        return "out of memory for audio frames";
    return {};
}

// The three accessors give empty or zero until open() has created the codec context.
std::string AudioStream::encoderName() const { return codec_ ? codec_->codec->name : ""; }
int AudioStream::sampleRate() const { return codec_ ? codec_->sample_rate : 0; }
int AudioStream::channels() const { return codec_ ? codec_->ch_layout.nb_channels : 0; }

std::string AudioStream::store(const std::uint8_t* const* sound, int frames)
{
    AVCodecContext* c = codec_.get();
    // swr_get_out_samples gives an upper bound on the output for `frames` more input plus whatever
    // the resampler still holds, so converted_ is only reallocated when that bound exceeds its
    // size, with a frame of spare room to avoid reallocating on small growth.
    const int room = swr_get_out_samples(resampler_.get(), frames);
    if (room < 0)
        return ffFailure("audio resampling failed", room);
    if (room > converted_->nb_samples || !converted_->data[0]) {
        av_frame_unref(converted_.get());
        converted_->format = c->sample_fmt;
        converted_->sample_rate = c->sample_rate;
        converted_->nb_samples = room + frameSize_;
        if (av_channel_layout_copy(&converted_->ch_layout, &c->ch_layout) < 0
            || av_frame_get_buffer(converted_.get(), 0) < 0)
            return "out of memory for audio conversion";
    }
    // With `sound` null and `frames` 0, as finish() passes, swr_convert returns the samples still
    // buffered in the resampler.
    const int made = swr_convert(resampler_.get(), converted_->data, converted_->nb_samples,
                                 const_cast<const std::uint8_t**>(sound), frames);
    if (made < 0)
        return ffFailure("audio resampling failed", made);
    if (made > 0 && av_audio_fifo_write(fifo_.get(), reinterpret_cast<void**>(converted_->data), made) < made)
        return "out of memory for the audio buffer";
    return {};
}

std::string AudioStream::push(const std::uint8_t* sound, int frames, FfOutput& output)
{
    // Packed s16 sound has a single data plane, so the interleaved buffer becomes a one-plane
    // array.
    const std::uint8_t* planes[1] = {sound};
    if (std::string error = store(planes, frames); !error.empty())
        return error;
    // Only whole frames are encoded here; fewer than frameSize_ samples stay in the FIFO for the
    // next push or for finish().
    while (av_audio_fifo_size(fifo_.get()) >= frameSize_) {
        if (std::string error = encodeFromFifo(frameSize_, output); !error.empty())
            return error;
    }
    return {};
}

std::string AudioStream::finish(FfOutput& output)
{
    // The resampler tail has to reach the FIFO before the FIFO is emptied, or the last samples
    // would be lost.
    if (std::string error = store(nullptr, 0); !error.empty())
        return error;
    while (av_audio_fifo_size(fifo_.get()) > 0) {
        if (std::string error = encodeFromFifo(std::min(frameSize_, av_audio_fifo_size(fifo_.get())), output);
            !error.empty())
            return error;
    }
    // A null frame puts the encoder into drain mode so it gives up its delayed packets.
    return send(nullptr, output);
}

std::string AudioStream::encodeFromFifo(int samples, FfOutput& output)
{
    AVCodecContext* c = codec_.get();
    // Restores the full length that a short last frame may have lowered.
    frame_->nb_samples = frameSize_;
    // The encoder may still hold a reference to the previous frame's buffer, so it is made
    // writable before being overwritten.
    int err = av_frame_make_writable(frame_.get());
    if (err < 0)
        return ffFailure("cannot prepare an audio frame", err);
    if (av_audio_fifo_read(fifo_.get(), reinterpret_cast<void**>(frame_->data), samples) < samples)
        return "audio buffer read failed";
    if (samples < frameSize_) {
        // Only some encoders take a short last frame; the rest get silence.
        if (c->codec->capabilities & (AV_CODEC_CAP_SMALL_LAST_FRAME | AV_CODEC_CAP_VARIABLE_FRAME_SIZE))
            frame_->nb_samples = samples;
        else
            av_samples_set_silence(frame_->data, samples, frameSize_ - samples, c->ch_layout.nb_channels,
                                   c->sample_fmt);
    }
    // The pts counts samples sent so far; with 1152-sample frames the stamps run 0, 1152, 2304. A
    // silence-padded frame keeps nb_samples at frameSize_, so the padding counts too.
    frame_->pts = samplesSent_;
    samplesSent_ += frame_->nb_samples;
    return send(frame_.get(), output);
}

std::string AudioStream::send(const AVFrame* frame, FfOutput& output)
{
    clearLoggedError();
    int err = avcodec_send_frame(codec_.get(), frame);
    if (err < 0)
        return ffFailure("audio encoding failed", err);
    for (;;) {
        err = avcodec_receive_packet(codec_.get(), packet_.get());
        // EAGAIN means the encoder wants more input and EOF means draining is complete; neither is
        // an error.
        if (err == AVERROR(EAGAIN) || err == AVERROR_EOF)
            return {};
        if (err < 0)
            return ffFailure("audio encoding failed", err);
        const std::string error = output.writePacket(packet_.get(), codec_->time_base, stream_, frameSize_);
        // The packet is unreferenced before the write result is checked, so it is empty for the
        // next receive either way.
        av_packet_unref(packet_.get());
        if (!error.empty())
            return error;
    }
}

} // namespace vexa::encode
