/*
 * Tests decodePicture on pictures generated by the fixtures: each accepted format must decode to
 * premultiplied pixels in Bitmap::kFormat, and bad, missing or oversized inputs must give a
 * matching DecodeStatus and error text. Most pictures are four solid quarters, checked by sampling
 * the centre of each quarter within a per-channel tolerance. Further tests cover the memory
 * ceiling judged from the header, EXIF orientation, JPEG reduction by eighths toward a requested
 * size, and decoding on several threads at once.
 */
#include "platform/picture_decoder.h"
#include "platform/picture_reader.h"

#include "picture_fixtures.h"
#include "support/temp_dir.h"

#include <QDir>
#include <functional>
#include <gtest/gtest.h>
#include <thread>
#include <vector>

namespace vexa::platform {
namespace {

using test::TempDir;

// 64x48 keeps fixtures small while leaving each quarter wide enough that its centre lies far from
// the colour edges.
const QSize kSmall(64, 48);

// Centres of the four quarters: top-left, top-right, bottom-left, bottom-right.
std::array<QPoint, 4> quarterCentres(QSize size)
{
    // For 64x48 the centres are (16,12), (48,12), (16,36) and (48,36).
    const int x0 = size.width() / 4, x1 = size.width() * 3 / 4;
    const int y0 = size.height() / 4, y1 = size.height() * 3 / 4;
    return {QPoint(x0, y0), QPoint(x1, y0), QPoint(x0, y1), QPoint(x1, y1)};
}

// Largest difference among the four 8-bit channels of two packed pixels: 0xFF102030 against
// 0xFF122030 gives 2.
int channelDistance(std::uint32_t a, std::uint32_t b)
{
    int worst = 0;
    for (int shift = 0; shift < 32; shift += 8)
        worst = std::max(worst, std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)));
    return worst;
}

void expectQuarters(const Bitmap& bitmap, const std::array<QColor, 4>& colours, int tolerance)
{
    const auto centres = quarterCentres(bitmap.size());
    for (int q = 0; q < 4; ++q) {
        const std::uint32_t actual = bitmap.pixel(centres[q].x(), centres[q].y());
        // Bitmap holds premultiplied pixels, so the expected colour is premultiplied too: blue at
        // alpha 128 becomes blue 128.
        const std::uint32_t expected = qPremultiply(colours[q].rgba());
        EXPECT_LE(channelDistance(actual, expected), tolerance)
            << "quarter " << q << ": got " << std::hex << actual << ", want " << expected;
    }
}

const std::array<QColor, 4> kOpaqueColours = {QColor(255, 0, 0), QColor(0, 160, 0), QColor(0, 0, 255),
                                              QColor(200, 200, 200)};
// The fully transparent green premultiplies to all zero, so its colour cannot survive and only the
// premultiplied value is compared.
const std::array<QColor, 4> kAlphaColours = {QColor(255, 0, 0), QColor(0, 0, 255, 128),
                                             QColor(0, 255, 0, 0), QColor(255, 255, 255, 64)};
// 16-bit values whose nearest 8-bit value differs from their high byte.
const std::array<QColor, 4> kDeepColours = {
    QColor::fromRgba64(0x80FF, 0x3FFF, 0xFFFF, 0xFFFF), QColor::fromRgba64(0xFFFF, 0x0000, 0x7FFF, 0x8000),
    QColor::fromRgba64(0x0000, 0xC0C0, 0x0000, 0xFFFF), QColor::fromRgba64(0x1234, 0x5678, 0x9ABC, 0xFFFF)};
const std::array<QColor, 4> kGreys = {QColor(0, 0, 0), QColor(90, 90, 90), QColor(180, 180, 180),
                                      QColor(255, 255, 255)};
// Index 0 is fully transparent, so palette formats must carry transparency through to the bitmap.
const QList<QRgb> kPalette = {qRgba(0, 0, 0, 0), qRgb(255, 0, 0), qRgb(0, 200, 0), qRgb(0, 0, 255)};

