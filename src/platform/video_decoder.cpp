#include "platform/video_decoder.h"

#include "platform/ff_input.h"

#include <QRgb>
#include <algorithm>


extern "C" {
#include <libavcodec/avcodec.h>
#include <libavfilter/avfilter.h>
#include <libavfilter/buffersink.h>
#include <libavfilter/buffersrc.h>
#include <libavformat/avformat.h>
#include <libavutil/error.h>
#include <libavutil/pixdesc.h>
#include <libswscale/swscale.h>
}

namespace vexa::platform {

namespace {

struct GraphDeleter {
    void operator()(AVFilterGraph* g) const { avfilter_graph_free(&g); }
};
struct ScalerDeleter {
    void operator()(SwsContext* s) const { sws_freeContext(s); }
};

using FramePtr = std::unique_ptr<AVFrame, FrameDeleter>;

bool validRate(AVRational r)
{
    return r.num > 0 && r.den > 0;
}

// The average rate, else the container's base rate, else 0/1.
AVRational frameRate(const AVStream* s)
{
    if (validRate(s->avg_frame_rate))
        return s->avg_frame_rate;
    return validRate(s->r_frame_rate) ? s->r_frame_rate : AVRational{0, 1};
}

// The stream a clip is played from: the first video that is not a cover picture.
AVStream* firstVideoStream(AVFormatContext* input)
{
    for (unsigned i = 0; i < input->nb_streams; ++i) {
        AVStream* s = input->streams[i];
        if (s->codecpar->codec_type == AVMEDIA_TYPE_VIDEO && !(s->disposition & AV_DISPOSITION_ATTACHED_PIC))
            return s;
    }
    return nullptr;
}

// The span from the first packet's time stamp to the last packet's end, in
// microseconds; packets without stamps count at the stream's rate.
std::int64_t packetSpanUs(AVFormatContext* input, const AVStream* stream)
{
    std::unique_ptr<AVPacket, PacketDeleter> packet{av_packet_alloc()};
    if (!packet)
        return 0;
    std::int64_t first = AV_NOPTS_VALUE, end = AV_NOPTS_VALUE, unstamped = 0;
    while (av_read_frame(input, packet.get()) >= 0) {
        if (packet->stream_index == stream->index) {
            const std::int64_t at = packet->pts != AV_NOPTS_VALUE ? packet->pts : packet->dts;
            if (at == AV_NOPTS_VALUE) {
                ++unstamped;
            } else {
                first = first == AV_NOPTS_VALUE ? at : std::min(first, at);
                end = std::max(end == AV_NOPTS_VALUE ? at : end, at + std::max<std::int64_t>(0, packet->duration));
            }
        }
        av_packet_unref(packet.get());
    }
    if (first != AV_NOPTS_VALUE && end > first)
        return av_rescale_q(end - first, stream->time_base, AV_TIME_BASE_Q);
    const AVRational rate = frameRate(stream);
    return unstamped > 0 && validRate(rate) ? av_rescale_q(unstamped, av_inv_q(rate), AV_TIME_BASE_Q) : 0;
}

// A yadif chain: buffer -> yadif -> buffersink, for frames of one size and format.
struct Deinterlacer {
    std::unique_ptr<AVFilterGraph, GraphDeleter> graph;
    AVFilterContext* source = nullptr;
    AVFilterContext* sink = nullptr;
    int width = 0, height = 0, format = -1;

