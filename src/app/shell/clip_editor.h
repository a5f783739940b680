#pragma once

#include <QSize>
#include <QString>
#include <optional>

#include "model/media_item.h"

// The clip editor ("视频参数设置") without widgets: how a clip plays in the
// video (its sound and the mix, edge and watermark over it, pre-conversion,
// the fade-in) and how its frame is cropped and turned. The crop is given in
// the unturned frame, stretched to its display aspect; the video crops first
// and turns afterwards.
namespace vexa::app {

enum class ClipCropMode { None = 0, OutputAspect = 1, Free = 2 };

struct ClipCrop {
    double x = 0;
    double y = 0;
    int width = 0;
    int height = 0;

    bool operator==(const ClipCrop&) const = default;
};

class ClipEditor {
public:
    // `outputAspect`: the video's width / height.
    ClipEditor(const model::TMyRec& clip, double outputAspect);

    // The frame the crop is given in (W x H).
    QSize frame() const { return frame_; }
    ClipCropMode cropMode() const { return cropMode_; }
    int rotateMode() const { return rotateMode_; }
    const ClipCrop& crop() const { return crop_; }
    // The largest X and Y the fields take (never below 0 for a small clip).
    double maxX() const;
    double maxY() const;

    // Choosing a crop mode or a turn lays the crop out again.
    void setCropMode(ClipCropMode mode);
    void setRotateMode(int mode);
    // Typed values; the dependent side and the corner follow so the crop
    // stays inside the frame (and keeps the output's shape when asked to).
    void typeWidth(int width);
    void typeHeight(int height);
    void typeX(double x);
    void typeY(double y);

    bool keepSound = false;
    int volume = 100;
    int musicVolume = 50;
    bool showEdge = false;
    bool showLogo = true;
    bool fadeIn = false;
    bool needConvert() const { return needConvert_; }
    // Unticking pre-conversion for a variable-rate clip with sound gives the
    // warning to show (the choice stands: the user may know better).
    std::optional<QString> setNeedConvert(bool on);

    // OK: the fields written into the clip.
    void storeInto(model::TMyRec& clip) const;

private:
    bool quarterTurned() const { return rotateMode_ == 1 || rotateMode_ == 2; }
    // The aspect the kept area has before the turn.
    double keptAspect() const;
    void layOut();
    void holdInside();

    QSize frame_;
    double outputAspect_;
    bool hasAudio_ = false;
    bool variableRate_ = false;
    bool needConvert_ = false;
    ClipCropMode cropMode_ = ClipCropMode::None;
    int rotateMode_ = 0;
    ClipCrop crop_;
};

} // namespace vexa::app
