/*
 * Checks the plain geometry behind picture motion. coverCrop cuts a centred part of the picture
 * that has the area's aspect, and fittedRect places the whole picture inside the area. motionBase
 * and motionDestination choose between these two by the first option flag, while the second flag
 * decides whether small pictures are enlarged. zoomAmount and panAmount turn frame x of total into
 * a fraction from 0 to 0.1. zoomWindow shrinks a base rectangle by that fraction around an anchor,
 * while panWindow keeps a 90% window and slides it by the fraction.
 */
#include <gmock/gmock.h>

#include <cmath>
#include <limits>

#include "render/motion_geometry.h"

using namespace vexa::render;

namespace {

void expectRect(const QRectF& actual, const QRectF& expected, const char* what)
{
    constexpr double eps = 1e-9;
    EXPECT_NEAR(actual.x(), expected.x(), eps) << what;
    EXPECT_NEAR(actual.y(), expected.y(), eps) << what;
    EXPECT_NEAR(actual.width(), expected.width(), eps) << what;
    EXPECT_NEAR(actual.height(), expected.height(), eps) << what;
}

} // namespace

TEST(MotionGeometry, SizeRounding)
{
    // roundedSize rounds halves up; in each of these cases evenSize gives an even size no larger
    // than its input, e.g. 889 gives 888.
    EXPECT_EQ(roundedSize(562.5), 563);
    EXPECT_EQ(roundedSize(562.49), 562);
    EXPECT_EQ(evenSize(562.5), 562);
    EXPECT_EQ(evenSize(889.0), 888);
    EXPECT_EQ(evenSize(0.4), 0);
    // The result is half the difference of the two sizes: (1000-562)/2 = 219, and (3-8)/2 = -2
    // with integer division.
    EXPECT_EQ(centringOffset(1000, 562), 219);
    EXPECT_EQ(centringOffset(3, 8), -2) << "halving truncates toward zero";
}

