/*
 * Checks the texts shown to the user for low disk space and for pictures dropped from an opened
 * document. It also runs a save, damage and reopen cycle in the fixture's folder to see which
 * messages reach the user. The fixture's notifier collects messages in order, so the reopen test
 * clears it after saving and then counts what the reader and prepareOpenedDocument add.
 */
#include <QFile>
#include <gtest/gtest.h>

#include "model/document.h"
#include "model/picture_intake.h"
#include "model/project.h"
#include "shell/document_checks.h"
#include "shell/opened_document.h"
#include "support/document_fixture.h"

using namespace vexa;

TEST(DocumentChecks, DiskShortageTexts)
{
    // A shortage on the save target also suggests saving to another disk; the cache case below
    // only asks for space to be cleared, so the two texts differ in their last sentence.
    const model::SpaceShortage target{model::SpaceShortage::Where::Target, 80, 2000};
    EXPECT_EQ(app::diskShortForSaveText(target, "/media/usb"),
              QStringLiteral("选定的磁盘可用空间不足！ /media/usb 盘剩余空间仅有 80 MB，而保存文档需约 2000 MB 可用空间。\n\n"
                             "建议先清理 /media/usb 盘以获取更多的可用磁盘空间后再试，或者请保存到其它磁盘。"));
    const model::SpaceShortage cache{model::SpaceShortage::Where::Cache, 150, 1000};
    EXPECT_EQ(app::diskShortForSaveText(cache, "/home"),
              QStringLiteral("当前缓存空间不足！ /home 盘剩余空间仅有 150 MB，而保存文档需约 1000 MB 可用空间。\n\n"
                             "请先清理 /home 盘以获取更多的可用磁盘空间后再试。"));
    EXPECT_EQ(app::diskShortForOpenText("/home"), QStringLiteral("/home 盘磁盘空间不足，文件无法打开。"));
}

TEST(DocumentChecks, DroppedItemsAreNamedInOneMessage)
{
    EXPECT_EQ(app::droppedDocumentItemsText({{2, "b.png", "/p/b.png"}}),
              QStringLiteral("加载文档中的第 2 个文件“b.png”时出错，可能是该文档保存时出现异常导致。\n\n"
                             "现已从列表中剔除了此文件，您需要重新添加它到列表。"));
    // With two dropped items the text switches to the plural heading, lists one line per item with
    // its position and name, and ends with the plural closing sentence.
    const QString two = app::droppedDocumentItemsText({{2, "b.png", "/p/b.png"}, {5, "e.jpg", "/p/e.jpg"}});
    EXPECT_TRUE(two.startsWith(QStringLiteral("加载文档中的以下 2 个文件时出错")));
    EXPECT_TRUE(two.contains(QStringLiteral("第 2 个文件“b.png”\n第 5 个文件“e.jpg”\n")));
    EXPECT_TRUE(two.endsWith(QStringLiteral("现已从列表中剔除了这些文件，您需要重新添加它们到列表。")));
}

using OpenedDocumentCheck = test::DocumentFixture;

TEST_F(OpenedDocumentCheck, AnUndecodablePictureGoesWithOneMessageNamingIt)
{
    model::Project p;
    model::addPictureFiles(p, {picture("a.png"), picture("b.png"), picture("c.png")}, notifier);
    const QString doc = dir.file("shop.pad");
    ASSERT_TRUE(model::saveDocument(doc, p, {}, model::DocumentKind::Simple, password, notifier));
    // Overwriting b.png with plain text leaves a file the reader finds but cannot decode, and
    // removing c.png leaves it missing; a.png stays good.
    dir.write("b.png", "not a picture at all");
    QFile::remove(dir.file("c.png"));

    notifier.messages.clear();
    model::Project opened;
    ASSERT_TRUE(model::openDocument(doc, opened, password, notifier).ok);
    // prepareOpenedDocument drops the undecodable picture and reports it, so only a.png of the
    // three saved pictures is left.
    app::prepareOpenedDocument(opened, notifier);
    ASSERT_EQ(opened.pictures.size(), 1);
    EXPECT_EQ(opened.pictures.at(0)->Text, "a.png");
    // The missing file was told by the reader; the undecodable one once, by name.
    ASSERT_EQ(notifier.messages.size(), 2u);
    EXPECT_TRUE(notifier.messages[0].text.contains("c.png"));
    EXPECT_TRUE(notifier.messages[1].text.contains(QStringLiteral("第 2 个文件“b.png”")));
}

TEST_F(OpenedDocumentCheck, AFullDocumentThatFitsIsOpenedAndASimpleOneIsNeverMeasured)
{
    // A 1 KB full document fits, and a simple document that does not even exist still passes with
    // no message, so it is not measured.
    EXPECT_TRUE(app::roomToOpen(dir.write("small.padx", QByteArray(1024, 'x')), notifier));
    EXPECT_TRUE(app::roomToOpen(dir.file("missing.pad"), notifier));
    EXPECT_TRUE(notifier.messages.empty());
}
