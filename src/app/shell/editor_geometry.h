#pragma once

#include <QSize>

// The arithmetic of placing, dragging and resizing layers in the picture
// editor, in surface pixels and preview pixels (`rate` surface pixels per
// preview pixel).
namespace vexa::app {

// Where the next new layer starts on one axis: a twentieth further on, or
// back to a twentieth when that would leave the last 5 % of the surface.
int steppedPosition(int previous, int extent);

// A left or top that a changed control leaves at or beyond the surface's far
// side comes back 100 pixels inside it (never below 0 on a small surface).
int pulledInside(int value, int extent);

// The surface position of a layer dropped at preview position `previewPos`
// with preview length `previewLength` on one axis; a layer dropped wholly
// before the surface's start is stored at 0.
int droppedPosition(int previewPos, int previewLength, double rate);

// A rectangle given by its edges, as the handles move them.
struct EdgeRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    int width() const { return right - left; }
    // A mouse step of a drag moves the whole frame; there is no limit.
    EdgeRect movedBy(int dx, int dy) const { return {left + dx, top + dy, right + dx, bottom + dy}; }
    int height() const { return bottom - top; }
    bool operator==(const EdgeRect&) const = default;
};

// The eight resize handles of a sticker's frame.
enum class Handle { TopLeft, Left, BottomLeft, Bottom, BottomRight, Right, TopRight, Top };

// The frame after one mouse step (dx, dy) on `handle`. With `keepAspect`
// (Shift held) the dependent side follows the picture's natural aspect.
EdgeRect resizedByHandle(EdgeRect frame, Handle handle, int dx, int dy, bool keepAspect, QSize natural);

// The scales (percent, 1 .. 1000) a frame at preview scale shows for a
// picture of natural size `natural`; the height takes the width's scale when
// `sameScale`. A side of a natural size 0 keeps `fallback`.
struct Scales {
    int width = 100;
    int height = 100;

    bool operator==(const Scales&) const = default;
};
Scales scalesOfFrame(const EdgeRect& frame, QSize natural, double rate, bool sameScale, Scales fallback);

} // namespace vexa::app
