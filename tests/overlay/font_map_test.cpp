#include <QFont>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QPainter>
#include <gtest/gtest.h>

#include "overlay/font_map.h"
#include "overlay/text_painter.h"
#include "text_fixtures.h"

namespace vexa::overlay {
namespace {

TEST(FontMap, NamesFromOtherComputersGetInstalledStandIns)
{
    struct Case {
        const char* name;
        QStringList acceptable;  // stand-ins in the order they are preferred
    };
    // The same sans list serves the three sans names below.
    const QStringList sans{"Liberation Sans", "DejaVu Sans", "Noto Sans CJK SC"};
    const Case cases[] = {
        {"黑体", {"Noto Sans CJK SC"}},
        {"SimHei", {"Noto Sans CJK SC"}},
        {"simhei", {"Noto Sans CJK SC"}},
        {"微软雅黑", {"Noto Sans CJK SC"}},
        {"Microsoft YaHei", {"Noto Sans CJK SC"}},
        {"宋体", {"Noto Serif CJK SC"}},
        {"SimSun", {"Noto Serif CJK SC"}},
        {"新宋体", {"Noto Serif CJK SC"}},
        {"楷体", {"Noto Serif CJK SC"}},
        {"仿宋", {"Noto Serif CJK SC"}},
        {"Tahoma", sans},
        {"Arial", sans},
        {"Verdana", sans},
        {"Times New Roman", {"Liberation Serif", "DejaVu Serif", "Noto Serif CJK SC"}},
        {"Courier New", {"Liberation Mono", "DejaVu Sans Mono", "Noto Sans Mono CJK SC"}},
        {"Noto Serif CJK SC", {"Noto Serif CJK SC"}},
        {"No Such Font 7", {"Noto Sans CJK SC"}},
        {"", {"Noto Sans CJK SC"}},
    };
    for (const Case& c : cases) {
        const QString name = QString::fromUtf8(c.name);
        if (QFontDatabase::hasFamily(name) && !name.isEmpty()) {
            EXPECT_EQ(installedFamily(name), name);  // a machine that has the font itself uses it
            continue;
        }
        // The first installed family of the list is expected, and kChineseFamily is expected when
        // none is installed. For example, "Arial" on a machine with only DejaVu Sans gives DejaVu
        // Sans.
        QString expected;
        for (const QString& family : c.acceptable)
            if (expected.isEmpty() && QFontDatabase::hasFamily(family))
                expected = family;
        EXPECT_EQ(installedFamily(name), expected.isEmpty() ? kChineseFamily : expected) << c.name;
    }
}

TEST(FontMap, OnlyUnknownUninstalledNamesAreMissing)
{
    EXPECT_FALSE(isMissingFont("黑体"));
    EXPECT_FALSE(isMissingFont("Tahoma"));
    EXPECT_FALSE(isMissingFont(kChineseFamily));
    EXPECT_TRUE(isMissingFont("No Such Font 7"));
}

TEST(FontMap, MissingFontsOfShownAndHiddenLayersEachOnce)
{
    using testing::plainLayer;
    auto inFont = [](const char* font) {
        model::TextLayer layer = plainLayer();
        layer.font = QString::fromUtf8(font);
        return layer;
    };
    // Hidden entries, built with false, still count. "Gone One" appears in both lists yet is
    // reported once, the empty list adds nothing, and the order follows first appearance.
    const QString first = model::SerializeLayerList({model::textEntry("a", inFont("Gone One")),
                                                     model::textEntry("b", inFont("黑体"), false),
                                                     model::textEntry("c", inFont("Gone Two"), false)});
    const QString second = model::SerializeLayerList(
        {model::textEntry("d", inFont("Gone One")), model::textEntry("e", inFont("Tahoma"))});
    EXPECT_EQ(missingFontsOf({first, "", second}), (QStringList{"Gone One", "Gone Two"}));
    EXPECT_TRUE(missingFontsOf({}).isEmpty());
}

// A Latin font named for Chinese text would leave boxes where glyphs are missing.
TEST(FontMap, ChineseTextAlwaysGetsAFamilyWithItsGlyphs)
{
    // Chinese, Latin, digits and a percent sign are mixed, so a Latin-only family fails the check
    // below.
    const QString text = QString::fromUtf8("新品特价 Sale 100%");
    for (const char* name : {"黑体", "Tahoma", "Times New Roman", "Courier New", "DejaVu Sans", "No Such Font 7"}) {
        const QString family = familyForText(QString::fromUtf8(name), text);
        QFont font(family);
        font.setStyleStrategy(QFont::NoFontMerging);  // this family alone, no fallback
        const QFontMetrics metrics(font);
        // Every character except the space must be in the chosen family itself.
        for (char32_t c : text.toUcs4())
            EXPECT_TRUE(c == U' ' || metrics.inFontUcs4(c)) << name << " in " << family.toStdString() << ": "
                                                             << unsigned(c);
    }
    EXPECT_EQ(familyForText("Tahoma", "Sale"), installedFamily("Tahoma"));
}

TEST(FontMap, TextPainterDrawsChineseInTheFamilyWithItsGlyphs)
{
    auto drawn = [](const char* font) {
        model::TextLayer layer = testing::plainLayer(5, 5, 40);
        layer.font = QString::fromUtf8(font);
        platform::Bitmap surface(200, 60);
        surface.fill(platform::kTransparent);
        DrawTextLayers(surface, testing::listOf(QString::fromUtf8("特价"), layer));
        return surface.image();
    };
    // The Chinese family must paint something, and the other two names must then give the very
    // same pixels.
    const QImage chinese = drawn(kChineseFamily);
    EXPECT_FALSE(testing::paintedBox(platform::Bitmap(chinese)).isEmpty());
    EXPECT_EQ(drawn("Tahoma"), chinese);
    EXPECT_EQ(drawn("黑体"), chinese);
}

} // namespace
} // namespace vexa::overlay
