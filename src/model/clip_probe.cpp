/*
 * Turns a clip file into the clip fields of a media record. MediaInfo's text values are parsed and
 * applied, and the frame rate comes from the metadata or else from the decoder. A buffer name
 * derived from the file's details then locates any finished constant-rate copy. fillClipFields
 * probes the file before looking up the copy, so a found copy's settings win, and it sets sound
 * and volumes last from what the probe left. The path helpers check a buffer name before building
 * a path from it.
 */
#include "model/clip_probe.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QFileInfo>
#include <QRegularExpression>
#include <cmath>

#include "platform/app_paths.h"
#include "platform/media_probe.h"
#include "platform/notifier.h"
#include "platform/video_decoder.h"

namespace vexa::model {

namespace {

using platform::mediaNumber;

// 15 fps is assumed when the metadata gives no usable rate. A rate above 31 fps forces conversion.
// A found converted copy is taken to run at 25 fps.
constexpr long double kFallbackFrameRate = 15;
constexpr long double kHighestDirectRate = 31;
constexpr long double kConvertedFrameRate = 25;
// A clip with its own sound plays at 100 with the music under it at 50; a silent clip gets 0 for
// both.
constexpr int kClipVolume = 100;
constexpr int kMusicVolumeUnderClip = 50;

Micros millisToMicros(const QString& text)
{
    // Text that does not parse gives 0, which callers treat as no length. A parsed 4000.5 ms
    // becomes 4000500 µs, rounded to the nearest microsecond.
    const auto ms = mediaNumber(text);
    return ms ? static_cast<Micros>(std::llround(*ms * 1000.0)) : 0;
}

bool needsConversionForFormat(const QString& format)
{
    // The JPEG test ignores case; the RealVideo test matches the exact spelling anywhere in the
    // format.
    return format.compare(QLatin1String("JPEG"), Qt::CaseInsensitive) == 0 ||
           format.contains(QLatin1String("RealVideo"));
}

// The first video stream's rate as the decoder reads it; 0 when it has none.
long double decoderFrameRate(const QString& path)
{
    platform::VideoDecoder decoder;
    // An unopenable file or a non-positive denominator gives 0 rather than a division by zero.
    if (!decoder.open(path) || decoder.frameRateDenominator() <= 0)
        return 0;
    return static_cast<long double>(decoder.frameRateNumerator()) / decoder.frameRateDenominator();
}

} // namespace

std::uint8_t rotateModeFor(double mediaInfoDegrees)
{
    const long long whole = static_cast<long long>(std::trunc(mediaInfoDegrees));
    // Fractions are dropped toward zero and the angle is brought into 0..359, so -90 gives 270 and
    // 450 gives 90; anything but a quarter or half turn maps to no rotation.
    switch (((whole % 360) + 360) % 360) {
    case 90: return kRotateQuarterClockwise;
    case 270: return kRotateQuarterCounterClockwise;
    case 180: return kRotateHalf;
    default: return kRotateNone;
    }
}

long double normalisedFrameRate(long double rate)
{
    // Only rates strictly inside these bands snap: 29.97 gives 30 and 23.976 gives 24, while 25
    // and 59.94 pass unchanged.
    if (rate > 29.9L && rate < 30)
        return 30;
    if (rate > 23.9L && rate < 24)
        return 24;
    return rate;
}

QString missingFrameRateMessage(const QString& file)
{
    return QStringLiteral("错误：视频文件信息错误！这可能导致制作的主图视频音频不同步！\n") + file;
}

void applyClipInfo(TMyRec& d, const platform::MediaInfoText& info, const QString& file,
                   platform::Notifier& notifier)
{
    // The video stream's duration is preferred; the container's is used when the stream gives
    // none.
    d.PictureDelay = millisToMicros(info.videoDuration);
    if (d.PictureDelay == 0)
        d.PictureDelay = millisToMicros(info.generalDuration);

    // A zero or negative rate says no more than a missing one.
    long double rate = kFallbackFrameRate;
    if (const auto r = mediaNumber(info.frameRate); r && *r > 0)
        rate = static_cast<long double>(*r);
    else
        notifier.warn(missingFrameRateMessage(file));
    d.VideoFrameRate = normalisedFrameRate(rate);

    d.hasAudio = mediaNumber(info.audioCount).value_or(0) > 0;
    d.AspectRatio = mediaNumber(info.displayAspectRatio).value_or(kDefaultClipAspect);

    d.isVariableFrameRate =
        info.frameRateMode.compare(QLatin1String("VFR"), Qt::CaseInsensitive) == 0;
    // The check uses the normalised rate, so 29.97 (now 30) plays directly while 50 converts.
    d.NeedConvert = d.isVariableFrameRate || needsConversionForFormat(info.format);
    if (!d.NeedConvert && d.VideoFrameRate > kHighestDirectRate)
        d.NeedConvert = true;

    d.VideoAudioDuration = millisToMicros(info.audioDuration);
    const auto channels = mediaNumber(info.audioChannels);
    // An unparsed channel count is taken as stereo.
    d.VideoAudioChannels = channels ? static_cast<std::int32_t>(*channels) : 2;

    d.VideoRotateMode = rotateModeFor(mediaNumber(info.rotation).value_or(0));
    d.VideoRotateNeeded = static_cast<long long>(mediaNumber(info.rotation).value_or(0)) != 0;
}

void fillClipFields(TMyRec& d, const QString& path, long double readFrameRate, platform::Notifier& notifier)
{
    d.isVideo = true;
    // A rate of 0 or below is replaced by the decoder's reading, itself 0 when the decoder cannot
    // open the file.
    d.ReadVideoFrameRate = readFrameRate > 0 ? readFrameRate : decoderFrameRate(path);
    d.CutImageMode = 0;
    // The probe comes first so that a found copy's NeedConvert and 25 fps override what the
    // metadata said.
    probeClip(d, path, notifier);
    findConvertedCopy(d, path);
    // If the probe failed, hasAudio keeps whatever the record already held.
    d.keepAudio = d.hasAudio;
    d.Volume = d.hasAudio ? kClipVolume : 0;
    d.Volume0 = d.hasAudio ? kMusicVolumeUnderClip : 0;
}

bool probeClip(TMyRec& d, const QString& path, platform::Notifier& notifier)
{
    if (!QFileInfo::exists(path))
        return false;
    const auto info = platform::probeMedia(path);
    if (!info)
        return false;
    applyClipInfo(d, *info, path, notifier);
    if (d.PictureDelay <= 0)
        d.PictureDelay = platform::videoLengthUs(path);
    return true;
}

QString videoBufferFileName(const QString& path)
{
    const QFileInfo fi(path);
    const QString suffix = fi.suffix();
    // Only the extension, size and time are hashed, not the folder or base name, so a moved or
    // renamed file with the same details keeps its buffer name.
    const QString extension = suffix.isEmpty() ? QString() : QLatin1Char('.') + suffix.toUpper();
    const qint64 size = fi.exists() ? fi.size() : -1;
    // A fixed format, not the user's locale: the name must not change when
    // the locale does.
    const QString modified = fi.exists()
        ? fi.lastModified().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))
        : QString();
    const QByteArray text = (extension + QString::number(size) + modified).toUtf8();
    // The 16-byte digest as lower-case hex gives 32 characters, which is what isBufferName
    // accepts.
    return QString::fromLatin1(QCryptographicHash::hash(text, QCryptographicHash::Md5).toHex());
}

bool isBufferName(const QString& name)
{
    static const QRegularExpression hex32(QStringLiteral("^[0-9a-f]{32}$"));
    return hex32.match(name).hasMatch();
}

QString convertedCopyPath(const QString& bufferName)
{
    if (!isBufferName(bufferName))
        return {};
    return platform::AppPaths::current().videoBufferDir() + bufferName + QStringLiteral("100.tmp");
}

QString unfinishedCopyPath(const QString& bufferName)
{
    if (!isBufferName(bufferName))
        return {};
    return platform::AppPaths::current().videoBufferDir() + bufferName + QStringLiteral(".tmp");
}

void findConvertedCopy(TMyRec& d, const QString& path)
{
    d.VideoBufferFileName = videoBufferFileName(path);
    const QString copy = convertedCopyPath(d.VideoBufferFileName);
    // Only the finished "100.tmp" copy counts here; an unfinished ".tmp" file is not looked at.
    if (QFileInfo::exists(copy)) {
        d.hasConvertedFileName = copy;
        d.NeedConvert = d.hasConverted = true;
        d.VideoFrameRate = kConvertedFrameRate;
    } else {
        d.hasConvertedFileName.clear();
    }
}

} // namespace vexa::model
