#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <cmath>

#include "platform/video_decoder.h"
#include "support/clip_fixtures.h"
#include "support/temp_dir.h"

using namespace vexa;
using platform::Bitmap;
using platform::VideoDecoder;
using test::runFfmpeg;

namespace {

// A tiny H.264 testsrc2 clip at `rate`.
QStringList tinyClip(const QString& rate, double seconds = 1.0)
{
    return {"-f", "lavfi", "-i",
            QStringLiteral("testsrc2=size=64x48:rate=%1:duration=%2").arg(rate).arg(seconds),
            "-pix_fmt", "yuv420p", "-c:v", "libx264", "-preset", "ultrafast"};
}

// A white bar racing over black, 50 pictures a second woven into 25 MPEG-2
// frames a second: every frame combs at the bar's edges unless deinterlaced.
// `flagged` marks the frames interlaced; otherwise they claim to be progressive.
QStringList wovenClip(bool flagged)
{
    QStringList a{"-f", "lavfi", "-i",
                  "color=black:s=160x90:r=50:d=1[bg];color=white:s=40x90:r=50[bar];"
                  "[bg][bar]overlay=x='mod(n*8,160)':y=0:shortest=1"};
    if (flagged)
        a << "-vf" << "tinterlace=4" << "-flags" << "+ildct+ilme" << "-top" << "1";
    else
        a << "-vf" << "tinterlace=4,setfield=prog";
    a << "-c:v" << "mpeg2video" << "-q:v" << "2";
    return a;
}

// Ten interlaced MPEG-2 frames of the given size in a transport stream, which
// can be joined to another by plain concatenation.
QStringList interlacedPiece(const QString& size)
{
    return {"-f", "lavfi", "-i", QStringLiteral("testsrc2=s=%1:r=50:d=0.4").arg(size),
            "-vf", "tinterlace=4", "-flags", "+ildct+ilme", "-top", "1",
            "-c:v", "mpeg2video", "-q:v", "2", "-f", "mpegts"};
}

// A still of one colour, 0xC03020, stored with the given YUV matrix and range
// and tagged with them.
QStringList colourClip(const QString& matrix, const QString& tag, const QString& range)
{
    return {"-f", "lavfi", "-i", "color=0xC03020:s=64x48:d=0.2,format=rgb24",
            "-vf", QStringLiteral("scale=out_color_matrix=%1:out_range=%2,format=yuv420p").arg(matrix, range),
            "-colorspace", tag, "-color_range", range, "-c:v", "libx264", "-preset", "ultrafast", "-qp", "0"};
}

// Pixels whose green differs from both neighbours above and below, in the
// same direction, by more than a quarter of the range: the teeth of combing.
int combedPixels(const Bitmap& b)
{
    int count = 0;
    for (int y = 1; y + 1 < b.height(); ++y)
        for (int x = 0; x < b.width(); ++x) {
            auto green = [&b, x](int row) { return static_cast<int>((b.pixel(x, row) >> 8) & 0xFF); };
            const int up = green(y) - green(y - 1);
            const int down = green(y) - green(y + 1);
            if ((up > 64 && down > 64) || (up < -64 && down < -64))
                ++count;
        }
    return count;
}

bool allBlack(const Bitmap& b)
{
    for (int y = 0; y < b.height(); ++y)
        for (int x = 0; x < b.width(); ++x)
            if ((b.pixel(x, y) & 0xFFFFFFu) != 0)
                return false;
    return true;
}

// The clips are made once for the whole suite.
class VideoDecoderTest : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        if (test::ffmpegProgram().isEmpty())
            return;
        dir_ = new test::TempDir;
        made_ = runFfmpeg(tinyClip("25") << dir_->file("pal.mp4"))
             && runFfmpeg(tinyClip("30000/1001") << dir_->file("ntsc.mp4"))
             && runFfmpeg(tinyClip("25", 2) << "-movflags" << "+faststart" << dir_->file("front.mp4"))
             && runFfmpeg(wovenClip(true) << dir_->file("interlaced.mkv"))
             && runFfmpeg(wovenClip(false) << dir_->file("woven.mkv"))
             && runFfmpeg({"-f", "lavfi", "-i", "sine=duration=0.5", dir_->file("sound.m4a")})
             && runFfmpeg(colourClip("bt709", "bt709", "tv") << dir_->file("hd.mp4"))
             && runFfmpeg(colourClip("bt601", "smpte170m", "tv") << dir_->file("sd.mp4"))
             && runFfmpeg(colourClip("bt709", "bt709", "pc") << dir_->file("full.mp4"))
             && runFfmpeg({"-i", dir_->file("pal.mp4"), "-c", "copy", dir_->file("pal.ts")})
             && runFfmpeg({"-i", dir_->file("pal.mp4"), "-c", "copy", dir_->file("pal.mkv")})
             && runFfmpeg(tinyClip("25") << "-c:v" << "mpeg4" << "-f" << "m4v" << dir_->file("raw.m4v"))
             && runFfmpeg(interlacedPiece("160x90") << dir_->file("big.ts"))
             && runFfmpeg(interlacedPiece("128x72") << dir_->file("small.ts"))
             && QFile::copy(dir_->file("pal.mp4"), dir_->file("http:x.mp4"))
             && QFile::copy(dir_->file("pal.mp4"), dir_->file("pipe:x.mp4"));
        // First halves: the index at the end is missing, or the pictures are.
        for (const char* name : {"pal.mp4", "front.mp4"}) {
            QFile whole(dir_->file(name));
            made_ = made_ && whole.open(QIODevice::ReadOnly);
            dir_->write(QStringLiteral("half-") + name, whole.read(whole.size() / 2));
        }
        // A broadcast that switches picture size half-way.
        QFile big(dir_->file("big.ts")), small(dir_->file("small.ts"));
        made_ = made_ && big.open(QIODevice::ReadOnly) && small.open(QIODevice::ReadOnly);
        dir_->write("switch.ts", big.readAll() + small.readAll());
        // The index and not one picture.
        QFile front(dir_->file("front.mp4"));
        made_ = made_ && front.open(QIODevice::ReadOnly);
        const QByteArray bytes = front.readAll();
        dir_->write("index-only.mp4", bytes.left(bytes.indexOf("mdat") + 4));
    }
    static void TearDownTestSuite()
    {
        delete dir_;
        dir_ = nullptr;
    }
    void SetUp() override
    {
        if (test::ffmpegProgram().isEmpty())
            GTEST_SKIP() << "ffmpeg is not installed";
        ASSERT_TRUE(made_) << "ffmpeg could not make the test clips";
    }
    static QString file(const char* name) { return dir_->file(QString::fromUtf8(name)); }

    static inline test::TempDir* dir_ = nullptr;
    static inline bool made_ = false;
};

} // namespace

