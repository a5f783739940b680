/*
 * Checks that pictureThumbnail returns a 192 by 192 square cut from the centre of the picture. It
 * does this for a large wide JPEG, a small wide one and a tall one, and it also checks that a file
 * which is not a picture gives a null image.
 */
#include <gtest/gtest.h>

#include "picture_fixtures.h"
#include "platform/picture_thumbnail.h"
#include "support/temp_dir.h"

namespace vexa::test {
namespace {

// Quarters red, green / blue, yellow: the centred square of a wide picture
// keeps all four colours around its middle.
TEST(PictureThumbnail, TheCentredSquareOfAReducedDecode)
{
    TempDir dir;
    const std::array<QColor, 4> colours{Qt::red, Qt::green, Qt::blue, Qt::yellow};
    struct Case {
        QSize size;
    } cases[] = {{QSize(4000, 3000)}, {QSize(150, 100)}, {QSize(100, 400)}};
    for (const Case& c : cases) {
        // The file name carries the width, so the three cases write p4000, p150 and p100 apart.
        const QString path = dir.write(QStringLiteral("p%1.jpg").arg(c.size.width()),
                                       encoded(quarters(c.size, QImage::Format_RGB32, colours), "JPG", 95));
        const QImage square = platform::pictureThumbnail(path, platform::kThumbnailPixels);
        ASSERT_EQ(square.size(), QSize(192, 192)) << c.size.width();
        // JPEG loss is tolerated: each channel may differ from the wanted colour by less than 40.
        const auto near = [&](QPoint p, QColor want) {
            const QColor got = square.pixelColor(p);
            return std::abs(got.red() - want.red()) < 40 && std::abs(got.green() - want.green()) < 40 &&
                   std::abs(got.blue() - want.blue()) < 40;
        };
        // The sample points lie on either side of the square's middle at 96, so each one lands in
        // its own colour only if the square is centred on the picture's middle.
        EXPECT_TRUE(near({60, 60}, Qt::red)) << c.size.width();
        EXPECT_TRUE(near({130, 60}, Qt::green)) << c.size.width();
        EXPECT_TRUE(near({60, 130}, Qt::blue)) << c.size.width();
        EXPECT_TRUE(near({130, 130}, Qt::yellow)) << c.size.width();
    }
    EXPECT_TRUE(platform::pictureThumbnail(dir.write(QStringLiteral("bad.jpg"), QByteArray("no picture")), 192)
                    .isNull());
}

} // namespace
} // namespace vexa::test