    bool fits(const AVFrame* f) const
    {
        return f->width == width && f->height == height && f->format == format;
    }
};

// The chain for frames like `frame`; null when it cannot be built.
std::unique_ptr<Deinterlacer> buildDeinterlacer(const AVFrame* frame, AVRational timeBase)
{
    auto d = std::make_unique<Deinterlacer>();
    d->graph.reset(avfilter_graph_alloc());
    if (!d->graph)
        return nullptr;
    AVFilterGraph* g = d->graph.get();
    const AVRational sar = validRate(frame->sample_aspect_ratio) ? frame->sample_aspect_ratio : AVRational{1, 1};
    const QByteArray args = QStringLiteral("video_size=%1x%2:pix_fmt=%3:time_base=%4/%5:pixel_aspect=%6/%7")
                                .arg(frame->width)
                                .arg(frame->height)
                                .arg(frame->format)
                                .arg(timeBase.num)
                                .arg(timeBase.den)
                                .arg(sar.num)
                                .arg(sar.den)
                                .toLatin1();
    AVFilterContext* yadif = nullptr;
    if (avfilter_graph_create_filter(&d->source, avfilter_get_by_name("buffer"), "in", args.constData(),
                                     nullptr, g) < 0
        || avfilter_graph_create_filter(&yadif, avfilter_get_by_name("yadif"), "deinterlace",
                                        "mode=0:parity=-1:deint=1", nullptr, g) < 0
        || avfilter_graph_create_filter(&d->sink, avfilter_get_by_name("buffersink"), "out", nullptr,
                                        nullptr, g) < 0
        || avfilter_link(d->source, 0, yadif, 0) < 0 || avfilter_link(yadif, 0, d->sink, 0) < 0
        || avfilter_graph_config(g, nullptr) < 0)
        return nullptr;
    d->width = frame->width;
    d->height = frame->height;
    d->format = frame->format;
    return d;
}

// What the scaler was last set up for; its colour details follow the frames.
struct ScalerInput {
    int width = 0, height = 0, format = -1, colorspace = -1, range = -1;
    bool operator==(const ScalerInput&) const = default;
};

// The frame's own YUV matrix and range, not the scaler's BT.601 default.
void useFrameColours(SwsContext* scaler, const AVFrame* frame)
{
    int* inTable = nullptr;
    int* outTable = nullptr;
    int inFull = 0, outFull = 0, brightness = 0, contrast = 0, saturation = 0;
    if (sws_getColorspaceDetails(scaler, &inTable, &inFull, &outTable, &outFull, &brightness, &contrast,
                                 &saturation) < 0)
        return;
    const int colorspace = frame->colorspace == AVCOL_SPC_UNSPECIFIED ? SWS_CS_DEFAULT : frame->colorspace;
    const int full = frame->color_range == AVCOL_RANGE_JPEG ? 1 : inFull;
    sws_setColorspaceDetails(scaler, sws_getCoefficients(colorspace), full, outTable, outFull, brightness,
                             contrast, saturation);
}

} // namespace

struct VideoDecoder::Libraries {
    InputPtr input;
    std::unique_ptr<AVCodecContext, CodecDeleter> codec;
    FramePtr decoded{av_frame_alloc()};
    FramePtr filtered{av_frame_alloc()};
    FramePtr current{av_frame_alloc()};   // the frame decode() last gave
    FramePtr waiting{av_frame_alloc()};   // the first frame of a new size, while the old chain drains
    std::unique_ptr<AVPacket, PacketDeleter> packet{av_packet_alloc()};
    std::unique_ptr<Deinterlacer> deinterlacer;
    bool deinterlacerTried = false;
    // Kept between frames; copyTo is const but converting changes the cache.
    std::unique_ptr<SwsContext, ScalerDeleter> scaler;
    ScalerInput scalerInput;
    AVStream* stream = nullptr;
    QString path;
    std::int64_t ptsUs = 0;
    int readError = 0;          // a read failure other than the end of the file
    int decodeError = 0;        // the damage that ended the stream
    int earlyError = 0;         // damage before the first frame, which is skipped
    int errorsSinceRead = 0;
    bool gotFrame = false;
    bool draining = false;      // reading is over; the decoder gives its last frames
    bool decoderDone = false;   // the decoder has given everything
    bool ended = false;         // nothing more will come

    bool interlaced(const AVFrame* f) const
    {
        const AVFieldOrder order = codec->field_order;
        return f->interlaced_frame || (order != AV_FIELD_PROGRESSIVE && order != AV_FIELD_UNKNOWN);
    }

