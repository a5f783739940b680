/*
 * Produces the bitmaps that editing, previews and frame rendering start from. GetBitmap probes a
 * file so that a large picture is decoded only as large as its working size needs. It then either
 * draws the whole picture into an output frame (mode 1) or resamples the crop, measured in
 * working-size pixels, out of the decode. LoadPictureForFrame pre-scales for picture areas through
 * frameLoadSize, and DrawEdgePicture stretches an overlay over a bitmap. scaledToDecoded links
 * full-size coordinates to a reduced decode.
 */
#include "render/picture_loader.h"

#include <QFileInfo>
#include <QPainter>

#include "platform/notifier.h"
#include "platform/picture_probe.h"
#include "platform/resample.h"
#include "render/picture_geometry.h"

namespace vexa::render {

using platform::Bitmap;
using platform::DecodeStatus;

bool IsPictureFileName(const QString& name)
{
    const QString ext = QFileInfo(name).suffix().toLower();
    for (const char* known : {"jpg", "jpeg", "jpe", "bmp", "gif", "png"})
        if (ext.contains(QLatin1String(known)))
            return true;
    return false;
}

namespace {

// Decodes at a size of at least `needed` (both sides) where the format
// allows a cheaper reduced decode; fullSize tells the picture's own size.
platform::DecodedPicture decodeAtLeast(const QString& path, QSize needed)
{
    platform::DecodeOptions options;
    options.atLeast = needed;
    return platform::decodePicture(path, options);
}

// The picture's own coordinates mapped onto a reduced decode.
QRectF scaledToDecoded(const QRectF& r, QSize full, QSize decoded)
{
    // The two axes scale separately; with a full-size decode both factors are 1.
    const double sx = static_cast<double>(decoded.width()) / full.width();
    const double sy = static_cast<double>(decoded.height()) / full.height();
    return {r.x() * sx, r.y() * sy, r.width() * sx, r.height() * sy};
}

} // namespace

bool GetBitmap(Bitmap& bmp, const GetBitmapRequest& rq, platform::Notifier& notifier)
{
    // The size the working picture needs decides how much of a large file
    // must be decoded; a clip frame is already in memory.
    Bitmap decoded;
    QSize full;
    if (rq.videoFrame) {
        decoded = *rq.videoFrame;
        full = decoded.size();
    } else {
        const platform::PictureProbe probe = platform::probePicture(rq.fileName);
        // Only mode 0 with a readable probe asks for a reduced decode; otherwise needed stays
        // empty.
        const QSize needed = probe.status == platform::PictureStatus::Ok && rq.mode == 0
            ? workingSize(probe.size).size : QSize();
        platform::DecodedPicture picture = probe.status == platform::PictureStatus::Missing
            ? platform::DecodedPicture{} : decodeAtLeast(rq.fileName, needed);
        if (!picture.ok()) {
            bmp.fill(platform::kOpaqueBlack);
            notifier.warn(platform::pictureProblemMessage(picture.status, QFileInfo(rq.fileName).fileName()));
            return false;
        }
        decoded = std::move(picture.bitmap);
        full = picture.fullSize;
    }
    // Covers a null clip frame as well as a decode without pixels.
    if (decoded.isNull() || full.isEmpty()) {
        bmp.fill(platform::kOpaqueBlack);
        notifier.warn(platform::undecodableFileMessage(QFileInfo(rq.fileName).fileName()));
        return false;
    }

    // Derived from the full size, never the decode, so crops keep the same units however far the
    // decode was reduced.
    const WorkingSize working = workingSize(full);
    const QRectF wholeSource(QPointF(0, 0), QSizeF(decoded.size()));

    if (rq.mode == 1) {
        const QSize frame = rq.outputFrame.isEmpty() ? working.size : rq.outputFrame;
        bmp = Bitmap(frame);
        bmp.fill(platform::kOpaqueBlack);
        // Cover stretches a frame-shaped cut of the picture over the whole frame; fit keeps the
        // whole picture with black bands.
        if (rq.autoCutImage) {
            const QRect from = frameCoverSource(full, working.size, frame);
            platform::resampleBicubic(decoded, scaledToDecoded(from, full, decoded.size()), bmp,
                                      QRectF(bmp.rect()));
        } else {
            platform::resampleBicubic(decoded, wholeSource, bmp, frameFitTarget(working.size, frame));
        }
        return true;
    }

    std::optional<QRectF> crop;
    // Mapped back from the turned picture, then clamped; a crop that clamps to nothing falls back
    // to the whole working-size picture.
    if (rq.enableCut)
        crop = clampCrop(unturnedCrop(rq.cut, rq.cutRotateMode, rq.rotated, working.size), working.size);
    if (!crop) {
        bmp = Bitmap(working.size);
        bmp.fill(platform::kOpaqueBlack);
        platform::resampleBicubic(decoded, wholeSource, bmp, QRectF(bmp.rect()));
        return true;
    }
    const QRectF c = *crop;
    // Adding 0.5 before truncating rounds to the nearest pixel; clampCrop guarantees at least 1 x
    // 1.
    bmp = Bitmap(static_cast<int>(c.width() + 0.5), static_cast<int>(c.height() + 0.5));
    bmp.fill(platform::kOpaqueBlack);
    // The crop is in working-size pixels; the source is read at full detail.
    const QRectF inFull(c.x() / working.scale, c.y() / working.scale, c.width() / working.scale,
                        c.height() / working.scale);
    platform::resampleBicubic(decoded, scaledToDecoded(inFull, full, decoded.size()), bmp,
                              QRectF(0, 0, c.width(), c.height()));
    return true;
}

DecodeStatus LoadPictureForFrame(Bitmap& bmp, const QString& fileName, QSize area, bool keepFullSize)
{
    const platform::PictureProbe probe = platform::probePicture(fileName);
    if (probe.status == platform::PictureStatus::Missing)
        return DecodeStatus::Missing;
    const QSize target = probe.status == platform::PictureStatus::Ok
        ? frameLoadSize(probe.size, area, keepFullSize) : QSize();
    platform::DecodedPicture picture = decodeAtLeast(fileName, target);
    if (!picture.ok())
        return picture.status;
    // No second pass when the size is unknown or the decode already matches; on any failure above,
    // bmp is left alone.
    if (target.isEmpty() || picture.bitmap.size() == target) {
        bmp = std::move(picture.bitmap);
        return DecodeStatus::Ok;
    }
    Bitmap scaled(target);
    platform::resampleBicubic(picture.bitmap, QRectF(picture.bitmap.rect()), scaled, QRectF(scaled.rect()));
    bmp = std::move(scaled);
    return DecodeStatus::Ok;
}

bool DrawEdgePicture(Bitmap& bmp, const QString& fileName, platform::Notifier& notifier)
{
    if (bmp.isNull())
        return false;
    // Stretched to the bitmap's exact size, whatever the edge picture's own aspect.
    platform::DecodedPicture edge = decodeAtLeast(fileName, bmp.size());
    if (!edge.ok()) {
        notifier.warn(platform::pictureProblemMessage(edge.status, fileName));
        return false;
    }
    Bitmap layer(bmp.size());
    platform::resampleBicubic(edge.bitmap, QRectF(edge.bitmap.rect()), layer, QRectF(layer.rect()));
    QPainter p(&bmp.image());
    p.drawImage(0, 0, layer.image());
    return true;
}

} // namespace vexa::render
