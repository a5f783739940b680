/*
 * Checks that listTemplates reports only the .vxt files of the templates folder, sorted by file
 * name whatever the writing order, with caption, design size and modes read from each.
 */
#include <gmock/gmock.h>

#include "support/template_tree.h"
#include "templates/template_list.h"

using namespace vexa::templates;

TEST(TemplateListTest, ListsTheTemplateFilesByName)
{
    vexa::test::TemplateTree tree;
    tree.writePicture(QStringLiteral("wt"), QStringLiteral("e.png"));
    tree.writeTemplate(QStringLiteral("B.vxt"), QStringLiteral("[File]\nBgMode=1\nEdgeFile=e.png\nCaption=相框\n"
                                                                "[Opt]\nScreenW=1080\nScreenH=1920\n"));
    tree.writeTemplate(QStringLiteral("A.vxt"), QStringLiteral("[File]\nShowMode=1\n"));
    // Skipped for its ending, though it holds INI text.
    tree.writeTemplate(QStringLiteral("notes.txt"), QStringLiteral("[File]\n"));
    const std::vector<TemplateSummary> found = listTemplates(tree.folders);
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[0].file, "A.vxt");
    // Without a Caption the file name minus .vxt stands in, and the design size falls back to
    // 1920x1080.
    EXPECT_EQ(found[0].caption, "A");
    EXPECT_EQ(found[0].designSize, QSize(1920, 1080));
    EXPECT_EQ(found[0].sceneMode, 0);
    EXPECT_EQ(found[0].showMode, 1);
    EXPECT_EQ(found[1].file, "B.vxt");
    EXPECT_EQ(found[1].caption, QStringLiteral("相框"));
    EXPECT_EQ(found[1].designSize, QSize(1080, 1920));
    EXPECT_EQ(found[1].sceneMode, 1);
}
