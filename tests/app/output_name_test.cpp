/*
 * Table-driven tests of the output-name helpers. defaultOutputFileName is checked in a fresh
 * TempDir holding the given files, fileNameProblem on names it refuses and names it accepts, and
 * stripExtension on extensions and their case.
 */
#include <gtest/gtest.h>

#include "shell/output_name.h"
#include "shell/text_table.h"
#include "support/temp_dir.h"

using vexa::app::defaultOutputFileName;
using vexa::app::fileNameProblem;
using vexa::app::langText;
using vexa::app::stripExtension;

TEST(OutputName, DefaultNameFollowsTheDocumentThenNumbersTheAlbumName)
{
    const QString album = langText("Selectfrm", "MyVideoAlbum");
    struct Case {
        const char* what;
        QStringList existing;
        QString document;
        QString expected;
    };
    // The document's name comes first. When that name is taken, the album name gets numbered: with
    // Shoes.mp4, album1 and album2 present, the result is album3. A document name that would be
    // refused, such as "-x", falls back to the album name.
    const Case cases[] = {
        {"document name", {}, "/work/Shoes.pad", "Shoes.mp4"},
        {"dots inside the document name", {}, "/work/spring.sale.pad", "spring.sale.mp4"},
        {"document name taken", {"Shoes.mp4"}, "/work/Shoes.pad", album + "1.mp4"},
        {"numbering goes on", {"Shoes.mp4", album + "1.mp4", album + "2.mp4"}, "/work/Shoes.pad", album + "3.mp4"},
        {"no document", {}, {}, album + ".mp4"},
        {"album name taken", {album + ".mp4"}, {}, album + "1.mp4"},
        {"a document name that would be refused", {}, "/work/-x.pad", album + ".mp4"},
    };
    for (const Case& c : cases) {
        // Each case gets a new folder, so files from one case never count as taken in another.
        vexa::test::TempDir dir;
        for (const QString& name : c.existing)
            dir.write(name, "x");
        EXPECT_EQ(defaultOutputFileName(dir.path() + "/", c.document, ".mp4"), c.expected) << c.what;
    }
}

TEST(OutputName, IllegalNamesAreRefusedWithTheLanguageText)
{
    const QString illegal = langText("Selectfrm", "IllegalFN");
    // A refused name gets the IllegalFN text back, while an accepted one gets an empty string. The
    // refused list includes blank, dot-only, dash-led, multi-line and 300-character names.
    const QStringList refused{"a/b", "a\\b", "a|b", "a<b", "a>b", "a?b", "a:b", "a*b", "a\"b", "", "   ", ".",
                            "..", "-y", "line\nbreak", QString(300, 'x')};
    for (const QString& name : refused)
        EXPECT_EQ(fileNameProblem(name), illegal) << name.toStdString();
    for (const QString& name : QStringList{"My Video Album", "新品 2024", "a.b", "x-y", "..hidden"})
        EXPECT_EQ(fileNameProblem(name), "") << name.toStdString();
}

TEST(OutputName, OnlyATrailingExtensionIsStripped)
{
    struct Case {
        QString text, expected;
    };
    // The extension is matched without case and only at the end: my.mp4.video keeps its inner
    // .mp4, and .mp4 alone becomes empty.
    const Case cases[] = {
        {"Shoes.mp4", "Shoes"},
        {"Shoes.MP4", "Shoes"},
        {"my.mp4.video.mp4", "my.mp4.video"},
        {"my.mp4.video", "my.mp4.video"},
        {"Shoes", "Shoes"},
        {".mp4", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(stripExtension(c.text, ".mp4"), c.expected) << c.text.toStdString();
    // An empty extension leaves the name untouched.
    EXPECT_EQ(stripExtension("Shoes.mp4", ""), "Shoes.mp4");
}
