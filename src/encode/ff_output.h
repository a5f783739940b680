#pragma once

#include <QString>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "encode/encoder_config.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

namespace vexa::platform {
class LiveStream;
}

namespace vexa::encode {

class MemoryIo;

// Resolves an output file name to an absolute path of a plain file. Names
// that read as URLs ("http://x", "rtmp://...") are refused; others, "pipe:x"
// included, are files relative to the working folder. Empty on refusal, with
// the reason in `error`.
QString outputFilePath(const QString& name, std::string& error);

// Hands what an encoder tells the container (buffer sizes and rates of
// MPEG video, for one) to its stream. False when out of memory.
bool copyCodedSideData(const AVCodecContext* codec, AVStream* stream);

// One output container, written through the file protocol or into memory.
// Packets arrive with codec time stamps and are rescaled, given a duration
// when the encoder left none, and interleaved by time.
class FfOutput {
public:
    FfOutput();
    ~FfOutput();
    FfOutput(const FfOutput&) = delete;
    FfOutput& operator=(const FfOutput&) = delete;

    // The container comes from `format` or else from the name's extension.
    // Each returns an error text, empty on success.
    std::string openFile(const QString& name, const std::string& format);
    std::string openMemory(std::vector<std::uint8_t>& buffer, const QString& name, const std::string& format);
    // Into a stream played while it is written: MP4 and MOV are fragmented
    // (unless the muxer options say otherwise) so readers need no index at
    // the end. The stream is closed as finished by finish(), else as failed.
    std::string openLive(platform::LiveStream& stream, const QString& name, const std::string& format);

    AVFormatContext* context() const { return context_; }
    bool needsGlobalHeader() const;

    std::string writeHeader(const OptionList& muxerOptions);
    // `frameDuration` (codec time base) is used when the packet carries none.
    std::string writePacket(AVPacket* packet, AVRational codecTimeBase, AVStream* stream,
                            std::int64_t frameDuration);
    // Drains the interleaving queue and writes the trailer: the file is complete.
    std::string finish();
    // Closes without completing and deletes the file (or empties the buffer;
    // a live stream keeps its bytes for its readers and is closed as failed).
    void discard();

    std::int64_t bytesWritten() const { return bytes_; }
    std::int64_t endTimeUs() const { return endTimeUs_; }

private:
    std::string allocate(const QString& name, const std::string& format);
    std::string useMemory(std::unique_ptr<MemoryIo> memory);
    void close();
    void noteBytes();
    void closeLive(bool finished);

    AVFormatContext* context_ = nullptr;
    std::unique_ptr<MemoryIo> memory_;
    std::vector<std::uint8_t>* buffer_ = nullptr;
    platform::LiveStream* live_ = nullptr;   // until it is closed
    QString filePath_;          // set once the file exists on disk
    bool fileOpen_ = false;
    bool headerWritten_ = false;
    std::int64_t bytes_ = 0;
    std::int64_t endTimeUs_ = 0;
};

} // namespace vexa::encode
