/*
 * Runs DrawStickerLayers on serialized sticker lists whose PNG files sit in a temporary folder,
 * with a RecordingNotifier capturing messages. The tests check stacking order and hidden entries.
 * They check that each unreadable file gives one warning without stopping the rest. They also
 * check that a raw stored entry is read into position, scale, shape and border.
 */
#include <gtest/gtest.h>

#include "overlay/sticker_painter.h"
#include "sticker_fixtures.h"
#include "support/recording_notifier.h"
#include "support/temp_dir.h"

using namespace vexa;
using namespace vexa::test;

namespace {

const QColor kRed(255, 0, 0);
const QColor kBlue(0, 0, 255);

// EXPECT reports a failed save but still returns the path.
QString savedPng(const TempDir& dir, const QString& name, const QImage& picture)
{
    const QString path = dir.file(name);
    EXPECT_TRUE(picture.save(path, "PNG"));
    return path;
}

QString listOf(const std::vector<model::LayerEntry>& entries)
{
    return model::SerializeLayerList(entries);
}

TEST(StickerLayers, LaterStickersLieOnTopAndHiddenOnesAreLeftOut)
{
    TempDir dir;
    const QString red = savedPng(dir, "red.png", plainSticker(20, 20, kRed));
    const QString blue = savedPng(dir, "blue.png", plainSticker(20, 20, kBlue));
    // Blue at (20, 20) overlaps red at (10, 10), so (25, 25) shows which is on top. The hidden red
    // at (25, 25) would cover (42, 42) if it were drawn.
    const QString list = listOf({model::stickerEntry(red, stickerAt(10, 10)),
                                 model::stickerEntry(blue, stickerAt(20, 20)),
                                 model::stickerEntry(red, stickerAt(25, 25), false)});
    platform::Bitmap surface(60, 60);
    RecordingNotifier notifier;
    overlay::DrawStickerLayers(surface, list, notifier);
    EXPECT_TRUE(notifier.messages.empty());
    EXPECT_EQ(colourAt(surface, 15, 15), kRed);
    EXPECT_EQ(colourAt(surface, 25, 25), kBlue);
    EXPECT_EQ(colourAt(surface, 35, 35), kBlue);
    EXPECT_EQ(colourAt(surface, 42, 42).alpha(), 0);
}

TEST(StickerLayers, MissingAndBrokenFilesAreNamedAndTheNextStickerIsStillDrawn)
{
    TempDir dir;
    // gone.png is never written, and broken.png holds bytes that are no picture.
    const QString missing = dir.file("gone.png");
    const QString broken = dir.write("broken.png", QByteArray("these bytes are no picture"));
    const QString good = savedPng(dir, "good.png", plainSticker(10, 10, kBlue));
    const QString list = listOf({model::stickerEntry(missing, stickerAt(0, 0)),
                                 model::stickerEntry(broken, stickerAt(0, 0)),
                                 model::stickerEntry(good, stickerAt(5, 5))});
    platform::Bitmap surface(20, 20);
    RecordingNotifier notifier;
    overlay::DrawStickerLayers(surface, list, notifier);

    // The messages come in list order. The two failed entries at (0, 0) paint nothing, while the
    // good one at (5, 5) still covers (8, 8).
    ASSERT_EQ(notifier.messages.size(), 2u);
    EXPECT_EQ(notifier.messages[0].kind, platform::MessageKind::Warning);
    EXPECT_EQ(notifier.messages[0].text,
              QStringLiteral("打开文件错误！无法找到文件: %1 ，可能文件已被移动、删除，或已被改名！").arg(missing));
    EXPECT_EQ(notifier.messages[1].text,
              QStringLiteral("读取文件 %1 出错。可能文件已损坏或不支持此格式！").arg(broken));
    EXPECT_EQ(colourAt(surface, 8, 8), kBlue);
    EXPECT_EQ(colourAt(surface, 2, 2).alpha(), 0);
}

TEST(StickerLayers, ReadsTheStoredFormOfAnEntry)
{
    TempDir dir;
    const QString path = savedPng(dir, "a.png", plainSticker(80, 40, kRed));
    // Half size, an ellipse with a 2-pixel white border, as the editor writes it.
    const QString list = QStringLiteral("|%|1&") + path + QStringLiteral("|&|10&20&50&50&100&0&0&1&2&16777215");
    platform::Bitmap surface(60, 60);
    RecordingNotifier notifier;
    overlay::DrawStickerLayers(surface, list, notifier);
    // The ellipse in (10, 20, 40, 20), the band just outside it.
    EXPECT_TRUE(near(colourAt(surface, 30, 30), kRed));
    EXPECT_TRUE(near(colourAt(surface, 9, 30), QColor(255, 255, 255))) << describe(colourAt(surface, 9, 30));
    EXPECT_TRUE(near(colourAt(surface, 50, 30), QColor(255, 255, 255))) << describe(colourAt(surface, 50, 30));
    // The stored 80x40 picture drawn at half size is 40x20 at (10, 20). The white band lies just
    // outside the ellipse's left and right edges, and pixels further out stay clear. The box
    // corner itself lies outside the ellipse.
    EXPECT_EQ(colourAt(surface, 6, 30).alpha(), 0);
    EXPECT_EQ(colourAt(surface, 53, 30).alpha(), 0);
    EXPECT_EQ(colourAt(surface, 10, 20).alpha(), 0);
}

} // namespace