// tolerance is the largest allowed channel difference at each quarter centre; opaque marks cases
// whose bitmap must report isOpaque.
struct FormatCase {
    const char* name;
    QString fileName;
    QByteArray bytes;
    std::array<QColor, 4> expected;
    bool opaque;
    int tolerance;
};

QByteArray smallQuarters(QImage::Format format, const std::array<QColor, 4>& colours, const char* writer,
                         int quality = -1)
{
    return test::encoded(test::quarters(kSmall, format, colours), writer, quality);
}

TEST(PictureDecoder, DecodesEachAcceptedFormatToPremultipliedPixels)
{
    const std::array<QColor, 4> paletteColours = {QColor(0, 0, 0, 0), QColor(255, 0, 0), QColor(0, 200, 0),
                                                  QColor(0, 0, 255)};
    // A palette without a transparent entry, so the BMP palette case can also require an opaque
    // result.
    const QList<QRgb> opaquePalette = {qRgb(10, 20, 30), qRgb(255, 0, 0), qRgb(0, 200, 0), qRgb(0, 0, 255)};
    const std::array<QColor, 4> opaquePaletteColours = {QColor(10, 20, 30), QColor(255, 0, 0), QColor(0, 200, 0),
                                                        QColor(0, 0, 255)};
    const std::vector<FormatCase> cases = {
        {"jpeg", "a.jpg", smallQuarters(QImage::Format_RGB32, kOpaqueColours, "jpeg", 100), kOpaqueColours, true, 12},
        {"png with alpha", "a.png", smallQuarters(QImage::Format_ARGB32, kAlphaColours, "png"), kAlphaColours, false,
         1},
        {"png 16-bit", "deep.png", smallQuarters(QImage::Format_RGBA64, kDeepColours, "png"), kDeepColours, false, 1},
        {"png palette with transparency", "pal.png",
         test::encoded(test::indexedQuarters(kSmall, kPalette, {0, 1, 2, 3}), "png"), paletteColours, false, 0},
        {"png grey", "grey.png", smallQuarters(QImage::Format_Grayscale8, kGreys, "png"), kGreys, true, 0},
        {"gif first frame with transparency", "a.gif", test::gifQuarters(kSmall, kPalette, {0, 1, 2, 3}, 0),
         paletteColours, false, 0},
        {"bmp 24-bit", "a.bmp", smallQuarters(QImage::Format_RGB888, kOpaqueColours, "bmp"), kOpaqueColours, true, 0},
        {"bmp 32-bit with unused fourth byte", "b.bmp",
         test::bmp32(test::quarters(kSmall, QImage::Format_RGB32, kOpaqueColours)), kOpaqueColours, true, 0},
        {"bmp palette", "pal.bmp", test::encoded(test::indexedQuarters(kSmall, opaquePalette, {0, 1, 2, 3}), "bmp"),
         opaquePaletteColours, true, 0},
    };

    TempDir dir;
    for (const FormatCase& c : cases) {
        SCOPED_TRACE(c.name);
        // An empty fixture would make the decode failure below point at the decoder rather than at
        // the fixture.
        ASSERT_FALSE(c.bytes.isEmpty());
        const DecodedPicture picture = decodePicture(dir.write(c.fileName, c.bytes));
        ASSERT_EQ(picture.status, DecodeStatus::Ok) << picture.error.toStdString();
        EXPECT_TRUE(picture.error.isEmpty());
        EXPECT_EQ(picture.bitmap.size(), kSmall);
        EXPECT_EQ(picture.fullSize, kSmall);
        EXPECT_EQ(picture.bitmap.image().format(), Bitmap::kFormat);
        if (c.opaque) {
            EXPECT_TRUE(picture.bitmap.isOpaque());
        }
        expectQuarters(picture.bitmap, c.expected, c.tolerance);
    }
}

