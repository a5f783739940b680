#pragma once

#include <QRect>
#include <QSize>
#include <cstdint>
#include <vector>

#include "platform/bitmap.h"

namespace vexa::render {

// The scrolling backdrop of show mode 2 with show style 1 and no scene: the
// template's background pictures, each scaled to the output height, pass
// from right to left one pixel per frame; shortly before a picture's right
// edge comes into view the next one cross-fades in over one second and goes
// on scrolling from near its left edge.
//
// Drawn per call: `step` counts the calls of the run (one per picture-path
// composition) from 0. The scroll state of any step follows from the
// picture widths alone, so steps may be drawn in any order; in order each
// costs one window copy (two and a fade during a change).
class BackgroundPanorama {
public:
    // `pictures`: the background list in order, at any size. `background`:
    // the template's background picture (output size), shown as it is when
    // the list is empty. `changeFrames`: the frames of one change (the
    // frame-input rate, so one second). `fadeArea`: where the cross-fade is
    // drawn (the template's edge rectangle).
    BackgroundPanorama(const std::vector<platform::Bitmap>& pictures, platform::Bitmap background, QSize output,
                       int changeFrames, QRect fadeArea);

    // What call `step` draws.
    struct Step {
        enum class Kind { Scroll, ChangeStart, Fade, ChangeEnd, Still };
        Kind kind = Kind::Still;
        int current = 0;     // list index of the picture scrolling
        int next = 0;        // list index of the picture coming in (Fade)
        int offset = 0;      // x of the window in the current picture
        int fade = 0;        // frames of the change so far (Fade: also the next picture's x)
    };
    Step stepAt(std::int64_t step);

    void draw(platform::Bitmap& canvas, std::int64_t step);

    // A picture scaled to the output height, aspect kept.
    const platform::Bitmap& scaled(int index) const { return scaled_[static_cast<std::size_t>(index)]; }

private:
    struct State {
        std::int64_t calls = 0;   // calls made
        int counter = 0;          // i: changes started
        int current = 0, next = 0;
        int offset = 0;           // s
        int change = 0;           // c; above changeFrames_ while no change runs
    };
    Step advance(State& state) const;
    // The output-size part of picture `index` from x (kept inside it; black
    // where a picture narrower than the output ends).
    void copyWindow(platform::Bitmap& into, int index, int x) const;

    std::vector<platform::Bitmap> scaled_;
    platform::Bitmap background_;
    QSize output_;
    int changeFrames_;
    QRect fadeArea_;
    State state_;
    Step last_;   // what call state_.calls - 1 drew
    platform::Bitmap window_, nextWindow_;
};

} // namespace vexa::render
