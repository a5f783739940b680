/*
 * Encodes a Bitmap as JPEG in memory and hands the bytes to writeFileAtomically. The bitmap is
 * first copied into an opaque RGB32 QImage, then QImageWriter encodes it into a QBuffer at the
 * clamped quality. Only a complete encoding reaches the file.
 */
#include "platform/jpeg_writer.h"

#include <QBuffer>
#include <QByteArray>
#include <QImageWriter>
#include <algorithm>

#include "platform/atomic_file.h"

namespace vexa::platform {
namespace {

// JPEG has no alpha. Dropping the alpha of premultiplied pixels is the same
// as laying the picture over black, which is what a translucent edge shows.
QImage flattenOverBlack(const Bitmap& bitmap)
{
    QImage opaque(bitmap.size(), QImage::Format_RGB32);
    if (opaque.isNull())
        return opaque;
    for (int y = 0; y < bitmap.height(); ++y) {
        const std::uint32_t* from = bitmap.row(y);
        auto* to = reinterpret_cast<std::uint32_t*>(opaque.scanLine(y));
        for (int x = 0; x < bitmap.width(); ++x)
            to[x] = from[x] | 0xFF000000u;
    }
    return opaque;
}

} // namespace

bool writeJpeg(const Bitmap& bitmap, const QString& path, int quality, QString* error)
{
    auto fail = [&](const QString& why) {
        if (error)
            *error = why;
        return false;
    };
    if (bitmap.isNull())
        return fail(QStringLiteral("no picture to write to %1").arg(path));

    const QImage opaque = flattenOverBlack(bitmap);
    if (opaque.isNull())
        return fail(QStringLiteral("not enough memory to write %1").arg(path));

    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    // A quality outside 0 to 100 is clamped, so 150 encodes as 100.
    writer.setQuality(std::clamp(quality, 0, 100));
    if (!writer.write(opaque))
        return fail(QStringLiteral("cannot encode %1: %2").arg(path, writer.errorString()));
    buffer.close();
    return writeFileAtomically(path, bytes, error);
}

} // namespace vexa::platform
