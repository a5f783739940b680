/*
 * Builds small picture files, either byte by byte or through Qt's writer, so tests know every
 * pixel and header field they feed to the code under test. quarters and indexedQuarters fill an
 * image by asking quarterOf which quarter each pixel is in. gifQuarters, bmp32 and
 * withExifOrientation write container bytes directly with the little- and big-endian helpers.
 * withPngSize patches the header of an already encoded PNG and recomputes its checksum with crc32.
 * The GIF path runs the pixel indices through lzwUncompressed, which packs 3-bit codes and splits
 * them into sub-blocks.
 */
#include "picture_fixtures.h"

#include <QBuffer>
#include <QImageWriter>
#include <QtEndian>
#include <cstdint>
#include <vector>

namespace vexa::test {
namespace {

// Returns 0 to 3 in the order top-left, top-right, bottom-left, bottom-right; for a 40 by 20 size
// the point (25, 5) has y under 10 and x at least 20, so it gives 1. With an odd width of 5,
// columns 0 and 1 count as left and 2 to 4 as right.
int quarterOf(int x, int y, QSize size)
{
    return (y < size.height() / 2 ? 0 : 2) + (x < size.width() / 2 ? 0 : 1);
}

// Writes only the low 16 bits, low byte first.
void appendLe16(QByteArray& out, int v)
{
    out.append(char(v & 0xFF));
    out.append(char((v >> 8) & 0xFF));
}

void appendLe32(QByteArray& out, std::uint32_t v)
{
    // Low byte first: 54 becomes the bytes 54, 0, 0, 0.
    for (int shift = 0; shift < 32; shift += 8)
        out.append(char((v >> shift) & 0xFF));
}

// High byte first, as the big-endian TIFF fields and the JPEG segment length need.
void appendBe16(QByteArray& out, int v)
{
    out.append(char((v >> 8) & 0xFF));
    out.append(char(v & 0xFF));
}

// LZW data for a GIF with 2-bit codes, kept uncompressed: a clear code after
// every second pixel stops the code width from growing past 3 bits.
QByteArray lzwUncompressed(const std::vector<int>& pixels)
{
    // With a minimum code size of 2 the clear code is 4 and the end code 5, so every pixel index
    // must be 0 to 3.
    constexpr int kClear = 4;
    constexpr int kEnd = 5;
    std::vector<int> codes;
    for (size_t i = 0; i < pixels.size(); ++i) {
        if (i % 2 == 0)
            codes.push_back(kClear);
        codes.push_back(pixels[i]);
    }
    codes.push_back(kEnd);

    QByteArray packed;
    std::uint32_t bits = 0;
    int count = 0;
    // Codes go in least significant bit first, 3 bits each: pixels {1, 2} give codes 4, 1, 2, 5,
    // which pack into the bytes 140 and 10, the last holding only 4 used bits.
    for (int code : codes) {
        bits |= std::uint32_t(code) << count;
        count += 3;
        while (count >= 8) {
            packed.append(char(bits & 0xFF));
            bits >>= 8;
            count -= 8;
        }
    }
    // Flushes a partial final byte; its unused high bits are zero because bits only ever holds
    // count bits.
    if (count > 0)
        packed.append(char(bits & 0xFF));

    QByteArray blocks;
    blocks.append(char(2)); // minimum code size
    // GIF image data goes in sub-blocks of at most 255 bytes, each led by its length; the zero
    // length appended after the loop ends the data.
    for (qsizetype at = 0; at < packed.size(); at += 255) {
        const QByteArray block = packed.mid(at, 255);
        blocks.append(char(block.size()));
        blocks.append(block);
    }
    blocks.append(char(0));
    return blocks;
}

void appendGifFrame(QByteArray& out, QSize size, const std::vector<int>& pixels, int transparentIndex)
{
    // Graphic control extension: the flag byte differs only when transparentIndex is not negative,
    // and the delay field is 10 hundredths of a second.
    out.append("\x21\xF9\x04", 3);
    out.append(char(transparentIndex >= 0 ? 0x05 : 0x04));
    appendLe16(out, 10);
    out.append(char(transparentIndex >= 0 ? transparentIndex : 0));
    out.append(char(0));

    // Image descriptor for a frame at the origin covering the whole screen; its zero flag byte
    // leaves the global colour table in force.
    out.append(char(0x2C));
    appendLe16(out, 0);
    appendLe16(out, 0);
    appendLe16(out, size.width());
    appendLe16(out, size.height());
    out.append(char(0));
    out.append(lzwUncompressed(pixels));
}

// The CRC-32 that PNG uses: all-ones start, the reflected polynomial applied one bit at a time,
// and a final inversion.
std::uint32_t crc32(const QByteArray& bytes)
{
    std::uint32_t crc = 0xFFFFFFFFu;
    for (char c : bytes) {
        crc ^= std::uint8_t(c);
        for (int k = 0; k < 8; ++k)
            crc = (crc & 1u) ? (crc >> 1) ^ 0xEDB88320u : crc >> 1;
    }
    return crc ^ 0xFFFFFFFFu;
}

} // namespace

// setPixelColor converts each colour to whatever format was asked for.
QImage quarters(QSize size, QImage::Format format, const std::array<QColor, 4>& colours)
{
    QImage image(size, format);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            image.setPixelColor(x, y, colours[quarterOf(x, y, size)]);
    return image;
}

QImage indexedQuarters(QSize size, const QList<QRgb>& palette, const std::array<int, 4>& indices)
{
    // Each pixel stores an index into the palette; indices past the palette's end are not checked
    // here.
    QImage image(size, QImage::Format_Indexed8);
    image.setColorTable(palette);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            image.setPixel(x, y, uint(indices[quarterOf(x, y, size)]));
    return image;
}

// Returns an empty array when the writer fails, so a test that writes the result to disk gets an
// empty file; a quality of -1 leaves the writer's default.
QByteArray encoded(const QImage& image, const char* format, int quality)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    writer.setQuality(quality);
    return writer.write(image) ? bytes : QByteArray();
}

