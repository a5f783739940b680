/*
 * Draws gallery thumbnails and caches them as PNG files in a per-user folder. galleryThumbnail
 * first tries the cache file named by cachedThumbnailPath and accepts it only at the expected
 * size. Otherwise it decodes at twice the thumbnail size, draws with drawGalleryThumbnail and
 * stores the result atomically; a failed store does not change what is returned.
 * galleryThumbnailSize feeds the drawing, the decode size and the cache key alike, so all three
 * change together.
 */
#include "shell/gallery_thumbnail.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QPainter>

#include "platform/app_paths.h"
#include "platform/atomic_file.h"
#include "render/motion_geometry.h"

namespace vexa::app {

namespace {

// Raised when the look of thumbnails changes, so old cache files are not used.
constexpr int kThumbnailLook = 1;

// This is the alpha of the one-pixel white frame around sticker thumbnails.
constexpr int kStickerFrameAlpha = 200;

QImage blankThumbnail(QSize size, QRgb fill)
{
    // Premultiplied ARGB is the same format that cached thumbnails are converted to, so both
    // sources return alike.
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(fill);
    return image;
}

QImage stickerThumbnail(const QImage& picture)
{
    const QSize size = galleryThumbnailSize(GalleryKind::Sticker);
    QImage thumbnail = blankThumbnail(size, kStickerThumbnailBackground);
    QPainter painter(&thumbnail);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // The source rectangle from coverCrop is scaled over the whole target, so the sticker fills
    // all 46 x 46 pixels.
    painter.drawImage(QRect(QPoint(0, 0), size), picture, render::coverCrop(picture.size(), size));
    painter.setPen(QColor(255, 255, 255, kStickerFrameAlpha));
    painter.setBrush(Qt::NoBrush);
    // Width and height minus one put the outline on pixels 0 and 45 of a 46-pixel square, its
    // outermost ones.
    painter.drawRect(QRect(0, 0, size.width() - 1, size.height() - 1));
    return thumbnail;
}

QImage edgeThumbnail(const QImage& picture)
{
    const QSize size = galleryThumbnailSize(GalleryKind::Edge);
    QImage thumbnail = blankThumbnail(size, qRgba(0, 0, 0, 0));
    QPainter painter(&thumbnail);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // Around the fitted rectangle the fill stays fully transparent.
    painter.drawImage(render::fittedRect(picture.size(), size, true), picture);
    return thumbnail;
}

// The smallest decode that still fills the thumbnail well.
QSize decodeSizeFor(GalleryKind kind)
{
    // This gives 92 x 92 for stickers and 192 x 144 for edges.
    return galleryThumbnailSize(kind) * 2;
}

} // namespace

QSize galleryThumbnailSize(GalleryKind kind)
{
    // Every kind other than Sticker gets 96 x 72.
    return kind == GalleryKind::Sticker ? QSize(46, 46) : QSize(96, 72);
}

QImage drawGalleryThumbnail(const QImage& picture, GalleryKind kind)
{
    // A null picture gives a null image with nothing painted.
    if (picture.isNull())
        return {};
    return kind == GalleryKind::Sticker ? stickerThumbnail(picture) : edgeThumbnail(picture);
}

QString cachedThumbnailPath(const QString& path, GalleryKind kind)
{
    const QFileInfo file(path);
    const QSize size = galleryThumbnailSize(kind);
    // Changing the absolute path, byte size, modification time, thumbnail size or kThumbnailLook
    // changes the key and so the file name.
    const QString key = QStringLiteral("%1|%2|%3|%4x%5|%6")
                            .arg(file.absoluteFilePath())
                            .arg(file.size())
                            .arg(file.lastModified().toMSecsSinceEpoch())
                            .arg(size.width())
                            .arg(size.height())
                            .arg(kThumbnailLook);
    // SHA-1 in hex is always 40 characters, so no character of the source path reaches the cache
    // file name.
    const QByteArray name = QCryptographicHash::hash(key.toUtf8(), QCryptographicHash::Sha1).toHex();
    return platform::AppPaths::current().galleryThumbnailDir() + QString::fromLatin1(name) + QStringLiteral(".png");
}

QImage galleryThumbnail(const QString& path, GalleryKind kind, platform::DecodeStatus* status)
{
    // Ok is set first, so a cache hit or a successful draw both report Ok.
    if (status)
        *status = platform::DecodeStatus::Ok;
    const QString cached = cachedThumbnailPath(path, kind);
    QImage thumbnail(cached);
    // A cache file of another size is ignored and rebuilt.
    if (!thumbnail.isNull() && thumbnail.size() == galleryThumbnailSize(kind))
        return thumbnail.convertToFormat(QImage::Format_ARGB32_Premultiplied);

    const platform::DecodedPicture decoded = platform::decodePicture(path, {decodeSizeFor(kind)});
    if (!decoded.ok()) {
        if (status)
            *status = decoded.status;
        return {};
    }
    thumbnail = drawGalleryThumbnail(decoded.bitmap.image(), kind);

    // The cache only saves time: a thumbnail that cannot be stored is still shown.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    // The steps short-circuit in order: make the folder, open the buffer, encode the PNG. Any
    // failure skips the write, and the write's own result is ignored.
    if (QDir().mkpath(QFileInfo(cached).absolutePath()) && buffer.open(QIODevice::WriteOnly)
        && thumbnail.save(&buffer, "PNG"))
        platform::writeFileAtomically(cached, bytes);
    return thumbnail;
}

} // namespace vexa::app
