#pragma once

#include <QHash>
#include <QString>
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <vector>

#include "audio/audio_track.h"
#include "platform/sound_stream.h"

namespace vexa::test {

// One left/right sample value per frame: the ramp every fake file plays.
inline std::int16_t rampValue(std::int64_t frame)
{
    return static_cast<std::int16_t>(frame % 65536 - 32768);
}

inline constexpr std::int64_t framesOf(model::Micros t)
{
    return t * platform::kSoundRate / model::kSecond;
}

// A fake sound file: `frames` frames of the ramp from `start` on, or a
// constant value; a file that is not listed cannot be opened.
struct FakeFile {
    std::int64_t frames = 0;
    std::int64_t start = 0;
    std::optional<std::int16_t> constant;
};

// Decodes a fake file in blocks of 1152 frames (as MP3 does), over one
// buffer with one position like the real decoder.
class FakeStream final : public platform::SoundStream {
public:
    explicit FakeStream(const QHash<QString, FakeFile>& files) : files_(files) {}

    platform::SoundOpen open(const QString& path) override
    {
        close();
        if (!files_.contains(path)) {
            error_ = QStringLiteral("cannot open ") + path;
            return platform::SoundOpen::Unreadable;
        }
        file_ = files_.value(path);
        open_ = true;
        return platform::SoundOpen::Opened;
    }
    void close() override
    {
        open_ = false;
        next_ = 0;
        buffer_.clear();
        position_ = 0;
    }
    bool isOpen() const override { return open_; }
    bool decodeBlock() override
    {
        decodeMore();
        return blockSize() > 0;
    }
    int blockSize() const override { return static_cast<int>(buffer_.size() - position_); }
    int readable(int limit) override
    {
        while (blockSize() < limit && decodeMore()) {
        }
        return std::max(0, std::min(limit, blockSize()));
    }
    bool read(std::uint8_t* into, int bytes) override
    {
        if (readable(bytes) < bytes)
            return false;
        std::memcpy(into, buffer_.data() + position_, static_cast<std::size_t>(bytes));
        position_ += static_cast<std::size_t>(bytes);
        return true;
    }
    QString lastError() const override { return error_; }

private:
    bool decodeMore()
    {
        if (!open_ || next_ >= file_.frames)
            return false;
        buffer_.erase(buffer_.begin(), buffer_.begin() + static_cast<std::ptrdiff_t>(position_));
        position_ = 0;
        const std::int64_t count = std::min<std::int64_t>(1152, file_.frames - next_);
        for (std::int64_t i = 0; i < count; ++i, ++next_) {
            const std::int16_t v = file_.constant ? *file_.constant : rampValue(file_.start + next_);
            for (int channel = 0; channel < platform::kSoundChannels; ++channel) {
                std::uint8_t bytes[2];
                std::memcpy(bytes, &v, 2);
                buffer_.insert(buffer_.end(), bytes, bytes + 2);
            }
        }
        return true;
    }

    const QHash<QString, FakeFile>& files_;
    FakeFile file_;
    bool open_ = false;
    std::int64_t next_ = 0;
    std::vector<std::uint8_t> buffer_;
    std::size_t position_ = 0;
    QString error_;
};

// One answered request of the driver.
struct Block {
    model::Micros t = 0;
    std::vector<std::int16_t> left;   // the left channel of the block
    bool silent() const
    {
        return std::all_of(left.begin(), left.end(), [](std::int16_t v) { return v == 0; });
    }
};

// Pulls the track as the encoder does (4096-byte requests, time following the
// bytes delivered) until -1; `before` runs ahead of each request with its
// time. Stops after `limit` requests so an endless stream fails the test.
struct Drive {
    std::vector<Block> blocks;
    bool ended = false;          // answered -1
    bool answeredZero = false;   // answered 0 somewhere
    std::int64_t frames() const
    {
        std::int64_t n = 0;
        for (const Block& b : blocks)
            n += static_cast<std::int64_t>(b.left.size());
        return n;
    }
    // Every left sample of the non-silent blocks, in order.
    std::vector<std::int16_t> sounding() const
    {
        std::vector<std::int16_t> all;
        for (const Block& b : blocks)
            if (!b.silent())
                all.insert(all.end(), b.left.begin(), b.left.end());
        return all;
    }
};

inline Drive drive(audio::AudioTrack& track, std::function<void(model::Micros)> before = {},
                   int limit = 100000)
{
    Drive d;
    auto pull = track.encoderPull();
    std::vector<std::uint8_t> buffer(4096);
    std::int64_t delivered = 0;
    for (int i = 0; i < limit; ++i) {
        const model::Micros t = delivered * model::kSecond / platform::kSoundRate;
        if (before)
            before(t);
        const int got = pull(buffer.data(), static_cast<int>(buffer.size()));
        if (got < 0) {
            d.ended = true;
            return d;
        }
        if (got == 0)
            d.answeredZero = true;
        Block b;
        b.t = t;
        for (int k = 0; k + 4 <= got; k += 4) {
            std::int16_t v;
            std::memcpy(&v, buffer.data() + k, 2);
            b.left.push_back(v);
        }
        delivered += got / 4;
        d.blocks.push_back(std::move(b));
    }
    return d;
}

// Whether `samples` is the ramp from `start` on, without a gap.
inline bool isRamp(const std::vector<std::int16_t>& samples, std::int64_t start = 0)
{
    for (std::size_t i = 0; i < samples.size(); ++i)
        if (samples[i] != rampValue(start + static_cast<std::int64_t>(i)))
            return false;
    return true;
}

} // namespace vexa::test