// Reads header bytes to confirm each fixture's kind: in PNG, 8 signature bytes plus the IHDR
// length, type, width and height put the bit depth at 24 and the colour type at 25; in BMP the
// 14-byte file header puts bits per pixel at 28.
TEST(PictureDecoder, FixturesAreTheKindsTheyClaim)
{
    const QByteArray deep = smallQuarters(QImage::Format_RGBA64, kDeepColours, "png");
    EXPECT_EQ(deep.at(24), 16) << "PNG bit depth";
    const QByteArray bmp24 = smallQuarters(QImage::Format_RGB888, kOpaqueColours, "bmp");
    EXPECT_EQ(bmp24.at(28), 24) << "BMP bits per pixel";
    const QByteArray palette = test::encoded(test::indexedQuarters(kSmall, kPalette, {0, 1, 2, 3}), "png");
    EXPECT_EQ(palette.at(25), 3) << "PNG colour type: palette";
}

struct StatusCase {
    const char* name;
    std::function<QString(const TempDir&)> make;
    DecodeStatus expected;
};

QByteArray smallPng()
{
    return smallQuarters(QImage::Format_RGB32, kOpaqueColours, "png");
}

// 256x256 makes the JPEG large enough that cutting it at 120 bytes lands in its header and cutting
// at two thirds lands in its scan data.
QByteArray smallJpeg()
{
    return test::encoded(test::quarters(QSize(256, 256), QImage::Format_RGB32, kOpaqueColours), "jpeg", 90);
}

TEST(PictureDecoder, DecidesByContentAndReportsWhyItFails)
{
    const std::vector<StatusCase> cases = {
        {"png named .jpg", [](const TempDir& d) { return d.write("png.jpg", smallPng()); }, DecodeStatus::Ok},
        {"jpeg named .png", [](const TempDir& d) { return d.write("jpeg.png", smallJpeg()); }, DecodeStatus::Ok},
        {"text named .png", [](const TempDir& d) { return d.write("text.png", "just some words\n"); },
         DecodeStatus::Undecodable},
        {"empty file", [](const TempDir& d) { return d.write("empty.jpg", QByteArray()); }, DecodeStatus::Undecodable},
        {"webp named .png",
         [](const TempDir& d) {
             return d.write("webp.png", smallQuarters(QImage::Format_RGB32, kOpaqueColours, "webp"));
         },
         DecodeStatus::Undecodable},
        {"tiff named .bmp",
         [](const TempDir& d) {
             return d.write("tiff.bmp", smallQuarters(QImage::Format_RGB32, kOpaqueColours, "tiff"));
         },
         DecodeStatus::Undecodable},
        {"png cut in its pixel data",
         [](const TempDir& d) {
             const QByteArray png = smallPng();
             // PNG ends with the 12-byte IEND chunk, so removing 40 bytes cuts into the pixel data
             // itself.
             return d.write("cut.png", png.left(png.size() - 40));
         },
         DecodeStatus::Undecodable},
        // libjpeg recovers from a cut in the scan data as viewers do: the
        // lost part is grey and the reader reports no error.
        {"jpeg cut in its pixel data",
         [](const TempDir& d) {
             const QByteArray jpeg = smallJpeg();
             return d.write("half.jpg", jpeg.left(jpeg.size() * 2 / 3));
         },
         DecodeStatus::Ok},
        {"jpeg cut in its header", [](const TempDir& d) { return d.write("cut.jpg", smallJpeg().left(120)); },
         DecodeStatus::Undecodable},
        {"png header claiming more than its data",
         [](const TempDir& d) { return d.write("lies.png", test::withPngSize(smallPng(), QSize(9000, 9000))); },
         DecodeStatus::Undecodable},
        {"png header claiming 40000x40000",
         [](const TempDir& d) { return d.write("huge.png", test::withPngSize(smallPng(), QSize(40000, 40000))); },
         DecodeStatus::TooLarge},
        {"png header claiming more pixels than allowed",
         [](const TempDir& d) { return d.write("many.png", test::withPngSize(smallPng(), QSize(20000, 10001))); },
         DecodeStatus::TooLarge},
        {"png header with a side too long",
         [](const TempDir& d) { return d.write("long.png", test::withPngSize(smallPng(), QSize(30001, 10))); },
         DecodeStatus::TooLarge},
        {"missing file", [](const TempDir& d) { return d.file("nowhere.jpg"); }, DecodeStatus::Missing},
        // There, but not a picture file.
        {"directory",
         [](const TempDir& d) {
             // Unlike a missing path, a folder exists, so it reports Undecodable rather than
             // Missing.
             QDir(d.path()).mkdir("folder.jpg");
             return d.file("folder.jpg");
         },
         DecodeStatus::Undecodable},
        {"process memory", [](const TempDir&) { return QStringLiteral("/proc/self/mem"); },
         DecodeStatus::Undecodable},
        {"png without its end chunk",
         [](const TempDir& d) {
             const QByteArray png = smallPng();
             // An IEND chunk is 4 length bytes, 4 type bytes and a 4-byte CRC with no data, so
             // this drops exactly the end chunk.
             return d.write("no-end.png", png.left(png.size() - 12));
         },
         DecodeStatus::Undecodable},
    };

    TempDir dir;
    for (const StatusCase& c : cases) {
        SCOPED_TRACE(c.name);
        const DecodedPicture picture = decodePicture(c.make(dir));
        EXPECT_EQ(picture.status, c.expected) << picture.error.toStdString();
        // Failure invariants: ok() matches Ok, error text is empty only on success, and the bitmap
        // is null exactly when decoding failed.
        EXPECT_EQ(picture.ok(), c.expected == DecodeStatus::Ok);
        EXPECT_EQ(picture.error.isEmpty(), c.expected == DecodeStatus::Ok);
        EXPECT_EQ(picture.bitmap.isNull(), c.expected != DecodeStatus::Ok);
    }
}

