// tutorial-painter: one page of the picture tutorial, painted onto a
// screenshot of the window.
//
//   tutorial-painter page --shot WINDOW.png --map WINDOW.map --point-at NAME
//                    --number N --title TEXT -o OUT.png
//
// WINDOW.map says where each named control lies in the screenshot (the
// program writes it with VEXA_SCREENSHOT_MAP); NAME is the control's object
// name. The page dims the window but for that control and points at it.
#include <QCommandLineParser>
#include <QGuiApplication>
#include <QImage>

#include "callout.h"
#include "tool_start.h"
#include "widget_map.h"

using namespace vexa::tools;

namespace {

[[noreturn]] void refuse(const QString& what)
{
    refuseAs("tutorial-painter", what);
}

} // namespace

int main(int argc, char** argv)
{
    paintHeadless();
    QGuiApplication app(argc, argv);
    QCommandLineParser args;
    if (readKindAndOptions(args, app, {"o", "shot", "map", "point-at", "number", "title"}) != QLatin1String("page"))
        refuse(QStringLiteral("say what to paint: page"));
    const QImage window(args.value("shot"));
    if (window.isNull())
        refuse(QStringLiteral("--shot: cannot read the window's picture \"%1\"").arg(args.value("shot")));
    const auto map = readWidgetMap(args.value("map"));
    if (!map)
        refuse(QStringLiteral("--map: cannot read \"%1\"").arg(args.value("map")));
    const QString name = args.value("point-at");
    if (!map->contains(name))
        refuse(QStringLiteral("--point-at: no control named \"%1\" in %2").arg(name, args.value("map")));
    bool numbered = false;
    const int number = args.value("number").toInt(&numbered);
    if (!numbered || number < 1 || number > 99)
        refuse(QStringLiteral("--number wants 1 to 99, not \"%1\"").arg(args.value("number")));
    const QRect target = map->value(name).intersected(window.rect());
    if (target.isEmpty())
        refuse(QStringLiteral("\"%1\" lies outside the window's picture").arg(name));
    savePngAs("tutorial-painter", paintCallout(window, Callout{target, number, args.value("title")}), args.value("o"));
    return 0;
}
