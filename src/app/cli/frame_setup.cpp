#include "cli/frame_setup.h"

extern "C" {
#include <libavutil/mathematics.h>
}
#include <cmath>

#include "cli/cli_settings.h"
#include "encode/conversion_run.h"
#include "encode/encoder_options.h"
#include "encode/frame_size.h"
#include "encode/output_fields.h"
#include "model/project.h"
#include "model/run_length.h"

namespace vexa::cli {

model::Micros FrameSetup::timeOf(std::int64_t frame) const
{
    // As the encoder times the frames it asks the renderer for.
    return av_rescale_q(frame, AVRational{rate.den, rate.num}, AVRational{1, static_cast<int>(model::kSecond)});
}

std::int64_t FrameSetup::frameAt(double seconds) const
{
    return std::llround(seconds * rate.value());
}

std::int64_t FrameSetup::frameCount() const
{
    return av_rescale_q_rnd(render.timeLength, AVRational{1, static_cast<int>(model::kSecond)},
                            AVRational{rate.den, rate.num}, AV_ROUND_UP);
}

double FrameSetup::secondsOf(std::int64_t frame) const
{
    return static_cast<double>(frame) / rate.value();
}

std::optional<FrameSetup> frameSetupFor(const model::Project& project, const encode::OutputProfile& profile,
                                        QString* why)
{
    // The steps of the video run's start, in its order: the profile's fields,
    // the frame (the automatic size from the reference picture), the rates,
    // and the rate the encoder is set to.
    const std::optional<encode::OutputFields> fields = encode::SetOutputOptions(encode::profileText(profile), why);
    if (!fields)
        return std::nullopt;
    const QSize reference(project.timeline.ImageWidth, project.timeline.ImageHeight);
    const encode::RunFrame runFrame = encode::runFrameSize(fields->LFrameSize, reference);
    const QSize frame(runFrame.FFrameWidth, runFrame.FFrameHeight);
    const int outRate = encode::outFrameRateOf(fields->LFrameRate);
    encode::EncoderContext context;
    context.frameWidth = frame.width();
    context.frameHeight = frame.height();
    context.singleClip = encode::isSingleClip(project);
    context.frameInputRate = encode::frameInputRateOf(project, outRate);
    encode::OutputFields runFields = *fields;
    runFields.LFrameSize = runFrame.OutFrameSize;
    const encode::ParsedConfig parsed =
        encode::parseEncoderOptions(encode::buildEncoderOptions(runFields, context).text().toStdString());
    if (!parsed.ok()) {
        if (why)
            *why = QString::fromStdString(parsed.error);
        return std::nullopt;
    }

    FrameSetup s;
    s.rate = parsed.config.frameRate.isSet() ? parsed.config.frameRate : encode::Fraction{25, 1};
    render::RenderSetup& r = s.render;
    r.outputFrame = r.pictureArea = frame;
    r.OutFrameRate = outRate;
    r.frameInputRate = context.frameInputRate;
    r.autoCutImage = cliSettings().AutoCutImage;
    r.keepFullSize = cliSettings().SpeedMode != 0;
    r.timeLength = model::runLengths(project.timeline, project.lengthLimit, 0, 0).TimeLength;
    return s;
}

} // namespace vexa::cli
