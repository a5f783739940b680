#include "render/picture_window.h"

#include <QPainter>

#include "platform/resample.h"
#include "render/area_shapes.h"
#include "render/picture_geometry.h"

namespace vexa::render {

using platform::Bitmap;

namespace {

// Resamples straight into the destination for opaque pictures; a picture
// with transparency is resampled apart and laid over what the window holds.
void drawScaled(Bitmap& dest, const Bitmap& source, const QRectF& from, const QRectF& to)
{
    if (source.isOpaque()) {
        platform::resampleBicubic(source, from, dest, to);
        return;
    }
    Bitmap layer(dest.size());
    platform::resampleBicubic(source, from, layer, to);
    QPainter p(&dest.image());
    p.drawImage(0, 0, layer.image());
}

} // namespace

void DrawPictureInWindow(Bitmap& dest, const Bitmap& source, bool cover, bool enlargeSmall)
{
    if (dest.isNull() || source.isNull())
        return;
    if (cover) {
        const QRect from = windowCoverSource(source.size(), dest.size());
        drawScaled(dest, source, from, QRectF(dest.rect()));
    } else {
        const QRect to = windowFitTarget(source.size(), dest.size(), enlargeSmall);
        drawScaled(dest, source, QRectF(source.rect()), to);
    }
}

void RotateImage(Bitmap& canvas, const Bitmap& img, const PictureArea& area, int alphaPercent)
{
    if (canvas.isNull() || img.isNull())
        return;
    QPainter p(&canvas.image());
    p.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    if (area.Rotate > 0) {
        p.translate(area.X1, area.Y1);
        p.rotate(area.Rotate);
        p.translate(-area.X1, -area.Y1);
    }
    p.setOpacity(std::clamp(alphaPercent, 0, 100) / 100.0);
    QPainterPath shape = areaShapePath(area);
    const QRectF whole(area.X1, area.Y1, img.width(), img.height());
    if (shape.isEmpty() && area.Rotate % 360 == 0) {
        p.drawImage(whole.topLeft(), img.image());
        return;
    }
    if (shape.isEmpty())
        shape.addRect(whole);
    else
        shape = shape.intersected([&] { QPainterPath r; r.addRect(whole); return r; }());
    // Filling the outline with the picture as a brush keeps the edges of the
    // clip anti-aliased, which a clip region would not.
    QBrush brush(img.image());
    brush.setTransform(QTransform::fromTranslate(area.X1, area.Y1));
    p.setPen(Qt::NoPen);
    p.setBrush(brush);
    p.drawPath(shape);
}

} // namespace vexa::render
