#pragma once

#include <QString>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/ff_input.h"
#include "platform/sound_stream.h"

namespace vexa::platform {

// Decodes the first audio stream of any file with sound (music files, and
// videos used as music) through the FFmpeg libraries, opened through the file
// protocol only, and resamples it to the format of SoundStream.
class SoundDecoder final : public SoundStream {
public:
    SoundDecoder();
    ~SoundDecoder() override;
    SoundDecoder(const SoundDecoder&) = delete;
    SoundDecoder& operator=(const SoundDecoder&) = delete;

    SoundOpen open(const QString& path) override;
    // The same for media already opened (openMediaStream); `name` names it
    // in messages.
    SoundOpen open(InputPtr input, const QString& name);
    // Goes to `timeUs` from the stream's start, to the sample: what was
    // decoded is dropped. False with lastError() when the container cannot
    // seek there (yet).
    bool seek(std::int64_t timeUs);
    void close() override;
    bool isOpen() const override;
    bool decodeBlock() override;
    int blockSize() const override;
    int readable(int limit) override;
    bool read(std::uint8_t* into, int bytes) override;
    QString lastError() const override { return error_; }

    // Of the open file's first audio stream: its length in microseconds (0
    // when unknown) and its codec as "name (long name)".
    std::int64_t durationUs() const;
    QString codecDescription() const;

private:
    struct Libraries;
    // Appends the next decoded frames; false at the end or on failure.
    bool decodeMore();

    std::unique_ptr<Libraries> ff_;
    std::vector<std::uint8_t> buffer_;
    std::size_t position_ = 0;
    QString error_;
};

} // namespace vexa::platform
