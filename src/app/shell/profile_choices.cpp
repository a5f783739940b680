/*
 * Turns an output profile text into the lists and selections of the output settings dialog, and
 * composes the dialog's choices back into a profile text. profileChoices parses the profile and
 * takes its own size, codec and rate lists when it has them, else the built-in ones. It selects
 * the entries that match the profile's values, adding a missing codec or rate so it can be shown.
 * A size no entry offers becomes a custom size when the custom entry can hold it exactly, else the
 * last entry. The size, codec, rate and quality pieces here are also used by composeProfile and by
 * the main window's labels.
 */
#include "shell/profile_choices.h"

#include <algorithm>
#include <array>

#include "encode/aspect_ratio.h"
#include "encode/output_profile.h"
#include "model/item_templates.h"

namespace vexa::app {

namespace {

QStringList entriesOf(const QString& list)
{
    // Empty pieces are skipped, so "A||B|" yields two entries.
    return list.split(QLatin1Char('|'), Qt::SkipEmptyParts);
}

// A profile's own list, or the dialog's when it brings none. A value the
// list lacks is added, so OK never writes a codec or rate the user did not see.
ChoiceList choose(const QString& list, const QStringList& defaults, const QString& value,
                  Qt::CaseSensitivity cs)
{
    // An empty profile list falls back to the dialog's defaults; selection starts at none.
    ChoiceList c{list.isEmpty() ? defaults : entriesOf(list), -1};
    // With duplicates the last matching entry wins.
    for (int i = 0; i < c.entries.size(); ++i)
        if (c.entries.at(i).compare(value, cs) == 0)
            c.selected = i;
    // Example: value "H264" against the default list "MPEG4" is appended and selected at index 1.
    // An empty value selects nothing.
    if (c.selected < 0 && !value.isEmpty()) {
        c.entries.append(value);
        c.selected = static_cast<int>(c.entries.size()) - 1;
    }
    return c;
}

QString ratioOf(const QString& sizeText)
{
    const auto size = model::parseSizeText(sizeText);
    // Unparsable or non-positive sizes give no ratio, so the entry shows without one.
    if (!size || size->width <= 0 || size->height <= 0)
        return {};
    return encode::AspectRatioText(static_cast<double>(size->width) / size->height);
}

QStringList sizeEntries(const QString& sizeList)
{
    if (sizeList.isEmpty())
        return builtInSizeEntries();
    QStringList entries;
    for (const QString& e : entriesOf(sizeList)) {
        const QString ratio = ratioOf(e);
        // Profile sizes get " (ratio)" with a space; built-in entries have none, and sizeOfEntry
        // trims either way.
        entries.append(ratio.isEmpty() ? e : e + QStringLiteral(" (") + ratio + u')');
    }
    return entries;
}

std::optional<QSize> customCandidate(const QString& size)
{
    const auto s = model::parseSizeText(size);
    // A size is only a custom candidate when clamping and evening leave it as is: "333*500" fails
    // because 333 becomes 332.
    if (!s || customSide(s->width) != s->width || customSide(s->height) != s->height)
        return std::nullopt;
    return QSize(s->width, s->height);
}

} // namespace

const QStringList& builtInSizeEntries()
{
    // Built once on first call and shared by reference afterwards.
    static const QStringList entries = [] {
        struct Row {
            int width;
            std::array<int, 3> heights;
        };
        static constexpr std::array<Row, 12> rows{{{320, {240, 214, 180}},   {480, {360, 320, 270}},
                                                   {640, {480, 426, 360}},   {720, {540, 480, 406}},
                                                   {800, {600, 534, 450}},   {960, {720, 640, 540}},
                                                   {1024, {768, 682, 576}},  {1152, {864, 768, 648}},
                                                   {1280, {960, 852, 720}},  {1440, {1080, 960, 810}},
                                                   {1600, {1200, 1066, 900}}, {1920, {1440, 1280, 1080}}}};
        static const std::array<QString, 3> ratios{QStringLiteral("4:3"), QStringLiteral("3:2"),
                                                   QStringLiteral("16:9")};
        QStringList list;
        // Each width pairs with its three heights in ratio order, giving 12 × 3 = 36 entries such
        // as "1280*720(16:9)".
        for (const Row& r : rows)
            for (size_t i = 0; i < r.heights.size(); ++i)
                list.append(QStringLiteral("%1*%2(%3)").arg(r.width).arg(r.heights[i]).arg(ratios[i]));
        return list;
    }();
    return entries;
}

const QStringList& qualityEntries()
{
    // The four entries line up by index with the classes in qualityClassOf.
    static const QStringList entries{QStringLiteral("最高（文件最大）"), QStringLiteral("高（文件大）"),
                                     QStringLiteral("中（文件小）"), QStringLiteral("低（文件最小）")};
    return entries;
}

QString qualityClassOf(int qualityIndex)
{
    static const QStringList classes{QStringLiteral("0"), QStringLiteral("3"), QStringLiteral("5"),
                                     QStringLiteral("8")};
    // Indexes outside 0..3 give an empty string, which composeProfile treats as keeping the
    // profile's class.
    return classes.value(qualityIndex);
}

const QStringList& defaultVideoCodecs()
{
    static const QStringList codecs{QStringLiteral("MPEG4")};
    return codecs;
}

const QStringList& defaultFrameRates()
{
    static const QStringList rates{QStringLiteral("10"), QStringLiteral("15"), QStringLiteral("20"),
                                   QStringLiteral("25"), QStringLiteral("29.97"), QStringLiteral("30")};
    return rates;
}

const QStringList& defaultAudioCodecs()
{
    static const QStringList codecs{QStringLiteral("MP3"), QStringLiteral("AAC")};
    return codecs;
}

std::optional<ProfileChoices> profileChoices(const QString& profileText)
{
    const auto p = encode::parseProfile(profileText);
    // Text that does not parse as a profile gives no choices at all.
    if (!p)
        return std::nullopt;
    ProfileChoices c;
    c.sizes.entries = sizeEntries(p->sizeList);
    // The size part must match as a whole: "280*720" is not "1280*720".
    for (int i = 0; i < c.sizes.entries.size(); ++i)
        if (sizeOfEntry(c.sizes.entries.at(i)) == p->size)
            c.sizes.selected = i;
    // Only when no listed entry matched is a custom size or a fallback chosen.
    if (c.sizes.selected < 0) {
        c.customSize = customCandidate(p->size);
        // An automatic size (or one the custom entry cannot hold) becomes
        // the last entry, so OK gives the profile a fixed size.
        if (!c.customSize)
            c.sizes.selected = static_cast<int>(c.sizes.entries.size()) - 1;
    }
    c.videoCodecs = choose(p->videoCodecList, defaultVideoCodecs(), p->videoCodec, Qt::CaseInsensitive);
    // Rates compare case-sensitively; codec names ignore case, so "mpeg4" matches "MPEG4".
    c.frameRates = choose(p->frameRateList, defaultFrameRates(), p->frameRate, Qt::CaseSensitive);
    c.audioCodecs = choose(p->audioCodecList, defaultAudioCodecs(), p->audioCodec, Qt::CaseInsensitive);
    // A class with no entry leaves quality at -1.
    for (int i = 0; i < qualityEntries().size(); ++i)
        if (qualityClassOf(i) == p->qualityClass)
            c.quality = i;
    return c;
}

QString sizeOfEntry(const QString& entry)
{
    const auto paren = entry.indexOf(QLatin1Char('('));
    // "1280*720 (16:9)" gives "1280*720"; an entry without "(" is only trimmed.
    return (paren < 0 ? entry : entry.left(paren)).trimmed();
}

int customSide(int side)
{
    // Clamps to 100..5120 and rounds down to even: 333 gives 332, 50 gives 100, 6000 gives 5120.
    return std::clamp(side, kMinCustomSide, kMaxCustomSide) / 2 * 2;
}

QString customSizeText(int width, int height)
{
    return QStringLiteral("%1*%2").arg(customSide(width)).arg(customSide(height));
}

QString composeProfile(const QString& original, const QString& size, const QString& videoCodec,
                       const QString& frameRate, const QString& audioCodec, int qualityIndex)
{
    // Parsing the original keeps its caption, format, extension and lists; only the chosen fields
    // are overwritten.
    auto p = encode::parseProfile(original);
    if (!p)
        return {};
    p->size = size;
    p->videoCodec = videoCodec;
    p->frameRate = frameRate;
    p->audioCodec = audioCodec;
    if (const QString cls = qualityClassOf(qualityIndex); !cls.isEmpty())
        p->qualityClass = cls;
    // The class is always marked present, so the composed text carries one even if the original
    // had none.
    p->hasQualityClass = true;
    return encode::profileText(*p);
}

bool sizeLockedByVideoCodec(int row, int videoCodecIndex)
{
    // True only for rows 0 through 6 with video codec index 1.
    return row <= 6 && videoCodecIndex == 1;
}

QString profileCaption(const QString& profileText)
{
    const auto bars = profileText.indexOf(QStringLiteral("||"));
    // "Name||rest" gives "Name"; text without "||" gives an empty caption.
    return bars < 0 ? QString() : profileText.left(bars);
}

QString profileSizeLabel(const QString& profileText)
{
    QString label = QStringLiteral("输出视频分辨率") + QStringLiteral("：");
    const auto p = encode::parseProfile(profileText);
    // An unparsable profile leaves the label with no size after the colon.
    if (!p)
        return label;
    label += p->size;
    if (const QString ratio = ratioOf(p->size); !ratio.isEmpty())
        label += QStringLiteral(" (") + ratio + u')';
    return label;
}

QString profileFormatLabel(const QString& profileText)
{
    return QStringLiteral("输出视频格式") + QStringLiteral("：") + profileCaption(profileText);
}

} // namespace vexa::app