TEST_F(VideoDecoderTest, DecodesEveryFrameWithItsRateSizeAndTime)
{
    const struct {
        const char* file;
        int rateNum, rateDen;
        QSize size;
        int frames;
    } cases[] = {
        {"pal.mp4", 25, 1, {64, 48}, 25},
        {"ntsc.mp4", 30000, 1001, {64, 48}, 30},
        {"interlaced.mkv", 25, 1, {160, 90}, 25},
        // Times count from the stream's start, not the transport stream's clock.
        {"pal.ts", 25, 1, {64, 48}, 25},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        VideoDecoder decoder;
        ASSERT_TRUE(decoder.open(file(c.file))) << decoder.lastError().toStdString();
        EXPECT_TRUE(decoder.isOpen());
        EXPECT_EQ(decoder.frameRateNumerator(), c.rateNum);
        EXPECT_EQ(decoder.frameRateDenominator(), c.rateDen);
        EXPECT_EQ(decoder.frameSize(), c.size);
        int frames = 0;
        Bitmap bitmap;
        while (decoder.decode()) {
            const std::int64_t expectedUs = std::llround(frames * 1e6 * c.rateDen / c.rateNum);
            EXPECT_NEAR(decoder.currentPtsUs(), expectedUs, 1) << "frame " << frames;
            decoder.copyTo(bitmap);
            ASSERT_EQ(bitmap.size(), c.size);
            EXPECT_TRUE(bitmap.isOpaque()) << "frame " << frames;
            EXPECT_FALSE(allBlack(bitmap)) << "frame " << frames;
            ++frames;
        }
        EXPECT_EQ(frames, c.frames);
        EXPECT_TRUE(decoder.lastError().isEmpty()) << decoder.lastError().toStdString();
        // The end stays the end, and the last frame stays at hand.
        EXPECT_FALSE(decoder.decode());
        EXPECT_FALSE(decoder.decode());
        Bitmap last;
        decoder.copyTo(last);
        EXPECT_EQ(last.image(), bitmap.image());
    }
}

