// template-painter: the edge and foreground pictures of the shipped scene
// templates, made from numbers so they can be remade at another size.
//
//   template-painter edge -o OUT.png --size WxH [--origin X,Y] --window X,Y,W,H
//       [--rotate DEG] [--shape N] [--frame COLOUR:WIDTH] [--rim COLOUR:WIDTH]
//       [--shadow RADIUS:OPACITY] [--label X,Y,W,H,TEXTCOLOUR,BAND,TEXT]...
//   template-painter badge -o OUT.png --diameter N --colour COLOUR --text TEXT
#include <QCommandLineParser>
#include <QGuiApplication>
#include <QImage>
#include <QRegularExpression>
#include <optional>

#include "badge_picture.h"
#include "edge_picture.h"
#include "text_label.h"
#include "tool_start.h"

using namespace vexa::tools;

namespace {

// Prints the message under this tool's name and exits with status 2.
[[noreturn]] void refuse(const QString& what)
{
    refuseAs("template-painter", what);
}

// Splits on commas and the letter x, so "1920x1080" and "10,20,300,200" both read. The first part
// that is not a whole number stops reading. Unless exactly count parts all read, the program ends.
std::vector<int> numbers(const QString& text, int count, const QString& option)
{
    const QStringList parts = text.split(QRegularExpression(QStringLiteral("[,x]")));
    std::vector<int> values;
    for (const QString& part : parts) {
        bool ok = false;
        const int value = part.toInt(&ok);
        if (!ok)
            break;
        values.push_back(value);
    }
    if (static_cast<int>(values.size()) != count || static_cast<int>(parts.size()) != count)
        refuse(QStringLiteral("--%1 wants %2 whole numbers, not \"%3\"").arg(option).arg(count).arg(text));
    return values;
}

// "COLOUR:NUMBER", as in "#ffffff:14".
std::pair<QColor, double> colourAndNumber(const QString& text, const QString& option)
{
    // Splits at the last colon. Without a colon, or with an empty colour before it, ok stays false
    // and the program ends. "#ffffff:14" gives white and 14.
    const qsizetype colon = text.lastIndexOf(QLatin1Char(':'));
    bool ok = false;
    const double number = colon > 0 ? text.mid(colon + 1).toDouble(&ok) : 0;
    const QColor colour(text.left(colon));
    if (!ok || !colour.isValid())
        refuse(QStringLiteral("--%1 wants COLOUR:NUMBER, not \"%2\"").arg(option, text));
    return {colour, number};
}

void save(const QImage& image, const QString& path)
{
    savePngAs("template-painter", image, path);
}

// Keeps EdgeDesign's defaults for frame, rim and shadow when those options are absent. --size and
// --window are required, because numbers() refuses an empty value.
EdgeDesign edgeDesign(const QCommandLineParser& args)
{
    EdgeDesign d;
    const auto size = numbers(args.value("size"), 2, "size");
    d.size = QSize(size[0], size[1]);
    if (args.isSet("origin")) {
        const auto origin = numbers(args.value("origin"), 2, "origin");
        d.origin = QPoint(origin[0], origin[1]);
    }
    const auto window = numbers(args.value("window"), 4, "window");
    // An absent or unreadable --rotate or --shape becomes 0.
    d.window = {window[0], window[1], window[2], window[3], args.value("rotate").toInt(), args.value("shape").toInt()};
    if (args.isSet("frame")) {
        const auto [colour, width] = colourAndNumber(args.value("frame"), "frame");
        d.frameColour = colour;
        // The width is truncated to whole pixels: "#fff:14.7" gives 14.
        d.frameWidth = static_cast<int>(width);
    }
    if (args.isSet("rim")) {
        const auto [colour, width] = colourAndNumber(args.value("rim"), "rim");
        d.rimColour = colour;
        d.rimWidth = static_cast<int>(width);
    }
    if (args.isSet("shadow")) {
        const QStringList parts = args.value("shadow").split(QLatin1Char(':'));
        bool radiusOk = false, opacityOk = false;
        // parts.value() yields an empty string for a missing part, so "24" alone fails to read and
        // is refused. "24:0.45" gives radius 24 and opacity 45%.
        d.shadowRadius = parts.value(0).toInt(&radiusOk);
        d.shadowOpacity = parts.value(1).toDouble(&opacityOk);
        if (parts.size() != 2 || !radiusOk || !opacityOk)
            refuse(QStringLiteral("--shadow wants RADIUS:OPACITY, not \"%1\"").arg(args.value("shadow")));
    }
    // Each --label adds one label in the order given, so later labels paint over earlier ones.
    for (const QString& spec : args.values("label")) {
        const std::optional<TextLabel> label = parseLabel(spec);
        if (!label)
            refuse(QStringLiteral("--label wants X,Y,W,H,TEXTCOLOUR,BAND,TEXT, not \"%1\"").arg(spec));
        d.labels.push_back(*label);
    }
    // Checked after every option is read, so a bad option earlier is reported first.
    if (d.size.isEmpty() || d.window.W1 <= 0 || d.window.H1 <= 0)
        refuse(QStringLiteral("--size and --window must be positive"));
    return d;
}

} // namespace

int main(int argc, char** argv)
{
    paintHeadless();
    QGuiApplication app(argc, argv);
    QCommandLineParser args;
    args.addPositionalArgument("kind", "edge or badge");
    addValueOptions(args, {"o", "size", "origin", "window", "rotate", "shape", "frame", "rim", "shadow", "label",
                           "diameter", "colour", "text"});
    args.process(app);
    // Exactly one positional word is accepted; "edge extra" falls through to the refusal.
    const QStringList kind = args.positionalArguments();
    if (kind == QStringList{"edge"}) {
        save(paintEdge(edgeDesign(args)), args.value("o"));
    } else if (kind == QStringList{"badge"}) {
        BadgeDesign d;
        // An absent --diameter reads as 0 and an absent --colour as an invalid colour, so both are
        // refused by the check below. BadgeDesign's own defaults are not used here.
        d.diameter = args.value("diameter").toInt();
        d.colour = QColor(args.value("colour"));
        d.text = args.value("text");
        if (d.diameter < 16 || !d.colour.isValid() || d.text.isEmpty())
            refuse(QStringLiteral("badge wants --diameter (16 or more), --colour and --text"));
        save(paintBadge(d), args.value("o"));
    } else {
        refuse(QStringLiteral("say what to paint: edge or badge"));
    }
    return 0;
}
