#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>

#include "overlay/timed_texts.h"
#include "platform/bitmap.h"
#include "render/motion_geometry.h"
#include "render/photo_animation.h"
#include "render/prepared_cache.h"
#include "render/reused_bitmaps.h"
#include "render/schedule.h"

namespace vexa::platform { class Notifier; }

namespace vexa::render {

class ClipReader;
class ClipCopies;
class SceneOverlays;
class BackgroundPanorama;
struct OverlayTimeline;

// Draws any frame of a run from its plan, in any order: frame n depends on
// the plan and the files only, never on the frames drawn before. Prepared
// pictures and open clips are kept in a cache bounded by memory, so frames
// pulled in order cost no more than one pass over the sources.
//
// One painter serves one thread. A file that cannot be read when its frames
// are drawn is reported once, naming the file; its frames show the picture
// before it (or the fill colour), and the video keeps its planned length.
class FramePainter {
public:
    // The cache grows beyond this to hold a working copy and the three
    // picture-area images a frame needs besides, so frames in order never
    // reload a picture.
    static constexpr std::size_t kDefaultBudget = std::size_t{48} << 20;

    FramePainter(std::shared_ptr<const Schedule> schedule, platform::Notifier& notifier,
                 std::size_t budgetBytes = kDefaultBudget);
    ~FramePainter();
    FramePainter(const FramePainter&) = delete;
    FramePainter& operator=(const FramePainter&) = delete;

    // Draws frame n into `canvas` (resized to the output frame when it is
    // not); false when the video has no frame n.
    bool frameAt(std::int64_t n, platform::Bitmap& canvas);

    // Clips whose constant-rate copy is being made during the run are played
    // from the copy once it is there; the painter waits for it.
    void setClipCopies(ClipCopies* copies) { copies_ = copies; }

private:
    using Picture = PreparedCache::Picture;

    // Draws the layers of frame n, without the effect videos unless
    // `withEffects` (a frame as the effect step finds it).
    bool drawFrame(std::int64_t n, platform::Bitmap& canvas, bool withEffects);
    void paintItem(const FramePlace& place, platform::Bitmap& canvas);
    // Draws the item straight into the canvas when its picture covers every
    // pixel opaquely; false when it must be laid over the canvas instead.
    bool paintCoveringItem(const FramePlace& place, platform::Bitmap& canvas);
    void paintTimedTexts(const FramePlace& place, platform::Bitmap& canvas);
    void paintEffects(const FramePlace& place, std::int64_t n, platform::Bitmap& canvas);
    void paintSegmentClip(bool header, int j, platform::Bitmap& canvas);
    const SegmentSetup& segmentOf(bool header) const { return header ? setup_.header : setup_.trailer; }
    // The header's last image, from which the first item enters.
    const platform::Bitmap& headerEnd();
    void paintEdge(platform::Bitmap& canvas, std::int64_t frame, bool permitted);
    void placePicture(platform::Bitmap& canvas, const platform::Bitmap& picture);

    // Picture-area images of item k (an index into the plan's items).
    Picture working(int k);
    Picture firstState(int k);
    Picture motionAt(int k, int x);
    Picture destinationAt(int k, int e);
    Picture displayImage(int k, int j);
    Picture transitionImage(int k, int e);
    // The picture item k's transition leaves at its frame e.
    Picture outgoingAt(int k, int e);
    Picture finalState(int k);
    Picture sourceOf(int k);
    Picture clipImage(int k, int j);
    // Show mode 2: the turned scene the motion of item k draws from at its
    // frame x (transition frames first, then display frames).
    Picture turnedScene(int k, int x);
    // Item k's photo laid on `scene`, which holds the collage's backdrop.
    void layPhotoOnScene(platform::Bitmap& scene, int k, PhotoMotion motion, double v);
    // Show mode 2: a clip's frame as an upright photo on the backdrop.
    void drawClipOnScene(platform::Bitmap& area, const platform::Bitmap& frame, const model::TMyRec& rec);
    const platform::Bitmap* clipFrame(int k, int j);
    ClipReader* clipReader(int k);
    ClipReader* segmentClipReader(bool header);
    ClipReader* keepOpen(int key, std::unique_ptr<ClipReader> reader);
    Picture edge(int index);
    platform::Bitmap emptyArea() const;
    // The same, in memory reused from frame to frame.
    std::shared_ptr<platform::Bitmap> reusedArea();
    // A copy of `base` to draw over, in memory reused from frame to frame.
    std::shared_ptr<platform::Bitmap> reusedCopyOf(const platform::Bitmap& base);
    void warnOnce(int k, const QString& text);

    std::shared_ptr<const Schedule> schedule_;
    const RenderSetup& setup_;
    platform::Notifier& notifier_;
    PictureFit fit_;
    PreparedCache cache_;
    ReusedBitmaps reused_;
    std::map<int, std::unique_ptr<ClipReader>> clips_;   // at most two open; header and trailer by their keys
    std::optional<platform::Bitmap> headerEnd_;
    std::set<int> failed_;                               // items already reported
    // Items whose working copies, and whose still pictures, have no see-through pixel.
    std::map<int, bool> opaqueWorking_;
    std::map<int, bool> opaqueStill_;
    std::size_t lastWorkingBytes_ = 0;                   // the last working copy made, for room before the next
    overlay::TimedTextAnimator timedTexts_;
    ClipCopies* copies_ = nullptr;
    std::unique_ptr<SceneOverlays> overlays_;   // show mode 1
    std::unique_ptr<BackgroundPanorama> panorama_;   // show mode 2, style 1
    std::unique_ptr<OverlayTimeline> pictureSteps_;  // the panorama's steps
};

} // namespace vexa::render
