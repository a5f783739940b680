#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>
#include <vector>

#include "shell/editor_geometry.h"

// The crop tab of the picture editor without widgets, and the layout of the
// editor's preview that the crop marks are drawn on.
namespace vexa::app {

// Where the preview control sits in its panel, the bitmap the picture is
// drawn into, and the scale between them.
struct PreviewLayout {
    QRect control;      // inside the panel
    QSize bitmap;       // the picture's drawn size; a small picture is never enlarged
    QPoint offset;      // the bitmap's top-left inside the control; mouse positions count from here
    double rate = 1.0;  // picture pixels per preview pixel

    bool operator==(const PreviewLayout&) const = default;
};
// A picture of `picture` pixels shown in a panel of `panel` pixels.
PreviewLayout layoutPreview(QSize picture, QSize panel);

// The largest centred rectangle of `aspect` (width / height) inside `area`,
// its sides rounded down to even numbers.
QRect keptByAspect(QSize area, double aspect);

// The four crop modes, in the order of the mode list.
enum class CropMode { OutputAspect = 0, PictureAspect = 1, Square = 2, Free = 3 };

// The crop in picture pixels (`CutX`, `CutY`, `CutWidth`, `CutHeight`).
struct CropFields {
    double left = 0;
    double top = 0;
    int width = 0;
    int height = 0;

    bool operator==(const CropFields&) const = default;
};

class EditorCrop {
public:
    // `aspect`: the video's picture area, width / height (the crop marks and
    // the output-aspect mode keep it).
    explicit EditorCrop(double aspect);

    // Opening on an item: its stored mode (-1: no crop applied), fields and
    // whether the crop was made on the turned picture.
    void load(int storedMode, const CropFields& fields, bool madeOnTurnedPicture);

    CropMode mode() const { return mode_; }
    bool applied() const { return applied_; }
    const CropFields& fields() const { return fields_; }
    // The rectangle on the preview bitmap, in preview pixels.
    const EdgeRect& frame() const { return frame_; }

    // Lays the rectangle out for the mode on a picture of `picture` pixels
    // shown as a `preview` bitmap at `rate` (entering the tab, choosing a
    // mode, cancelling). With a crop applied it shows the fields instead.
    void layOut(QSize picture, QSize preview, double rate);
    // Choosing a mode in the list; refused (false) while a crop is applied.
    bool setMode(CropMode mode, QSize picture, QSize preview, double rate);
    // The preview was drawn at another size: the rectangle follows it.
    void rescaleTo(QSize preview);

    // Mouse steps on the rectangle while no crop is applied (else ignored):
    // moving keeps it inside the preview; resizing keeps the mode's shape
    // (with `keepPictureAspect`, Shift held, the picture's W : H in every
    // mode), no side below 15 preview pixels, cut at the preview's edges.
    // Every step writes the fields (rectangle times rate).
    void moveBy(int dx, int dy);
    void resizeBy(Handle handle, int dx, int dy, bool keepPictureAspect);

    // "裁剪": `turnedNow` is whether the picture is shown turned.
    void apply(bool turnedNow);
    // "取消裁剪": the rectangle is laid out again for the mode.
    void cancel(QSize picture, QSize preview, double rate);

    // What the item stores: the mode's position, or -1 without a crop.
    int storedMode() const { return applied_ ? static_cast<int>(mode_) : -1; }
    int cutRotateMode() const { return applied_ && turned_ ? 1 : 0; }

    // The translucent bands over the parts of a `preview` bitmap the video
    // will not show: outside the frame while cropping on the crop tab,
    // else outside the largest centred rectangle of the aspect. Empty
    // rectangles are left out.
    std::vector<QRect> bands(QSize preview, bool croppingOnTab) const;

private:
    EdgeRect frameOfFields() const;
    void writeFields();

    double aspect_;
    CropMode mode_ = CropMode::OutputAspect;
    bool applied_ = false;
    bool turned_ = false;
    CropFields fields_;
    EdgeRect frame_;
    QSize preview_;      // the bitmap the frame was laid out on (`CutImageWidth` x `CutImageHeight`)
    QSize picture_;      // W x H at that time
    double rate_ = 1.0;
};

} // namespace vexa::app