TEST(PictureDecoder, TooLargeReportsTheUprightSizeWithoutDecoding)
{
    TempDir dir;
    const DecodedPicture picture =
        decodePicture(dir.write("huge.png", test::withPngSize(smallPng(), QSize(40000, 30000))));
    EXPECT_EQ(picture.status, DecodeStatus::TooLarge);
    // fullSize is filled in from the header even though no pixel was decoded.
    EXPECT_EQ(picture.fullSize, QSize(40000, 30000));
}

// One picture may take at most kMaxPictureBytes while it is decoded, judged
// from the header before any pixel is read: a 16-bit picture reads at 8 bytes
// a pixel and needs a copy at 4, an 8-bit one reads in the product's format.
TEST(PictureDecoder, BoundsTheMemoryOfOnePictureFromItsHeader)
{
    const QByteArray deep = smallQuarters(QImage::Format_RGBA64, kDeepColours, "png");
    const QSize side14000(14000, 14000);
    TempDir dir;
    const QString deepHuge = dir.write("deep.png", test::withPngSize(deep, side14000));
    const DecodedPicture refused = decodePicture(deepHuge);
    EXPECT_EQ(refused.status, DecodeStatus::TooLarge);
    EXPECT_EQ(refused.fullSize, side14000);
    // 14000 times 14000 pixels at 12 bytes each is 2,352,000,000 bytes, while the 8-bit reading at
    // 4 bytes is 784,000,000, so the ceiling lies between them.
    EXPECT_EQ(bytesWhileDecoding(side14000, QImage::Format_RGBA64), 14000LL * 14000 * 12);
    // The same size in 8 bits is within the ceiling (header only: its data is a lie).
    EXPECT_EQ(bytesWhileDecoding(side14000, QImage::Format_ARGB32), 14000LL * 14000 * 4);
    EXPECT_LE(bytesWhileDecoding(side14000, QImage::Format_ARGB32), kMaxPictureBytes);
    EXPECT_GT(bytesWhileDecoding(side14000, QImage::Format_RGBA64), kMaxPictureBytes);
    // A 16-bit picture well within the ceiling still decodes.
    EXPECT_TRUE(decodePicture(dir.write("deep-small.png", deep)).ok());
}

