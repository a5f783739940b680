/*
 * Checks codec option values: a name passes when the catalog knows its lower-cased form and this
 * build has an encoder for it. A refusal lists the writable codecs gathered from the profile
 * table's codec lists.
 */
#include "cli/codec_option.h"

#include <QStringList>
#include <cstdio>

#include "cli/option_reader.h"
#include "cli/video_output.h"
#include "encode/codec_catalog.h"
#include "encode/output_profile.h"
#include "encode/profile_fields.h"

namespace vexa::cli {

namespace {

bool writable(const QString& name, bool video)
{
    // Only the catalog check lower-cases; the encoder lookups get the name as typed.
    return encode::isName(name.toLower()) && (video ? encode::hasVideoEncoder(encode::videoEncoderName(name))
                                                    : encode::hasAudioEncoder(encode::audioEncoderName(name)));
}

// The codec names the profiles offer and this build can write (their lists), for the help of a refusal.
QString offeredCodecs(bool video)
{
    // With no table loaded the loop does nothing and the list is empty.
    const auto table = loadProfiles();
    QStringList names;
    for (int row = 0; table && row < table->rowCount(); ++row)
        if (const auto p = encode::parseProfile(table->current(row)))
            for (const QString& name : (video ? p->videoCodecList : p->audioCodecList).split(QLatin1Char('|')))
                if (writable(name, video) && !names.contains(name, Qt::CaseInsensitive))
                    names << name;
    return names.join(QStringLiteral(", "));
}

} // namespace

std::optional<QString> codecName(OptionReader& reader, const char* option, bool video)
{
    const std::optional<QString> name = reader.text(option);
    // The reader gave no value; nothing further is printed here.
    if (!name)
        return std::nullopt;
    if (writable(*name, video))
        return name;
    // The "a%s" format gives "a video" or "an audio".
    std::fprintf(stderr, "vexa-cli: %s \"%s\" is not a%s codec this program can write (for example %s)\n", option,
                 qUtf8Printable(*name), video ? " video" : "n audio", qUtf8Printable(offeredCodecs(video)));
    return std::nullopt;
}

} // namespace vexa::cli
