#pragma once

#include <QSize>
#include <QString>
#include <QStringList>
#include <optional>

namespace vexa::app {

// The entries of one list of the output settings dialog and the one selected
// (-1: none).
struct ChoiceList {
    QStringList entries;
    int selected = -1;
};

// What the output settings dialog shows for one profile text.
struct ProfileChoices {
    // The profile's own sizes "W*H (ratio)", or the built-in list.
    ChoiceList sizes;
    // A "W*H" profile size that no entry offers: the dialog selects its
    // custom size entry with this size (sizes.selected is then -1).
    std::optional<QSize> customSize;
    ChoiceList videoCodecs;
    ChoiceList frameRates;
    ChoiceList audioCodecs;
    // Quality entry of the profile's class; -1 for a class the dialog does
    // not offer (its selection then stays as it is).
    int quality = -1;
};

// The 36 built-in frame sizes, "W*H(ratio)".
const QStringList& builtInSizeEntries();
// The quality entries, best first, and the class each one stands for.
const QStringList& qualityEntries();
QString qualityClassOf(int qualityIndex);
// The dialog's own lists, used when a profile brings none.
const QStringList& defaultVideoCodecs();
const QStringList& defaultFrameRates();
const QStringList& defaultAudioCodecs();

// The custom size entry's bounds (pixels, even).
constexpr int kMinCustomSide = 100;
constexpr int kMaxCustomSide = 5120;

// The lists and selections for a profile text (`SetParams`); nothing when
// the text is not a profile.
std::optional<ProfileChoices> profileChoices(const QString& profileText);

// The size a size entry stands for: the text before its first "(", trimmed.
QString sizeOfEntry(const QString& entry);
// The custom size as a profile size, "%d*%d", held to the bounds and even.
QString customSizeText(int width, int height);
// A side of the custom size held to the bounds and even.
int customSide(int side);

// The dialog's OK: the profile text with the chosen size, codecs, rate and
// quality; caption, format, extension and the lists part stay. A quality
// index outside the entries keeps the profile's class. Empty when the
// original is not a profile.
QString composeProfile(const QString& original, const QString& size, const QString& videoCodec,
                       const QString& frameRate, const QString& audioCodec, int qualityIndex);

// Choosing the second video codec of one of the first profiles pins the
// size to the first entry.
bool sizeLockedByVideoCodec(int row, int videoCodecIndex);

// The caption of a profile text: what stands before its first "||".
QString profileCaption(const QString& profileText);
// The main window's labels of the profile in force.
QString profileSizeLabel(const QString& profileText);
QString profileFormatLabel(const QString& profileText);

} // namespace vexa::app
