#pragma once

#include <QStringList>
#include <atomic>
#include <vector>

#include <memory>

#include "model/media_item.h"
#include "platform/bitmap.h"
#include "render/clip_drawing.h"
#include "render/clip_rate.h"
#include "render/motion_geometry.h"
#include "render/render_setup.h"

namespace vexa::platform {
class Notifier;
class VideoDecoder;
}

namespace vexa::render {

// The frame clock of a run: produces every frame of the video on demand,
// one call per frame, from the picture list as it was when the run started.
// It owns its clock state and bitmaps and runs on the thread that feeds the
// encoder; its warnings go to the notifier without waiting for anyone.
class FrameRenderer {
public:
    enum class Result { Frame, End };

    FrameRenderer(std::vector<model::TMyRec> pictures, RenderSetup setup, platform::Notifier& notifier,
                  RenderHooks hooks = {});
    ~FrameRenderer();

    // Fills `canvas` (output-frame size; it keeps the previous frame's
    // content) with the frame at time stamp t, or answers End.
    Result readFrame(platform::Bitmap& canvas, model::Micros t, std::int64_t frameNumber);

    // Ends the stream at the next call (the user stopped the run).
    void requestStop() { stopRequested_ = true; }
    // True once the video stream has delivered its last frame.
    bool finished() const { return FIAReadFrameFinished; }
    // Items whose files vanished during the run and were left out; the window
    // removes them from its list once the run is over.
    const QStringList& droppedIds() const { return droppedIds_; }

private:
    // One frame of the picture path; false at the end of the stream.
    bool picturePath(model::Micros t);
    void prepareItem();
    void endTransition();
    void endDisplayPhase(model::Micros t);
    bool advanceList();
    // The list advances and the new item starts: a clip is set up, a paused
    // music span moves on. False when nothing is left.
    bool advanceToNextItem();
    void drawMotion(int kind, int direction, platform::Bitmap& area, double x, int total) const;
    int frameCount(model::Micros d) const;
    int pictureCountOfRun() const;
    const model::TMyRec& making() const { return pictures_[static_cast<size_t>(making_)]; }

    // Clips (clip_path.cpp): one body frame while a clip is current; false
    // when the stream ends there.
    bool clipPath(model::Micros t);
    void setUpClip();
    bool decodeClipFrame();
    // A clip shown by its time stamps, `at` after its first frame; false
    // once it has ended.
    bool sampleClipAt(model::Micros at);
    // The clip has shown a frame and has not yet played its length.
    bool clipTimeRemains(model::Micros at) const;
    // Draws the clip's frame, or ends the clip when it is no longer playing;
    // false when the stream ends there.
    bool showClipFrame(bool playing);
    void endClip();
    void drawClipOrFadeIn(const platform::Bitmap& frame, const ClipLook& look);

    // Composition (frame_composer.cpp).
    void composePictureFrame(platform::Bitmap& canvas);
    void composeSegmentFrame(platform::Bitmap& canvas, model::Micros t);
    void drawBackgroundLayer(platform::Bitmap& canvas, bool segmentTime);
    void placePicture(platform::Bitmap& canvas, const platform::Bitmap& frame);
    void drawEdgeLayer(platform::Bitmap& canvas);
    void drawCurrentEdge(platform::Bitmap& canvas);
    void drawWatermark(platform::Bitmap& canvas);

    std::vector<model::TMyRec> pictures_;
    RenderSetup setup_;
    platform::Notifier& notifier_;
    RenderHooks hooks_;
    PictureFit fit_;
    std::atomic<bool> stopRequested_{false};
    QStringList droppedIds_;
    bool listExhausted_ = false;  // every remaining item lost its file

    // The clock.
    bool FDoTransition = true;
    int FEffectRepeats = 1;
    int FEffectProgress = 0;
    int FLastEffectProgress = -1;
    int FPictureRepeats = 1;
    int FPictureProgress = 0;
    int FPictureIndex = -1;
    int FEffectIndex = 0;
    int making_ = 0;          // MakingNode
    int nextNodeTemp_ = 0;    // NextNodeTemp
    int LastPushPullLen = 0;
    int LastLenDirection = 0;
    int FirstImage = 0;       // 0 start, 1 first item, 2 normal, 3 header, 4 trailer
    bool IsTheFirstFile = true;
    bool BeginingImageVideo = true;
    bool isTheLastImage = false;
    bool isLastImage = false;
    bool LastImageBreaked = false;
    bool EnabelHeaderAndEnableBG = false;
    bool FIAReadFrameFinished = false;

    // Bitmaps of the picture area.
    platform::Bitmap FSource, FDestination, FTarget, PhotoFrame, OringeSource;
    const platform::Bitmap* LFrame = nullptr;

    // Per-segment permissions and the run's counters.
    bool edgePermission_ = true;
    bool watermarkPermission_ = true;
    bool clipEdge_ = true;
    bool clipLogo_ = true;
    int pictureCounter_ = -1;
    int nextEdgeChange_ = 3;
    int edgeChangeCounter_ = 100;
    int edgeNumber_ = 0;
    platform::Bitmap currentEdge_, nextEdge_;
    int headerTextCounter_ = 0;
    int trailerTextCounter_ = 0;
    bool timedTexts_ = false;
    int timedMode_ = 0;
    QStringList timedLayers_;

    // The current clip.
    std::unique_ptr<platform::VideoDecoder> MakingFFDecoder;
    ClipRateMatch rate_;
    int VideoFrameIndex = -1;
    int DoubleFrame = 0;
    model::Micros FCurrentPTS = 0;
    platform::Bitmap LVFrame;        // the last decoded clip frame, coded size
    platform::Bitmap clipArea_;      // the clip frame placed in the picture area
    ClipLook endedLook_;             // how the clip that just ended was shown
    bool clipSetUp_ = false;
    // A clip that needs a constant-rate copy and has none is sampled by its
    // time stamps: each frame shows the clip frame due at that moment.
    bool byTimeStamps_ = false;
    model::Micros clipStart_ = -1;
    platform::Bitmap nextClipFrame_;
    model::Micros nextClipPts_ = -1;     // -1: nothing decoded ahead
    bool clipStreamEnded_ = false;
    bool haveClipFrame_ = false;       // LVFrame holds a frame of this clip
    int fadeInCounter_ = 0;
};

} // namespace vexa::render