    // Makes `frame` (its pts in `timeBase`) the current frame.
    void take(AVFrame* frame, AVRational timeBase)
    {
        av_frame_unref(current.get());
        av_frame_move_ref(current.get(), frame);
        const std::int64_t pts = current->pts;
        const std::int64_t start = stream->start_time;
        ptsUs = pts == AV_NOPTS_VALUE ? 0 : av_rescale_q(pts, timeBase, AV_TIME_BASE_Q);
        if (pts != AV_NOPTS_VALUE && start != AV_NOPTS_VALUE)
            ptsUs -= av_rescale_q(start, stream->time_base, AV_TIME_BASE_Q);
        gotFrame = true;
    }

    // A decoded frame: made current, or handed to the deinterlacer (false).
    // Interlaced clips get the deinterlacer on their first interlaced frame
    // and keep it; it leaves progressive frames alone.
    bool pass(AVFrame* frame, int& error)
    {
        if (frame->best_effort_timestamp != AV_NOPTS_VALUE)
            frame->pts = frame->best_effort_timestamp;
        if (!deinterlacerTried && interlaced(frame)) {
            deinterlacerTried = true;
            deinterlacer = buildDeinterlacer(frame, stream->time_base);
        }
        if (deinterlacer && !deinterlacer->fits(frame)) {
            // A new picture size or format: the old chain gives the frame it
            // holds, then this one goes to a chain of its own (see decode()).
            av_frame_move_ref(waiting.get(), frame);
            error = av_buffersrc_add_frame(deinterlacer->source, nullptr);
            return false;
        }
        if (!deinterlacer) {
            take(frame, stream->time_base);
            return true;
        }
        error = av_buffersrc_add_frame(deinterlacer->source, frame);
        av_frame_unref(frame);
        return false;
    }

    // Stops reading; the decoder then gives the frames it holds.
    void drain()
    {
        draining = true;
        avcodec_send_packet(codec.get(), nullptr);
    }

    // Damage in the stream: skipped before the first frame (a clip cut
    // mid-GOP), the end of reading after it. True when decoding must stop now.
    bool damaged(int code)
    {
        if (!gotFrame) {
            earlyError = code;
            // A decoder that keeps failing without new input must not spin.
            return ++errorsSinceRead > 16;
        }
        decodeError = code;
        if (draining)
            return true;
        drain();
        return false;
    }