// Qt refuses pictures above 256 MB (counted at 4 bytes a pixel) unless told
// otherwise; panoramas of 70 to 200 megapixels are within the product's limit.
// A 1-bit PNG keeps the file and the reader's own buffer small.
TEST(PictureDecoder, DecodesPicturesBeyondQtsDefaultAllocationLimit)
{
    // 8200 times 8200 is 67,240,000 pixels, 268,960,000 bytes at 4 a pixel, just over 256 MB
    // (268,435,456 bytes).
    QImage mono(8200, 8200, QImage::Format_Mono);
    mono.fill(1);
    // Every pixel is colour index 1 except the corner at index 0, so both colour table entries are
    // checked at opposite corners.
    mono.setPixel(0, 0, 0);
    TempDir dir;
    const QString path = dir.write("panorama.png", test::encoded(mono, "png"));
    const DecodedPicture picture = decodePicture(path);
    ASSERT_TRUE(picture.ok()) << picture.error.toStdString();
    EXPECT_EQ(picture.bitmap.size(), QSize(8200, 8200));
    EXPECT_EQ(picture.bitmap.pixel(0, 0), qPremultiply(mono.color(0)));
    EXPECT_EQ(picture.bitmap.pixel(8199, 8199), qPremultiply(mono.color(1)));
}

// The stored picture is 40x20 with a red marker in its top-left corner; the
// orientation tag decides where the marker is shown.
TEST(PictureDecoder, AppliesThePhotoOrientationTag)
{
    QImage stored(40, 20, QImage::Format_RGB32);
    stored.fill(QColor(0, 0, 255));
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 10; ++x)
            stored.setPixelColor(x, y, QColor(255, 0, 0));
    const QByteArray jpeg = test::encoded(stored, "jpeg", 100);

    struct Case {
        int orientation;
        QSize upright;
        QPoint marker;
    };
    // Orientation 1 leaves the marker top-left; 3 turns the picture half round, putting it
    // bottom-right; 6 and 8 swap the sides to 20x40 and put it top-right and bottom-left
    // respectively.
    const std::vector<Case> cases = {
        {1, QSize(40, 20), QPoint(4, 4)},
        {3, QSize(40, 20), QPoint(35, 15)},
        {6, QSize(20, 40), QPoint(15, 4)},
        {8, QSize(20, 40), QPoint(4, 35)},
    };
    TempDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.orientation);
        const QString path =
            dir.write(QStringLiteral("o%1.jpg").arg(c.orientation), test::withExifOrientation(jpeg, c.orientation));
        const DecodedPicture picture = decodePicture(path);
        ASSERT_TRUE(picture.ok()) << picture.error.toStdString();
        EXPECT_EQ(picture.bitmap.size(), c.upright);
        EXPECT_EQ(picture.fullSize, c.upright);
        EXPECT_LE(channelDistance(picture.bitmap.pixel(c.marker.x(), c.marker.y()), 0xFFFF0000u), 16);
        // The pixel mirrored through the centre lies in the blue area, so for orientation 1 the
        // marker at (4,4) pairs with (35,15).
        const QPoint opposite(c.upright.width() - 1 - c.marker.x(), c.upright.height() - 1 - c.marker.y());
        EXPECT_LE(channelDistance(picture.bitmap.pixel(opposite.x(), opposite.y()), 0xFF0000FFu), 16);
    }
}

