/*
 * Tests the shape geometry behind stickers: stickerStar's ten-point polygon for wide, tall and
 * degenerate boxes, and how stickerOutline and stickerShapeClips treat shape codes out of range.
 */
#include <QPainter>
#include <gtest/gtest.h>

#include "overlay/sticker_painter.h"
#include "overlay/sticker_shapes.h"
#include "sticker_fixtures.h"

using namespace vexa;

namespace {

TEST(StickerStar, AWideBoxGivesTheLargestStarThatFitsItsHeight)
{
    // In a 300x100 box, the height limits the star. Its first point is the top tip at the box's
    // middle x, 10 + 150 = 160, and its bottom ends within 4 pixels of the box bottom.
    const QRect box(10, 20, 300, 100);
    const QRect bounds = overlay::stickerStar(box).boundingRect();
    EXPECT_EQ(bounds.top(), box.top());
    EXPECT_LE(bounds.bottom(), box.top() + box.height());
    EXPECT_GE(bounds.bottom(), box.top() + box.height() - 4);
    EXPECT_EQ(overlay::stickerStar(box).first(), QPoint(160, 20));
}

TEST(StickerStar, ATallBoxGivesAStarWhoseSidePointsReachItsEdges)
{
    // In a 100x300 box, the width limits the star, so its side points reach within a pixel of the
    // left edge. The tip stays at x 50 and above y 100.
    const QRect box(0, 0, 100, 300);
    const QPolygon star = overlay::stickerStar(box);
    const QRect bounds = star.boundingRect();
    EXPECT_GE(bounds.left(), box.left());
    EXPECT_LE(bounds.left(), box.left() + 1);
    EXPECT_EQ(star.first().x(), 50);
    EXPECT_LT(star.first().y(), 150 - 50);
}

// Boxes of no width or height still give ten points, and stickers that
// small are drawn, bordered star and all, without the search running on.
TEST(StickerStar, DegenerateBoxesEndTheSearch)
{
    for (const QRect& box : {QRect(0, 0, 0, 0), QRect(5, 5, 1, 0), QRect(5, 5, 0, 1), QRect(5, 5, 1, 1),
                             QRect(5, 5, 7, 1), QRect(5, 5, 1, 7), QRect(-3, -3, 2, 2)}) {
        EXPECT_EQ(overlay::stickerStar(box).size(), 10);
    }
    // Scales of 1 shrink the 1x1 and 1x100 pictures to boxes of almost nothing. The test passes
    // when both drawSticker calls return.
    model::StickerLayer layer = test::stickerAt(5, 5);
    layer.shape = 3;
    layer.border = 3;
    layer.widthScale = 1;
    layer.heightScale = 1;
    platform::Bitmap surface(20, 20);
    QPainter painter(&surface.image());
    overlay::drawSticker(painter, test::plainSticker(1, 1, Qt::red), layer);
    overlay::drawSticker(painter, test::plainSticker(1, 100, Qt::red), layer);
}

TEST(StickerOutline, UnknownShapesAreRectangles)
{
    const QRect box(3, 4, 50, 60);
    // Code 99 falls back to the box itself. Only a shape that cuts, like the star (3), clips,
    // while 0 and the out-of-range 9 do not.
    EXPECT_EQ(overlay::stickerOutline(99, box).boundingRect(), QRectF(box));
    EXPECT_FALSE(overlay::stickerShapeClips(0));
    EXPECT_FALSE(overlay::stickerShapeClips(9));
    EXPECT_TRUE(overlay::stickerShapeClips(3));
}

} // namespace
