/*
 * Turns canvases into encoded packets for one stream of an FfOutput. open chooses the encoder,
 * either by the configured name or as the container's default. It sets size, rate, pixel format,
 * aspect and rate control, opens the encoder with the configured options, and adds a stream
 * described from the opened context. takeCanvas converts each canvas into the single reusable
 * frame_. sendTaken or sendTakenAgain pass that frame to the encoder, send writes every packet it
 * returns, and flush sends the end.
 */
#include "encode/encoder_video_stream.h"

#include <string_view>

#include "encode/bgra_to_yuv.h"
#include "encode/ff_error.h"
#include "encode/ff_output.h"
#include "encode/x264_lookahead.h"

extern "C" {
#include <libavutil/pixdesc.h>
}

namespace vexa::encode {

namespace {

// The canvas is 0xAARRGGBB words, which little-endian memory holds as B,G,R,A.
constexpr AVPixelFormat kCanvasFormat = AV_PIX_FMT_BGRA;

// A null list matches nothing here. choosePixelFormat, by contrast, treats a null list as
// accepting any format.
bool listHas(const AVPixelFormat* list, AVPixelFormat format)
{
    for (; list && *list != AV_PIX_FMT_NONE; ++list)
        if (*list == format)
            return true;
    return false;
}

std::string choosePixelFormat(const AVCodec* codec, const std::string& wanted, AVPixelFormat& out)
{
    if (!wanted.empty()) {
        // An explicit format name must parse, and it must appear in the encoder's list if the
        // encoder has one.
        out = av_get_pix_fmt(wanted.c_str());
        if (out == AV_PIX_FMT_NONE || (codec->pix_fmts && !listHas(codec->pix_fmts, out)))
            return std::string("video encoder ") + codec->name + " does not take pixel format " + wanted;
        return {};
    }
    // Planar 4:2:0 plays everywhere; the encoders' first choice may be 4:4:4.
    if (!codec->pix_fmts || listHas(codec->pix_fmts, AV_PIX_FMT_YUV420P))
        out = AV_PIX_FMT_YUV420P;
    else
        out = codec->pix_fmts[0];
    return {};
}

} // namespace

std::string VideoStream::open(const EncoderConfig& config, FfOutput& output, QSize canvasSize)
{
    AVFormatContext* oc = output.context();
    const AVCodec* codec = config.videoCodec.empty() ? avcodec_find_encoder(oc->oformat->video_codec)
                                                     : avcodec_find_encoder_by_name(config.videoCodec.c_str());
    if (!codec || codec->type != AVMEDIA_TYPE_VIDEO)
        return config.videoCodec.empty() ? std::string("container ") + oc->oformat->name + " has no video encoder"
                                         : "no video encoder \"" + config.videoCodec + "\" in this build";
    if (canvasSize.width() <= 0 || canvasSize.height() <= 0)
        return "no frame size: give -s or a canvas size";

    codec_.reset(avcodec_alloc_context3(codec));
    frame_.reset(av_frame_alloc());
    packet_.reset(av_packet_alloc());
    if (!codec_ || !frame_ || !packet_)
        return "out of memory for the video encoder";

    AVCodecContext* c = codec_.get();
    // A size given in the settings wins. Otherwise the canvas size is encoded unscaled.
    c->width = config.width > 0 ? config.width : canvasSize.width();
    c->height = config.height > 0 ? config.height : canvasSize.height();
    rate_ = config.frameRate.isSet() ? AVRational{config.frameRate.num, config.frameRate.den} : AVRational{25, 1};
    // An encoder with a fixed rate list gets the nearest listed rate. rate_ keeps the rate
    // actually chosen, so frame timing follows the encoder.
    if (codec->supported_framerates)
        rate_ = codec->supported_framerates[av_find_nearest_q_idx(rate_, codec->supported_framerates)];
    // With a time base of one frame, each frame's pts is simply its index.
    c->time_base = av_inv_q(rate_);
    c->framerate = rate_;
    if (const std::string error = choosePixelFormat(codec, config.pixelFormat, c->pix_fmt); !error.empty())
        return error;
    if (config.aspect.isSet()) {
        const AVRational dar{config.aspect.num, config.aspect.den};
        // The sample aspect is the display aspect divided by the frame's own aspect. For example,
        // 16/9 on 720x576 gives (16·576)/(9·720) = 64/45.
        const AVRational sar = av_mul_q(dar, AVRational{c->height, c->width});
        av_reduce(&c->sample_aspect_ratio.num, &c->sample_aspect_ratio.den, sar.num, sar.den, 1 << 16);
    }
    // The x264/x265 encoders take their quality from the rate factor; a
    // fixed quantiser only makes them complain.
    const std::string_view name = codec->name;
    // Other encoders get a fixed quantiser, scaled to lambda units and rounded. takeCanvas copies
    // the same value into each frame's quality.
    if (config.videoQuality && name != "libx264" && name != "libx265") {
        c->flags |= AV_CODEC_FLAG_QSCALE;
        c->global_quality = static_cast<int>(FF_QP2LAMBDA * *config.videoQuality + 0.5);
    }
    c->thread_count = config.threads;
    if (config.videoBitRate > 0)
        c->bit_rate = config.videoBitRate;
    if (config.videoMaxRate > 0)
        c->rc_max_rate = config.videoMaxRate;
    if (config.videoMinRate > 0)
        c->rc_min_rate = config.videoMinRate;
    if (config.videoBufferSize > 0)
        c->rc_buffer_size = config.videoBufferSize;
    if (config.gopSize > 0)
        c->gop_size = config.gopSize;
    // Set before opening, so the encoder puts its headers in extradata, which the stream
    // description below copies.
    if (output.needsGlobalHeader())
        c->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;

    Dictionary options;
    for (const auto& [key, value] : config.videoCodecOptions)
        options.set(key.c_str(), value.c_str());
    // A chosen preset brings its own look-ahead.
    if (name == "libx264" && !config.hasVideoCodecOption("preset"))
        for (const auto& [key, value] : x264MemoryOptions(c->width, c->height))
            options.set(key.c_str(), value.c_str());
    clearLoggedError();
    const int err = avcodec_open2(c, codec, options.address());
    if (err < 0)
        return ffFailure(std::string("cannot open the video encoder ") + codec->name, err);
    // Any key the encoder did not consume is reported as an error rather than ignored.
    if (const char* unused = options.firstUnused())
        return std::string("video encoder ") + codec->name + " has no option \"" + unused + "\"";

    stream_ = avformat_new_stream(oc, nullptr);
    if (!stream_)
        return "out of memory for the video stream";
    // Described from the already opened context, so the extradata and side data the encoder
    // produced are included.
    if (avcodec_parameters_from_context(stream_->codecpar, c) < 0 || !copyCodedSideData(c, stream_))
        return "cannot describe the video stream";
    stream_->time_base = c->time_base;
    stream_->avg_frame_rate = rate_;
    stream_->sample_aspect_ratio = c->sample_aspect_ratio;

    frame_->format = c->pix_fmt;
    frame_->width = c->width;
    frame_->height = c->height;
    // One frame buffer is allocated here and reused for every canvas.
    if (av_frame_get_buffer(frame_.get(), 0) < 0)
        return "out of memory for video frames";
    return {};
}

QSize VideoStream::size() const { return codec_ ? QSize(codec_->width, codec_->height) : QSize(); }

AVRational VideoStream::frameRate() const { return rate_; }

std::int64_t VideoStream::frameDurationUs() const { return av_rescale_q(1, av_inv_q(rate_), AV_TIME_BASE_Q); }

std::string VideoStream::encoderName() const { return codec_ ? codec_->codec->name : ""; }

std::string VideoStream::takeCanvas(const platform::Bitmap& canvas, std::int64_t frameIndex)
{
    if (canvas.isNull())
        return "the frame source gave an empty canvas";
    AVCodecContext* c = codec_.get();
    // The encoder may still hold a reference to the previous buffer. Making the frame writable
    // then gives it a fresh buffer instead of overwriting data still being encoded.
    int err = av_frame_make_writable(frame_.get());
    if (err < 0)
        return ffFailure("cannot prepare a video frame", err);
    const QImage& image = canvas.image();
    if (c->pix_fmt == AV_PIX_FMT_YUV420P && canvas.width() == c->width && canvas.height() == c->height) {
        // The usual case, several times faster than the general scaler.
        bgraToYuv420(image.constBits(), static_cast<int>(image.bytesPerLine()), c->width, c->height,
                     frame_->data[0], frame_->linesize[0], frame_->data[1], frame_->linesize[1], frame_->data[2],
                     frame_->linesize[2]);
    } else {
        // The cached context frees itself when it cannot be reused.
        scaler_.reset(sws_getCachedContext(scaler_.release(), canvas.width(), canvas.height(), kCanvasFormat,
                                           c->width, c->height, c->pix_fmt, SWS_BICUBIC, nullptr, nullptr, nullptr));
        // A null scaler means this conversion cannot be done.
        if (!scaler_)
            return "cannot convert the canvas to the video format";
        const std::uint8_t* src[1] = {image.constBits()};
        const int srcStride[1] = {static_cast<int>(image.bytesPerLine())};
        sws_scale(scaler_.get(), src, srcStride, 0, canvas.height(), frame_->data, frame_->linesize);
    }
    frame_->pts = frameIndex;
    frame_->quality = c->global_quality;
    // taken_ lets sendTakenAgain refuse a repeat before any frame has been converted.
    taken_ = true;
    return {};
}

std::string VideoStream::sendTaken(FfOutput& output) { return send(frame_.get(), output); }

std::string VideoStream::sendTakenAgain(std::int64_t frameIndex, FfOutput& output)
{
    if (!taken_)
        return "a frame was to be repeated before any was drawn";
    frame_->pts = frameIndex;
    return send(frame_.get(), output);
}

std::string VideoStream::flush(FfOutput& output) { return send(nullptr, output); }

std::string VideoStream::send(const AVFrame* frame, FfOutput& output)
{
    clearLoggedError();
    // A null frame starts draining: the encoder yields its remaining packets and then returns
    // AVERROR_EOF.
    int err = avcodec_send_frame(codec_.get(), frame);
    if (err < 0)
        return ffFailure("video encoding failed", err);
    // One frame may give several packets or none. The loop writes each packet until the encoder
    // wants more input (EAGAIN) or has nothing left (EOF).
    for (;;) {
        err = avcodec_receive_packet(codec_.get(), packet_.get());
        if (err == AVERROR(EAGAIN) || err == AVERROR_EOF)
            return {};
        if (err < 0)
            return ffFailure("video encoding failed", err);
        // Some wrappers (libx264 in FFmpeg 5.1) leave the duration 0, and the
        // muxer then drops the last frame's time.
        const std::string error = output.writePacket(packet_.get(), codec_->time_base, stream_, 1);
        // The packet is unreferenced after each write so it can receive the next packet.
        av_packet_unref(packet_.get());
        if (!error.empty())
            return error;
    }
}

} // namespace vexa::encode
