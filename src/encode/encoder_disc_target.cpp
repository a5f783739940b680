/*
 * Fills an EncoderConfig with the settings for a "norm-disc" target such as "pal-dvd" or
 * "ntsc-vcd". The norm before the first '-' sets the frame rate and group-of-pictures length; the
 * disc after it sets the codecs, container, frame size, video rate control, audio settings and
 * muxer options.
 */
#include "encode/encoder_disc_target.h"

namespace vexa::encode {

namespace {

enum class Norm { Pal, Ntsc, Film };

// The mpeg program-stream muxer must start its time stamps after the packs
// that carry no data: 36000 + 3 * 1200 ticks of 90 kHz, in microseconds.
constexpr const char* kVcdPreloadUs = "440000";

void setSize(EncoderConfig& c, int w, int h)
{
    c.width = w;
    c.height = h;
}

} // namespace

std::string applyDiscTarget(std::string_view target, EncoderConfig& c)
{
    const auto dash = target.find('-');
    if (dash == std::string_view::npos)
        return "unknown target \"" + std::string(target) + "\"";
    const std::string_view normText = target.substr(0, dash);
    const std::string_view disc = target.substr(dash + 1);
    Norm norm;
    if (normText == "pal")
        norm = Norm::Pal;
    else if (normText == "ntsc")
        norm = Norm::Ntsc;
    else if (normText == "film")
        norm = Norm::Film;
    else
        return "unknown target \"" + std::string(target) + "\"";

    const bool pal = norm == Norm::Pal;
    // Film uses 24000/1001 and shares the NTSC gop length of 18; only PAL uses 15.
    c.frameRate = pal ? Fraction{25, 1} : norm == Norm::Ntsc ? Fraction{30000, 1001} : Fraction{24000, 1001};
    c.gopSize = pal ? 15 : 18;

    // "pal-vcd" gives 352x288 at 25/1 with gop 15, and "ntsc-vcd" gives 352x240 at 30000/1001 with
    // gop 18.
    if (disc == "vcd") {
        c.videoCodec = "mpeg1video";
        c.audioCodec = "mp2";
        c.format = "vcd";
        setSize(c, 352, pal ? 288 : 240);
        // Equal bit, max and min rates ask for constant bit rate; the buffer sizes here are in
        // bits, so 40 * 1024 * 8 is 327680.
        c.videoBitRate = c.videoMaxRate = c.videoMinRate = 1150000;
        c.videoBufferSize = 40 * 1024 * 8;
        c.audioBitRate = 224000;
        c.sampleRate = 44100;
        c.channels = 2;
        c.setMuxerOption("packetsize", "2324");
        c.setMuxerOption("muxrate", "1411200");
        c.setMuxerOption("preload", kVcdPreloadUs);
    } else if (disc == "svcd") {
        c.videoCodec = "mpeg2video";
        c.audioCodec = "mp2";
        c.format = "svcd";
        setSize(c, 480, pal ? 576 : 480);
        c.pixelFormat = "yuv420p";
        c.videoBitRate = 2040000;
        c.videoMaxRate = 2516000;
        // SVCD and DVD set min rate to 0, overriding any earlier value in the config.
        c.videoMinRate = 0;
        c.videoBufferSize = 224 * 1024 * 8;
        c.setVideoCodecOption("scan_offset", "1");
        c.audioBitRate = 224000;
        c.sampleRate = 44100;
        c.setMuxerOption("packetsize", "2324");
    } else if (disc == "dvd") {
        c.videoCodec = "mpeg2video";
        c.audioCodec = "ac3";
        c.format = "dvd";
        setSize(c, 720, pal ? 576 : 480);
        c.pixelFormat = "yuv420p";
        c.videoBitRate = 6000000;
        c.videoMaxRate = 9000000;
        c.videoMinRate = 0;
        c.videoBufferSize = 224 * 1024 * 8;
        c.setMuxerOption("packetsize", "2048");
        c.setMuxerOption("muxrate", "10080000");
        c.audioBitRate = 448000;
        c.sampleRate = 48000;
    } else {
        return "unknown target \"" + std::string(target) + "\"";
    }
    return {};
}

} // namespace vexa::encode