QByteArray gifQuarters(QSize size, const QList<QRgb>& palette, const std::array<int, 4>& indices,
                       int transparentIndex)
{
    // The logical screen descriptor follows: the size, the flag byte, background index 0 and no
    // aspect ratio.
    QByteArray out("GIF89a");
    appendLe16(out, size.width());
    appendLe16(out, size.height());
    out.append(char(0x81)); // global table of 4 colours
    out.append(char(0));
    out.append(char(0));
    for (int i = 0; i < 4; ++i) {
        // A palette shorter than four entries is padded with black, and entries past the fourth
        // are dropped; alpha is not written, so transparency comes only from transparentIndex.
        const QRgb c = i < palette.size() ? palette[i] : 0;
        out.append(char(qRed(c)));
        out.append(char(qGreen(c)));
        out.append(char(qBlue(c)));
    }
    std::vector<int> first;
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            first.push_back(indices[quarterOf(x, y, size)]);
    appendGifFrame(out, size, first, transparentIndex);
    // The second frame is all index 3 and has no transparent index.
    appendGifFrame(out, size, std::vector<int>(first.size(), 3), -1);
    // The trailer byte ends the file.
    out.append(char(0x3B));
    return out;
}

QByteArray bmp32(const QImage& image)
{
    // Converting first lets any input format be read back as 32-bit pixels.
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    // Four bytes per pixel keep every row a multiple of four bytes, so no row padding is needed.
    const std::uint32_t pixelBytes = std::uint32_t(rgb.width()) * rgb.height() * 4;
    QByteArray out("BM");
    // The 54-byte offset is the 14-byte file header plus the 40-byte info header; a 40 by 20 image
    // gives a file of 54 + 3200 = 3254 bytes.
    appendLe32(out, 54 + pixelBytes);
    appendLe32(out, 0);
    appendLe32(out, 54);
    appendLe32(out, 40);
    appendLe32(out, std::uint32_t(rgb.width()));
    appendLe32(out, std::uint32_t(rgb.height()));
    appendLe16(out, 1);
    appendLe16(out, 32);
    appendLe32(out, 0); // BI_RGB
    appendLe32(out, pixelBytes);
    appendLe32(out, 2835);
    appendLe32(out, 2835);
    appendLe32(out, 0);
    appendLe32(out, 0);
    // A positive height in the header means bottom-up rows, so the last image row is written
    // first.
    for (int y = rgb.height() - 1; y >= 0; --y) {
        for (int x = 0; x < rgb.width(); ++x) {
            const QRgb c = rgb.pixel(x, y);
            out.append(char(qBlue(c)));
            out.append(char(qGreen(c)));
            out.append(char(qRed(c)));
            out.append(char(0));
        }
    }
    return out;
}

QByteArray withExifOrientation(const QByteArray& jpeg, int orientation)
{
    // Big-endian TIFF header whose first directory starts at offset 8, right after the header.
    QByteArray tiff("MM\x00\x2A\x00\x00\x00\x08", 8);
    appendBe16(tiff, 1); // one entry
    appendBe16(tiff, 0x0112);
    appendBe16(tiff, 3); // SHORT
    // Count 1; the SHORT value and two zero bytes then fill the 4-byte value field.
    tiff.append("\x00\x00\x00\x01", 4);
    appendBe16(tiff, orientation);
    appendBe16(tiff, 0);
    tiff.append("\x00\x00\x00\x00", 4); // no next directory

    const QByteArray payload = QByteArray("Exif\x00\x00", 6) + tiff;
    QByteArray segment("\xFF\xE1", 2);
    // The segment length counts its own two bytes but not the marker.
    appendBe16(segment, int(payload.size()) + 2);
    segment.append(payload);
    // The first two bytes of the JPEG are its start marker, so the EXIF segment becomes the first
    // segment after it.
    return jpeg.left(2) + segment + jpeg.mid(2);
}

QByteArray withPngSize(const QByteArray& png, QSize size)
{
    // Assumes the PNG starts with its 8-byte signature and then the IHDR chunk: length at 8, type
    // at 12, width at 16, height at 20 and CRC at 29.
    QByteArray out = png;
    qToBigEndian<quint32>(quint32(size.width()), out.data() + 16);
    qToBigEndian<quint32>(quint32(size.height()), out.data() + 20);
    // The CRC covers the 4-byte chunk type and the 13 data bytes, hence 17 bytes from offset 12.
    qToBigEndian<quint32>(crc32(out.mid(12, 17)), out.data() + 29);
    return out;
}

} // namespace vexa::test
