/*
 * Checks the text painter by drawing layers onto transparent bitmaps and reading the pixels back.
 * It covers where the ink lands, the rectangle each call reports as covered, the alpha and colour
 * of fill, halo and plate, rotation, vertical writing, gradients, editor scaling and how
 * off-surface layers are placed. Most tests go through drawOn, which paints one layer through a
 * QPainter on the bitmap's image. DrawTimedTextLayers and DrawTextLayers are called directly.
 * Layers and pixel readers come from the fixture helpers (plainLayer, paintedBox, alphaOf,
 * maxAlpha, listOf).
 */
#include <QPainter>
#include <gtest/gtest.h>

#include "overlay/text_painter.h"
#include "text_fixtures.h"

namespace vexa::overlay {
namespace {

using platform::Bitmap;
using namespace overlay::testing;

// Every test starts from a fully transparent bitmap, so any alpha above zero afterwards came from
// the drawing under test; 200 by 100 unless a test needs more room.
Bitmap blank(int width = 200, int height = 100)
{
    Bitmap b(width, height);
    b.fill(platform::kTransparent);
    return b;
}

// Draws one layer onto a blank surface of the given size; returns what it covered.
QRectF drawOn(Bitmap& surface, const QString& text, const model::TextLayer& layer, TextDrawOptions options = {})
{
    // An empty surface size in the options is replaced by the bitmap's own size. Clamping and
    // scaling then measure against the bitmap, unless a test passes a larger logical surface, as
    // LayersOutsideTheSurfaceAreBroughtBack does with 1280 by 720 on a 20 by 20 bitmap.
    if (options.surface.isEmpty())
        options.surface = surface.size();
    // The painter is destroyed when the function returns, so the image is finished before the
    // caller reads any pixel.
    QPainter painter(&surface.image());
    return drawTextLayer(painter, text, layer, options);
}

TEST(TextPainter, VisibleTopLeftCornerLandsWhereTheLayerSays)
{
    // Three positions, the origin among them. The mixed Latin and CJK string checks that the
    // visible ink itself, not some font metric, starts at the layer's left and top.
    for (const QPoint at : {QPoint(10, 10), QPoint(57, 33), QPoint(0, 0)}) {
        Bitmap surface = blank();
        const QRectF covered = drawOn(surface, "Hi特", plainLayer(at.x(), at.y()));
        const QRect box = paintedBox(surface);
        EXPECT_NEAR(box.left(), at.x(), 1) << at.x() << "," << at.y();
        EXPECT_NEAR(box.top(), at.y(), 1) << at.x() << "," << at.y();
        EXPECT_NEAR(covered.left(), at.x(), 0.01);
        EXPECT_NEAR(covered.top(), at.y(), 0.01);
        // QRect::right() and bottom() are the last inked column and row, so one is added to
        // compare them with the exclusive edges of the QRectF; 1.5 pixels allows for antialiasing.
        EXPECT_NEAR(covered.right(), box.right() + 1, 1.5);
        EXPECT_NEAR(covered.bottom(), box.bottom() + 1, 1.5);
    }
}

// A 90 degree turn about the middle of the unturned rectangle: width and height swap, the centre
// stays put, and the inked box becomes taller than it is wide.
TEST(TextPainter, QuarterTurnKeepsTheMiddleAndSwapsTheSides)
{
    Bitmap flat = blank();
    const QRectF unturned = drawOn(flat, "Sale", plainLayer(60, 30));
    model::TextLayer turned = plainLayer(60, 30);
    turned.rotation = 90;
    Bitmap surface = blank();
    const QRectF covered = drawOn(surface, "Sale", turned);

    EXPECT_NEAR(covered.width(), unturned.height(), 0.01);
    EXPECT_NEAR(covered.height(), unturned.width(), 0.01);
    EXPECT_NEAR(covered.center().x(), unturned.center().x(), 0.01);
    EXPECT_NEAR(covered.center().y(), unturned.center().y(), 0.01);
    const QRect box = paintedBox(surface);
    EXPECT_GT(box.height(), box.width());
    EXPECT_NEAR(box.left(), covered.left(), 1.5);
    EXPECT_NEAR(box.top(), covered.top(), 1.5);
    EXPECT_NEAR(box.right() + 1, covered.right(), 1.5);
    EXPECT_NEAR(box.bottom() + 1, covered.bottom(), 1.5);
}

TEST(TextPainter, OutlineIsANearBlackHaloAroundTheLetters)
{
    model::TextLayer bare = plainLayer(20, 20);
    model::TextLayer outlined = bare;
    outlined.stroke = 3;
    Bitmap letters = blank(), haloed = blank();
    drawOn(letters, "Hi", bare);
    drawOn(haloed, "Hi", outlined);

    int haloPixels = 0, strongest = 0;
    for (int y = 0; y < haloed.height(); ++y) {
        for (int x = 0; x < haloed.width(); ++x) {
            // Pixels are stored premultiplied; qUnpremultiply recovers the straight colour, so the
            // near-black check holds at partial alpha too.
            const QColor c = QColor::fromRgba(qUnpremultiply(haloed.pixel(x, y)));
            // Pixels the bare letters touch at all are skipped, so only the halo outside them is
            // counted. Pixels under alpha 16 are skipped too, since unpremultiplying so little
            // cover leaves the colour too coarse to check.
            if (alphaOf(letters.pixel(x, y)) != 0 || c.alpha() < 16)
                continue;
            ++haloPixels;
            strongest = std::max(strongest, c.alpha());
            EXPECT_LE(c.red(), 8);
            EXPECT_LE(c.green(), 10);
            EXPECT_LE(c.blue(), 10);
        }
    }
    // More than 50 halo pixels shows that a stroke of 3 actually spreads past the glyphs.
    EXPECT_GT(haloPixels, 50);
    // Overlapping strokes of alpha 62 build up next to the letters, but three
    // of them (1 - (1 - 62/255)^3, about 145) never reach full cover.
    EXPECT_GT(strongest, 100);
    EXPECT_LE(strongest, 150);
}

TEST(TextPainter, NoOutlineWidthDrawsNoHalo)
{
    // With the stroke left at plainLayer's default, every well-covered pixel keeps a red channel
    // of at least 250, which any dark halo would pull down.
    Bitmap surface = blank();
    drawOn(surface, "Hi", plainLayer(20, 20));
    for (int y = 0; y < surface.height(); ++y)
        for (int x = 0; x < surface.width(); ++x)
            if (alphaOf(surface.pixel(x, y)) >= 32) {  // fainter edges lose their colour to rounding
                const QColor c = QColor::fromRgba(qUnpremultiply(surface.pixel(x, y)));
                ASSERT_GE(c.red(), 250) << x << "," << y;
            }
}

TEST(TextPainter, PlateReachesTenPixelsPastTheTextAndItsMarginFurther)
{
    struct Case {
        int margin;
        int reach;  // pixels past the text's bounds that the plate paints
    };
    // A margin of 0 reaches 10 pixels past the text, and a margin of 6 reaches 13, three more than
    // with no margin.
    for (const Case c : {Case{0, 10}, Case{6, 13}}) {
        model::TextLayer layer = plainLayer(40, 30);
        layer.plate = true;
        // Layer colours keep red in the lowest byte, the reverse of the ARGB pixel 0xFFFF0000
        // checked below.
        layer.plateColour = 0x0000FF;  // red
        layer.plateOpacity = 100;
        layer.plateMargin = c.margin;
        Bitmap surface = blank();
        const QRectF text = drawOn(surface, "Hi", layer);
        const int middle = int(text.center().y());
        // Five pixels left of the text lies inside the plate's reach, and at opacity 100 the plate
        // there is exactly opaque red.
        EXPECT_EQ(surface.pixel(int(text.left()) - 5, middle), 0xFFFF0000u) << c.margin;
        const QRect box = paintedBox(surface, 8);
        EXPECT_NEAR(box.left(), text.left() - c.reach, 1) << c.margin;
        EXPECT_NEAR(box.top(), text.top() - c.reach, 1) << c.margin;
        EXPECT_NEAR(box.right() + 1, text.right() + c.reach, 1) << c.margin;
    }
}

TEST(TextPainter, VerticalWritingRunsDownwardsInOneColumn)
{
    model::TextLayer layer = plainLayer(10, 5, 30);
    // Writing mode 1 stacks the two characters in one column: the box is over 1.6 times as tall as
    // it is wide and still starts at the layer's corner.
    layer.writing = 1;
    Bitmap column = blank(100, 200);
    drawOn(column, "一国", layer);
    const QRect box = paintedBox(column);
    EXPECT_GT(box.height(), 1.6 * box.width());
    EXPECT_NEAR(box.left(), 10, 1);
    EXPECT_NEAR(box.top(), 5, 1);

    // The dense character lies below the thin one: the text runs down.
    auto inkMiddle = [](const Bitmap& b) {
        double sum = 0, weight = 0;
        for (int y = 0; y < b.height(); ++y)
            for (int x = 0; x < b.width(); ++x) {
                sum += y * alphaOf(b.pixel(x, y));
                weight += alphaOf(b.pixel(x, y));
            }
        return sum / weight;
    };
    EXPECT_GT(inkMiddle(column), box.center().y());
    Bitmap reversed = blank(100, 200);
    drawOn(reversed, "国一", layer);
    EXPECT_LT(inkMiddle(reversed), paintedBox(reversed).center().y());
}

TEST(TextPainter, OpacityAndFadeSetTheFillAlpha)
{
    struct Case {
        int opacity;
        bool fade;
        int progress;
        int alpha;
    };
    // Fill alpha is 255 scaled by the opacity percent and, when fading, by the progress percent:
    // 255 × 0.5 = 127, 255 × 0.4 = 102, 255 × 0.5 × 0.4 = 51 (expected 50 within one), and
    // progress 0 gives 0.
    for (const Case c : {Case{100, false, 40, 255}, Case{50, false, 40, 127}, Case{50, true, 40, 50},
                         Case{100, true, 40, 102}, Case{100, true, 0, 0}}) {
        model::TextLayer layer = plainLayer(10, 10, 60);
        layer.opacity = c.opacity;
        Bitmap surface = blank();
        DrawTimedTextLayers(surface, listOf("国", layer), 1.0, c.fade, c.progress);
        EXPECT_NEAR(maxAlpha(surface), c.alpha, 1) << c.opacity << " " << c.progress;
    }
}

TEST(TextPainter, OutlineAlphaFollowsTheOpacity)
{
    // One halo stroke is alpha 62 at full opacity, per the outline test. At opacity 50 it drops to
    // about 31, and with stroke 1 no outside pixel may exceed 31 plus one for rounding.
    model::TextLayer layer = plainLayer(10, 10, 60);
    layer.opacity = 50;
    layer.stroke = 1;
    layer.colour1 = layer.colour2 = 0;  // black letters: only the halo's own alpha matters outside them
    model::TextLayer bare = layer;
    bare.stroke = 0;
    Bitmap haloed = blank(), letters = blank();
    drawOn(haloed, "国", layer);
    drawOn(letters, "国", bare);
    int strongest = 0;
    for (int y = 0; y < haloed.height(); ++y)
        for (int x = 0; x < haloed.width(); ++x)
            if (alphaOf(letters.pixel(x, y)) == 0)
                strongest = std::max(strongest, alphaOf(haloed.pixel(x, y)));
    EXPECT_GT(strongest, 0);
    EXPECT_LE(strongest, 31 + 1);
}

TEST(TextPainter, LayersOutsideTheSurfaceAreBroughtBack)
{
    struct Case {
        OutsideRule rule;
        QPoint stored;
        QPoint drawn;
    };
    // On a 1280 by 720 surface the Static rule moves an outside layer to the centre (640, 360).
    // The Timed rule pulls it back to 20 pixels inside the right and bottom edges: 2000 → 1260,
    // 800 → 700. x = 1280 already counts as outside, while 1279 stays, and a negative coordinate
    // is left as stored.
    const Case cases[] = {
        {OutsideRule::Static, {2000, 800}, {640, 360}},
        {OutsideRule::Timed, {2000, 800}, {1260, 700}},
        {OutsideRule::Static, {1279, 719}, {1279, 719}},
        {OutsideRule::Timed, {1280, 10}, {1260, 10}},
        {OutsideRule::Static, {-30, 10}, {-30, 10}},
    };
    for (const Case& c : cases) {
        Bitmap surface = blank(20, 20);
        const QRectF covered = drawOn(surface, "Hi", plainLayer(c.stored.x(), c.stored.y()),
                                      {1.0, QSize(1280, 720), c.rule, 100});
        EXPECT_EQ(covered.topLeft().toPoint(), c.drawn) << c.stored.x() << "," << c.stored.y();
    }
}

TEST(TextPainter, EditorScaleShrinksSizeAndPlace)
{
    // A scale of 2.0 divides both the place (40, 20 → 20, 10) and the text height by two.
    Bitmap whole = blank(), half = blank();
    const QRectF full = drawOn(whole, "Hi", plainLayer(40, 20, 40));
    const QRectF small = drawOn(half, "Hi", plainLayer(40, 20, 40), {2.0, QSize(400, 200), OutsideRule::Static, 100});
    EXPECT_EQ(small.topLeft(), QPointF(20, 10));
    EXPECT_NEAR(small.height(), full.height() / 2, 1.5);
}

TEST(TextPainter, GradientRunsFromTheFirstColourToTheSecond)
{
    struct Case {
        int direction;
        bool vertical;
        QPoint firstEnd;  // where colour 1 shows, in thirds of the box
        QPoint secondEnd;
    };
    // Thirds of the box as (column, row): direction 0 runs top to bottom, 1 left to right, 2
    // top-left to bottom-right and 3 bottom-left to top-right. The vertical case shows that the
    // gradient follows the page, not the column.
    const Case cases[] = {
        {0, false, {1, 0}, {1, 2}},
        {1, false, {0, 1}, {2, 1}},
        {2, false, {0, 0}, {2, 2}},
        {3, false, {0, 2}, {2, 0}},
        {2, true, {0, 0}, {2, 2}},
    };
    for (const Case& c : cases) {
        model::TextLayer layer = plainLayer(5, 5, 90);
        layer.colour1 = 0x0000FF;  // red
        layer.colour2 = 0xFF0000;  // blue
        layer.gradient = c.direction;
        layer.writing = c.vertical ? 1 : 0;
        Bitmap surface = blank(300, 300);
        drawOn(surface, "■■", layer);
        const QRect box = paintedBox(surface, 250);
        auto redOf = [&](QPoint third) {
            // How much redder than blue the opaque pixels of that third of the box are.
            const QRect cell(box.left() + third.x() * box.width() / 3, box.top() + third.y() * box.height() / 3,
                             box.width() / 3, box.height() / 3);
            double sum = 0;
            int count = 0;
            for (int y = cell.top(); y <= cell.bottom(); ++y)
                for (int x = cell.left(); x <= cell.right(); ++x)
                    if (alphaOf(surface.pixel(x, y)) == 255) {
                        sum += qRed(surface.pixel(x, y)) - qBlue(surface.pixel(x, y));
                        ++count;
                    }
            // A third with no opaque pixel returns 0, which fails both checks below instead of
            // dividing by zero.
            return count ? sum / count : 0.0;
        };
        EXPECT_GT(redOf(c.firstEnd), 40) << c.direction << " " << c.vertical;
        EXPECT_LT(redOf(c.secondEnd), -40) << c.direction << " " << c.vertical;
    }
}

TEST(TextPainter, OnlyShownLayersAreDrawnInStringOrder)
{
    // The hidden entry sits at left 120, so a painted box ending before column 100 shows it was
    // skipped. Every opaque pixel being green shows that the second entry was painted over the
    // first.
    model::TextLayer under = plainLayer(10, 10, 60);
    under.colour1 = under.colour2 = 0x0000FF;
    model::TextLayer over = under;
    over.colour1 = over.colour2 = 0x00FF00;
    model::TextLayer hidden = under;
    hidden.left = 120;
    const QString list = model::SerializeLayerList(
        {model::textEntry("国", under), model::textEntry("国", over), model::textEntry("国", hidden, false)});
    Bitmap surface = blank();
    DrawTextLayers(surface, list);
    EXPECT_LT(paintedBox(surface).right(), 100);
    // The second layer covers the first wherever its letters are solid.
    int solid = 0;
    for (int y = 0; y < surface.height(); ++y)
        for (int x = 0; x < surface.width(); ++x)
            if (alphaOf(surface.pixel(x, y)) == 255) {
                ++solid;
                ASSERT_LE(qRed(surface.pixel(x, y)), 16) << x << "," << y;  // edges mix a little
                ASSERT_GE(qGreen(surface.pixel(x, y)), 235) << x << "," << y;
            }
    EXPECT_GT(solid, 100);
}

TEST(TextPainter, EmptyTextDrawsNothing)
{
    // Even with a plate switched on, empty text reports an empty rectangle and leaves every pixel
    // transparent, so no plate is drawn without text.
    model::TextLayer layer = plainLayer();
    layer.plate = true;
    Bitmap surface = blank();
    EXPECT_TRUE(drawOn(surface, "", layer).isEmpty());
    EXPECT_TRUE(paintedBox(surface).isEmpty());
}

} // namespace
} // namespace vexa::overlay
