/*
 * Reads a media file's metadata by streaming its bytes into a MediaInfo reader, then copies chosen
 * values of the first stream of each kind into MediaInfoText as trimmed text. probeMedia checks
 * and opens the file, asks for complete output, and hands the open file to feed. feed pushes
 * chunks and follows the reader's seek requests until the reader reports it is finished, the file
 * ends, or a byte budget runs out; only then are fields read through field. mediaNumber later
 * turns one of those texts into a number.
 */
#include "platform/media_probe.h"

#include <MediaInfo/MediaInfo.h>

#include <QFile>
#include <vector>

#include "platform/media_file.h"

namespace vexa::platform {

namespace {

using MediaInfoLib::MediaInfo;
using MediaInfoLib::stream_t;

QString field(MediaInfo& mi, stream_t kind, const wchar_t* name)
{
    // Index 0 picks the first stream of the kind; a missing stream or value comes back as empty
    // text.
    return QString::fromStdWString(mi.Get(kind, 0, name)).trimmed();
}

// MediaInfo opens paths through the process locale, which loses names that
// are not ASCII; feeding it the bytes ourselves works for every name.
bool feed(MediaInfo& mi, QFile& file)
{
    constexpr qint64 kChunk = 64 * 1024;
    constexpr std::size_t kFinished = 0x08;
    constexpr auto kNoSeek = static_cast<ZenLib::int64u>(-1);
    const qint64 size = file.size();
    // Bounds the bytes handed over, so a reader that keeps seeking back
    // cannot loop for ever.
    const qint64 budget = 4 * size + 16 * kChunk;
    // For a 1,000,000-byte file the budget is 4,000,000 + 16 × 65,536 = 5,048,576 bytes handed
    // over at most.
    qint64 handed = 0;
    std::vector<unsigned char> buffer(kChunk);

    // Starts a buffered parse of a file of this size at offset 0; it is started again at the new
    // offset after every seek.
    mi.Open_Buffer_Init(static_cast<ZenLib::int64u>(size), 0);
    while (handed < budget) {
        const qint64 n = file.read(reinterpret_cast<char*>(buffer.data()), kChunk);
        if (n <= 0)
            break;
        handed += n;
        // A result with the finished bit set means the reader has what it needs, so no more bytes
        // are read.
        if (mi.Open_Buffer_Continue(buffer.data(), static_cast<std::size_t>(n)) & kFinished)
            break;
        const auto goTo = mi.Open_Buffer_Continue_GoTo_Get();
        // When the reader asks for another offset, the file moves there and the parse restarts
        // from it; a failed seek stops feeding with what was read so far.
        if (goTo != kNoSeek) {
            if (!file.seek(static_cast<qint64>(goTo)))
                break;
            mi.Open_Buffer_Init(static_cast<ZenLib::int64u>(size), goTo);
        }
    }
    // Finalize runs after every exit from the loop, so the counts reflect whatever was parsed;
    // success needs at least one general stream.
    mi.Open_Buffer_Finalize();
    return mi.Count_Get(MediaInfoLib::Stream_General) > 0;
}

} // namespace

std::optional<MediaInfoText> probeMedia(const QString& path)
{
    QFile file(path);
    // isMediaFile is checked first, so a rejected path is never opened.
    if (!isMediaFile(path) || !file.open(QIODevice::ReadOnly))
        return std::nullopt;
    MediaInfo mi;
    mi.Option(L"Complete", L"");
    if (!feed(mi, file))
        return std::nullopt;

    MediaInfoText t;
    t.videoStreams = static_cast<int>(mi.Count_Get(MediaInfoLib::Stream_Video));
    t.audioStreams = static_cast<int>(mi.Count_Get(MediaInfoLib::Stream_Audio));
    // A file with neither video nor audio streams counts as no media.
    if (t.videoStreams == 0 && t.audioStreams == 0)
        return std::nullopt;
    using MediaInfoLib::Stream_Audio;
    using MediaInfoLib::Stream_General;
    using MediaInfoLib::Stream_Video;
    t.generalDuration = field(mi, Stream_General, L"Duration");
    t.audioCount = field(mi, Stream_General, L"AudioCount");
    t.videoDuration = field(mi, Stream_Video, L"Duration");
    t.frameRate = field(mi, Stream_Video, L"FrameRate");
    t.frameRateMode = field(mi, Stream_Video, L"FrameRate_Mode");
    t.format = field(mi, Stream_Video, L"Format");
    t.displayAspectRatio = field(mi, Stream_Video, L"DisplayAspectRatio");
    t.rotation = field(mi, Stream_Video, L"Rotation");
    t.width = field(mi, Stream_Video, L"Width");
    t.height = field(mi, Stream_Video, L"Height");
    t.audioDuration = field(mi, Stream_Audio, L"Duration");
    t.audioChannels = field(mi, Stream_Audio, L"Channels");
    return t;
}

std::optional<double> mediaNumber(const QString& text)
{
    bool ok = false;
    const double v = text.toDouble(&ok); // QString::toDouble is always the C locale
    // Empty or non-numeric text gives nothing rather than 0.
    if (!ok)
        return std::nullopt;
    return v;
}

} // namespace vexa::platform
