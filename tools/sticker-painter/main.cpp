// sticker-painter: the shop stickers of the sticker gallery, made from
// numbers and words so they can be remade at another size or colour.
//
//   sticker-painter KIND -o OUT.png [--size N] [--colour COLOUR]
//       [--text-colour COLOUR] [--text TEXT] [--variant NAME]
//
// KIND: badge, burst, rosette, tag, banner, pill, corner (these carry
// --text), arrow, frame (these need --variant), heart, star, check.
#include <QCommandLineParser>
#include <QGuiApplication>
#include <QImage>
#include <array>

#include "arrow_picture.h"
#include "badge_picture.h"
#include "frame_picture.h"
#include "label_pictures.h"
#include "seal_pictures.h"
#include "symbol_pictures.h"
#include "tool_start.h"

using namespace vexa::tools;

namespace {

// Inclusive bounds of --size in pixels.
constexpr int kSmallest = 32;
constexpr int kLargest = 1024;

// Prints the message under this tool's name and exits with status 2. It never returns.
[[noreturn]] void refuse(const QString& what)
{
    refuseAs("sticker-painter", what);
}

// Adapts paintBadge to the table's painter type: size becomes the diameter, and variant is
// dropped.
QImage paintRoundBadge(const StickerDesign& d)
{
    return paintBadge(BadgeDesign{d.size, d.colour, d.textColour, d.text});
}

// Text demands a non-empty --text, and Variant demands a --variant that variantKnown accepts.
// Nothing leaves both optional.
enum class Needs { Nothing, Text, Variant };

struct Kind {
    const char* name;
    QImage (*paint)(const StickerDesign&);
    Needs needs;
    // Read only when needs is Variant, so other rows may leave it null.
    bool (*variantKnown)(const QString&);
};

// Searched by name through entryNamed. The length must equal the row count, since unfilled rows
// would hold null painters. tag needs nothing, so without --text it stays blank.
const std::array<Kind, 12> kKinds = {{
    {"badge", paintRoundBadge, Needs::Text, nullptr},
    {"burst", paintBurst, Needs::Text, nullptr},
    {"rosette", paintRosette, Needs::Text, nullptr},
    {"tag", paintTag, Needs::Nothing, nullptr},
    {"banner", paintBanner, Needs::Text, nullptr},
    {"pill", paintPill, Needs::Text, nullptr},
    {"corner", paintCorner, Needs::Text, nullptr},
    {"arrow", paintArrow, Needs::Variant, isArrowVariant},
    {"frame", paintFrame, Needs::Variant, isFrameVariant},
    {"heart", paintHeart, Needs::Nothing, nullptr},
    {"star", paintStar, Needs::Nothing, nullptr},
    {"check", paintCheck, Needs::Nothing, nullptr},
}};

// Returns the fallback when the option is absent. A value QColor cannot read ends the program.
QColor colourOption(const QCommandLineParser& args, const char* option, const QColor& fallback)
{
    if (!args.isSet(option))
        return fallback;
    const QColor colour(args.value(option));
    if (!colour.isValid())
        refuse(QStringLiteral("--%1 is not a colour: \"%2\"").arg(option, args.value(option)));
    return colour;
}

// Overrides StickerDesign's defaults only where options are given. Text and variant are read for
// every kind, since burst and check use variant without demanding it.
StickerDesign designFrom(const QCommandLineParser& args, const Kind& kind)
{
    StickerDesign d;
    if (args.isSet("size")) {
        bool ok = false;
        d.size = args.value("size").toInt(&ok);
        // Refuses both unreadable values such as "64px" and out-of-range ones such as "20".
        if (!ok || d.size < kSmallest || d.size > kLargest)
            refuse(QStringLiteral("--size wants a whole number from %1 to %2, not \"%3\"")
                       .arg(kSmallest)
                       .arg(kLargest)
                       .arg(args.value("size")));
    }
    d.colour = colourOption(args, "colour", d.colour);
    d.textColour = colourOption(args, "text-colour", d.textColour);
    d.text = args.value("text");
    d.variant = args.value("variant");
    if (kind.needs == Needs::Text && d.text.isEmpty())
        refuse(QStringLiteral("%1 wants --text").arg(kind.name));
    if (kind.needs == Needs::Variant && !kind.variantKnown(d.variant))
        refuse(QStringLiteral("%1 does not know --variant \"%2\"").arg(kind.name, d.variant));
    return d;
}

} // namespace

int main(int argc, char** argv)
{
    paintHeadless();
    QGuiApplication app(argc, argv);
    QCommandLineParser args;
    // Null when there is no kind word, more than one, or an unknown one.
    const Kind* kind =
        entryNamed(kKinds, readKindAndOptions(args, app, {"o", "size", "colour", "text-colour", "text", "variant"}));
    if (!kind)
        refuse(QStringLiteral("say what to paint: badge, burst, rosette, tag, banner, pill, corner, arrow, frame, "
                              "heart, star or check"));
    // designFrom may still refuse before painting. savePngAs refuses a missing -o only after the
    // picture is painted.
    savePngAs("sticker-painter", kind->paint(designFrom(args, *kind)), args.value("o"));
    return 0;
}
