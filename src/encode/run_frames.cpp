#include "encode/run_frames.h"

#include <cmath>

#include "encode/encoder_options.h"
#include "encode/frame_bounds.h"
#include "model/project.h"

namespace vexa::encode {

std::int64_t RunFrames::frameAt(double seconds) const
{
    return std::llround(seconds * rate().value());
}

double RunFrames::secondsOf(std::int64_t frame) const
{
    return static_cast<double>(frame) / rate().value();
}

std::variant<RunFrames, ProfileRefusal> runFramesFor(const model::Project& project, const OutputRecord& record,
                                                     QSize screen)
{
    const QSize reference(project.timeline.ImageWidth, project.timeline.ImageHeight);
    RunFrames f;
    f.frame = runFrameOf(record, reference, screen);
    // The automatic size and a record not made by outputRecord meet the same bounds.
    if (!isFrameSize(f.frame))
        return ProfileRefusal{ProfileField::FrameSize, QStringLiteral("%1*%2").arg(f.frame.width()).arg(f.frame.height())};
    if (!record.frameRate.isSet() || !isFrameRate(record.frameRate.value()))
        return ProfileRefusal{ProfileField::FrameRate,
                              QStringLiteral("%1/%2").arg(record.frameRate.num).arg(record.frameRate.den)};
    f.OutFrameRate = outFrameRateOf(record.frameRate);
    f.frameInputRate = frameInputRateOf(project, f.OutFrameRate);
    EncoderContext context;
    context.frameWidth = f.frame.width();
    context.frameHeight = f.frame.height();
    context.singleClip = isSingleClip(project);
    context.frameInputRate = f.frameInputRate;
    f.config = encoderConfigFor(record, context);
    return f;
}

bool isSingleClip(const model::Project& project)
{
    return project.pictures.size() == 1 && project.pictures.at(0)->isClip();
}

double frameInputRateOf(const model::Project& project, int OutFrameRate)
{
    if (!isSingleClip(project))
        return OutFrameRate;
    // A video that is one clip keeps the clip's own rate; one still waiting
    // for its constant-rate copy is played at a standard rate.
    const model::TMyRec& clip = *project.pictures.at(0);
    const double own = static_cast<double>(project.timeline.FirstClipFrameRate);
    if (clip.NeedConvert)
        return own > 0 && own < 10 ? 15.0 : 25.0;
    // A rate no output may have (frames seconds apart) is not the video's.
    return isFrameRate(own) ? own : OutFrameRate;
}

int outFrameRateOf(Fraction frameRate)
{
    // The NTSC rates count as 30 and 24 whole frames a second.
    return frameRate.isSet() ? static_cast<int>(std::lround(frameRate.value())) : 25;
}

} // namespace vexa::encode
