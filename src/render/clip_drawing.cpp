/*
 * Turns a decoded clip frame into the picture a clip shows and draws it into the picture area.
 * shapedClipFrame takes one of two paths. With a crop, the frame is first stretched to its display
 * aspect, then the crop rectangle is cut out by bicubic resampling, then the cut is turned.
 * Without a crop, it turns first and then stretches the height to an even number of rows.
 * drawClipFrame clears the area and passes the shaped frame to DrawPictureInWindow.
 */
#include "render/clip_drawing.h"

#include <algorithm>
#include <cmath>

#include "platform/arith.h"
#include "platform/bitmap_turns.h"
#include "platform/resample.h"
#include "render/picture_window.h"

namespace vexa::render {

namespace {

// Any rotate mode other than 1 to 3 returns the frame unchanged.
platform::Bitmap turned(const platform::Bitmap& frame, int rotateMode)
{
    switch (rotateMode) {
    case 1: return platform::rotated90(frame);
    case 2: return platform::rotated270(frame);
    case 3: return platform::rotated180(frame);
    default: return frame;
    }
}

// Returns the frame itself when the size already matches, so unstretched frames skip a resample.
platform::Bitmap stretched(const platform::Bitmap& frame, QSize size)
{
    if (size == frame.size())
        return frame;
    platform::Bitmap out(size);
    platform::resampleBicubic(frame, QRectF(frame.rect()), out, QRectF(out.rect()));
    return out;
}

// Display aspects beyond these are a broken header's (no screen shows them):
// taken at face value they would make frames of millions of rows.
constexpr double kNarrowestAspect = 1.0 / 16;
constexpr double kWidestAspect = 16;

// Falls back to the pixel shape, so a 1920x1080 frame gives about 1.778.
double aspectOf(const platform::Bitmap& frame, const ClipLook& look)
{
    if (look.aspect >= kNarrowestAspect && look.aspect <= kWidestAspect)
        return look.aspect;
    return static_cast<double>(frame.width()) / frame.height();
}

} // namespace

ClipLook ClipLook::of(const model::TMyRec& clip)
{
    return {clip.AspectRatio,  clip.CutImageMode, clip.CutX, clip.CutY, clip.CutWidth, clip.CutHeight,
            clip.VideoRotateMode};
}

platform::Bitmap shapedClipFrame(const platform::Bitmap& frame, const ClipLook& look)
{
    if (frame.isNull() || frame.width() <= 0 || frame.height() <= 0)
        return frame;
    const double aspect = aspectOf(frame, look);
    if (look.cutMode > 0 && look.cutWidth >= 1 && look.cutHeight >= 1) {
        const int w = frame.width();
        // The width is kept and the height follows the aspect: w 720 at 16/9 gives 405 rows.
        const int h = std::max(1, static_cast<int>(platform::truncHalfUp(w / aspect)));
        const platform::Bitmap shown = stretched(frame, QSize(w, h));
        // The rectangle stays inside the frame it was drawn on.
        const int cw = std::clamp(static_cast<int>(platform::truncHalfUp(look.cutWidth)), 1, w);
        const int ch = std::clamp(static_cast<int>(platform::truncHalfUp(look.cutHeight)), 1, h);
        const double x = std::clamp(look.cutX, 0.0, double(w - cw));
        const double y = std::clamp(look.cutY, 0.0, double(h - ch));
        // The crop is taken in unturned coordinates, before the turn below.
        platform::Bitmap cut(QSize(cw, ch));
        platform::resampleBicubic(shown, QRectF(x, y, cw, ch), cut, QRectF(cut.rect()));
        return turned(cut, look.rotateMode);
    }
    const platform::Bitmap t = turned(frame, look.rotateMode);
    const bool quarter = look.rotateMode == 1 || look.rotateMode == 2;
    // After a quarter turn, the width is the source height, so it is multiplied by the aspect:
    // 1080 x 16/9 gives 1920.
    const double exact = quarter ? t.width() * aspect : t.width() / aspect;
    // Rounds down to an even count of at least 2: exact 405 gives 404.
    const int height = std::max(2, 2 * (static_cast<int>(platform::roundHalfEven(exact)) / 2));
    return stretched(t, QSize(t.width(), height));
}

void drawClipFrame(platform::Bitmap& area, const platform::Bitmap& frame, const ClipLook& look, const PictureFit& fit)
{
    area.fill(platform::kTransparent);
    if (frame.isNull())
        return;
    DrawPictureInWindow(area, shapedClipFrame(frame, look), fit.fill, fit.enlargeSmall);
}

} // namespace vexa::render
