/*
 * Judges media by decoding their content: a picture through the picture decoder, a clip by
 * decoding one video frame, music by decoding one block of sound. Each check returns a message for
 * the user, or empty text when the file can be used. probeMediaKind chains the three checks,
 * picture first.
 */
#include "model/media_check.h"

#include "platform/picture_probe.h"
#include "platform/sound_decoder.h"
#include "platform/text_format.h"
#include "platform/video_decoder.h"

namespace vexa::model {

namespace {

// The size a picture is decoded at to prove its pixels are there.
constexpr QSize kCheckSize(160, 160);

} // namespace

PictureCheck checkPicture(const QString& path, QSize atLeast)
{
    platform::DecodeOptions options;
    // expandedTo keeps the larger of each side, so a request of 100×400 decodes at no less than
    // 160×400.
    options.atLeast = atLeast.expandedTo(kCheckSize);
    const platform::DecodedPicture picture = platform::decodePicture(path, options);
    if (!picture.ok())
        return {platform::pictureProblemMessage(picture.status, path), {}, {}};
    return {{}, picture.fullSize, picture.bitmap.image()};
}

QString pictureProblem(const QString& path)
{
    return checkPicture(path).problem;
}

QString clipProblem(const QString& path)
{
    platform::VideoDecoder decoder;
    if (decoder.open(path) && decoder.decode())
        return {};
    return platform::unreadableFileMessage(path);
}

QString soundlessMusicMessage(const QString& path)
{
    return platform::formatText(QStringLiteral("音乐文件 %s 中没有声音！"), {path});
}

QString musicProblem(const QString& path)
{
    platform::SoundDecoder decoder;
    switch (decoder.open(path)) {
    case platform::SoundOpen::Opened:
        // A file that opens but whose first block decodes to nothing counts as soundless, just
        // like one with no audio stream.
        return decoder.decodeBlock() ? QString() : soundlessMusicMessage(path);
    case platform::SoundOpen::NoAudio:
        return soundlessMusicMessage(path);
    case platform::SoundOpen::Unreadable:
        break;
    }
    return platform::unreadableFileMessage(path);
}

MediaKind probeMediaKind(const QString& path)
{
    // The order decides the kind: a file that decodes as a picture is never tried as a clip or a
    // sound.
    if (pictureProblem(path).isEmpty())
        return MediaKind::Picture;
    if (clipProblem(path).isEmpty())
        return MediaKind::Clip;
    if (musicProblem(path).isEmpty())
        return MediaKind::Sound;
    return MediaKind::None;
}

} // namespace vexa::model
