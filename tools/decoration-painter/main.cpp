// decoration-painter: the project decorations and the sample product photos,
// made from numbers so they can be remade at another size.
//
//   decoration-painter KIND --variant NAME -o OUT.png [--size WxH]
//
// KIND: rim (video edges), shop-rim (shop edges), header, trailer, product.
// The picture is written as a PNG; edges keep their transparency.
#include <QCommandLineParser>
#include <QGuiApplication>
#include <QImage>
#include <QRegularExpression>
#include <array>

#include "product_pictures.h"
#include "rim_pictures.h"
#include "shop_rim_pictures.h"
#include "sticker_design.h"
#include "title_cards.h"
#include "tool_start.h"

using namespace vexa::tools;

namespace {

// Bounds for each side given to --size, in pixels.
constexpr int kSmallest = 16;
constexpr int kLargest = 4096;

// Marked [[noreturn]], so code after each failed check below can assume the check passed.
[[noreturn]] void refuse(const QString& what)
{
    refuseAs("decoration-painter", what);
}

struct Kind {
    const char* name;
    std::span<const PaintForm> (*forms)();
};

// The kinds the first argument may name. Each kind gives its table of forms, which is searched for
// the --variant and listed in messages.
constexpr std::array<Kind, 5> kKinds = {{{"rim", rimForms},
                                         {"shop-rim", shopRimForms},
                                         {"header", headerForms},
                                         {"trailer", trailerForms},
                                         {"product", productForms}}};

QSize sizeFrom(const QCommandLineParser& args)
{
    // Without --size, the design's default of 1280x720 is used.
    if (!args.isSet("size"))
        return DecorationDesign().size;
    // Each side takes one to five digits. A malformed value gives an invalid QSize whose negative
    // sides fail the range check, so both cases get the same message.
    const auto match = QRegularExpression(QStringLiteral("^(\\d{1,5})x(\\d{1,5})$")).match(args.value("size"));
    const QSize size = match.hasMatch() ? QSize(match.captured(1).toInt(), match.captured(2).toInt()) : QSize();
    // Both sides must lie within 16 to 4096: 8x600 is refused, while 16x4096 is accepted.
    const auto fits = [](int side) { return side >= kSmallest && side <= kLargest; };
    if (!fits(size.width()) || !fits(size.height()))
        refuse(QStringLiteral("--size wants WIDTHxHEIGHT, each from %1 to %2, not \"%3\"")
                   .arg(kSmallest)
                   .arg(kLargest)
                   .arg(args.value("size")));
    return size;
}

} // namespace

int main(int argc, char** argv)
{
    paintHeadless();
    QGuiApplication app(argc, argv);
    QCommandLineParser args;
    // Only -o, --size and --variant are accepted as options. A null result means no kind was
    // found, and the run stops.
    const Kind* kind = entryNamed(kKinds, readKindAndOptions(args, app, {"o", "size", "variant"}));
    if (!kind)
        refuse(QStringLiteral("say what to paint: rim, shop-rim, header, trailer or product"));
    // The size is checked before the variant, so a bad --size is reported first even when the
    // variant is also wrong.
    const DecorationDesign design{sizeFrom(args), args.value("variant")};
    const PaintForm* form = entryNamed(kind->forms(), design.variant);
    if (!form)
        refuse(QStringLiteral("%1 wants --variant %2, not \"%3\"")
                   .arg(QLatin1String(kind->name), formNames(kind->forms()), design.variant));
    // The form paints into a canvas whose size comes from the same design it is handed, so its
    // unit() matches the canvas.
    const QImage picture = paintSticker(design.size.width(), design.size.height(),
                                        [&](QPainter& p) { form->paint(p, design); });
    savePngAs("decoration-painter", picture, args.value("o"));
    return 0;
}
