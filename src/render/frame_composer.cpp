// Composition of one frame: background, picture, edge, timed texts and
// watermark for body frames; the header or trailer picture for segment time.
#include <QPainter>
#include <cmath>

#include "render/frame_renderer.h"
#include "render/picture_window.h"
#include "platform/resample.h"
#include "transitions/transition_step.h"

namespace vexa::render {

using platform::Bitmap;

namespace {

// A null picture is skipped; anything else is painted at (x, y) with QPainter's default blending.
void drawAt(Bitmap& canvas, const Bitmap& picture, int x, int y)
{
    if (picture.isNull())
        return;
    QPainter p(&canvas.image());
    p.drawImage(x, y, picture.image());
}

} // namespace

void FrameRenderer::drawBackgroundLayer(Bitmap& canvas, bool segmentTime)
{
    // The background counts when it is enabled with scene mode 0, or when a template background is
    // set.
    const bool backgroundInForce =
        (setup_.backgroundEnabled && setup_.sceneMode == 0) || setup_.templateBackground;
    if (backgroundInForce && !segmentTime) {
        // With EnabelHeaderAndEnableBG set, the picture area is filled in Source mode, which
        // replaces pixels, alpha included, rather than blending over them.
        if (EnabelHeaderAndEnableBG) {
            QPainter p(&canvas.image());
            p.setCompositionMode(QPainter::CompositionMode_Source);
            p.fillRect(QRect(QPoint(0, 0), setup_.pictureArea), QColor::fromRgba(setup_.backgroundColour));
        } else if ((setup_.sceneMode == 0 && !setup_.autoCutImage) || setup_.templateBackground) {
            drawAt(canvas, setup_.backgroundPicture, 0, 0);
        }
        return;
    }
    // Scene mode 2 leaves the canvas as it is; the other modes start from the background colour.
    if (setup_.sceneMode != 2)
        canvas.fill(setup_.backgroundColour);
}

void FrameRenderer::placePicture(Bitmap& canvas, const Bitmap& frame)
{
    if (setup_.sceneMode == 0) {
        drawAt(canvas, frame, 0, 0);
        return;
    }
    // Outside scene mode 0 the frame is staged in PhotoFrame and then placed in the area: a turned
    // or shaped area goes through RotateImage, otherwise it is drawn at (X1, Y1).
    drawAt(PhotoFrame, frame, 0, 0);
    const PictureArea& area = setup_.area;
    if (area.Rotate != 0 || area.ShapeMode != 0)
        RotateImage(canvas, PhotoFrame, area, 100);
    else
        drawAt(canvas, PhotoFrame, area.X1, area.Y1);
}

void FrameRenderer::composePictureFrame(Bitmap& canvas)
{
    // Clearing each frame keeps the previous picture from showing through transparent parts.
    if (setup_.sceneMode != 0)
        PhotoFrame.fill(platform::kTransparent);
    drawBackgroundLayer(canvas, false);

    // Motion is drawn only outside a transition and not for the last image, at progress
    // FEffectRepeats + FPictureProgress out of FPictureRepeats + FEffectRepeats.
    if (!FDoTransition && !isTheLastImage && LastPushPullLen > 0) {
        FDestination.fill(platform::kTransparent);
        drawMotion(LastPushPullLen, LastLenDirection, FDestination, FEffectRepeats + FPictureProgress,
                   FPictureRepeats + FEffectRepeats);
    }
    if (LFrame)
        placePicture(canvas, *LFrame);
    drawEdgeLayer(canvas);
    // Texts are animated only in the display phase, once progress has passed 0.
    if (timedTexts_ && !FDoTransition && FPictureProgress > 0 && hooks_.animateTimedTexts)
        hooks_.animateTimedTexts(canvas, timedLayers_, FPictureRepeats, FPictureProgress, timedMode_);
    drawWatermark(canvas);
}

void FrameRenderer::composeSegmentFrame(Bitmap& canvas, model::Micros)
{
    // A FirstImage of 3 selects the header setup; any other value selects the trailer.
    const bool header = FirstImage == 3;
    const SegmentSetup& segment = header ? setup_.header : setup_.trailer;
    drawBackgroundLayer(canvas, true);
    drawAt(canvas, segment.picture, 0, 0);
    if (setup_.edgeActive && edgePermission_ && clipEdge_)
        drawAt(canvas, currentEdge_, setup_.edgePosition.x(), setup_.edgePosition.y());
    drawWatermark(canvas);

    // Its timed texts run over its whole seconds, one step a frame.
    int& counter = header ? headerTextCounter_ : trailerTextCounter_;
    // Only whole seconds count: 4.5 s at 25 fps gives 4 x 25 = 100 steps.
    const int total = static_cast<int>(segment.duration / model::kSecond) * setup_.OutFrameRate;
    // The counter persists across calls and rises once per drawn frame; once it reaches total, the
    // hook is no longer called.
    if (!segment.timedLayers.isEmpty() && counter < total && hooks_.animateTimedTexts) {
        ++counter;
        hooks_.animateTimedTexts(canvas, segment.timedLayers, total, counter, 0);
    }
}

void FrameRenderer::drawCurrentEdge(Bitmap& canvas)
{
    if (edgePermission_ && clipEdge_)
        drawAt(canvas, currentEdge_, setup_.edgePosition.x(), setup_.edgePosition.y());
}

void FrameRenderer::drawEdgeLayer(Bitmap& canvas)
{
    if (!setup_.edgeActive)
        return;
    const auto& edges = setup_.edges;
    // A change lasts one second: whole frames of the frame-input rate.
    const int rate = static_cast<int>(std::ceil(setup_.frameInputRate));
    const int c = edgeChangeCounter_;
    // With no edges, or once the change is over, only the current edge is drawn.
    if (edges.empty() || c > rate) {
        drawCurrentEdge(canvas);
        return;
    }
    const QPoint at = setup_.edgePosition;
    if (c == 0) {
        drawCurrentEdge(canvas);
        // Next in the cycle, resampled to edgeSize, or to the source's own size when edgeSize is
        // empty.
        const Bitmap& source = edges[static_cast<size_t>((edgeNumber_ + 1) % static_cast<int>(edges.size()))];
        nextEdge_ = Bitmap(setup_.edgeSize.isEmpty() ? source.size() : setup_.edgeSize);
        platform::resampleBicubic(source, QRectF(source.rect()), nextEdge_, QRectF(nextEdge_.rect()));
        ++edgeNumber_;
    } else if (c < rate) {
        // Fades from the current edge to the next: at c = 15 and 30 fps the mix is 0.5.
        transitions::FadeOverAt(canvas, currentEdge_, nextEdge_, at.x(), at.y(), nextEdge_.width(),
                                nextEdge_.height(), static_cast<double>(c) / setup_.frameInputRate);
    } else {
        // At c == rate the next edge becomes current.
        currentEdge_ = nextEdge_;
        drawCurrentEdge(canvas);
    }
    // The counter keeps rising after the change, so later frames take the branch that draws only
    // the current edge.
    ++edgeChangeCounter_;
}

void FrameRenderer::drawWatermark(Bitmap& canvas)
{
    // The watermark needs all three: a watermark set, permission, and the clip's logo flag.
    if (setup_.hasWatermark && watermarkPermission_ && clipLogo_)
        drawAt(canvas, setup_.watermark, 0, 0);
}

} // namespace vexa::render
