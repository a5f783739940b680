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

InputPtr openMediaFile(const QString& path, QString* error)
{
    if (const QString why = mediaFileProblem(mediaFileState(path)); !why.isEmpty()) {
        *error = QStringLiteral("cannot open \"%1\": %2").arg(path, why);
        return nullptr;
    }
    AVDictionary* options = nullptr;
    av_dict_set(&options, "protocol_whitelist", "file", 0);
    const QByteArray url = "file:" + QFile::encodeName(path);
    AVFormatContext* raw = nullptr;
    int err = avformat_open_input(&raw, url.constData(), nullptr, &options);
    av_dict_free(&options);
    if (err < 0) {
        *error = QStringLiteral("cannot open \"%1\": %2").arg(path, libraryText(err));
        return nullptr;
    }
    InputPtr input(raw);
    if ((err = avformat_find_stream_info(raw, nullptr)) < 0) {
        *error = QStringLiteral("cannot read \"%1\": %2").arg(path, libraryText(err));
        return nullptr;
    }
    return input;
}

} // namespace vexa::platform