TEST(MotionGeometry, CoverCrop)
{
    struct Case {
        QSize picture;
        QSize area;
        QRect crop;
    };
    // For a 1000x1000 picture and a 1280x720 area, the full width is kept and the height is
    // 1000*720/1280 = 562.5, made even to 562 and placed at (1000-562)/2 = 219. For 6000x500, the
    // width 888.9 becomes 888 at 2556. The 1x1000 case would round to 0 rows but is held at 1. An
    // empty picture or area gives an empty rect.
    const Case cases[] = {
        {{1000, 1000}, {1280, 720}, {0, 219, 1000, 562}},
        {{1000, 1000}, {720, 1280}, {219, 0, 562, 1000}},
        {{1920, 1080}, {1280, 720}, {0, 0, 1920, 1080}},   // same aspect: whole picture
        {{1281, 721}, {1280, 720}, {0, 0, 1281, 720}},     // same aspect up to a pixel
        {{6000, 500}, {1280, 720}, {2556, 0, 888, 500}},   // very wide: thin full-height band
        {{500, 6000}, {1280, 720}, {0, 2860, 500, 280}},
        {{1, 1000}, {1000, 1}, {0, 499, 1, 1}},            // never thinner than a pixel
        {{0, 100}, {1280, 720}, {}},
        {{100, 100}, {1280, 0}, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(coverCrop(c.picture, c.area), c.crop) << c.picture.width() << "x" << c.picture.height();
}

TEST(MotionGeometry, FittedRect)
{
    struct Case {
        QSize picture;
        QSize area;
        bool enlargeSmall;
        QRectF rect;
    };
    // 1001x1000 scales to 720.72 wide, which rounds to 721, but it is centred using the even width
    // 720, so x = 280. Without enlarging, a picture smaller in both directions keeps its size and
    // is centred exactly, hence 539.5. A picture at least as wide as the area is fitted instead: a
    // width of 150 gives a height of 75, centred via 74 at 323.
    const Case cases[] = {
        {{1000, 1000}, {1280, 720}, true, {280, 0, 720, 720}},
        {{1001, 1000}, {1280, 720}, true, {280, 0, 721, 720}}, // width rounded, offset from the even size
        {{1920, 1080}, {1280, 720}, true, {0, 0, 1280, 720}},
        {{200, 100}, {1280, 720}, true, {0, 40, 1280, 640}},
        {{200, 100}, {1280, 720}, false, {540, 310, 200, 100}},
        {{201, 101}, {1280, 720}, false, {539.5, 309.5, 201, 101}}, // exact halves
        {{200, 100}, {150, 720}, false, {0, 323, 150, 75}},        // not smaller both ways: fitted
        {{1280, 100}, {1280, 720}, false, {0, 310, 1280, 100}},
        {{0, 0}, {1280, 720}, true, {}},
    };
    for (const Case& c : cases)
        expectRect(fittedRect(c.picture, c.area, c.enlargeSmall), c.rect,
                   qPrintable(QStringLiteral("%1x%2 flag %3").arg(c.picture.width()).arg(c.picture.height()).arg(c.enlargeSmall)));
}

TEST(MotionGeometry, BaseAndDestinationFollowTheFillMode)
{
    const QSize picture(1000, 1000);
    const QSize area(1280, 720);
    // Fill mode zooms within the cover crop and draws to the whole area; fit mode uses the whole
    // picture and draws to the fitted rect.
    expectRect(motionBase(picture, area, {true, true}), QRectF(0, 219, 1000, 562), "fill base");
    expectRect(motionDestination(picture, area, {true, true}), QRectF(0, 0, 1280, 720), "fill destination");
    expectRect(motionBase(picture, area, {false, true}), QRectF(0, 0, 1000, 1000), "fit base");
    expectRect(motionDestination(picture, area, {false, true}), QRectF(280, 0, 720, 720), "fit destination");
    expectRect(motionDestination(QSize(200, 100), area, {false, false}), QRectF(540, 310, 200, 100), "small");
}

TEST(MotionGeometry, ZoomAndPanAmounts)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        ZoomKind kind;
        double x;
        int total;
        double d;
    };
    // Push grows d from 0 as 0.1*x/total, and pull shrinks it as 0.1*(1-x/total). x is clamped to
    // [0, total], a NaN frame gives push 0, and a total of zero or less gives 0.1 for either kind.
    const Case zooms[] = {
        {ZoomKind::Push, 0, 10, 0.0},   {ZoomKind::Push, 5, 10, 0.05}, {ZoomKind::Push, 9, 10, 0.09},
        {ZoomKind::Pull, 0, 10, 0.1},   {ZoomKind::Pull, 5, 10, 0.05}, {ZoomKind::Pull, 9, 10, 0.01},
        {ZoomKind::Push, 0, 1, 0.0},    {ZoomKind::Pull, 0, 1, 0.1},   // one frame in all
        {ZoomKind::Pull, 0, 0, 0.1},    {ZoomKind::Push, 3, 0, 0.1},   {ZoomKind::Pull, 0, -4, 0.1},
        {ZoomKind::Push, -2, 10, 0.0},  {ZoomKind::Push, 15, 10, 0.1}, {ZoomKind::Pull, 15, 10, 0.0},
        {ZoomKind::Push, nan, 10, 0.0},
    };
    for (const Case& c : zooms)
        EXPECT_NEAR(zoomAmount(c.kind, c.x, c.total), c.d, 1e-12)
            << (c.kind == ZoomKind::Push ? "push " : "pull ") << c.x << "/" << c.total;

    struct PanCase {
        double x;
        int total;
        double q;
    };
    // Pan q follows the same clamped 0.1*x/total, fractional frames included (2.5/10 gives 0.025).
    // A zero or negative total, or a NaN frame, gives 0.
    const PanCase pans[] = {{0, 10, 0.0}, {5, 10, 0.05}, {2.5, 10, 0.025}, {0, 0, 0.0},
                            {3, 0, 0.0},  {-1, 10, 0.0}, {20, 10, 0.1},    {nan, 10, 0.0}};
    for (const PanCase& c : pans)
        EXPECT_NEAR(panAmount(c.x, c.total), c.q, 1e-12) << c.x << "/" << c.total;
}

TEST(MotionGeometry, ZoomWindowPerAnchor)
{
    const QRectF base(10, 20, 200, 100);
    struct Case {
        int anchor;
        double ox;
        double oy;
    };
    // At d = 0.1, the 200x100 base shrinks to 180x90 and leaves a 20x10 margin. Anchors 0 to 8 are
    // top-left, bottom-left, bottom-right, top-right, centre, left, bottom, right and top. Any
    // other value behaves as top-left.
    const Case cases[] = {{0, 0, 0},  {1, 0, 10}, {2, 20, 10}, {3, 20, 0}, {4, 10, 5},  {5, 0, 5},
                          {6, 10, 10}, {7, 20, 5}, {8, 10, 0},  {9, 0, 0},  {255, 0, 0}, {-1, 0, 0}};
    for (const Case& c : cases)
        expectRect(zoomWindow(base, 0.1, c.anchor), QRectF(10 + c.ox, 20 + c.oy, 180, 90),
                   qPrintable(QStringLiteral("anchor %1").arg(c.anchor)));
}

