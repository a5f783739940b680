#pragma once

#include <QString>
#include <memory>
#include <vector>

#include "model/media_item.h"
#include "platform/bitmap.h"
#include "render/clip_rate.h"

namespace vexa::platform { class VideoDecoder; }

namespace vexa::render {

// Which decoded frame (counted from 0) a clip matched by frame count shows at
// each of `frames` output frames: frames are dropped or repeated at the
// periods of `rate`.
std::vector<int> decodedFrameShown(const ClipRateMatch& rate, int frames);

// True when `shown` (decodedFrameShown over some output frames) goes through
// the clip at its own pace, within a frame and two percent: the periods
// drop at most a few frames per clip frame and repeat one at most four
// times, so rates far apart (a 60 fps clip at 25, a 5 fps one at 30) run
// slow or fast and are shown by their time stamps instead.
bool keepsClipPace(const std::vector<int>& shown, double clipRate, double targetRate);

// A clip's frames by output frame, in any order. Kept open between calls, so
// frames asked for in order decode each clip frame once; an earlier frame
// reopens the clip and decodes up to it, giving the same pixels.
class ClipReader {
public:
    // `playFrames` output frames from the clip's start, at `targetRate`
    // frames a second; `byTimeStamps`: show each frame when its time stamp is
    // due instead of matching rates by count.
    ClipReader(QString file, model::Micros length, int playFrames, double targetRate, bool byTimeStamps);
    ~ClipReader();

    // False when the clip cannot be opened.
    bool open();
    // The clip frame shown at output frame j, `at` after the clip's first
    // frame; null when the clip never gave a frame. A stream that ends early
    // keeps its last frame.
    const platform::Bitmap* frameAt(int j, model::Micros at);

private:
    bool reopen();
    const platform::Bitmap* byCount(int j);
    const platform::Bitmap* byTime(model::Micros at);

    QString file_;
    model::Micros length_;
    int playFrames_;
    double targetRate_;
    bool byTimeStamps_;
    std::unique_ptr<platform::VideoDecoder> decoder_;
    std::vector<int> shown_;          // by count: the decoded frame of each output frame
    std::vector<bool> isShown_;       // by count: decoded frames some output frame shows
    int decoded_ = -1;                // the index of the last decoded frame
    bool ended_ = false;
    platform::Bitmap current_;        // the frame on screen
    bool haveCurrent_ = false;
    model::Micros currentPts_ = -1;
    platform::Bitmap next_;           // by time: decoded, not yet due
    model::Micros nextPts_ = -1;
    model::Micros lastAt_ = -1;
    int lastJ_ = -1;
};

} // namespace vexa::render
