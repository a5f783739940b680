#pragma once

#include <QString>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

// The stored form of overlay layer lists: text layers, stickers and timed
// texts kept as one string per item or decoration, e.g.
//   |%|1&Sale|&|10&10&Tahoma&40&3&16777215&12810270&1&0&100&0&0&0&16777215&0&50
// Every reader and writer of these strings goes through this file.
namespace vexa::model {

inline constexpr const char* kLayerEntryStart = "|%|";
inline constexpr const char* kLayerShownStart = "|%|1&";
inline constexpr const char* kLayerNameEnd = "|&|";

// One entry of a list: the flag, the name (a text layer's text or a
// sticker's picture path, unescaped) and the kind's parameter fields.
struct LayerEntry {
    bool shown = true;
    QString name;
    QString parameters;

    bool operator==(const LayerEntry&) const = default;
};

// `ParseLayerList`: the entries in string order, hidden ones included.
std::vector<LayerEntry> ParseLayerList(const QString& list);
// `SerializeLayerList`: the string of the entries, in their order. Names
// that would break an entry are escaped; all others are written as they are.
QString SerializeLayerList(const std::vector<LayerEntry>& entries);
// The shown entries only, in string order (what drawing code reads).
std::vector<LayerEntry> shownLayers(const QString& list);
// `HasShownLayers`, `CountShownLayers`.
bool HasShownLayers(const QString& list);
int CountShownLayers(const QString& list);

// The shown-layer index of the item at `position` of an editor's list, whose
// top item is the last entry of the string: shown items from the bottom up
// to and including it, minus one; -1 when that item is hidden.
int shownLayerIndex(const std::vector<bool>& shownTopFirst, int position);

// Colours are Windows colour values: red in the low byte, then green, blue.
using ColourRef = std::uint32_t;

// The forms a layer's parameters are stored in: how many fields it carries.
// Readers accept the short forms of older entries; writing keeps the form.
enum class TextForm { UpToOpacity, UpToRotation, Full, Timed };
enum class StickerForm { UpToHeightScale, UpToOpacity, UpToMirror, Full };

inline constexpr int kDefaultEnterEffect = 16;  // "从右扯进"
inline constexpr int kDefaultExitEffect = 17;   // "向左扯出"

// `TextLayer`: the 16 fields and the two effects. Numbers read from a string
// are held to the editor's ranges, so a crafted document cannot ask for
// thousands of outline strokes or a font of a million pixels.
struct TextLayer {
    int left = 10;
    int top = 10;
    QString font = QStringLiteral("Tahoma");
    int size = 40;             // 5 .. 999 pixels
    int stroke = 3;            // outline width, 0 .. 150
    ColourRef colour1 = 65280;
    ColourRef colour2 = 65535;
    int style = 1;             // 0 regular, 1 bold, 2 italic, 3 bold italic
    int gradient = 0;          // 0 top-down, 1 left-right, 2 and 3 diagonals
    int opacity = 100;         // percent
    int writing = 0;           // 0 horizontal, 1 vertical
    int rotation = 0;          // degrees, 0 .. 359
    bool plate = false;
    ColourRef plateColour = 0;
    int plateMargin = 4;       // 0 .. 150
    int plateOpacity = 50;     // percent
    int enterEffect = kDefaultEnterEffect;
    int exitEffect = kDefaultExitEffect;
    TextForm form = TextForm::Full;

    bool operator==(const TextLayer&) const = default;
};

// `StickerLayer`: the ten fields.
struct StickerLayer {
    int left = 10;
    int top = 10;
    int widthScale = 100;      // percent, 1 .. 1000
    int heightScale = 100;
    int opacity = 100;         // percent
    int rotation = 0;          // degrees, 0 .. 359
    int mirror = 0;            // 0 none, 1 left-right, 2 top-bottom
    int shape = 0;             // 0 rectangle .. 8 parallelogram
    int border = 0;            // pixels, 0 .. 10000
    ColourRef borderColour = 16777215;
    StickerForm form = StickerForm::Full;

    bool operator==(const StickerLayer&) const = default;
};

// `ParseTextLayer` / `ParseStickerLayer`: the fields of an entry's
// parameters; missing, empty or unreadable fields take their defaults.
TextLayer ParseTextLayer(const QString& parameters);
StickerLayer ParseStickerLayer(const QString& parameters);

// `WriteTextLayer` / `WriteStickerLayer`: the parameters in the layer's form.
// A timed text (`TextForm::Timed`) ends "@" enter "@" exit.
QString WriteTextLayer(const TextLayer& layer);
QString WriteStickerLayer(const StickerLayer& layer);

// A shown text layer as drawing code reads it.
struct ShownText {
    QString text;
    TextLayer layer;

    bool operator==(const ShownText&) const = default;
};
// The shown text layers of a list, in string order.
std::vector<ShownText> shownTextLayers(const QString& list);

// Whole entries as the editor makes them: the text without line breaks.
LayerEntry textEntry(const QString& text, const TextLayer& layer, bool shown = true);
LayerEntry stickerEntry(const QString& path, const StickerLayer& layer, bool shown = true);

// Gives `map` the picture path of every sticker entry and puts what it returns
// in its place; an entry it returns nothing for is left out. Everything else
// of the string is kept as it was.
QString mapStickerPaths(const QString& list, const std::function<std::optional<QString>(const QString&)>& map);

} // namespace vexa::model
