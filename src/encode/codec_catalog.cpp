/*
 * Answers whether the linked FFmpeg libraries know an encoder or a muxer by looking the name up in
 * libavcodec or libavformat. An empty name is refused before any lookup.
 */
#include "encode/codec_catalog.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

namespace vexa::encode {

namespace {

bool hasEncoder(const QString& name, AVMediaType type)
{
    if (name.isEmpty())
        return false;
    const AVCodec* codec = avcodec_find_encoder_by_name(name.toUtf8().constData());
    // A codec found under the name but of the other media type counts as absent, so an audio
    // encoder named as the video encoder is refused.
    return codec && codec->type == type;
}

} // namespace

bool hasVideoEncoder(const QString& encoderName)
{
    return hasEncoder(encoderName, AVMEDIA_TYPE_VIDEO);
}

bool hasAudioEncoder(const QString& encoderName)
{
    return hasEncoder(encoderName, AVMEDIA_TYPE_AUDIO);
}

bool hasMuxer(const QString& formatName)
{
    return !formatName.isEmpty()
           && av_guess_format(formatName.toUtf8().constData(), nullptr, nullptr) != nullptr;
}

bool hasMuxerForExtension(const QString& extension)
{
    if (extension.isEmpty())
        return false;
    // av_guess_format matches on the file name's extension here, so any file name ending in the
    // extension will do.
    const QByteArray fileName = QByteArrayLiteral("output.") + extension.toUtf8();
    return av_guess_format(nullptr, fileName.constData(), nullptr) != nullptr;
}

} // namespace vexa::encode
