/*
 * Reads and writes layer lists: strings of entries, each opening with "|%|", a "1&" or "0&" shown
 * flag, the name, "|&|" and '&'-separated parameter fields. ParseLayerList and SerializeLayerList
 * convert between that string and LayerEntry values, using private-use characters in place of
 * separators. ParseTextLayer, ParseStickerLayer and the Write functions convert parameter fields
 * to structs and back. Parsing holds numbers to ranges and records the field count as a form,
 * which writing then reproduces. The shown-entry queries and mapStickerPaths are built on the
 * parse and serialize pair.
 */
#include "model/layer_codec.h"

#include <QStringList>
#include <algorithm>

namespace vexa::model {

namespace {

// These QString copies of the header's markers are built once and shared by every function below.
const QString kStart = QLatin1String(kLayerEntryStart);
const QString kShown = QLatin1String(kLayerShownStart);
const QString kNameEnd = QLatin1String(kLayerNameEnd);

// Separators inside a name or a font name are stored as private-use
// characters, so a typed "|%|" or "&" cannot start or end an entry. Names
// that read back as they are stay unescaped: plain texts keep their bytes.
constexpr char16_t kEscapedBar = 0xF07C;
constexpr char16_t kEscapedAmpersand = 0xF026;
constexpr char16_t kEscapedAt = 0xF040;

// Writes the name between "1&" and "|&|" and checks that the first "|&|" is the one after the name
// and that no "|%|" appears. "a|&|b" finds "|&|" at 3, not at 8, and "|%" makes "1&|%|&|", which
// contains "|%|"; both are escaped. "x|" reads back unchanged.
bool readsBackAsItself(const QString& name)
{
    const QString written = QStringLiteral("1&") + name + kNameEnd;
    return written.indexOf(kNameEnd) == 2 + name.size() && !written.contains(kStart);
}

QString escapedName(const QString& name)
{
    if (readsBackAsItself(name))
        return name;
    QString escaped = name;
    // Replacing every bar removes every "|%|" and "|&|" from the name, so the name can neither end
    // early nor start a new entry.
    escaped.replace(QLatin1Char('|'), QChar(kEscapedBar));
    return escaped;
}

QString escapedField(QString field)
{
    // Fields are split on '&', and a timed text's last field is split on '@', so a font name
    // escapes all three characters.
    field.replace(QLatin1Char('|'), QChar(kEscapedBar));
    field.replace(QLatin1Char('&'), QChar(kEscapedAmpersand));
    field.replace(QLatin1Char('@'), QChar(kEscapedAt));
    return field;
}

QString unescaped(QString text)
{
    text.replace(QChar(kEscapedBar), QLatin1Char('|'));
    text.replace(QChar(kEscapedAmpersand), QLatin1Char('&'));
    text.replace(QChar(kEscapedAt), QLatin1Char('@'));
    return text;
}

// Field i of a split parameter list; absent and unreadable fields give the
// default, readable ones are held to [low, high].
int intField(const QStringList& fields, int i, int fallback, int low, int high)
{
    // A list shorter than i, as in older short forms, gives the fallback rather than an error.
    if (i >= fields.size())
        return fallback;
    bool ok = false;
    // Values are read as 64-bit, so a number too large for int is still held to the range: a size
    // of "99999999999" becomes 999 rather than the default.
    const qlonglong value = fields[i].trimmed().toLongLong(&ok);
    if (!ok)
        return fallback;
    return static_cast<int>(std::clamp<qlonglong>(value, low, high));
}

// Angles wrap into 0 .. 359 instead of being cut off, keeping their meaning.
int angleField(const QStringList& fields, int i, int fallback)
{
    // The reading range is bounded first; then -30 wraps to 330 and 725 to 5.
    const int angle = intField(fields, i, fallback, -1000000, 1000000) % 360;
    return angle < 0 ? angle + 360 : angle;
}

// Colours are stored as signed 32-bit values.
ColourRef colourField(const QStringList& fields, int i, ColourRef fallback)
{
    if (i >= fields.size())
        return fallback;
    bool ok = false;
    const qlonglong value = fields[i].trimmed().toLongLong(&ok);
    // Both signed and unsigned 32-bit spellings are accepted: "-1" and "4294967295" both give
    // 0xFFFFFFFF.
    if (!ok || value < INT32_MIN || value > UINT32_MAX)
        return fallback;
    return static_cast<ColourRef>(value);
}

QString colourText(ColourRef colour)
{
    // Colours are always written signed, so "4294967295" read in is written back as "-1".
    return QString::number(static_cast<std::int32_t>(colour));
}

// Effects are catalogue numbers; anything else draws the default.
int effectField(const QString& text, int fallback)
{
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    // Numbers outside 1 .. 177 and unreadable text give the fallback.
    return ok && value >= 1 && value <= 177 ? value : fallback;
}

constexpr int kPositionLimit = 1000000;

} // namespace

std::vector<LayerEntry> ParseLayerList(const QString& list)
{
    std::vector<LayerEntry> entries;
    // Text before the first "|%|" is ignored; an empty list or one without "|%|" gives no entries.
    qsizetype at = list.indexOf(kStart);
    while (at >= 0) {
        const qsizetype start = at + kStart.size();
        const qsizetype next = list.indexOf(kStart, start);
        // A body runs up to the next "|%|" or to the end of the string.
        const QString body = list.mid(start, next < 0 ? -1 : next - start);
        at = next;
        LayerEntry entry;
        // Only a body starting "1&" is shown; anything else counts as hidden. The first two
        // characters are dropped in every case.
        entry.shown = body.startsWith(QLatin1String("1&"));
        const QString rest = body.mid(2);
        // The first "|&|" ends the name. Without one, the whole rest is the name and the
        // parameters are empty.
        const qsizetype nameEnd = rest.indexOf(kNameEnd);
        entry.name = unescaped(nameEnd < 0 ? rest : rest.left(nameEnd));
        entry.parameters = nameEnd < 0 ? QString() : rest.mid(nameEnd + kNameEnd.size());
        entries.push_back(std::move(entry));
    }
    return entries;
}

QString SerializeLayerList(const std::vector<LayerEntry>& entries)
{
    QString list;
    for (const LayerEntry& entry : entries)
        list += kStart + (entry.shown ? QLatin1String("1&") : QLatin1String("0&")) + escapedName(entry.name) +
                kNameEnd + entry.parameters;
    return list;
}

std::vector<LayerEntry> shownLayers(const QString& list)
{
    std::vector<LayerEntry> entries = ParseLayerList(list);
    std::erase_if(entries, [](const LayerEntry& e) { return !e.shown; });
    return entries;
}

std::vector<ShownText> shownTextLayers(const QString& list)
{
    std::vector<ShownText> texts;
    for (const LayerEntry& entry : shownLayers(list))
        texts.push_back({entry.name, ParseTextLayer(entry.parameters)});
    return texts;
}

bool HasShownLayers(const QString& list)
{
    // Counts or finds "|%|1&" directly in the string without parsing it.
    return list.contains(kShown);
}

int CountShownLayers(const QString& list)
{
    return static_cast<int>(list.count(kShown));
}

int shownLayerIndex(const std::vector<bool>& shownTopFirst, int position)
{
    // Positions run top first while the string runs bottom first, so the index counts the shown
    // items from this one down to the bottom. With [true, false, true, true], position 2 gives 1,
    // position 0 gives 2 and position 1 gives -1.
    if (position < 0 || position >= static_cast<int>(shownTopFirst.size()) || !shownTopFirst[position])
        return -1;
    const auto from = shownTopFirst.begin() + position;
    return static_cast<int>(std::count(from, shownTopFirst.end(), true)) - 1;
}

TextLayer ParseTextLayer(const QString& parameters)
{
    QStringList fields = parameters.split(QLatin1Char('&'));
    TextLayer layer;
    // With 16 or more fields, an "@" in the sixteenth makes the form Timed; without one, it keeps
    // the default Full. Fewer fields give UpToOpacity (up to 10) or UpToRotation (11 to 15).
    if (fields.size() >= 16) {
        // The last field may carry "@" enter "@" exit.
        const QStringList effects = fields[15].split(QLatin1Char('@'));
        if (effects.size() > 1) {
            // The effects are cut off so the field reads below as the plate opacity alone.
            fields[15] = effects[0];
            layer.enterEffect = effectField(effects[1], kDefaultEnterEffect);
            // A missing exit effect reads as an empty string and so takes the default.
            layer.exitEffect = effectField(effects.value(2), kDefaultExitEffect);
            layer.form = TextForm::Timed;
        }
    } else {
        layer.form = fields.size() <= 10 ? TextForm::UpToOpacity : TextForm::UpToRotation;
    }
    layer.left = intField(fields, 0, layer.left, -kPositionLimit, kPositionLimit);
    layer.top = intField(fields, 1, layer.top, -kPositionLimit, kPositionLimit);
    // An empty font field keeps the default font.
    if (fields.size() > 2 && !fields[2].isEmpty())
        layer.font = unescaped(fields[2]);
    layer.size = intField(fields, 3, layer.size, 5, 999);
    layer.stroke = intField(fields, 4, layer.stroke, 0, 150);
    layer.colour1 = colourField(fields, 5, layer.colour1);
    layer.colour2 = colourField(fields, 6, layer.colour2);
    layer.style = intField(fields, 7, layer.style, 0, 3);
    layer.gradient = intField(fields, 8, layer.gradient, 0, 3);
    layer.opacity = intField(fields, 9, layer.opacity, 0, 100);
    layer.writing = intField(fields, 10, layer.writing, 0, 1);
    layer.rotation = angleField(fields, 11, layer.rotation);
    // The plate is on only when the field is exactly "1"; any other value leaves it off.
    layer.plate = fields.value(12).trimmed() == QLatin1String("1");
    layer.plateColour = colourField(fields, 13, layer.plateColour);
    layer.plateMargin = intField(fields, 14, layer.plateMargin, 0, 150);
    layer.plateOpacity = intField(fields, 15, layer.plateOpacity, 0, 100);
    return layer;
}

StickerLayer ParseStickerLayer(const QString& parameters)
{
    const QStringList fields = parameters.split(QLatin1Char('&'));
    StickerLayer layer;
    // Field counts map to forms: up to 4, exactly 5, 6 or 7, and 8 or more. With 6 fields, the
    // form is UpToMirror and the absent mirror field keeps 0.
    layer.form = fields.size() <= 4   ? StickerForm::UpToHeightScale
                 : fields.size() == 5 ? StickerForm::UpToOpacity
                 : fields.size() <= 7 ? StickerForm::UpToMirror
                                      : StickerForm::Full;
    layer.left = intField(fields, 0, layer.left, -kPositionLimit, kPositionLimit);
    layer.top = intField(fields, 1, layer.top, -kPositionLimit, kPositionLimit);
    layer.widthScale = intField(fields, 2, layer.widthScale, 1, 1000);
    layer.heightScale = intField(fields, 3, layer.heightScale, 1, 1000);
    layer.opacity = intField(fields, 4, layer.opacity, 0, 100);
    layer.rotation = angleField(fields, 5, layer.rotation);
    layer.mirror = intField(fields, 6, layer.mirror, 0, 2);
    layer.shape = intField(fields, 7, layer.shape, 0, 8);
    layer.border = intField(fields, 8, layer.border, 0, 10000);
    layer.borderColour = colourField(fields, 9, layer.borderColour);
    return layer;
}

QString WriteTextLayer(const TextLayer& layer)
{
    QStringList fields{QString::number(layer.left),   QString::number(layer.top),
                       escapedField(layer.font),      QString::number(layer.size),
                       QString::number(layer.stroke), colourText(layer.colour1),
                       colourText(layer.colour2),     QString::number(layer.style),
                       QString::number(layer.gradient), QString::number(layer.opacity)};
    // Text forms write 10 fields (UpToOpacity), 12 (UpToRotation) or 16 (Full and Timed), so a
    // text read from 13 fields is written back with 12.
    if (layer.form != TextForm::UpToOpacity)
        fields << QString::number(layer.writing) << QString::number(layer.rotation);
    if (layer.form == TextForm::Full || layer.form == TextForm::Timed)
        fields << QLatin1String(layer.plate ? "1" : "0") << colourText(layer.plateColour)
               << QString::number(layer.plateMargin) << QString::number(layer.plateOpacity);
    QString text = fields.join(QLatin1Char('&'));
    if (layer.form == TextForm::Timed)
        text += QLatin1Char('@') + QString::number(layer.enterEffect) + QLatin1Char('@') +
                QString::number(layer.exitEffect);
    return text;
}

QString WriteStickerLayer(const StickerLayer& layer)
{
    // Sticker forms write 4, 5, 7 or 10 fields.
    QStringList fields{QString::number(layer.left), QString::number(layer.top), QString::number(layer.widthScale),
                       QString::number(layer.heightScale)};
    if (layer.form != StickerForm::UpToHeightScale)
        fields << QString::number(layer.opacity);
    if (layer.form == StickerForm::UpToMirror || layer.form == StickerForm::Full)
        fields << QString::number(layer.rotation) << QString::number(layer.mirror);
    if (layer.form == StickerForm::Full)
        fields << QString::number(layer.shape) << QString::number(layer.border) << colourText(layer.borderColour);
    return fields.join(QLatin1Char('&'));
}

LayerEntry textEntry(const QString& text, const TextLayer& layer, bool shown)
{
    QString name = text;
    // Line breaks are removed from the text used as the name; other characters are left for
    // SerializeLayerList to escape.
    name.remove(QLatin1Char('\r'));
    name.remove(QLatin1Char('\n'));
    return {shown, name, WriteTextLayer(layer)};
}

LayerEntry stickerEntry(const QString& path, const StickerLayer& layer, bool shown)
{
    // The path is kept unescaped here, as in every LayerEntry name.
    return {shown, path, WriteStickerLayer(layer)};
}

QString mapStickerPaths(const QString& list, const std::function<std::optional<QString>(const QString&)>& map)
{
    std::vector<LayerEntry> entries = ParseLayerList(list);
    std::vector<LayerEntry> kept;
    // Every parsed entry is given to map, shown or hidden, and any entry it declines is dropped
    // from the result.
    for (LayerEntry& entry : entries) {
        if (const auto path = map(entry.name)) {
            entry.name = *path;
            kept.push_back(std::move(entry));
        }
    }
    // The list is rebuilt from parsed entries, so text before the first "|%|" is not kept.
    return SerializeLayerList(kept);
}

} // namespace vexa::model
