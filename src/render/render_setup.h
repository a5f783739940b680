#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

#include "model/layer_codec.h"
#include "model/media_item.h"
#include "platform/bitmap.h"
#include "render/frame_clock.h"
#include "render/picture_window.h"

namespace vexa::render {

struct Collage;

// The header or trailer of a run (decoration settings, prepared at run start).
struct SegmentSetup {
    bool enabled = false;
    bool isVideo = false;
    platform::Bitmap picture;   // output-frame size, for a picture segment
    model::Micros duration = 0;
    bool showEdge = false;      // draw the edge over it
    bool showLogo = false;      // draw the watermark over it
    std::vector<model::ShownText> timedLayers;  // its timed text layers
    // A clip segment: its file (empty when it is not there), its display
    // aspect, and whether its own sound is heard.
    QString clipFile;
    double clipAspect = 0;
    bool soundKept = false;
    // A picture header: the music starts with it instead of after it.
    bool musicFromStart = false;
};

// Layers drawn by other parts of the program, each a pure painter of one
// frame: the same arguments always paint the same pixels.
struct LayerPainters {
    // The scene's background video at body frame `frame`, drawn first.
    std::function<void(platform::Bitmap& canvas, std::int64_t frame)> sceneBackground;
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
    std::uint32_t backgroundColour = platform::kOpaqueBlack;   // a run takes it from the decorations

    int sceneMode = 0;                     // 0 none, 1 picture window, 2 background video
    int showMode = 0;                      // ImagesShowMode: 2 stages pictures as photos on a backdrop
    int showStyle = 0;                     // show mode 2: 0 the collage backdrop, 1 the template's pictures
    std::shared_ptr<const Collage> collage;   // show mode 2: the backdrop, built before the run
    int previousPhotoAngle = 0;            // show mode 2: the last photo's angle of the run before
    // Show mode 2, style 1: the background pictures that scroll behind the
    // photos, and where their cross-fade is drawn.
    std::vector<platform::Bitmap> panoramaPictures;
    QRect panoramaFadeArea;
    // What shows where the picture path draws nothing: the canvas below
    // (transparent), or black in show modes 1 and 2.
    std::uint32_t pictureFill = platform::kTransparent;
    PictureArea area;                      // the template's picture window
    bool templateBackground = false;       // the template supplies the background picture
    bool backgroundEnabled = false;        // the user's background picture is on
    platform::Bitmap backgroundPicture;    // output-frame size

    SegmentSetup header;
    SegmentSetup trailer;

    platform::Bitmap foreground;           // a scene's foreground, at its size: over the picture, under the edge
    QPoint foregroundPosition;

    std::vector<platform::Bitmap> edges;   // the edge list, first the template's own
    QPoint edgePosition;
    QSize edgeSize;
    bool edgeActive = false;               // the run draws the edge

    platform::Bitmap watermark;            // output-frame size, drawn once at run start
    bool hasWatermark = false;

    model::Micros timeLength = 0;          // header + pictures + trailer
    FrameClock clock;                      // the time stamps of the frames (the encoder's rate)
    std::uint32_t seed = 0;                // the run's seed: edge changes and transition patterns

    LayerPainters painters;

    // In fill mode pictures cover the picture area.
    bool fillMode() const { return autoCutImage || sceneMode != 0; }
};


} // namespace vexa::render
