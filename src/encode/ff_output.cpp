/*
 * Creates an output container bound to a file, a memory buffer or a live stream, and drives it
 * through header, packets and trailer. One of openFile, openMemory or openLive runs first and
 * allocates context_. Then come writeHeader, writePacket for each packet, and finally finish or
 * discard. finish clears filePath_ and buffer_, so a later discard or the destructor keeps the
 * result. bytes_ and endTimeUs_ keep the largest output position and packet end time seen.
 */
#include "encode/ff_output.h"

#include "encode/ff_error.h"
#include "encode/ff_handles.h"
#include "encode/ff_memory_io.h"
#include "platform/live_stream.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <string_view>

namespace vexa::encode {

namespace {
// The interleaving delay the command-line tool allows; program streams need it.
constexpr int kMaxInterleaveDelayUs = 700000;

// A fragmented MP4 plays while it is written: the header holds no samples,
// and a fragment follows every keyframe and at least every second, so a
// reader never waits long behind the writer. The header waits for the first
// fragment, so it can hold the edit list that hides the sound encoder's
// start-up samples.
void addLiveOptions(const AVOutputFormat* format, const OptionList& given, Dictionary& options)
{
    // The family is judged by the muxer's name. If the caller already gave movflags, their choice
    // wins and nothing is added.
    const bool mp4Family = std::string_view(format->name).find("mp4") != std::string_view::npos
                        || std::string_view(format->name).find("mov") != std::string_view::npos;
    const bool chosen = std::any_of(given.begin(), given.end(), [](const auto& o) { return o.first == "movflags"; });
    if (!mp4Family || chosen)
        return;
    options.set("movflags", "frag_keyframe+empty_moov+delay_moov+default_base_moof");
    options.set("frag_duration", "1000000");
}
}

QString outputFilePath(const QString& name, std::string& error)
{
    if (name.trimmed().isEmpty()) {
        error = "no output file name";
        return {};
    }
    if (name.contains(QStringLiteral("://"))) {
        error = "output name \"" + name.toStdString() + "\" is a URL; only files can be written";
        return {};
    }
    return QDir::cleanPath(QFileInfo(name).absoluteFilePath());
}

bool copyCodedSideData(const AVCodecContext* codec, AVStream* stream)
{
    for (int i = 0; i < codec->nb_coded_side_data; ++i) {
        const AVPacketSideData& data = codec->coded_side_data[i];
        std::uint8_t* copy = av_stream_new_side_data(stream, data.type, data.size);
        if (!copy)
            return false;
        std::copy(data.data, data.data + data.size, copy);
    }
    return true;
}

FfOutput::FfOutput() = default;

FfOutput::~FfOutput() { close(); }

std::string FfOutput::allocate(const QString& name, const std::string& format)
{
    const QByteArray nameBytes = QFile::encodeName(name);
    const AVOutputFormat* oformat =
        av_guess_format(format.empty() ? nullptr : format.c_str(), nameBytes.constData(), nullptr);
    if (!oformat) {
        return format.empty() ? "cannot tell the container from the name \"" + name.toStdString() + "\""
                              : "no container format \"" + format + "\" in this build";
    }
    // Cleared before each library call, so ffFailure only adds a line logged by that call.
    clearLoggedError();
    const int err = avformat_alloc_output_context2(&context_, oformat, nullptr, nullptr);
    if (err < 0)
        return ffFailure("cannot create the output", err);
    context_->url = av_strdup(nameBytes.constData());
    context_->max_delay = kMaxInterleaveDelayUs;
    return {};
}

std::string FfOutput::openFile(const QString& name, const std::string& format)
{
    std::string error;
    const QString path = outputFilePath(name, error);
    if (path.isEmpty())
        return error;
    if (!(error = allocate(path, format)).empty())
        return error;
    if (context_->oformat->flags & AVFMT_NOFILE)
        return "container \"" + std::string(context_->oformat->name) + "\" does not write files";
    // The explicit "file:" keeps any protocol prefix in the name from taking effect.
    const QByteArray url = "file:" + QFile::encodeName(path);
    clearLoggedError();
    const int err = avio_open2(&context_->pb, url.constData(), AVIO_FLAG_WRITE, nullptr, nullptr);
    if (err < 0)
        return ffFailure("cannot open \"" + path.toStdString() + "\"", err);
    // Only now does the file exist, so only from here on does discard have a file to delete. An
    // earlier failure leaves filePath_ empty.
    filePath_ = path;
    fileOpen_ = true;
    return {};
}

std::string FfOutput::openMemory(std::vector<std::uint8_t>& buffer, const QString& name,
                                 const std::string& format)
{
    if (const std::string error = allocate(name, format); !error.empty())
        return error;
    // Emptied before any byte is written, since the store starts at position 0 and grows from
    // there.
    buffer.clear();
    buffer_ = &buffer;
    return useMemory(std::make_unique<MemoryIo>(buffer));
}

std::string FfOutput::openLive(platform::LiveStream& stream, const QString& name, const std::string& format)
{
    // Set before allocate, so a failed allocation still closes the stream as failed.
    live_ = &stream;
    if (const std::string error = allocate(name, format); !error.empty()) {
        closeLive(false);
        return error;
    }
    return useMemory(std::make_unique<MemoryIo>(stream));
}

std::string FfOutput::useMemory(std::unique_ptr<MemoryIo> memory)
{
    memory_ = std::move(memory);
    if (!memory_->isValid())
        return "out of memory for the output buffer";
    context_->pb = memory_->context();
    // Marks pb as supplied by the caller, so the libraries neither open nor close it.
    context_->flags |= AVFMT_FLAG_CUSTOM_IO;
    return {};
}

bool FfOutput::needsGlobalHeader() const
{
    return context_ && (context_->oformat->flags & AVFMT_GLOBALHEADER);
}

std::string FfOutput::writeHeader(const OptionList& muxerOptions)
{
    Dictionary options;
    for (const auto& [key, value] : muxerOptions)
        options.set(key.c_str(), value.c_str());
    // Live options are added after the caller's options so that addLiveOptions can see whether
    // movflags was given.
    if (live_)
        addLiveOptions(context_->oformat, muxerOptions, options);
    clearLoggedError();
    const int err = avformat_write_header(context_, options.address());
    if (err < 0)
        return ffFailure("cannot write the container header", err);
    // Set before the unused-option check, because the header has been written even when that check
    // then reports an error.
    headerWritten_ = true;
    if (const char* unused = options.firstUnused())
        return std::string("container ") + context_->oformat->name + " has no option \"" + unused + "\"";
    noteBytes();
    return {};
}

std::string FfOutput::writePacket(AVPacket* packet, AVRational codecTimeBase, AVStream* stream,
                                  std::int64_t frameDuration)
{
    // A packet without a duration takes frameDuration, which is still in codec time base, so the
    // next line rescales it together with the time stamps.
    if (packet->duration <= 0)
        packet->duration = frameDuration;
    av_packet_rescale_ts(packet, codecTimeBase, stream->time_base);
    packet->stream_index = stream->index;
    if (packet->pts != AV_NOPTS_VALUE) {
        // End time in microseconds. For example, pts 50 plus duration 1 at a 1/25 stream time base
        // gives 51/25 s, which is 2040000 µs.
        const std::int64_t end = av_rescale_q(packet->pts + packet->duration, stream->time_base, AV_TIME_BASE_Q);
        endTimeUs_ = std::max(endTimeUs_, end);
    }
    clearLoggedError();
    const int err = av_interleaved_write_frame(context_, packet);
    if (err < 0)
        return ffFailure("cannot write to the output", err);
    noteBytes();
    return {};
}

std::string FfOutput::finish()
{
    clearLoggedError();
    // A null packet flushes the packets still held for interleaving. The trailer is written only
    // if that flush succeeded.
    int err = av_interleaved_write_frame(context_, nullptr);
    if (err >= 0)
        err = av_write_trailer(context_);
    if (err < 0)
        return ffFailure("cannot complete the output", err);
    avio_flush(context_->pb);
    if (context_->pb->error < 0)
        return ffFailure("cannot complete the output", context_->pb->error);
    // avio_size gives the whole store or file size. That can exceed the current position once a
    // muxer has seeked back to rewrite earlier bytes.
    bytes_ = std::max(bytes_, avio_size(context_->pb));
    if (fileOpen_) {
        err = avio_closep(&context_->pb);
        fileOpen_ = false;
        if (err < 0)
            return ffFailure("cannot close the output file", err);
    }
    filePath_.clear();   // complete: never deleted from here on
    buffer_ = nullptr;
    closeLive(true);
    return {};
}

void FfOutput::discard()
{
    close();
    if (!filePath_.isEmpty())
        QFile::remove(filePath_);
    filePath_.clear();
    if (buffer_)
        buffer_->clear();
    buffer_ = nullptr;
}

void FfOutput::closeLive(bool finished)
{
    if (!live_)
        return;
    if (finished)
        live_->finish();
    else
        live_->fail();
    live_ = nullptr;
}

void FfOutput::close()
{
    if (!context_)
        return;
    if (fileOpen_)
        avio_closep(&context_->pb);
    fileOpen_ = false;
    // pb is detached before freeing, since for memory output it belongs to memory_, which is reset
    // afterwards.
    context_->pb = nullptr;
    avformat_free_context(context_);
    context_ = nullptr;
    memory_.reset();
    // After finish() live_ is already null, so only an unfinished stream is closed here, as
    // failed.
    closeLive(false);
}

void FfOutput::noteBytes()
{
    // The maximum is kept because avio_tell drops back whenever the muxer seeks backwards.
    if (context_ && context_->pb)
        bytes_ = std::max(bytes_, avio_tell(context_->pb));
}

} // namespace vexa::encode