TEST_F(VideoDecoderTest, ColoursFollowTheClipsOwnMatrixAndRange)
{
    for (const char* name : {"hd.mp4", "sd.mp4", "full.mp4"}) {
        SCOPED_TRACE(name);
        VideoDecoder decoder;
        ASSERT_TRUE(decoder.open(file(name))) << decoder.lastError().toStdString();
        ASSERT_TRUE(decoder.decode());
        Bitmap bitmap;
        decoder.copyTo(bitmap);
        const std::uint32_t p = bitmap.pixel(32, 24);
        EXPECT_EQ(p >> 24, 0xFFu);
        EXPECT_NEAR(static_cast<int>((p >> 16) & 0xFF), 0xC0, 4);
        EXPECT_NEAR(static_cast<int>((p >> 8) & 0xFF), 0x30, 4);
        EXPECT_NEAR(static_cast<int>(p & 0xFF), 0x20, 4);
    }
}

TEST_F(VideoDecoderTest, NamesThatLookLikeAddressesAreFiles)
{
    // Relative names, as a user's folder would hold them.
    const QString before = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(dir_->path()));
    for (const char* name : {"http:x.mp4", "pipe:x.mp4"}) {
        SCOPED_TRACE(name);
        VideoDecoder decoder;
        EXPECT_TRUE(decoder.open(QString::fromUtf8(name))) << decoder.lastError().toStdString();
        EXPECT_TRUE(decoder.decode());
        EXPECT_EQ(decoder.frameSize(), QSize(64, 48));
    }
    QDir::setCurrent(before);
}

