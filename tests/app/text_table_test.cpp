/*
 * Checks TextTable::load and its lookups. Without a language file, English defaults apply. A file
 * replaces only known section and key slots, with names matched without case. A translated value
 * whose format specifiers cannot take the default's arguments is dropped for the default. The
 * shipped Chinese file is checked for CJK characters in three captions.
 */
#include <gtest/gtest.h>

#include "shell/text_table.h"
#include "support/temp_dir.h"

using vexa::app::TextTable;

TEST(TextTable, WithoutALanguageFileTheEnglishDefaultsApply)
{
    // The file does not exist, yet load still returns a table filled with the defaults.
    const TextTable table = TextTable::load(QStringLiteral("/no/such/ZPV_CHS.lang"));
    // menuTitle pads the caption with three spaces on each side.
    EXPECT_EQ(vexa::app::menuTitle(table.text("Menu", "File")), "   &File   ");
    EXPECT_EQ(table.text("ToolBar", "AddImageFile"), "Add Image");
    EXPECT_EQ(table.text("Dialog", "LoadLibErr"), " Cannot find files, Load library error!");
    EXPECT_EQ(vexa::app::withAccelerator(table.text("ToolBar", "EditImage"), 'E'), "Edit Image(&E)");
}

TEST(TextTable, TheFileReplacesOnlyTheSlotsItMayAndKeepsFormatSpecifiers)
{
    vexa::test::TempDir dir;
    // Both [status] and [Status] appear. [Nowhere] is not a known section, so its key is ignored.
    const QString file = dir.write("ZPV_CHS.lang",
                                   "[status]\nready=就绪\n"
                                   "[Nowhere]\nReady=ignored\n"
                                   "[Main]\nOPen=\n"
                                   "[Status]\nConverting=进度 %d\n"
                                   "[Dialog]\nSaveList=保存吗？%s保存后下次可以恢复。\n"
                                   "SmallScreen=分辨率太低\n");
    const TextTable table = TextTable::load(file);
    EXPECT_EQ(table.text("Status", "Ready"), "就绪");            // names compare without case
    EXPECT_EQ(table.text("Main", "OPen"), "");                    // an empty value empties the caption
    EXPECT_EQ(table.text("Status", "Converting"),                 // %d cannot take the default's arguments
              "Progress: %.2f%% , Duration: %s , Time Elapsed / Remaining: %s , Size: %.2f MB");
    EXPECT_EQ(table.text("Dialog", "SaveList"), "保存吗？%s保存后下次可以恢复。");
    // Dropping the %s would lose the caller's line breaks, but nothing misprints.
    EXPECT_EQ(table.text("Dialog", "SmallScreen"), "分辨率太低");
}

TEST(TextTable, TheShippedFileGivesChineseCaptions)
{
    const TextTable table = TextTable::load(QStringLiteral(VEXA_SOURCE_DATA_DIR "/Languages/ZPV_CHS.lang"));
    // A character at or above 0x4E00, the start of the CJK Unified Ideographs block, counts as
    // Chinese in this check.
    for (const auto& [section, key] : {std::pair{"Menu", "File"}, {"ToolBar", "AddImageFile"}, {"Status", "Ready"}}) {
        const QString text = table.text(section, key);
        EXPECT_TRUE(std::any_of(text.begin(), text.end(), [](QChar c) { return c.unicode() >= 0x4E00; }))
            << section << "/" << key << ": " << text.toStdString();
    }
}
