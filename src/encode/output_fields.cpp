/*
 * Turns a profile text into the fields a run reads. parseProfile checks the text first. Then fixed
 * audio defaults are set, the shown codec names become encoder names, and a disc target becomes a
 * list of command-line options. A .3gp extension lowers the audio to mono at 8000 Hz and 12.2
 * kbit/s.
 */
#include "encode/output_fields.h"

#include "encode/output_profile.h"

namespace vexa::encode {

namespace {

QStringList discTargetOptions(const QString& target)
{
    if (target == u"pvcd")
        return {QStringLiteral("-target"), QStringLiteral("pal-vcd"), QStringLiteral("-r"), QStringLiteral("25")};
    if (target == u"nvcd")
        return {QStringLiteral("-target"), QStringLiteral("ntsc-vcd"), QStringLiteral("-r"), QStringLiteral("30000/1001")};
    if (target == u"pdvd")
        return {QStringLiteral("-target"), QStringLiteral("pal-dvd"), QStringLiteral("-r"), QStringLiteral("25")};
    if (target == u"ndvd")
        return {QStringLiteral("-target"), QStringLiteral("ntsc-dvd"), QStringLiteral("-r"), QStringLiteral("30000/1001")};
    return {};   // "svcd" brings no options of its own
}

QString frameRateFraction(const QString& rate)
{
    if (rate == u"29.97")
        return QStringLiteral("30000/1001");
    if (rate == u"23.976")
        return QStringLiteral("24000/1001");
    // Any other rate is taken as whole frames per second, e.g. "25" becomes "25/1".
    return rate + QStringLiteral("/1");
}

} // namespace

std::optional<OutputFields> SetOutputOptions(const QString& str, QString* error)
{
    const auto profile = parseProfile(str, error);
    if (!profile)
        return std::nullopt;

    OutputFields f;
    f.LVClass = profile->qualityClass;
    f.LAudioBitrate = QStringLiteral("128");
    f.LAudioSampleRate = QStringLiteral("44100");
    f.LAudioChannels = QStringLiteral("2");
    f.LFileExt = u'.' + profile->extension;
    // Compared without regard to case, so ".3GP" counts as well.
    if (f.LFileExt.compare(u".3gp", Qt::CaseInsensitive) == 0) {
        f.LAudioChannels = QStringLiteral("1");
        f.LAudioSampleRate = QStringLiteral("8000");
        f.LAudioBitrate = QStringLiteral("12.2");
    }
    f.LAudioCodec = audioEncoderName(profile->audioCodec);
    f.LVideoCodec = videoEncoderName(profile->videoCodec);
    f.LForceFormat = profile->format.toLower();
    // A disc target is not a container name, so its options take the place of the forced format,
    // which is left empty.
    if (isDiscTarget(f.LForceFormat)) {
        f.targetOptions = discTargetOptions(f.LForceFormat);
        f.LForceFormat.clear();
    }
    f.LFrameSize = profile->size.toLower();
    f.LFrameRate = frameRateFraction(profile->frameRate);
    return f;
}

} // namespace vexa::encode
