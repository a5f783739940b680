#pragma once

#include <QPoint>
#include <QSize>
#include <QStringList>
#include <functional>
#include <vector>

#include "model/media_item.h"
#include "platform/bitmap.h"
#include "render/picture_window.h"

namespace vexa::render {

// The header or trailer of a run (decoration settings, prepared at run start).
struct SegmentSetup {
    bool enabled = false;
    bool isVideo = false;
    platform::Bitmap picture;   // output-frame size, for a picture segment
    model::Micros duration = 0;
    bool showEdge = false;      // draw the edge over it
    bool showLogo = false;      // draw the watermark over it
    QStringList timedLayers;    // its timed text layers
};

// Everything a run decides before its first frame: sizes, rates, the options
// in force and the decorations. Decorations that are not set up stay off.
struct RenderSetup {
    QSize outputFrame{1280, 720};
    QSize pictureArea{1280, 720};         // = output frame without a scene
    int OutFrameRate = 25;                 // whole frames per second for frame counts
    double frameInputRate = 25;            // the rate announced to the encoder
    bool autoCutImage = true;              // cover instead of fit
    bool keepFullSize = false;             // quality mode: no pre-scaling
    bool enlargeSmall = true;
    std::uint32_t backgroundColour = platform::kOpaqueBlack;

    int sceneMode = 0;                     // 0 none, 1 picture window, 2 background video
    PictureArea area;                      // the template's picture window
    bool templateBackground = false;       // the template supplies the background picture
    bool backgroundEnabled = false;        // the user's background picture is on
    platform::Bitmap backgroundPicture;    // output-frame size

    SegmentSetup header;
    SegmentSetup trailer;

    std::vector<platform::Bitmap> edges;   // the edge list, first the template's own
    QPoint edgePosition;
    QSize edgeSize;
    bool edgeActive = false;               // the run draws the edge

    platform::Bitmap watermark;            // output-frame size, drawn once at run start
    bool hasWatermark = false;

    bool loopImage = false;
    int VRTimes = 1;
    model::Micros timeLength = 0;          // header + pictures + trailer

    // In fill mode pictures cover the picture area.
    bool fillMode() const { return autoCutImage || sceneMode != 0; }
};

// Optional callbacks of the frame clock: layers drawn by others and the sound track's timing.
struct RenderHooks {
    // Timed text layers of the display phase, the header and the trailer.
    std::function<void(platform::Bitmap& canvas, const QStringList& layers, int total, int frame, int mode)>
        animateTimedTexts;
    // The scene's background video frame, drawn first in body time.
    std::function<void(platform::Bitmap& canvas, int parity)> sceneBackground;
    // Sound hand-off: a clip became current; the paused-music index moves on;
    // a music pause starts at time t for `length`.
    std::function<void(const model::TMyRec& clip)> clipBecameCurrent;
    // A frame of the current clip is shown at time t (it plays `length`).
    std::function<void(model::Micros t, model::Micros length)> clipFrameShown;
    std::function<void()> pausedMusicAdvanced;
    std::function<void(model::Micros t, model::Micros length)> pausedMusicStarts;
};

} // namespace vexa::render
