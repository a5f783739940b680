#include <gmock/gmock.h>

#include "render/picture_geometry.h"

using namespace vexa::render;

TEST(PictureGeometry, WorkingSizes)
{
    struct Case {
        int pw, ph;
        double r;
        int w2, h2;
    };
    const std::vector<Case> cases = {
        {6000, 3000, 0.66, 3960, 1980},
        {3000, 3000, 1.00, 3000, 3000}, // squares are never limited
        {2400, 3200, 0.93, 2232, 2976},
        {4000, 3000, 1.00, 4000, 3000},
        {4001, 3000, 0.99, 3960, 2970},
        {801, 601, 1.00, 800, 600},     // rounded down to even sides
        {12000, 15000, 0.20, 2400, 3000},
    };
    for (const Case& c : cases) {
        const WorkingSize w = workingSize({c.pw, c.ph});
        EXPECT_DOUBLE_EQ(w.scale, c.r) << c.pw << "x" << c.ph;
        EXPECT_EQ(w.size, QSize(c.w2, c.h2)) << c.pw << "x" << c.ph;
    }
}

TEST(PictureGeometry, FrameLoadSizes)
{
    struct Case {
        QSize picture, area;
        bool keep;
        QSize expected;
    };
    const std::vector<Case> cases = {
        {{4100, 3000}, {1280, 720}, false, {1312, 960}},   // t = 0.32
        {{4100, 3000}, {1280, 720}, true, {4100, 3000}},   // quality mode
        {{1600, 1200}, {1280, 720}, false, {1600, 1200}},  // never pre-scaled
        {{6000, 4000}, {1280, 720}, false, {1320, 880}},   // t = 0.22
        {{3840, 2160}, {1280, 720}, false, {1280, 720}},   // exactly the window's aspect
        {{3000, 4000}, {720, 1280}, false, {990, 1320}},   // portrait window: just above the height
        {{2000, 3000}, {1280, 720}, false, {1300, 1950}},  // portrait picture, landscape window
    };
    for (const Case& c : cases)
        EXPECT_EQ(frameLoadSize(c.picture, c.area, c.keep), c.expected)
            << c.picture.width() << "x" << c.picture.height();
}

TEST(PictureGeometry, CropsMapBackOntoTheUnturnedPicture)
{
    const QSize working(4000, 3000);
    const QRectF crop(100, 200, 1000, 500);
    struct Case {
        int mode, rotated;
        QRectF expected;
    };
    const std::vector<Case> cases = {
        {1, 90, {200, 1900, 500, 1000}},
        {1, 180, {2900, 2300, 1000, 500}},
        {1, 270, {3300, 100, 500, 1000}},
        {1, 45, {100, 200, 1000, 500}},
        {0, 90, {100, 200, 1000, 500}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(unturnedCrop(crop, c.mode, c.rotated, working), c.expected) << c.rotated;
}

TEST(PictureGeometry, CropsFromOutsideAreClampedOrRefused)
{
    const QSize working(800, 600);
    EXPECT_EQ(*clampCrop({-50, 100, 200, 900}, working), QRectF(0, 100, 150, 500));
    EXPECT_FALSE(clampCrop({900, 0, 100, 100}, working));
    EXPECT_FALSE(clampCrop({10, 10, 0.5, 300}, working));
    EXPECT_FALSE(clampCrop({0, 0, 0, 0}, working));
    EXPECT_FALSE(clampCrop({0, 0, std::numeric_limits<double>::quiet_NaN(), 10}, working));
    EXPECT_EQ(*clampCrop({10, 20, -5, 30}, working), QRectF(5, 20, 5, 30)); // a negative width
}

TEST(PictureGeometry, WindowPlacements)
{
    EXPECT_EQ(windowFitTarget({1000, 1000}, {1280, 720}, true), QRect(280, 0, 720, 720));
    EXPECT_EQ(windowCoverSource({1000, 1000}, {1280, 720}), QRect(0, 219, 1000, 562));
    EXPECT_EQ(windowFitTarget({200, 100}, {1280, 720}, true), QRect(0, 40, 1280, 640));
    EXPECT_EQ(windowFitTarget({200, 100}, {1280, 720}, false), QRect(540, 310, 200, 100));
    EXPECT_EQ(windowFitTarget({1280, 720}, {1280, 720}, true), QRect(0, 0, 1280, 720));
    EXPECT_EQ(windowCoverSource({1280, 720}, {1280, 720}), QRect(0, 0, 1280, 720));
    // A small picture wider than the window is cut at the sides.
    EXPECT_EQ(windowCoverSource({300, 100}, {1280, 720}), QRect(61, 0, 178, 100));
    // A tall picture covering a landscape window: a band from the middle.
    EXPECT_EQ(windowCoverSource({1000, 4000}, {1280, 720}), QRect(0, 1719, 1000, 562));
}

TEST(PictureGeometry, WholeFramePreviews)
{
    // Fit: a square picture in a landscape frame gets side bands.
    EXPECT_EQ(frameFitTarget({1000, 1000}, {1280, 720}), QRect(280, 0, 720, 720));
    EXPECT_EQ(frameFitTarget({1600, 600}, {1280, 720}), QRect(0, 120, 1280, 480));
    // Cover: the middle of the picture with the frame's aspect.
    EXPECT_EQ(frameCoverSource({1000, 1000}, {1000, 1000}, {1280, 720}), QRect(0, 219, 1000, 563));
    EXPECT_EQ(frameCoverSource({2000, 1000}, {2000, 1000}, {1280, 720}), QRect(111, 0, 1778, 1000));
}
