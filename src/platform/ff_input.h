#pragma once

// What the decoders share over the FFmpeg libraries: owning handles and the
// one way a media file is opened.

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

#include <QString>
#include <cstdint>
#include <memory>

namespace vexa::platform {

struct InputDeleter {
    void operator()(AVFormatContext* c) const { avformat_close_input(&c); }
};
struct CodecDeleter {
    void operator()(AVCodecContext* c) const { avcodec_free_context(&c); }
};
struct FrameDeleter {
    void operator()(AVFrame* f) const { av_frame_free(&f); }
};
struct PacketDeleter {
    void operator()(AVPacket* p) const { av_packet_free(&p); }
};

using InputPtr = std::unique_ptr<AVFormatContext, InputDeleter>;

// The libraries' text for an error code.
QString libraryText(int code);

// Opens a media file and reads its stream information, through the file
// protocol only: a name that looks like a URL ("http:...", "pipe:...")
// stays a file name. Nothing, with the reason in *error, when it cannot.
InputPtr openMediaFile(const QString& path, QString* error);

// Opens media read through `io` (which must outlive the input); `name`
// only names it in messages. Nothing, with the reason in *error, when it cannot.
InputPtr openMediaStream(AVIOContext* io, const QString& name, QString* error);

// Moves `input` to the last keyframe of `stream` at or before `timeUs` from
// the stream's start. The reason when it cannot (named after `name`), else empty.
QString seekMedia(AVFormatContext* input, const AVStream* stream, std::int64_t timeUs, const QString& name);

} // namespace vexa::platform
