/*
 * Checks writeJpeg by writing bitmaps and decoding them back with decodePicture. The round trip
 * must keep the size and colours within a small tolerance, and translucent pixels must be
 * flattened over black. Quality is clamped, and higher quality writes more bytes. A failed write
 * must leave the existing file and no stray entries, and a successful one must replace the file.
 */
#include "platform/jpeg_writer.h"

#include "platform/picture_decoder.h"
#include "support/temp_dir.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace vexa::platform {
namespace {

using test::TempDir;

// Gives the largest difference between matching bytes of the two pixels, over all four 8-bit
// channels, so a tolerance can absorb JPEG loss.
int channelDistance(std::uint32_t a, std::uint32_t b)
{
    int worst = 0;
    for (int shift = 0; shift < 32; shift += 8)
        worst = std::max(worst, std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)));
    return worst;
}

QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Left half opaque orange, right half translucent green (premultiplied).
Bitmap halves()
{
    // With alpha in the top byte, the right half has alpha 0x80 and green already premultiplied to
    // 0x80.
    Bitmap bitmap(64, 32);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 64; ++x)
            bitmap.setPixel(x, y, x < 32 ? 0xFFFF8000u : 0x80008000u);
    return bitmap;
}

TEST(JpegWriter, RoundTripKeepsSizeAndColoursAndFlattensOverBlack)
{
    TempDir dir;
    const QString path = dir.file("baked.jpg");
    QString error;
    ASSERT_TRUE(writeJpeg(halves(), path, 100, &error)) << error.toStdString();

    const DecodedPicture back = decodePicture(path);
    ASSERT_TRUE(back.ok()) << back.error.toStdString();
    EXPECT_EQ(back.bitmap.size(), QSize(64, 32));
    EXPECT_TRUE(back.bitmap.isOpaque());
    // A tolerance of 6 per channel allows for lossy compression at quality 100.
    EXPECT_LE(channelDistance(back.bitmap.pixel(16, 16), 0xFFFF8000u), 6);
    // Half-covered green over black.
    EXPECT_LE(channelDistance(back.bitmap.pixel(48, 16), 0xFF008000u), 6);
}

TEST(JpegWriter, QualityIsClampedAndHigherQualityWritesMore)
{
    Bitmap noisy(96, 96);
    // Unrelated per-channel patterns defeat compression, so the file size follows the quality
    // setting.
    for (int y = 0; y < 96; ++y)
        for (int x = 0; x < 96; ++x)
            noisy.setPixel(x, y, 0xFF000000u | std::uint32_t((x * 37 + y * 91) % 256) << 16
                                     | std::uint32_t((x * y) % 256) << 8 | std::uint32_t((x ^ y) * 5 % 256));
    TempDir dir;
    auto written = [&](int quality) {
        const QString path = dir.file(QStringLiteral("q%1.jpg").arg(quality));
        EXPECT_TRUE(writeJpeg(noisy, path, quality));
        return readAll(path);
    };
    EXPECT_GT(written(100).size(), written(50).size());
    // Equal bytes show that 250 is clamped to 100 and -7 to 0, and that the output is
    // deterministic.
    EXPECT_EQ(written(250), written(100));
    EXPECT_EQ(written(-7), written(0));
}

TEST(JpegWriter, FailureLeavesTheOldFileAndNoLeftovers)
{
    TempDir dir;
    const QString existing = dir.write("old.jpg", "old content");
    QDir(dir.path()).mkdir("folder.jpg");

    struct Case {
        const char* name;
        Bitmap bitmap;
        QString path;
    };
    // The four failures are a null bitmap, a target that is a folder, a parent that is a file, and
    // a missing parent folder.
    const std::vector<Case> cases = {
        {"null bitmap over an existing file", Bitmap(), existing},
        {"target is a folder", halves(), dir.file("folder.jpg")},
        {"folder of the target is a file", halves(), existing + "/inside.jpg"},
        {"folder of the target is missing", halves(), dir.file("nowhere/x.jpg")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QString error;
        EXPECT_FALSE(writeJpeg(c.bitmap, c.path, 100, &error));
        EXPECT_FALSE(error.isEmpty());
        // The overload with no error text must fail the same way.
        EXPECT_FALSE(writeJpeg(c.bitmap, c.path)) << "without an error text";
    }
    EXPECT_EQ(readAll(existing), "old content");
    EXPECT_TRUE(QFileInfo(dir.file("folder.jpg")).isDir());
    // Listing hidden entries as well shows that no temporary file outlives a failed write.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
              (QStringList{QStringLiteral("folder.jpg"), QStringLiteral("old.jpg")}));
}

TEST(JpegWriter, ReplacesAnExistingFile)
{
    TempDir dir;
    const QString path = dir.write("baked.jpg", "previous bake");
    ASSERT_TRUE(writeJpeg(halves(), path));
    // Writing over an unrelated file must leave a decodable JPEG of the new size.
    const DecodedPicture back = decodePicture(path);
    ASSERT_TRUE(back.ok());
    EXPECT_EQ(back.bitmap.size(), QSize(64, 32));
}

} // namespace
} // namespace vexa::platform
