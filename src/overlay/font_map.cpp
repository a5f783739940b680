#include "overlay/font_map.h"

#include <QFont>
#include <QFontDatabase>
#include <QFontMetrics>
#include <array>
#include <initializer_list>

#include "model/layer_codec.h"

namespace vexa::overlay {

namespace {

// Names documents use, each with the installed families that stand in for
// it, best first. The last of each row ships with the product's font package.
struct StandIn {
    std::initializer_list<const char*> names;
    std::initializer_list<const char*> families;
};

const std::array<StandIn, 5>& standIns()
{
    static const std::array<StandIn, 5> table{{
        {{"黑体", "SimHei", "微软雅黑", "Microsoft YaHei", "等线", "DengXian", "幼圆", "YouYuan", "华文黑体", "STHeiti"},
         {"Noto Sans CJK SC"}},
        {{"宋体", "SimSun", "新宋体", "NSimSun", "仿宋", "FangSong", "楷体", "KaiTi", "华文宋体", "STSong",
          "华文楷体", "STKaiti"},
         {"Noto Serif CJK SC"}},
        {{"Tahoma", "Arial", "Verdana", "Segoe UI", "Calibri", "Microsoft Sans Serif", "Helvetica"},
         {"Liberation Sans", "DejaVu Sans", "Noto Sans CJK SC"}},
        {{"Times New Roman", "Georgia", "Cambria"}, {"Liberation Serif", "DejaVu Serif", "Noto Serif CJK SC"}},
        {{"Courier New", "Consolas", "Lucida Console"},
         {"Liberation Mono", "DejaVu Sans Mono", "Noto Sans Mono CJK SC"}},
    }};
    return table;
}

// The first installed stand-in of a known name; empty when the name is not
// known or none of its stand-ins is installed. Names compare without case,
// as on the system that wrote them.
QString standInFor(const QString& requested)
{
    for (const StandIn& row : standIns()) {
        for (const char* name : row.names) {
            if (requested.compare(QString::fromUtf8(name), Qt::CaseInsensitive) != 0)
                continue;
            for (const char* family : row.families)
                if (QFontDatabase::hasFamily(QString::fromUtf8(family)))
                    return QString::fromUtf8(family);
            return {};
        }
    }
    return {};
}

// Metrics of `family` alone: without this Qt answers for its fallback fonts
// too, and every family seems to have every glyph.
QFontMetrics primaryOnly(const QString& family)
{
    QFont font(family);
    font.setStyleStrategy(QFont::NoFontMerging);
    return QFontMetrics(font);
}

} // namespace

QString installedFamily(const QString& requested)
{
    if (!requested.isEmpty() && QFontDatabase::hasFamily(requested))
        return requested;
    const QString standIn = standInFor(requested);
    return standIn.isEmpty() ? QString::fromUtf8(kChineseFamily) : standIn;
}

QString familyForText(const QString& requested, const QString& text)
{
    const QString family = installedFamily(requested);
    const QString chinese = QString::fromUtf8(kChineseFamily);
    if (family == chinese)
        return family;
    const QFontMetrics own = primaryOnly(family);
    const QFontMetrics fallback = primaryOnly(chinese);
    for (char32_t c : text.toUcs4()) {
        if (QChar::isSpace(c) || QChar::category(c) == QChar::Other_Control)
            continue;
        if (!own.inFontUcs4(c) && fallback.inFontUcs4(c))
            return chinese;
    }
    return family;
}

bool isMissingFont(const QString& requested)
{
    if (QFontDatabase::hasFamily(requested))
        return false;
    return standInFor(requested).isEmpty();
}

QStringList missingFontsOf(const QStringList& layerLists)
{
    QStringList missing;
    for (const QString& list : layerLists) {
        for (const model::LayerEntry& entry : model::ParseLayerList(list)) {
            const QString font = model::ParseTextLayer(entry.parameters).font;
            if (!font.isEmpty() && !missing.contains(font) && isMissingFont(font))
                missing.append(font);
        }
    }
    return missing;
}

} // namespace vexa::overlay