TEST_F(VideoDecoderTest, DeinterlacesOnlyInterlacedFrames)
{
    // The same woven pictures: flagged interlaced they are deinterlaced,
    // claimed progressive they are left as they are.
    const struct {
        const char* file;
        bool combs;
    } cases[] = {{"interlaced.mkv", false}, {"woven.mkv", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        VideoDecoder decoder;
        ASSERT_TRUE(decoder.open(file(c.file))) << decoder.lastError().toStdString();
        Bitmap bitmap;
        int frames = 0, combed = 0;
        while (decoder.decode()) {
            decoder.copyTo(bitmap);
            // The first frame has no earlier one to borrow the missing field from.
            if (frames++ > 0)
                combed += combedPixels(bitmap);
        }
        ASSERT_EQ(frames, 25);
        // A 40-pixel bar moving 8 pixels a field leaves about 8 x 90 teeth per
        // frame at each edge; a clean frame leaves next to none.
        if (c.combs)
            EXPECT_GT(combed, 24 * 500);
        else
            EXPECT_LT(combed, 24 * 20);
    }
}

TEST_F(VideoDecoderTest, AnInterlacedClipThatChangesSizeKeepsEveryFrameAtTheFirstSize)
{
    VideoDecoder decoder;
    ASSERT_TRUE(decoder.open(file("switch.ts"))) << decoder.lastError().toStdString();
    ASSERT_EQ(decoder.frameSize(), QSize(160, 90));
    int frames = 0;
    Bitmap bitmap;
    while (decoder.decode()) {
        decoder.copyTo(bitmap);
        EXPECT_EQ(bitmap.size(), QSize(160, 90));
        EXPECT_TRUE(bitmap.isOpaque());
        ++frames;
    }
    // Not even the frame the deinterlacer held at the switch is lost: as many
    // as ffmpeg decodes (the joint itself costs one, in the libraries).
    const auto crcs = runFfmpeg({"-i", file("switch.ts"), "-map", "0:v", "-f", "framecrc", "-"});
    ASSERT_TRUE(crcs.has_value());
    int decodable = 0;
    for (const QByteArray& line : crcs->split('\n'))
        decodable += !line.isEmpty() && !line.startsWith('#');
    EXPECT_GE(decodable, 19);
    EXPECT_EQ(frames, decodable);
    EXPECT_TRUE(decoder.lastError().isEmpty()) << decoder.lastError().toStdString();
}

TEST_F(VideoDecoderTest, RefusesWhatIsNotAClipWithAMessage)
{
    const struct {
        QString path;
        const char* message;
    } cases[] = {
        {dir_->file("missing.mp4"), "cannot open \"%1\": No such file or directory"},
        {dir_->write("text.mp4", "this is not a clip at all, just some words"),
         "cannot open \"%1\": Invalid data found when processing input"},
        {file("sound.m4a"), "no video stream in \"%1\""},
        // The index of an MP4 sits at its end, so half a clip has none.
        {file("half-pal.mp4"), "cannot open \"%1\": Invalid data found when processing input"},
    };
    VideoDecoder decoder;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        EXPECT_FALSE(decoder.open(c.path));
        EXPECT_EQ(decoder.lastError().toStdString(), QString::fromUtf8(c.message).arg(c.path).toStdString());
        EXPECT_FALSE(decoder.isOpen());
        EXPECT_FALSE(decoder.decode());
        EXPECT_EQ(decoder.frameSize(), QSize());
        EXPECT_EQ(decoder.frameRateNumerator(), 0);
        EXPECT_EQ(decoder.frameRateDenominator(), 1);
        EXPECT_EQ(decoder.currentPtsUs(), 0);
        Bitmap untouched(2, 2);
        decoder.copyTo(untouched);
        EXPECT_EQ(untouched.size(), QSize(2, 2));
    }
}

TEST_F(VideoDecoderTest, CutClipsGiveTheFramesTheyHoldThenEndWithAMessage)
{
    // The index is at the front; the pictures stop half-way (mid-packet), or
    // right where they begin.
    const struct {
        const char* file;
        bool someFrames;
        const char* message;
    } cases[] = {
        {"half-front.mp4", true, "cannot decode the video of \"%1\": Invalid data found when processing input"},
        {"index-only.mp4", false, "no picture in the video of \"%1\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        VideoDecoder decoder;
        ASSERT_TRUE(decoder.open(file(c.file))) << decoder.lastError().toStdString();
        int frames = 0;
        Bitmap bitmap;
        while (decoder.decode() && frames < 1000) {
            decoder.copyTo(bitmap);
            EXPECT_EQ(decoder.currentPtsUs(), frames * 40000);
            ++frames;
        }
        EXPECT_EQ(frames > 0, c.someFrames) << frames;
        EXPECT_LT(frames, 50);
        EXPECT_EQ(decoder.lastError().toStdString(), QString::fromUtf8(c.message).arg(file(c.file)).toStdString());
        EXPECT_FALSE(decoder.decode());
    }
}

// How long a clip plays when its metadata does not say: the stream's length,
// the file's (Matroska keeps only that), or for a raw stream without either
// the span of its packets.
TEST_F(VideoDecoderTest, LengthsComeFromTheStreamTheFileOrItsPackets)
{
    const struct {
        const char* name;
        double seconds;
    } cases[] = {
        {"pal.mp4", 1.0}, {"pal.mkv", 1.0}, {"pal.ts", 1.0}, {"raw.m4v", 1.0},
        {"sound.m4a", 0}, {"missing.mp4", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(platform::videoLengthUs(dir_->file(c.name)) / 1e6, c.seconds, 0.045);
    }
}