TEST(MotionGeometry, ZoomKeepsTheAnchoredPointFixed)
{
    const QRectF base(10, 20, 200, 100);
    // Where each anchor sits, as a fraction of the window.
    const QPointF anchors[] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}, {0.5, 0.5}, {0, 0.5}, {0.5, 1}, {1, 0.5}, {0.5, 0}};
    for (int anchor = 0; anchor < 9; ++anchor) {
        const QPointF f = anchors[anchor];
        const QPointF fixed(base.x() + f.x() * base.width(), base.y() + f.y() * base.height());
        // For each d, the anchor's point stays put in base coordinates and the window stays inside
        // the base.
        for (double d : {0.0, 0.037, 0.1}) {
            const QRectF w = zoomWindow(base, d, anchor);
            EXPECT_NEAR(w.x() + f.x() * w.width(), fixed.x(), 1e-9) << anchor << " d " << d;
            EXPECT_NEAR(w.y() + f.y() * w.height(), fixed.y(), 1e-9) << anchor << " d " << d;
            EXPECT_TRUE(base.adjusted(-1e-9, -1e-9, 1e-9, 1e-9).contains(w));
        }
    }
}

TEST(MotionGeometry, PanWindowPerDirection)
{
    const QRectF base(10, 20, 200, 100);
    struct Case {
        int direction;
        double ox; // at q = 0.03, r = 0.07
        double oy;
        int contentDx; // how the content moves on screen as q grows
        int contentDy;
    };
    // Each offset is q or r times the base size, or the centre. Direction 1 takes q on both axes
    // (6, 3), direction 5 takes r on both (14, 7), and direction 4 centres horizontally and takes
    // r vertically. Values outside 1 to 8 sit at the top-left and never move.
    const Case cases[] = {
        {1, 6, 3, -1, -1},  {2, 6, 5, -1, 0}, {3, 6, 7, -1, 1}, {4, 10, 7, 0, 1}, {5, 14, 7, 1, 1},
        {6, 14, 5, 1, 0},   {7, 14, 3, 1, -1}, {8, 10, 3, 0, -1}, {0, 0, 0, 0, 0},  {9, 0, 0, 0, 0},
        {-3, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        const auto what = QStringLiteral("direction %1").arg(c.direction);
        expectRect(panWindow(base, 0.03, c.direction), QRectF(10 + c.ox, 20 + c.oy, 180, 90), qPrintable(what));

        const QRectF start = panWindow(base, 0.0, c.direction);
        const QRectF end = panWindow(base, 0.1, c.direction);
        // The window moves against the content, by the whole 10 % margin.
        EXPECT_NEAR(end.x() - start.x(), -c.contentDx * 20.0, 1e-9) << qPrintable(what);
        EXPECT_NEAR(end.y() - start.y(), -c.contentDy * 10.0, 1e-9) << qPrintable(what);
        for (const QRectF& w : {start, end})
            EXPECT_TRUE(base.adjusted(-1e-9, -1e-9, 1e-9, 1e-9).contains(w)) << qPrintable(what);
    }
}

TEST(MotionGeometry, VeryWidePictureInFillModePansAcrossItsBand)
{
    const QSize picture(6000, 500);
    const QSize area(1280, 720);
    const QRectF base = motionBase(picture, area, {true, true});
    expectRect(base, QRectF(2556, 0, 888, 500), "band");
    const QRectF start = panWindow(base, panAmount(0, 50), 2);
    const QRectF end = panWindow(base, panAmount(50, 50), 2);
    // The 888x500 band pans by 10% of its width, 88.8, while the window keeps 90% of its height,
    // 450, centred at 25.
    EXPECT_NEAR(end.x() - start.x(), 88.8, 1e-9);
    EXPECT_NEAR(start.y(), 25.0, 1e-9);
    EXPECT_NEAR(start.height(), 450.0, 1e-9);
}

TEST(MotionGeometry, KindOfStoredValue)
{
    // Only stored values 1, 2 and 3 name a motion.
    EXPECT_EQ(motionKindOf(0), MotionKind::None);
    EXPECT_EQ(motionKindOf(1), MotionKind::Pull);
    EXPECT_EQ(motionKindOf(2), MotionKind::Push);
    EXPECT_EQ(motionKindOf(3), MotionKind::Pan);
    EXPECT_EQ(motionKindOf(4), MotionKind::None);
    EXPECT_EQ(motionKindOf(255), MotionKind::None);
}
