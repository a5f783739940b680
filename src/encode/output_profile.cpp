/*
 * Reads, checks, rebuilds and explains profile texts. A profile has a head with caption,
 * container, extension, size, video codec, frame rate, audio codec and an optional quality class,
 * then '+', then four lists separated by '&'. checkProfile splits the head with takeField and
 * passes the fields to fieldRefusal, which stops at the first unusable one. parseProfile turns a
 * refusal into text through refusalText. profileText writes the head back in the order
 * checkProfile reads it.
 */
#include "encode/output_profile.h"

#include "encode/codec_catalog.h"
#include "encode/profile_fields.h"

namespace vexa::encode {

namespace {

// Takes the text before the first `separator` out of `rest`; false when the
// separator is missing.
bool takeField(QString& rest, QStringView separator, QString& field)
{
    // For example, rest "a&b&c" with "&" gives field "a" and leaves "b&c".
    const auto at = rest.indexOf(separator);
    if (at < 0)
        return false;
    field = rest.left(at);
    rest.remove(0, at + separator.size());
    return true;
}

std::optional<ProfileRefusal> refusal(ProfileField field, const QString& value)
{
    return ProfileRefusal{field, value};
}

} // namespace

std::optional<ProfileRefusal> fieldRefusal(const OutputProfile& p)
{
    if (!isCaption(p.caption))
        return refusal(ProfileField::Caption, p.caption);

    const QString format = p.format.toLower();
    // An empty container passes, and so does a disc target; any other container must be a name
    // with a muxer in this build.
    if (!format.isEmpty() && !isDiscTarget(format) && !(isName(format) && hasMuxer(format)))
        return refusal(ProfileField::Container, p.format);
    if (!isExtension(p.extension) || !hasMuxerForExtension(p.extension))
        return refusal(ProfileField::Extension, p.extension);
    if (!isSizeText(p.size) && !isAutomaticSizeText(p.size))
        return refusal(ProfileField::FrameSize, p.size);

    const QString video = p.videoCodec.toLower();
    if (!video.isEmpty() && !(isName(video) && hasVideoEncoder(videoEncoderName(video))))
        return refusal(ProfileField::VideoCodec, p.videoCodec);
    if (!isFrameRateText(p.frameRate))
        return refusal(ProfileField::FrameRate, p.frameRate);
    const QString audio = p.audioCodec.toLower();
    if (!audio.isEmpty() && !(isName(audio) && hasAudioEncoder(audioEncoderName(audio))))
        return refusal(ProfileField::AudioCodec, p.audioCodec);
    if (!isQualityClass(p.qualityClass))
        return refusal(ProfileField::QualityClass, p.qualityClass);
    return std::nullopt;
}

std::variant<OutputProfile, ProfileRefusal> checkProfile(const QString& text)
{
    const auto plus = text.indexOf(QLatin1Char('+'));
    if (plus < 0)
        return ProfileRefusal{};
    OutputProfile p;
    QString head = text.left(plus);
    // Everything after the first '+' is the lists part, so any later '+' stays inside it.
    p.listsPart = text.mid(plus + 1);

    // Each takeField consumes up to its separator, so the separators must come in this order, and
    // the first missing one ends the chain. For example, "Web||mp4&mp4@1280*720&h264&25&aac&2+…"
    // gives caption "Web", format "mp4", extension "mp4", size "1280*720", video "h264" and rate
    // "25", and leaves "aac&2".
    const bool complete = takeField(head, u"||", p.caption) && takeField(head, u"&", p.format)
                          && takeField(head, u"@", p.extension) && takeField(head, u"&", p.size)
                          && takeField(head, u"&", p.videoCodec) && takeField(head, u"&", p.frameRate);
    if (!complete)
        return ProfileRefusal{};
    // What remains is the audio codec, with a quality class after one more '&'. So "aac&2" sets
    // class "2", while plain "aac" leaves hasQualityClass false.
    if (takeField(head, u"&", p.audioCodec)) {
        p.qualityClass = head;
        p.hasQualityClass = true;
    } else {
        p.audioCodec = head;
    }

    // Missing lists read as empty. A fourth '&' and any after it stay inside the audio codec list,
    // e.g. "a&b&c&d&e" gives the audio list "d&e". Only listsProblem checks the count.
    const QStringList lists = p.listsPart.split(QLatin1Char('&'));
    p.sizeList = lists.value(0);
    p.videoCodecList = lists.value(1);
    p.frameRateList = lists.value(2);
    p.audioCodecList = lists.mid(3).join(QLatin1Char('&'));
    if (const auto refused = fieldRefusal(p))
        return *refused;
    return p;
}

std::optional<OutputProfile> parseProfile(const QString& text, QString* error)
{
    auto checked = checkProfile(text);
    if (const auto* refused = std::get_if<ProfileRefusal>(&checked)) {
        if (error)
            *error = refusalText(*refused);
        return std::nullopt;
    }
    return std::get<OutputProfile>(std::move(checked));
}

QString refusalText(const ProfileRefusal& r)
{
    switch (r.field) {
    case ProfileField::Layout:
        return QStringLiteral("the profile lacks a separator");
    case ProfileField::Caption:
        return QStringLiteral("the caption is empty, too long or holds a separator");
    case ProfileField::Container:
        return QStringLiteral("unknown container format \"%1\"").arg(r.value);
    case ProfileField::Extension:
        return QStringLiteral("unusable file extension \"%1\"").arg(r.value);
    case ProfileField::FrameSize:
        return QStringLiteral("unusable frame size \"%1\"").arg(r.value);
    case ProfileField::VideoCodec:
        return QStringLiteral("no video encoder for \"%1\"").arg(r.value);
    case ProfileField::FrameRate:
        return QStringLiteral("unusable frame rate \"%1\"").arg(r.value);
    case ProfileField::AudioCodec:
        return QStringLiteral("no audio encoder for \"%1\"").arg(r.value);
    case ProfileField::QualityClass:
        return QStringLiteral("unusable quality class \"%1\"").arg(r.value);
    }
    // Reached only for a field value outside the cases above.
    return {};
}

QString listsProblem(const OutputProfile& p)
{
    const auto entries = [](const QString& list) {
        // An empty list has no entries, rather than one empty entry that the checks below would
        // refuse.
        return list.isEmpty() ? QStringList{} : list.split(QLatin1Char('|'));
    };
    // Exactly three '&' make four lists, and any of them may be empty.
    if (p.listsPart.count(QLatin1Char('&')) != 3)
        return QStringLiteral("the lists part does not hold four lists");
    for (const QString& e : entries(p.sizeList))
        if (!isSizeText(e))
            return QStringLiteral("size list entry \"%1\" is not a frame size").arg(e);
    for (const QString* list : {&p.videoCodecList, &p.audioCodecList})
        for (const QString& e : entries(*list))
            if (!isName(e.toLower()))
                return QStringLiteral("codec list entry \"%1\" is not a codec name").arg(e);
    for (const QString& e : entries(p.frameRateList))
        if (!isFrameRateText(e))
            return QStringLiteral("frame rate list entry \"%1\" is not a rate").arg(e);
    return {};
}

QString profileText(const OutputProfile& p)
{
    QString head = p.caption + QStringLiteral("||") + p.format + u'&' + p.extension + u'@' + p.size + u'&'
                   + p.videoCodec + u'&' + p.frameRate + u'&' + p.audioCodec;
    if (p.hasQualityClass)
        head += u'&' + p.qualityClass;
    return head + u'+' + p.listsPart;
}

QString previewProfileText(const QString& resolution)
{
    // Only the resolution varies; the container, codecs, rate of 25 and quality class 3 are fixed.
    return QStringLiteral("0||mp4&mp4@") + resolution + QStringLiteral("&MPEG4&25&AAC&3+TB");
}

QString videoEncoderName(const QString& shownName)
{
    const QString name = shownName.toLower();
    if (name == u"xvid")
        return QStringLiteral("libxvid");
    if (name == u"h264")
        return QStringLiteral("libx264");
    if (name == u"h265")
        return QStringLiteral("libx265");
    // Other names pass through in lower case, e.g. "MPEG4" becomes "mpeg4".
    return name;
}

QString audioEncoderName(const QString& shownName)
{
    const QString name = shownName.toLower();
    if (name == u"mp3")
        return QStringLiteral("libmp3lame");
    if (name == u"amr_nb")
        return QStringLiteral("libopencore_amrnb");
    return name;
}

bool isDiscTarget(const QString& lowerFormat)
{
    static const QStringList targets{QStringLiteral("pvcd"), QStringLiteral("nvcd"), QStringLiteral("svcd"),
                                     QStringLiteral("pdvd"), QStringLiteral("ndvd")};
    // Expects lower case, so callers lower the format first.
    return targets.contains(lowerFormat);
}

} // namespace vexa::encode
