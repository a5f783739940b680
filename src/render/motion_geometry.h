#pragma once

#include <QRect>
#include <QRectF>
#include <QSize>
#include <cstdint>

// The geometry of the pan and zoom motion: which part of the working copy is
// drawn into which part of the picture area at a given frame. Pure functions;
// the drawing lives in motion.h.
namespace vexa::render {

// The stored motion kind; any other stored value draws no motion.
enum class MotionKind : std::uint8_t { None = 0, Pull = 1, Push = 2, Pan = 3 };
MotionKind motionKindOf(std::uint8_t motionKind);

enum class ZoomKind : std::uint8_t { Pull, Push };

// How the picture is placed in the picture area.
struct PictureFit {
    bool fill = true;         // cover the area by cropping (AutoCutImage, or a scene)
    bool enlargeSmall = true; // fit mode: enlarge pictures smaller than the area
};

// Size rounding: trunc(v + 0.5), and twice its half (div 2) for even sizes.
int roundedSize(double v);
int evenSize(double v);
// The offset that centres a span in a length, halving toward zero.
int centringOffset(int length, int span);

// Fill mode: the centred part of the picture with the area's aspect. Never
// thinner than one pixel; empty when either size is empty.
QRect coverCrop(QSize picture, QSize area);

// Fit mode: the largest centred rectangle of the picture's aspect inside the
// area; with enlargeSmall false a picture smaller than the area in both
// directions keeps its own size, centred at exact (floating) halves.
QRectF fittedRect(QSize picture, QSize area, bool enlargeSmall);

// The part of the picture a motion moves over (the cover crop in fill mode,
// the whole picture in fit mode) and where it is drawn (the whole area in
// fill mode, the fitted rectangle in fit mode).
QRectF motionBase(QSize picture, QSize area, const PictureFit& fit);
QRectF motionDestination(QSize picture, QSize area, const PictureFit& fit);

// Zoom amount d in [0, 0.1] at frame x of `total`: a push grows from 0, a
// pull shrinks from 0.1. total <= 0 gives 0.1 (the first state of a pull).
// x is held inside [0, total].
double zoomAmount(ZoomKind kind, double x, int total);

// Pan progress q = x / (10 total) in [0, 0.1]; total <= 0 gives 0 (the pan's
// first state) instead of dividing by zero. x is held inside [0, total].
double panAmount(double x, int total);

// The source window of a zoom by d toward anchor 0..8 (top-left, bottom-left,
// bottom-right, top-right, centre, left, bottom, right, top); the anchored
// corner or edge of `base` stays fixed. Other anchors keep the top-left.
QRectF zoomWindow(const QRectF& base, double d, int anchor);

// The 90 % source window of a pan at progress q in direction 1..8 (up-left,
// left, down-left, down, down-right, right, up-right, up: the way the content
// moves on screen). Other directions hold the window at the top-left.
QRectF panWindow(const QRectF& base, double q, int direction);

} // namespace vexa::render
