#pragma once

#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QList>
#include <QSize>
#include <array>

// Small picture files made inside the tests, so every pixel is known.
namespace vexa::test {

// A picture whose four quarters have one colour each, in the order top-left,
// top-right, bottom-left, bottom-right.
QImage quarters(QSize size, QImage::Format format, const std::array<QColor, 4>& colours);
// The same with palette indices.
QImage indexedQuarters(QSize size, const QList<QRgb>& palette, const std::array<int, 4>& indices);

// The picture encoded by Qt's writer for the format ("jpeg", "png", "bmp").
QByteArray encoded(const QImage& image, const char* format, int quality = -1);

// A two-frame GIF: the first frame is the quarters of palette indices (with
// an optional transparent index), the second frame is all index 3.
QByteArray gifQuarters(QSize size, const QList<QRgb>& palette, const std::array<int, 4>& indices,
                       int transparentIndex);

// A 32-bit BMP as Windows writes it: plain BGR with the fourth byte 0.
QByteArray bmp32(const QImage& image);

// A JPEG with an EXIF block carrying the orientation tag, placed after SOI.
QByteArray withExifOrientation(const QByteArray& jpeg, int orientation);

// A PNG whose header claims another size (the checksum recomputed), the
// pixel data left as it was.
QByteArray withPngSize(const QByteArray& png, QSize size);

} // namespace vexa::test
