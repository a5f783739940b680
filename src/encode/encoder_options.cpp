#include "encode/encoder_options.h"

#include "encode/aspect_ratio.h"
#include "encode/encoder_disc_target.h"

#include <thread>

extern "C" {
#include <libavutil/rational.h>
}

namespace vexa::encode {

int processorCount()
{
    const unsigned n = std::thread::hardware_concurrency();
    return n == 0 ? 1 : static_cast<int>(n);
}

int rateFactorForClass(int qualityClass)
{
    switch (qualityClass) {
    case 0: return 23;
    case 3: return 25;
    case 5: return 28;
    default: return 40;
    }
}

EncoderConfig encoderConfigFor(const OutputRecord& r, const EncoderContext& ctx)
{
    EncoderConfig c;
    if (!r.discTarget.isEmpty())
        applyDiscTarget(r.discTarget.toStdString(), c);
    c.videoQuality = r.qualityClass;
    if (!r.videoEncoder.isEmpty())
        c.videoCodec = r.videoEncoder.toStdString();

    // With H.264 or H.265 the container follows from the file's extension.
    if (r.isX264() && !r.container.isEmpty()) {
        c.setVideoCodecOption("profile", r.container == u"ipod" ? "baseline" : "high");
        c.pixelFormat = "yuv420p";
    } else if (r.isX265() && !r.container.isEmpty()) {
        c.setVideoCodecOption("preset", "veryfast");
        c.setVideoCodecOption("x265-params", "crf=25");
    } else if (!r.container.isEmpty()) {
        c.format = r.container.toStdString();
    }

    // A disc target keeps its own rate; a video that is one clip keeps the clip's.
    if (r.discTarget.isEmpty()) {
        if (ctx.singleClip && ctx.frameInputRate > 0.0) {
            const AVRational q = av_d2q(ctx.frameInputRate, 1001000);
            c.frameRate = {q.num, q.den};
        } else {
            c.frameRate = r.frameRate;
        }
    }

    // The run's frame is always a real size (the automatic one is worked out
    // before); a missing one falls back like an unreadable size text.
    c.width = ctx.frameWidth > 0 ? ctx.frameWidth : 1280;
    c.height = ctx.frameHeight > 0 ? ctx.frameHeight : 720;

    if (!r.audioEncoder.isEmpty()) {
        c.audioCodec = r.audioEncoder.toStdString();
        if (r.audioEncoder == u"aac")
            c.audioStrictness = -2;   // "experimental", which older builds needed
    }
    c.audioBitRate = r.audioBitRate;
    c.channels = r.channels;
    c.sampleRate = r.sampleRate;

    const QString aspect = AspectRatioText(static_cast<double>(c.width) / c.height);
    if (const auto fraction = displayAspectOf(aspect.toStdString()))
        c.aspect = *fraction;

    // The encoders that take a thread count, named anywhere in the settings.
    const auto names = [&](QStringView name) {
        return r.videoEncoder.contains(name) || r.container.contains(name) || r.audioEncoder.contains(name);
    };
    if (names(u"libx264") || names(u"mpeg4"))
        c.threads = ctx.cpuCount > 0 ? ctx.cpuCount : 1;
    if (names(u"libx264"))
        c.setVideoCodecOption("crf", std::to_string(rateFactorForClass(r.qualityClass)));
    return c;
}

} // namespace vexa::encode
