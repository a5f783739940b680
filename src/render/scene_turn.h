#pragma once

#include "platform/bitmap.h"
#include "platform/random.h"

// Show mode 2 draws the scene (backdrop plus photo) turned back by about the
// photo's angle, so the photo stands nearly upright while the backdrop shows
// turned, and keeps turning it slowly through the item's phases.
namespace vexa::render {

// `DrawTurnedScene`: the scene at its own size, centred on the target, turned
// by `angle` degrees about the target's centre, smoothed. The scene keeps its
// alpha: a show-style-0 scene is opaque throughout, a show-style-1 scene is
// transparent around its photo.
void DrawTurnedScene(platform::Bitmap& target, const platform::Bitmap& scene, double angle);

// The turn of one item: the angle it starts at and the way it keeps turning.
struct SceneTurn {
    double start = 0;   // degrees
    int direction = 1;  // +1 or -1
};

// Chosen with even chance: turning +1 from -angle - (0..7), or -1 from
// -angle + (0..6).
SceneTurn chooseSceneTurn(double photoAngle, platform::RandomGenerator& random);

// The angle the scene is drawn at for `frame` (0-based) of the item's
// transition of `transitionFrames` frames. The turn advances by
// direction x 1.6 / transitionFrames once when the item is set up and once
// per transition image; a transition longer than 100 frames makes a new image
// only when its whole percentage changes.
double transitionSceneAngle(const SceneTurn& turn, int transitionFrames, int frame);

// The same for `frame` (0-based) of the display phase of `displayFrames`
// frames, which goes on from the end of the transition by
// direction x 3 / displayFrames per frame.
double displaySceneAngle(const SceneTurn& turn, int transitionFrames, int displayFrames, int frame);

// The motion show mode 2 gives an item that has none, derived from its
// transition number t (j = t mod 27 + 1): j 1..9 zoom in and 10..18 zoom out,
// anchored at t mod 9; j 19..27 a pan in direction t mod 8 + 1. Its transition
// becomes the cross-fade.
struct DerivedMotion {
    int kind = 0;        // 1 zoom out, 2 zoom in, 3 pan (`PushPullLen`)
    int direction = 0;   // anchor or pan direction (`LenDirection`)
    int transition = 0;  // `TransitionID`
};
DerivedMotion showMode2Motion(int transitionNumber);

} // namespace vexa::render
