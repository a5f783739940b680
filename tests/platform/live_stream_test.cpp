/*
 * Checks LiveStream, a growing in-memory byte buffer. Readers block until bytes at their offset
 * arrive, the stream closes, a timeout passes, or they are woken. The tests then drive
 * MemorySource, which wraps a LiveStream as an FFmpeg AVIOContext. Through it, the size is known
 * only once the stream is finished, and cancel ends a read that is blocked waiting for data.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <string>
#include <thread>

#include "platform/live_stream.h"
#include "platform/memory_source.h"

extern "C" {
#include <libavformat/avio.h>
#include <libavutil/error.h>
}

using namespace vexa::platform;
using namespace std::chrono_literals;

namespace {

const std::uint8_t* bytes(const char* text) { return reinterpret_cast<const std::uint8_t*>(text); }

// A zero timeout returns only bytes already present, and the result is cut to the count actually
// read.
std::string readAll(const LiveStream& stream, std::int64_t from, int size)
{
    std::string out(static_cast<std::size_t>(size), '\0');
    const LiveStream::Read got = stream.read(from, reinterpret_cast<std::uint8_t*>(out.data()), size, 0ms);
    out.resize(static_cast<std::size_t>(got.bytes));
    return out;
}

} // namespace

TEST(LiveStreamTest, AReaderWaitsForTheWriterAndGetsTheLaterBytes)
{
    LiveStream stream;
    ASSERT_TRUE(stream.writeAt(0, bytes("head"), 4));
    std::thread writer([&] {
        std::this_thread::sleep_for(100ms);
        stream.writeAt(4, bytes("tail"), 4);
        std::this_thread::sleep_for(50ms);
        stream.finish();
    });
    std::uint8_t into[16] = {};
    // Offset 4 has no data yet, so this read blocks until the writer thread adds "tail" about 100
    // ms later.
    const LiveStream::Read later = stream.read(4, into, 16, 10s);
    EXPECT_EQ(later.status, LiveStream::ReadStatus::Data);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(into), static_cast<std::size_t>(later.bytes)), "tail");
    // After finish, a read at the end offset reports End instead of waiting.
    const LiveStream::Read end = stream.read(8, into, 16, 10s);
    EXPECT_EQ(end.status, LiveStream::ReadStatus::End);
    writer.join();
    EXPECT_EQ(readAll(stream, 0, 16), "headtail");
}

TEST(LiveStreamTest, PatchesOverwriteClosedStreamsRefuseWritesAndWaitsAreBounded)
{
    LiveStream stream;
    ASSERT_TRUE(stream.writeAt(0, bytes("abcdef"), 6));
    ASSERT_TRUE(stream.writeAt(2, bytes("XY"), 2));   // a muxer going back to fill in a size
    EXPECT_EQ(readAll(stream, 0, 16), "abXYef");
    // Negative offsets are refused.
    EXPECT_FALSE(stream.writeAt(-1, bytes("Z"), 1));

    std::uint8_t into[4] = {};
    const auto before = std::chrono::steady_clock::now();
    EXPECT_EQ(stream.read(6, into, 4, 50ms).status, LiveStream::ReadStatus::TimedOut);
    // Checking for 40 ms instead of 50 leaves slack for clock granularity.
    EXPECT_GE(std::chrono::steady_clock::now() - before, 40ms);

    // A wake ends a long wait at once.
    auto waiting = std::async(std::launch::async, [&] { return stream.read(6, into, 4, 30s).status; });
    std::this_thread::sleep_for(50ms);
    // A woken reader with no new data reports TimedOut, well before its 30 s limit.
    stream.wakeReaders();
    ASSERT_EQ(waiting.wait_for(5s), std::future_status::ready);
    EXPECT_EQ(waiting.get(), LiveStream::ReadStatus::TimedOut);

    stream.fail();
    EXPECT_EQ(stream.state(), LiveStream::State::Failed);
    EXPECT_FALSE(stream.writeAt(6, bytes("g"), 1));
    stream.finish();   // the first close holds
    EXPECT_EQ(stream.state(), LiveStream::State::Failed);
    EXPECT_EQ(readAll(stream, 0, 16), "abXYef");   // what was written stays readable
}

TEST(MemorySourceTest, ASizeOnlyOnceClosedAndCancelEndsAWaitingRead)
{
    auto stream = std::make_shared<LiveStream>();
    ASSERT_TRUE(stream->writeAt(0, bytes("0123456789"), 10));
    MemorySource source(stream);
    ASSERT_TRUE(source.isValid());
    AVIOContext* io = source.context();
    // The stream is not finished, so its size is unknown and a seek from the end fails.
    EXPECT_LT(avio_size(io), 0);
    EXPECT_LT(avio_seek(io, -2, SEEK_END), 0);

    std::uint8_t into[10] = {};
    ASSERT_EQ(avio_read(io, into, 10), 10);
    // All 10 bytes are consumed, so this single-byte read must block waiting for more.
    auto blocked = std::async(std::launch::async, [&] { return avio_r8(io); });
    std::this_thread::sleep_for(100ms);
    EXPECT_TRUE(source.isWaiting());
    source.cancel();
    ASSERT_EQ(blocked.wait_for(5s), std::future_status::ready);
    EXPECT_EQ(blocked.get(), 0);   // nothing came
    // The cancelled read sets an error on the context, which tells it apart from a normal end.
    EXPECT_NE(io->error, 0);

    // This source is created before finish, yet it sees the size of 10 afterwards, so the size is
    // read when asked for.
    MemorySource later(stream);
    stream->finish();
    EXPECT_EQ(avio_size(later.context()), 10);
    EXPECT_EQ(avio_seek(later.context(), 7, SEEK_SET), 7);
    EXPECT_EQ(avio_r8(later.context()), '7');
    // Skipping 2 from offset 8 reaches offset 10, the end, so the next byte read gives 0 and sets
    // EOF.
    avio_skip(later.context(), 2);
    EXPECT_EQ(avio_r8(later.context()), 0);
    EXPECT_TRUE(avio_feof(later.context()));
    // Calling the seek callback directly with -3 from the end gives 10 - 3 = 7.
    EXPECT_EQ(later.context()->seek(later.context()->opaque, -3, SEEK_END), 7);
}
