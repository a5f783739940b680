#pragma once

#include <QRect>
#include <QRectF>
#include <QSize>
#include <optional>

namespace vexa::render {

// The size pictures are edited at: landscape pictures at most 4000 wide,
// portrait ones at most 3000 high (squares are never limited), lowered in
// steps of 0.01 and rounded down to even sides.
struct WorkingSize {
    double scale = 1.0;  // r
    QSize size;          // W2 x H2
};
WorkingSize workingSize(QSize picture);

// The size a picture is pre-scaled to when loaded for video frames in a
// picture area: just above the area along the fitted axis, even sides. The
// picture's own size when keepFullSize (quality mode), when it is at most
// 1920 x 1440, or when the area is larger.
QSize frameLoadSize(QSize picture, QSize area, bool keepFullSize);

// A crop rectangle drawn on the picture as turned by `rotated` degrees
// (cutRotateMode 1) mapped back onto the unturned working-size picture.
QRectF unturnedCrop(const QRectF& crop, int cutRotateMode, int rotated, QSize working);

// A crop from a document or the editor made safe: intersected with the
// picture; nothing when less than 1 x 1 remains.
std::optional<QRectF> clampCrop(const QRectF& crop, QSize working);

// Whole-frame preview of a picture (working size W2 x H2, full size pw x ph)
// in an output frame: fit gives the destination inside the frame, cover the
// source part that fills the frame.
QRect frameFitTarget(QSize working, QSize frame);
QRect frameCoverSource(QSize picture, QSize working, QSize frame);

// The picture area's placement: cover gives the centred source part with the
// area's aspect (drawn over the whole area); fit gives the centred target
// rectangle inside the area (enlargeSmall false keeps a picture smaller than
// the area in both directions at its own size).
QRect windowCoverSource(QSize picture, QSize area);
QRect windowFitTarget(QSize picture, QSize area, bool enlargeSmall);

} // namespace vexa::render