TEST(PictureDecoder, ReducesLargeJpegsByEighthsThatStillCoverTheNeed)
{
    auto jpegQuarters = [](QSize size) {
        return test::encoded(test::quarters(size, QImage::Format_RGB32, kOpaqueColours), "jpeg", 90);
    };
    const QByteArray big = jpegQuarters(QSize(4000, 3000));
    const QByteArray odd = jpegQuarters(QSize(4004, 3004));
    // Turned a quarter clockwise, the stored bottom-left quarter shows top-left.
    const std::array<QColor, 4> turned = {kOpaqueColours[2], kOpaqueColours[0], kOpaqueColours[3], kOpaqueColours[1]};

    struct Case {
        const char* name;
        QByteArray bytes;
        QSize atLeast;
        QSize decoded;
        QSize full;
        std::array<QColor, 4> colours;
    };
    // Decoding picks the smallest n of eighths whose size covers the need on both sides: for
    // 2100x1000, four eighths give 2000 wide, too narrow, so five eighths give 2500x1875; one
    // eighth (500x375) is the smallest ever used.
    const std::vector<Case> cases = {
        {"quarter", big, QSize(900, 600), QSize(1000, 750), QSize(4000, 3000), kOpaqueColours},
        {"half would be too small: five eighths", big, QSize(2100, 1000), QSize(2500, 1875), QSize(4000, 3000),
         kOpaqueColours},
        {"nothing smaller covers it", big, QSize(3600, 2900), QSize(4000, 3000), QSize(4000, 3000), kOpaqueColours},
        {"half", big, QSize(2000, 1500), QSize(2000, 1500), QSize(4000, 3000), kOpaqueColours},
        {"eighth at most", big, QSize(10, 10), QSize(500, 375), QSize(4000, 3000), kOpaqueColours},
        {"no need given", big, QSize(), QSize(4000, 3000), QSize(4000, 3000), kOpaqueColours},
        {"sides not divisible", odd, QSize(400, 300), QSize(500, 375), QSize(4004, 3004), kOpaqueColours},
        {"turned, need in upright terms", test::withExifOrientation(big, 6), QSize(600, 900), QSize(750, 1000),
         QSize(3000, 4000), turned},
        {"turned, need wider than the stored height allows", test::withExifOrientation(big, 6), QSize(900, 600),
         QSize(1125, 1500), QSize(3000, 4000), turned},
    };
    TempDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case rewrites the same file name; an empty QSize asks for no reduction.
        const DecodedPicture picture = decodePicture(dir.write("big.jpg", c.bytes), DecodeOptions{c.atLeast});
        ASSERT_TRUE(picture.ok()) << picture.error.toStdString();
        EXPECT_EQ(picture.bitmap.size(), c.decoded);
        // fullSize is always the upright size of the whole picture, whatever reduction was
        // applied.
        EXPECT_EQ(picture.fullSize, c.full);
        EXPECT_TRUE(picture.bitmap.isOpaque());
        expectQuarters(picture.bitmap, c.colours, 12);
    }
}

TEST(PictureDecoder, OtherFormatsIgnoreTheReductionRequest)
{
    TempDir dir;
    const QImage picture800 = test::quarters(QSize(800, 600), QImage::Format_RGB32, kOpaqueColours);
    const QString path = dir.write("big.png", test::encoded(picture800, "png"));
    // A PNG of 800x600 decodes at full size even though only 100x100 was asked for.
    const DecodedPicture picture = decodePicture(path, DecodeOptions{QSize(100, 100)});
    ASSERT_TRUE(picture.ok());
    EXPECT_EQ(picture.bitmap.size(), QSize(800, 600));
}

TEST(PictureDecoder, DecodesFromSeveralThreadsAtOnce)
{
    TempDir dir;
    const QString jpeg = dir.write("a.jpg", smallJpeg());
    const QString png = dir.write("a.png", smallPng());
    const QString rotated = dir.write("r.jpg", test::withExifOrientation(smallJpeg(), 6));
    // Each thread counts into its own slot, so no two threads write the same counter; t % 3 gives
    // each of the three files two threads.
    std::vector<int> failures(6, 0);
    std::vector<std::thread> threads;
    for (int t = 0; t < 6; ++t) {
        threads.emplace_back([&, t] {
            for (int i = 0; i < 20; ++i) {
                const QString& path = t % 3 == 0 ? jpeg : t % 3 == 1 ? png : rotated;
                const DecodedPicture picture = decodePicture(path, DecodeOptions{QSize(60, 60)});
                if (!picture.ok() || picture.bitmap.isNull())
                    ++failures[t];
            }
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    for (int f : failures)
        EXPECT_EQ(f, 0);
}

} // namespace
} // namespace vexa::platform