    // Feeds the decoder the next packet of the stream.
    void read()
    {
        const int got = av_read_frame(input.get(), packet.get());
        errorsSinceRead = 0;
        if (got < 0) {
            if (got != AVERROR_EOF)
                readError = got;
            drain();
            return;
        }
        if (packet->stream_index == stream->index) {
            const int sent = avcodec_send_packet(codec.get(), packet.get());
            if (sent < 0)
                damaged(sent);   // after the first frame, stops reading
        }
        av_packet_unref(packet.get());
    }
};

VideoDecoder::VideoDecoder() = default;
VideoDecoder::~VideoDecoder() = default;

bool VideoDecoder::open(const QString& path)
{
    close();
    InputPtr input = openMediaFile(path, &error_);
    return input && open(std::move(input), path);
}

bool VideoDecoder::open(InputPtr opened, const QString& path)
{
    close();
    auto ff = std::make_unique<Libraries>();
    if (!ff->decoded || !ff->filtered || !ff->current || !ff->waiting || !ff->packet) {
        error_ = QStringLiteral("out of memory");
        return false;
    }
    ff->path = path;
    ff->input = std::move(opened);
    AVFormatContext* input = ff->input.get();
    int err = 0;
    ff->stream = firstVideoStream(input);
    for (unsigned i = 0; i < input->nb_streams; ++i)
        if (input->streams[i] != ff->stream)
            input->streams[i]->discard = AVDISCARD_ALL;   // the demuxer can skip what nobody reads
    if (!ff->stream) {
        error_ = QStringLiteral("no video stream in \"%1\"").arg(path);
        return false;
    }
    const AVCodecParameters* par = ff->stream->codecpar;
    if (par->width <= 0 || par->height <= 0) {
        error_ = QStringLiteral("the video of \"%1\" has no picture size").arg(path);
        return false;
    }
    const AVCodec* codec = avcodec_find_decoder(par->codec_id);
    if (!codec) {
        error_ = QStringLiteral("no decoder for the video of \"%1\" (%2)")
                     .arg(path, QString::fromUtf8(avcodec_get_name(par->codec_id)));
        return false;
    }
    ff->codec.reset(avcodec_alloc_context3(codec));
    if (!ff->codec) {
        error_ = QStringLiteral("out of memory");
        return false;
    }
    ff->codec->pkt_timebase = ff->stream->time_base;
    ff->codec->thread_count = 0;   // as many as the machine has
    if ((err = avcodec_parameters_to_context(ff->codec.get(), par)) < 0
        || (err = avcodec_open2(ff->codec.get(), codec, nullptr)) < 0) {
        error_ = QStringLiteral("cannot open the video decoder of \"%1\": %2").arg(path, libraryText(err));
        return false;
    }
    ff_ = std::move(ff);
    error_.clear();
    return true;
}

void VideoDecoder::close()
{
    ff_.reset();
}

bool VideoDecoder::isOpen() const
{
    return ff_ != nullptr;
}

int VideoDecoder::frameRateNumerator() const
{
    return ff_ ? frameRate(ff_->stream).num : 0;
}

int VideoDecoder::frameRateDenominator() const
{
    return ff_ ? frameRate(ff_->stream).den : 1;
}

QSize VideoDecoder::frameSize() const
{
    if (!ff_)
        return {};
    return {ff_->stream->codecpar->width, ff_->stream->codecpar->height};
}

bool VideoDecoder::decode()
{
    if (!ff_ || ff_->ended)
        return false;
    Libraries& ff = *ff_;
    auto end = [this, &ff](int damage) {
        ff.ended = true;
        if (damage == 0 && !ff.gotFrame)
            damage = ff.earlyError;
        if (damage != 0)
            error_ = QStringLiteral("cannot decode the video of \"%1\": %2").arg(ff.path, libraryText(damage));
        else if (ff.readError != 0)
            error_ = QStringLiteral("cannot read \"%1\": %2").arg(ff.path, libraryText(ff.readError));
        else if (!ff.gotFrame)
            error_ = QStringLiteral("no picture in the video of \"%1\"").arg(ff.path);
        return false;
    };
    for (;;) {
        if (ff.deinterlacer) {
            const int got = av_buffersink_get_frame(ff.deinterlacer->sink, ff.filtered.get());
            if (got == 0) {
                ff.take(ff.filtered.get(), av_buffersink_get_time_base(ff.deinterlacer->sink));
                return true;
            }
            if (got == AVERROR_EOF && ff.waiting->buf[0]) {
                ff.deinterlacer = buildDeinterlacer(ff.waiting.get(), ff.stream->time_base);
                int error = 0;
                if (ff.pass(ff.waiting.get(), error))
                    return true;
                if (error < 0)
                    return end(error);
                continue;
            }
            if (got != AVERROR(EAGAIN))
                return end(got == AVERROR_EOF ? ff.decodeError : got);
        }
        if (ff.decoderDone)
            return end(ff.decodeError);
        const int got = avcodec_receive_frame(ff.codec.get(), ff.decoded.get());
        if (got == 0) {
            int error = 0;
            if (ff.pass(ff.decoded.get(), error))
                return true;
            if (error < 0)
                return end(error);
        } else if (got == AVERROR_EOF) {
            ff.decoderDone = true;
            // The deinterlacer gives the frame it holds.
            if (ff.deinterlacer) {
                const int flushed = av_buffersrc_add_frame(ff.deinterlacer->source, nullptr);
                if (flushed < 0)
                    return end(flushed);
            }
        } else if (got != AVERROR(EAGAIN)) {
            if (ff.damaged(got))
                return end(got);
        } else if (ff.draining) {
            return end(ff.decodeError);   // drained though the decoder never said so
        } else {
            ff.read();
        }
    }
}

std::int64_t VideoDecoder::currentPtsUs() const
{
    return ff_ ? ff_->ptsUs : 0;
}

void VideoDecoder::copyTo(Bitmap& into) const
{
    copyFrame(into, false);
}

void VideoDecoder::copyWithAlphaTo(Bitmap& into) const
{
    copyFrame(into, true);
}

void VideoDecoder::copyFrame(Bitmap& into, bool keepAlpha) const
{
    if (!ff_ || !ff_->gotFrame)
        return;
    Libraries& ff = *ff_;
    const AVFrame* frame = ff.current.get();
    const QSize size = frameSize();
    if (into.size() != size)
        into.image() = QImage(size, Bitmap::kFormat);
    if (into.isNull())
        return;
    const auto format = static_cast<AVPixelFormat>(frame->format);
    SwsContext* scaler = sws_getCachedContext(ff.scaler.release(), frame->width, frame->height, format,
                                              size.width(), size.height(), AV_PIX_FMT_RGB32, SWS_BICUBIC,
                                              nullptr, nullptr, nullptr);
    ff.scaler.reset(scaler);
    if (!scaler) {
        ff.scalerInput = {};
        into.fill(kOpaqueBlack);
        return;
    }
    const AVPixFmtDescriptor* desc = av_pix_fmt_desc_get(format);
    const ScalerInput key{frame->width, frame->height, frame->format, frame->colorspace, frame->color_range};
    if (key != ff.scalerInput) {
        ff.scalerInput = key;
        if (desc && !(desc->flags & AV_PIX_FMT_FLAG_RGB))
            useFrameColours(scaler, frame);
    }
    QImage& image = into.image();
    std::uint8_t* out[4] = {image.bits(), nullptr, nullptr, nullptr};
    const int outStride[4] = {static_cast<int>(image.bytesPerLine()), 0, 0, 0};
    sws_scale(scaler, frame->data, frame->linesize, 0, frame->height, out, outStride);
    // The scaler gives straight alpha; a Bitmap holds it premultiplied.
    if (keepAlpha && desc && (desc->flags & AV_PIX_FMT_FLAG_ALPHA)) {
        for (int y = 0; y < into.height(); ++y) {
            std::uint32_t* row = into.row(y);
            for (int x = 0; x < into.width(); ++x)
                row[x] = qPremultiply(row[x]);
        }
        return;
    }
    // Otherwise a picture with its own alpha still comes out opaque.
    if (desc && (desc->flags & AV_PIX_FMT_FLAG_ALPHA)) {
        for (int y = 0; y < into.height(); ++y) {
            std::uint32_t* row = into.row(y);
            for (int x = 0; x < into.width(); ++x)
                row[x] |= kOpaqueBlack;
        }
    }
}

bool VideoDecoder::seek(std::int64_t timeUs)
{
    if (!ff_)
        return false;
    Libraries& ff = *ff_;
    error_ = seekMedia(ff.input.get(), ff.stream, timeUs, ff.path);
    if (!error_.isEmpty())
        return false;
    avcodec_flush_buffers(ff.codec.get());
    ff.deinterlacer.reset();   // rebuilt for the next interlaced frame
    ff.deinterlacerTried = false;
    av_frame_unref(ff.waiting.get());
    ff.readError = ff.decodeError = ff.errorsSinceRead = 0;
    ff.draining = ff.decoderDone = ff.ended = false;
    error_.clear();
    return true;
}

QString VideoDecoder::lastError() const
{
    return error_;
}

std::int64_t videoLengthUs(const QString& path)
{
    QString error;
    const InputPtr input = openMediaFile(path, &error);
    AVStream* stream = input ? firstVideoStream(input.get()) : nullptr;
    if (!stream)
        return 0;
    if (stream->duration != AV_NOPTS_VALUE && stream->duration > 0)
        return av_rescale_q(stream->duration, stream->time_base, AV_TIME_BASE_Q);
    if (input->duration != AV_NOPTS_VALUE && input->duration > 0)
        return input->duration;
    for (unsigned i = 0; i < input->nb_streams; ++i)
        if (input->streams[i] != stream)
            input->streams[i]->discard = AVDISCARD_ALL;
    return packetSpanUs(input.get(), stream);
}

} // namespace vexa::platform
