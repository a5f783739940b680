#pragma once

#include <QRectF>

#include "platform/bitmap.h"

namespace vexa::platform {

// High-quality separable bicubic resampling (the picture fitting and the
// pan/zoom motion draw through it).
//
// Draws the part `source` of `src` (floating-point, in src pixels; it may
// reach outside src, where src's edge pixels are repeated) scaled into the
// part `target` of `dst` (floating-point, in dst pixels). Destination pixels
// whose area lies wholly inside `target` are replaced; pixels only partly
// covered at a fractional edge are blended by their coverage (source-over);
// pixels outside `target` are left as they are. Works in premultiplied ARGB,
// so transparent pictures resample without dark fringes; opaque sources give
// opaque results. Downscaling widens the filter, so large reductions do not
// alias, and a source window that moves by a fraction of a pixel moves the
// result smoothly.
void resampleBicubic(const Bitmap& src, const QRectF& source, Bitmap& dst, const QRectF& target);

// Nearest-neighbour stretch of the same contract, for previews where speed
// matters more than quality.
void resampleNearest(const Bitmap& src, const QRectF& source, Bitmap& dst, const QRectF& target);

// How many threads one large resample may use: 0 (the default) uses every
// core, 1 keeps the work on the calling thread (benchmarks measure one core
// this way). Applies to calls that start afterwards, from any thread.
// resampleThreads() gives the number now in effect (at least 1).
void setResampleThreads(int threads);
int resampleThreads();

} // namespace vexa::platform
