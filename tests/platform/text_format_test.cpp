/*
 * Tests formatText, which fills a printf-like format from a list of FormatArg values, and
 * formatSpecifiersMatch, which checks a text's specifiers against a reference format. Rows are
 * built by row, which formats at once, and expectRows compares them as UTF-8 strings, naming the
 * format on failure. The tables cover whole numbers, text, indexed arguments, width and precision,
 * rounding of reals, non-finite values and locale independence. They also check refusals, where
 * any mismatch leaves the whole format unformatted.
 */
#include "platform/text_format.h"

#include <QLocale>
#include <clocale>
#include <gtest/gtest.h>
#include <limits>
#include <string>
#include <vector>

namespace vexa::platform {
namespace {

struct FormatCase {
    QString format;
    QString actual;
    QString expected;
};

FormatCase row(const QString& format, std::initializer_list<FormatArg> args, const QString& expected)
{
    return {format, formatText(format, args), expected};
}

// Compares as std::string so a failure prints readable UTF-8.
void expectRows(const std::vector<FormatCase>& rows)
{
    for (const FormatCase& c : rows)
        EXPECT_EQ(c.actual.toStdString(), c.expected.toStdString()) << "format: " << c.format.toStdString();
}

// The smallest long long prints every digit. Precision pads digits with zeros after the sign, so
// -5 with %.2d gives -05. Capital D and S act like d and s, and arguments past the last specifier
// are ignored.
TEST(TextFormat, FillsTheProductsForms)
{
    expectRows({
        row("%s", {"abc"}, "abc"),
        row("%d", {42}, "42"),
        row("%d", {-7}, "-7"),
        row("%d", {static_cast<long long>(-9223372036854775807LL - 1)}, "-9223372036854775808"),
        row("%.2d", {5}, "05"),
        row("%.2d", {-5}, "-05"),
        row("%.2d", {123}, "123"),
        row("%.1d", {0}, "0"),
        row("%.3d - %s", {7, "Fade"}, "007 - Fade"),
        row("%.3d - %s", {177, "无"}, "177 - 无"),
        row("%.2d:%.2d:%.2d", {1, 2, 3}, "01:02:03"),
        row("%.2d:%.2d.%.3d", {4, 5, 60}, "04:05.060"),
        row("%d.%s", {3, "片头"}, "3.片头"),
        row("%d*%d", {1280, 720}, "1280*720"),
        row("%D %S", {5, "x"}, "5 x"),
        row("%%", {}, "%"),
        row("100%% %%d", {}, "100% %d"),
        row("%d", {1, 2, "extra"}, "1"),
        row("加载文档中的第 %d 个文件“%s”时出错", {3, "a.jpg"}, "加载文档中的第 3 个文件“a.jpg”时出错"),
        row("%d.%.1d 秒", {5, 3}, "5.3 秒"),
        row("%d 分 %d.%.1d 秒", {2, 0, 9}, "2 分 0.9 秒"),
        row("%d 时 %d 分 %d.%.1d 秒", {1, 2, 3, 4}, "1 时 2 分 3.4 秒"),
    });
}

// After an indexed specifier, unindexed ones continue from the next argument: %1:s takes b, then
// %s takes c. An index may repeat, point backwards, or carry width and alignment.
TEST(TextFormat, IndexedArgumentsReorderAndResumeCounting)
{
    expectRows({
        row("%1:s %0:s", {"a", "b"}, "b a"),
        row("%1:s %s", {"a", "b", "c"}, "b c"),
        row("%0:s|%0:s", {"x"}, "x|x"),
        row("%s (*.%s)|*.%1:s", {"Vexa软件简单文档", "pad"}, "Vexa软件简单文档 (*.pad)|*.pad"),
        row("选定的磁盘可用空间不足！ %s 盘剩余空间仅有 %d MB，而保存文档需约 %d MB 可用空间。建议先清理 %0:s 盘",
            {"D", 120, 800},
            "选定的磁盘可用空间不足！ D 盘剩余空间仅有 120 MB，而保存文档需约 800 MB 可用空间。建议先清理 D 盘"),
        row("%0:-4s|%1:3d|", {"ab", 7}, "ab  |  7|"),
    });
}

// Width pads with spaces but never cuts, as abcdef shows. Precision on text keeps that many
// characters, so .1 on 中文 keeps one. 2.25 is exact in binary, so it rounds away from zero to 2.3.
TEST(TextFormat, WidthPrecisionAndAlignment)
{
    expectRows({
        row("[%5d]", {42}, "[   42]"),
        row("[%-5d]", {42}, "[42   ]"),
        row("[%5.3d]", {7}, "[  007]"),
        row("[%-4s]", {"ab"}, "[ab  ]"),
        row("[%4s]", {"abcdef"}, "[abcdef]"),
        row("[%.2s]", {"abcdef"}, "[ab]"),
        row("[%.1s]", {"中文"}, "[中]"),
        row("[%.0s]", {"abc"}, "[]"),
        row("[%6.2f]", {3.14159}, "[  3.14]"),
        row("[%-6.1f]", {2.25}, "[2.3   ]"),
    });
}

// Rounding works on the double's exact binary value. 2.675 is stored just below itself and gives
// 2.67, while 0.125 is exact and gives 0.13. %f and %n default to two decimals, a negative that
// rounds to zero loses its sign, and whole numbers fill %f. %e shows three exponent digits, and -1
// with %x prints eight F digits.
TEST(TextFormat, RealNumbersRoundHalfAwayFromZeroOnTheExactValue)
{
    expectRows({
        row("%f", {1.0}, "1.00"),
        row("%.2f", {3.14159}, "3.14"),
        row("%.2f", {2.675}, "2.67"), // binary 2.67499…
        row("%.2f", {1.005}, "1.00"), // binary 1.00499…
        row("%.2f", {0.125}, "0.13"),
        row("%.2f", {-0.125}, "-0.13"),
        row("%.2f", {0.005}, "0.01"),
        row("%.2f", {999.995}, "1000.00"),
        row("%.0f", {2.5}, "3"),
        row("%.0f", {-2.5}, "-3"),
        row("%.0f", {0.4}, "0"),
        row("%.2f", {-0.001}, "0.00"),
        row("%.2f", {1e-300}, "0.00"),
        row("%.3f", {0.0}, "0.000"),
        row("%f", {0}, "0.00"),
        row("视频预处理中，请稍候... %f%%", {0}, "视频预处理中，请稍候... 0.00%"),
        row("%.1f", {7}, "7.0"),
        row("%f", {123456789.0}, "123456789.00"),
        row("%n", {1234567.891}, "1,234,567.89"),
        row("%n", {-1234.5}, "-1,234.50"),
        row("%n", {999.0}, "999.00"),
        row("%.0n", {1000}, "1,000"),
        row("%e", {1000.0}, "1.00000000000000E+003"),
        row("%.3e", {-0.000123}, "-1.23E-004"),
        row("%g", {123.456}, "123.456"),
        row("%g", {0.5}, "0.5"),
        row("%g", {0.000001}, "1E-6"),
        row("%x", {255}, "FF"),
        row("%.4x", {255}, "00FF"),
        row("%x", {-1}, "FFFFFFFF"),
        row("%u", {42}, "42"),
    });
}

// Infinity and NaN print as INF, -INF and NAN whatever the precision, and 1e300 with %f switches
// to exponent form.
TEST(TextFormat, NonFiniteAndHugeRealsDoNotBreakTheText)
{
    expectRows({
        row("%f", {std::numeric_limits<double>::infinity()}, "INF"),
        row("%f", {-std::numeric_limits<double>::infinity()}, "-INF"),
        row("%.2f", {std::numeric_limits<double>::quiet_NaN()}, "NAN"),
    });
    const QString huge = formatText("%f", {1e300});
    EXPECT_TRUE(huge.startsWith("1.0")) << huge.toStdString();
    EXPECT_TRUE(huge.endsWith("E+300")) << huge.toStdString();
}

TEST(TextFormat, DecimalSeparatorIgnoresTheUsersLocale)
{
    const QLocale previousDefault;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    // Kept as a std::string because the pointer setlocale returns may be overwritten by the next
    // setlocale call.
    const std::string previousC = std::setlocale(LC_NUMERIC, nullptr);
    // Only some machines have a comma locale installed; Qt's default is changed regardless.
    std::setlocale(LC_NUMERIC, "de_DE.UTF-8");

    EXPECT_EQ(formatText("%.2f", {1.5}), "1.50");
    EXPECT_EQ(formatText("%n", {1234.5}), "1,234.50");
    EXPECT_EQ(formatText("%g", {0.25}), "0.25");

    // Restores both locales so later tests in the process see the usual settings.
    std::setlocale(LC_NUMERIC, previousC.c_str());
    QLocale::setDefault(previousDefault);
}

// A mismatch anywhere returns the whole format unchanged, never a half-filled text. The last row's
// two good specifiers stay raw because of its trailing %.
TEST(TextFormat, MismatchesComeBackUnformatted)
{
    const std::vector<FormatCase> rows = {
        row("%d %d", {1}, "%d %d"),                       // too few arguments
        row("%s", {}, "%s"),                              // none at all
        row("%3:s", {"a", "b"}, "%3:s"),                  // index past the arguments
        row("文件 %s", {5}, "文件 %s"),                    // whole number for a text
        row("%d 秒", {"x"}, "%d 秒"),                      // text for a whole number
        row("%d", {1.5}, "%d"),                           // real for a whole number
        row("%x", {2.0}, "%x"),
        row("%f", {"1.5"}, "%f"),
        row("50%", {}, "50%"),                            // trailing "%"
        row("%", {1}, "%"),
        row("%5", {1}, "%5"),                             // width, no type
        row("%1:", {1, 2}, "%1:"),
        row("%.d", {1}, "%.d"),                           // precision without digits
        row("%q", {1}, "%q"),                             // unknown type
        row("%p", {1}, "%p"),                             // refused types
        row("%m", {1.0}, "%m"),
        row("%.99999d", {1}, "%.99999d"),                 // absurd precision
        row("%99999999999s", {"a"}, "%99999999999s"),     // width that overflows
        row("第 %d 个 %s 和 %", {1, "a"}, "第 %d 个 %s 和 %"), // good start, bad end
    };
    expectRows(rows);
}

struct MatchCase {
    const char* text;
    const char* reference;
    bool expected;
};

// A text matches when each argument it uses exists in the reference with a type that fits. Fewer
// arguments are allowed but more are not, a whole number may fill %f but a real may not fill %d,
// and unindexed order must agree. A text without specifiers matches despite stray % signs, while a
// malformed or conflicting reference never matches.
TEST(TextFormat, SpecifiersMatchTheirReference)
{
    const MatchCase cases[] = {
        {"无法打开%s文件", "Cannot open %s", true},
        {"无法打开 %d", "Cannot open %s", false},
        {"无法打开", "Cannot open %s", true},            // fewer arguments: loses detail only
        {"%s %s", "Cannot open %s", false},               // more than the reference gives
        {"%.3d - %-10s", "%d - %s", true},                // width and precision may differ
        {"%1:s 的第 %0:d 个", "%d of %s", true},          // reordered by index
        {"%s %d", "%d %s", false},                        // reordered without index
        {"%f", "%d", true},                               // a whole number fills %f
        {"%d", "%f", false},
        {"%x", "%u", true},
        {"100%% %s", "%s", true},
        {"%1:s", "%0:s %1:s", true},
        {"%2:s", "%s %s", false},
        {"%0:s %0:s", "%s", true},
        {"%d", "%d %0:s", false},                         // reference itself conflicts
        {"完成 100%", "Done", true},                     // never formatted: malformed is harmless
        {"%s 100%", "%s", false},                         // would show its raw specifier
        {"%s", "Volume 100%", false},
        {"", "", true},
    };
    for (const MatchCase& c : cases)
        EXPECT_EQ(formatSpecifiersMatch(QString::fromUtf8(c.text), QString::fromUtf8(c.reference)), c.expected)
            << "text: " << c.text << "  reference: " << c.reference;
}

} // namespace
} // namespace vexa::platform
