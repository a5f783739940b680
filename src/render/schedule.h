#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>
#include <vector>

#include "model/media_item.h"
#include "render/frame_layers.h"
#include "render/photo_placement.h"
#include "render/render_setup.h"
#include "render/scene_turn.h"

namespace vexa::render {

struct SceneOverlayPlan;

// One item of the picture list as the run shows it: where its frames lie and
// how they are drawn. A picture shows a transition phase, then a display
// phase; a clip plays for its length (no transition) and may fade in.
struct ScheduledItem {
    int source = 0;                   // index into Schedule::list
    bool isClip = false;
    std::int64_t firstFrame = 0;      // the first frame of the video it shows in
    int transitionFrames = 0;         // FEffectRepeats (0 for a clip)
    int displayFrames = 0;            // FPictureRepeats; a clip's frames
    int transitionNumber = 0;         // the catalogue entry of its transition (177 for the first)
    std::uint32_t seed = 0;           // the pattern seed of that transition
    int motionKind = 0;               // 0 none, 1 zoom out, 2 zoom in, 3 pan
    int motionDirection = 0;
    // The frames its motion is spread over: its own, and the next picture's
    // transition when it keeps moving under it.
    int motionFrames = 0;
    bool outgoingMoves = false;       // its transition shows the picture before it still moving
    bool backgroundUnder = false;     // EnabelHeaderAndEnableBG: the first transition after a header
    // Timed text layers of the display phase.
    std::vector<model::ShownText> timedLayers;
    int timedMode = 0;                // TextTransitionMode
    // Clips.
    QString clipFile;                 // the file it plays: its constant-rate copy when there is one
    bool clipByTimeStamps = false;    // it needs a constant-rate copy it does not have
    bool clipAwaitsCopy = false;      // ...and keeps its sound: the run waits while the copy is made
    model::Micros clipLength = 0;     // PictureDelay: how long it plays
    bool fadesIn = false;             // enters with the fade over what came before
    bool showEdge = true, showLogo = true;   // a clip's own edge and watermark switches
    // Show mode 2: how its photo lies on the backdrop and how the scene turns.
    PhotoPose photoPose;
    SceneTurn sceneTurn;

    std::int64_t frameCount() const { return transitionFrames + displayFrames; }
    std::int64_t endFrame() const { return firstFrame + frameCount(); }
};

// A clip whose own sound is mixed in, in output time.
struct ClipSoundSpan {
    QString file;
    model::Micros begin = 0;
    model::Micros end = 0;
    int musicPercent = 50;            // Volume0: the music's level while it plays
    int clipPercent = 100;            // Volume: its own level
};

// An item during which the music is silent (it waits, then resumes).
struct MusicPause {
    model::Micros begin = 0;
    model::Micros end = 0;
};

// A change of the edge picture: from `from` to `to` over one second.
struct EdgeChange {
    std::int64_t firstFrame = 0;
    int from = 0;
    int to = 0;
};

// Where a frame of the video lies in the plan.
struct FramePlace {
    enum class Part { Header, Body, Trailer, End };
    Part part = Part::End;
    int item = -1;            // Body: index into Schedule::items
    int phaseFrame = 0;       // Body: frame within the phase; Header/Trailer: frame within the segment
    bool transition = false;  // Body: the transition phase (else the display phase or the clip)
};

// The plan of a run: built once from the picture list and the run's set-up,
// never changed afterwards. Frames are drawn from it in any order
// (FramePainter); the sound reads its spans from it.
struct Schedule {
    RenderSetup setup;
    std::vector<model::TMyRec> list;          // the picture list as the run started
    std::vector<ScheduledItem> items;         // in showing order
    std::int64_t headerFrames = 0;            // frames [0, headerFrames) are the header
    std::int64_t bodyEnd = 0;                 // the body is [headerFrames, bodyEnd)
    std::int64_t trailerFirst = -1;           // -1: no trailer
    std::int64_t totalFrames = 0;
    std::vector<EdgeChange> edgeChanges;      // in frame order
    std::vector<ClipSoundSpan> clipSounds;    // in time order
    std::vector<MusicPause> pauses;           // in time order
    // What each frame is drawn from, in frame order over every frame.
    std::vector<LayerSpan> layerSpans;
    // Show mode 1: the alpha and effect videos over the frames (null when
    // the run has none).
    std::shared_ptr<const SceneOverlayPlan> sceneOverlays;

    // The run's length: the time stamp after its last frame.
    model::Micros length() const { return setup.clock.timeOf(totalFrames); }
    model::Micros bodyLength() const { return setup.clock.timeOf(bodyEnd) - setup.clock.timeOf(headerFrames); }
    FramePlace placeOf(std::int64_t frame) const;
    // The layers frame n is drawn from, or null past the end.
    const LayerSpan* layersAt(std::int64_t frame) const;
    // Frame n shows exactly what frame n - 1 showed (the encoder can reuse
    // it): they share their layers and none of them changes between them.
    bool repeatsPrevious(std::int64_t frame) const;
    // The edge change in force at body frame `frame`, or null before the first.
    const EdgeChange* edgeChangeAt(std::int64_t frame) const;
    const model::TMyRec& itemOf(const ScheduledItem& item) const { return list[static_cast<size_t>(item.source)]; }
};

// The frame count of a duration: max(1, trunc(D / 1e6 x rate + 0.5)).
int frameCountOf(model::Micros duration, int OutFrameRate);
// Transition phase frame e of `frames` stands at this whole percentage.
int transitionPercent(int e, int frames);
// The plan for `list` with `setup`. Files are not read.
Schedule buildSchedule(std::vector<model::TMyRec> list, RenderSetup setup);

} // namespace vexa::render
