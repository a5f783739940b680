#include "encode/output_record.h"

#include "model/item_templates.h"

namespace vexa::encode {

namespace {

// The disc target a format field names, as the encoder's target option.
QString discTargetOf(const QString& lowerFormat)
{
    if (lowerFormat == u"pvcd")
        return QStringLiteral("pal-vcd");
    if (lowerFormat == u"nvcd")
        return QStringLiteral("ntsc-vcd");
    if (lowerFormat == u"pdvd")
        return QStringLiteral("pal-dvd");
    if (lowerFormat == u"ndvd")
        return QStringLiteral("ntsc-dvd");
    return {};   // "svcd" brings nothing of its own
}

Fraction frameRateOf(const QString& rate)
{
    // The NTSC rates are written rounded; the encoder gets them exact.
    if (rate == u"29.97")
        return {30000, 1001};
    if (rate == u"23.976")
        return {24000, 1001};
    return {rate.toInt(), 1};
}

// The record of a profile whose fields have been checked.
OutputRecord recordOfChecked(const OutputProfile& p)
{
    OutputRecord r;
    r.caption = p.caption;
    r.extension = p.extension;
    const QString format = p.format.toLower();
    if (isDiscTarget(format))
        r.discTarget = discTargetOf(format);
    else
        r.container = format;
    if (!p.isAutomaticSize()) {
        const auto size = model::parseSizeText(p.size);
        r.frameSize = QSize(size->width, size->height);
    }
    r.videoEncoder = videoEncoderName(p.videoCodec);
    r.frameRate = frameRateOf(p.frameRate);
    r.qualityClass = p.qualityClass.toInt();
    r.audioEncoder = audioEncoderName(p.audioCodec);
    // 3GP files carry telephone sound.
    if (p.extension.compare(u"3gp", Qt::CaseInsensitive) == 0) {
        r.channels = 1;
        r.sampleRate = 8000;
        r.audioBitRate = 12200;
    }
    return r;
}

} // namespace

std::variant<OutputRecord, ProfileRefusal> outputRecord(const QString& profileText)
{
    auto checked = checkProfile(profileText);
    if (const auto* refused = std::get_if<ProfileRefusal>(&checked))
        return *refused;
    return recordOfChecked(std::get<OutputProfile>(checked));
}

std::variant<OutputRecord, ProfileRefusal> outputRecord(const OutputProfile& profile)
{
    if (const auto refused = fieldRefusal(profile))
        return *refused;
    return recordOfChecked(profile);
}

QString GetOutputFileExt(const QString& str)
{
    const auto profile = checkProfile(str);
    const auto* p = std::get_if<OutputProfile>(&profile);
    return p ? u'.' + p->extension : QString();
}

} // namespace vexa::encode
