/*
 * Lets the extension of the output name choose the video container. An empty extension, or one
 * equal to the profile's own ignoring case, leaves the profile as it is. Any other extension is
 * looked up as a muxer through a probe name "video.<ext>". The lookup is refused when the muxer
 * writes no file or has no video codec, when the profile makes a disc video, or when the muxer
 * plainly refuses either of the profile's encoders. Only after all these checks does it rewrite
 * profile.format and profile.extension. On any refusal the profile is left untouched.
 */
#include "cli/output_container.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}
#include <QFileInfo>
#include <cstdio>

#include "cli/argument_names.h"

namespace vexa::cli {

namespace {

// A muxer's "1: yes, 0: no, below 0: cannot tell"; only a plain no refuses,
// an undecided muxer is left to say so when the video is written.
bool refusesCodec(const AVOutputFormat* container, const QString& encoderName)
{
    // An encoder name FFmpeg does not know gives a null codec, so it is not refused here.
    const AVCodec* codec = avcodec_find_encoder_by_name(encoderName.toUtf8().constData());
    return codec && avformat_query_codec(container, codec->id, FF_COMPLIANCE_NORMAL) == 0;
}

} // namespace

bool takeContainerOfName(const QString& file, encode::OutputProfile& profile)
{
    const QString extension = QFileInfo(file).suffix();
    // "clip.MP4" with profile extension "mp4" keeps the profile unchanged.
    if (extension.isEmpty() || extension.compare(profile.extension, Qt::CaseInsensitive) == 0)
        return true;
    const QByteArray shown = typedName(file).toUtf8();
    // av_guess_format matches on the file name's extension, so only ".<ext>" matters. Lowercasing
    // lets "out.MKV" find the muxer through "video.mkv".
    const QByteArray probeName = QStringLiteral("video.%1").arg(extension.toLower()).toUtf8();
    const AVOutputFormat* container = av_guess_format(nullptr, probeName.constData(), nullptr);
    // Picture sequences and devices claim extensions too, but write no video file.
    if (!container || (container->flags & AVFMT_NOFILE) || container->video_codec == AV_CODEC_ID_NONE) {
        // AVFMT_NOFILE marks a muxer that opens no file of its own. A default video codec of
        // AV_CODEC_ID_NONE marks a muxer that carries no video.
        std::fprintf(stderr,
                     "vexa-cli: %s: no video container has the extension \".%s\"; name the video .mp4, .mkv, "
                     ".mov or .webm, or give no extension for the profile's (.%s)\n",
                     shown.constData(), qUtf8Printable(extension), qUtf8Printable(profile.extension));
        return false;
    }
    // This check comes after the container lookup, so an unknown extension is reported as that
    // first, even for a disc profile.
    if (encode::isDiscTarget(profile.format.toLower())) {
        std::fprintf(stderr, "vexa-cli: %s: the profile makes a %s disc video, which keeps its own container; "
                             "name the video .%s\n",
                     shown.constData(), qUtf8Printable(profile.format), qUtf8Printable(profile.extension));
        return false;
    }
    // shownName refers into profile, which outlives the loop. An encoder name that comes back
    // empty skips the check for that codec.
    const struct {
        const QString& shownName;
        QString encoder;
        const char* option;
    } codecs[] = {{profile.videoCodec, encode::videoEncoderName(profile.videoCodec), "--video-codec"},
                  {profile.audioCodec, encode::audioEncoderName(profile.audioCodec), "--audio-codec"}};
    for (const auto& codec : codecs)
        if (!codec.encoder.isEmpty() && refusesCodec(container, codec.encoder)) {
            std::fprintf(stderr,
                         "vexa-cli: %s: a %s file cannot hold %s; give %s with a codec it holds, or name the "
                         "video .%s\n",
                         shown.constData(), container->long_name ? container->long_name : container->name,
                         qUtf8Printable(codec.shownName), codec.option, qUtf8Printable(profile.extension));
            return false;
        }
    // The muxer's short name becomes the format, while the extension is kept as typed, case
    // included.
    profile.format = QString::fromLatin1(container->name);
    profile.extension = extension;
    return true;
}

} // namespace vexa::cli
