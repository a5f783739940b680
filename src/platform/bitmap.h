#pragma once

#include <QImage>
#include <QSize>
#include <cstdint>

namespace vexa::platform {

// The one pixel format of the product: 32-bit premultiplied ARGB, stored as
// 0xAARRGGBB words (QImage::Format_ARGB32_Premultiplied). Opaque pictures keep
// alpha at 255 through every step, so colour matrices that read alpha work.
class Bitmap {
public:
    static constexpr QImage::Format kFormat = QImage::Format_ARGB32_Premultiplied;

    Bitmap() = default;
    // A bitmap of the given size, every pixel 0 (transparent black). A size
    // that cannot be held gives a null bitmap.
    Bitmap(int width, int height);
    explicit Bitmap(QSize size) : Bitmap(size.width(), size.height()) {}
    // Takes a picture in any format and converts it to the product's format.
    // A picture handed over (moved) converts in its own memory where Qt can,
    // so a large decoded picture is never held twice.
    explicit Bitmap(QImage image);

    bool isNull() const { return image_.isNull(); }
    int width() const { return image_.width(); }
    int height() const { return image_.height(); }
    QSize size() const { return image_.size(); }
    QRect rect() const { return image_.rect(); }

    std::uint32_t* row(int y) { return reinterpret_cast<std::uint32_t*>(image_.scanLine(y)); }
    const std::uint32_t* row(int y) const
    {
        return reinterpret_cast<const std::uint32_t*>(image_.constScanLine(y));
    }
    std::uint32_t pixel(int x, int y) const { return row(y)[x]; }
    void setPixel(int x, int y, std::uint32_t argb) { row(y)[x] = argb; }

    // Every pixel to one premultiplied value (0 = transparent black,
    // 0xFF000000 = opaque black).
    void fill(std::uint32_t argb);

    // The picture for drawing with QPainter and for saving.
    QImage& image() { return image_; }
    const QImage& image() const { return image_; }

    // True when every pixel has alpha 255.
    bool isOpaque() const;

private:
    QImage image_;
};

inline constexpr std::uint32_t kOpaqueBlack = 0xFF000000u;
inline constexpr std::uint32_t kOpaqueWhite = 0xFFFFFFFFu;
inline constexpr std::uint32_t kTransparent = 0u;

} // namespace vexa::platform
