/*
 * Opens media through the FFmpeg libraries, from a file path or caller-supplied IO, and seeks
 * inputs for decoding; each opener returns an owning InputPtr, or nothing with the reason written
 * to *error, which is written without a null check.
 */
#include "platform/ff_input.h"

#include <QFile>

#include "platform/media_file.h"

extern "C" {
#include <libavutil/error.h>
}

namespace vexa::platform {

QString libraryText(int code)
{
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, text, sizeof text);
    return QString::fromUtf8(text);
}

namespace {

InputPtr readStreamInfo(InputPtr input, const QString& name, QString* error)
{
    // The input is taken by value, so returning nothing here drops it and InputDeleter closes it.
    if (const int err = avformat_find_stream_info(input.get(), nullptr); err < 0) {
        *error = QStringLiteral("cannot read \"%1\": %2").arg(name, libraryText(err));
        return nullptr;
    }
    return input;
}

} // namespace

InputPtr openMediaFile(const QString& path, QString* error)
{
    if (const QString why = mediaFileProblem(mediaFileState(path)); !why.isEmpty()) {
        *error = QStringLiteral("cannot open \"%1\": %2").arg(path, why);
        return nullptr;
    }
    AVDictionary* options = nullptr;
    av_dict_set(&options, "protocol_whitelist", "file", 0);
    // The explicit file: prefix keeps a path containing a colon from being read as another
    // protocol; the whitelist stops the container from opening anything but files.
    const QByteArray url = "file:" + QFile::encodeName(path);
    AVFormatContext* raw = nullptr;
    int err = avformat_open_input(&raw, url.constData(), nullptr, &options);
    av_dict_free(&options);
    // The library frees the context on failure, so nothing is left to release.
    if (err < 0) {
        *error = QStringLiteral("cannot open \"%1\": %2").arg(path, libraryText(err));
        return nullptr;
    }
    return readStreamInfo(InputPtr(raw), path, error);
}

InputPtr openMediaStream(AVIOContext* io, const QString& name, QString* error)
{
    AVFormatContext* raw = avformat_alloc_context();
    if (!raw) {
        *error = QStringLiteral("out of memory");
        return nullptr;
    }
    // Reading goes through the caller's IO, so no name is passed to the open call.
    raw->pb = io;
    // A stream still being written gives its data slowly: look at half a
    // second of it, not the five seconds files get.
    raw->max_analyze_duration = AV_TIME_BASE / 2;
    // The stream's container may name no further sources to open.
    AVDictionary* options = nullptr;
    av_dict_set(&options, "protocol_whitelist", "file", 0);
    const int err = avformat_open_input(&raw, nullptr, nullptr, &options);
    av_dict_free(&options);
    if (err < 0) {   // the libraries freed the context
        *error = QStringLiteral("cannot open \"%1\": %2").arg(name, libraryText(err));
        return nullptr;
    }
    return readStreamInfo(InputPtr(raw), name, error);
}

QString seekMedia(AVFormatContext* input, const AVStream* stream, std::int64_t timeUs, const QString& name)
{
    // Microseconds into the stream's time base, then offset by its start: 2 s at time base 1/90000
    // with start 3600 gives 183600.
    std::int64_t target = av_rescale_q(timeUs, AV_TIME_BASE_Q, stream->time_base);
    if (stream->start_time != AV_NOPTS_VALUE)
        target += stream->start_time;
    // Any position up to and including target is accepted, so the seek lands at or before it.
    const int err = avformat_seek_file(input, stream->index, INT64_MIN, target, target, 0);
    return err < 0 ? QStringLiteral("cannot seek in \"%1\": %2").arg(name, libraryText(err)) : QString();
}

} // namespace vexa::platform
