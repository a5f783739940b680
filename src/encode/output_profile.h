#pragma once

#include <QString>
#include <QStringList>
#include <optional>
#include <variant>

namespace vexa::encode {

// One output profile, the twelve fields of its text
//   caption||format&extension@size&video&rate&audio[&class]+sizes&videos&rates&audios
// as written (case kept). Everything that reaches the encoder has passed
// checkProfile, so no field can smuggle in options, paths or separators; the
// encoder is opened from the profile's OutputRecord (output_record.h).
struct OutputProfile {
    QString caption;
    QString format;          // container, a disc target, or empty
    QString extension;       // without the dot
    QString size;            // "W*H", or any text without "*": the automatic size
    QString videoCodec;      // as shown to the user, e.g. "H264"
    QString frameRate;       // decimal text, e.g. "25", "29.97"
    QString audioCodec;      // as shown, e.g. "AAC"
    QString qualityClass = QStringLiteral("0");   // "0" when the text has none
    bool hasQualityClass = false;
    // The lists part (after the first "+"), verbatim, and its four fields.
    // Only the settings dialog reads them; a short lists part leaves the later
    // lists empty.
    QString listsPart;
    QString sizeList, videoCodecList, frameRateList, audioCodecList;

    bool isAutomaticSize() const { return !size.contains(QLatin1Char('*')); }
};

// The field of a profile text that was refused, and what it held.
enum class ProfileField { Layout, Caption, Container, Extension, FrameSize, VideoCodec, FrameRate, AudioCodec,
                          QualityClass };
struct ProfileRefusal {
    ProfileField field = ProfileField::Layout;
    QString value;                 // the field as written; empty for Layout
    bool operator==(const ProfileRefusal&) const = default;
};

// Splits and checks a profile text: the one gate every profile passes. The
// refusal names the field when a separator is missing (Layout) or a field
// holds what it must not. The lists part is split but not checked (the
// preview profile carries a placeholder there); use listsProblem for profiles
// of the table.
std::variant<OutputProfile, ProfileRefusal> checkProfile(const QString& text);

// The field of a split profile that checkProfile would refuse; nothing when
// every field is usable. For profiles changed after parsing.
std::optional<ProfileRefusal> fieldRefusal(const OutputProfile& profile);

// checkProfile for callers that only report: nothing, with the refusal in
// words in *error.
std::optional<OutputProfile> parseProfile(const QString& text, QString* error = nullptr);

// A refusal in words, for logs and the faces that show it as it is.
QString refusalText(const ProfileRefusal& refusal);

// The reason the lists part cannot be offered by the settings dialog, or
// empty when it can.
QString listsProblem(const OutputProfile& profile);

// The profile text of a record (the inverse of parseProfile).
QString profileText(const OutputProfile& profile);

// The profile the preview encodes with, at the given output resolution.
QString previewProfileText(const QString& resolution);

// Encoder names for the codec names users see.
QString videoEncoderName(const QString& shownName);
QString audioEncoderName(const QString& shownName);

// The five disc targets a format field may name instead of a container.
bool isDiscTarget(const QString& lowerFormat);

} // namespace vexa::encode
