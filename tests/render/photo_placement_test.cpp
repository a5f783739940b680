/*
 * Tests photo sizing, pose choice, placement, photo animation and the scene turn helpers. fitPhoto
 * turns a picture, a scene and an output size into a whole-percent scale and a box.
 * choosePhotoPose reads and updates a PhotoAngleMemory shared across calls. PlacePhoto draws a
 * still photo into the scene at once but leaves an animated one blank, filling a PhotoPlacement
 * record that AnimatePhoto later draws from, with v taken from enteringPhotoV or leavingPhotoV.
 * Fixed seeds make every random sequence repeat.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "render/photo_animation.h"
#include "render/photo_placement.h"
#include "render/scene_turn.h"

using namespace vexa::render;
using vexa::platform::Bitmap;
using vexa::platform::RandomGenerator;

namespace {

const QSize kHd{1280, 720};
const QSize kScene{1468, 1468};
// Opaque red in ARGB, so drawn photo pixels can be told from any background used here.
constexpr std::uint32_t kRed = 0xFFFF0000u;

Bitmap solid(QSize size, std::uint32_t colour)
{
    Bitmap b(size);
    b.fill(colour);
    return b;
}

} // namespace

TEST(PhotoPlacement, SizeFollowsTheLimitingSide)
{
    struct Case {
        QSize picture;
        QSize output;
        int scale;
    };
    // The scale is a whole percent. For example, 600 × 900 on HD gives a drawn height near 86 % of
    // 720 (619 px), which is 68 %, and a picture already exactly at the wanted size reports 99
    // rather than 100.
    const Case cases[] = {
        {{600, 900}, kHd, 68},     // portrait on landscape: 86 % of the height (619 px)
        {{1600, 900}, kHd, 60},    // same shape: 76 % of the width (972 px)
        {{400, 200}, kHd, 243},    // small and wide: grown to exactly 972 px
        {{972, 400}, kHd, 99},     // exactly the wanted size: never 100
        {{400, 600}, {720, 1280}, 137},   // portrait output: 76 % of the width
    };
    for (const Case& c : cases) {
        const PhotoFit fit = fitPhoto(c.picture, kScene, c.output);
        EXPECT_EQ(fit.scale, c.scale) << c.picture.width() << "x" << c.picture.height();
        EXPECT_NE(fit.scale, 100);
        // The drawn width is the picture width times scale/100, rounded half up: 600 at 68 gives
        // 408.
        EXPECT_EQ(fit.drawnSize.width(), static_cast<int>(c.picture.width() * c.scale / 100.0 + 0.5));
        // The left edge centres the unrounded width in the scene, truncated before halving: (1468
        // − 408) / 2 = 530.
        EXPECT_EQ(fit.topLeft.x(), static_cast<int>(kScene.width() - c.scale * c.picture.width() / 100.0) / 2);
    }
    const PhotoFit portrait = fitPhoto({600, 900}, kScene, kHd);
    // Whole percents leave a small error: 900 at 68 % draws 612 px, which is 0.85 of 720, within
    // 0.015 of 0.86.
    EXPECT_NEAR(portrait.drawnSize.height() / 720.0, 0.86, 0.015);
    const PhotoFit landscape = fitPhoto({1600, 900}, kScene, kHd);
    EXPECT_NEAR(landscape.drawnSize.width() / 1280.0, 0.76, 0.015);
}

TEST(PhotoPlacement, PictureWithoutPixelsIsNeverSized)
{
    // Any zero side, and also a zero output size, gives scale 0 and an empty drawn size.
    for (const QSize picture : {QSize(0, 100), QSize(100, 0), QSize(0, 0)}) {
        const PhotoFit fit = fitPhoto(picture, kScene, kHd);
        EXPECT_EQ(fit.scale, 0);
        EXPECT_TRUE(fit.drawnSize.isEmpty());
    }
    EXPECT_EQ(fitPhoto({100, 100}, kScene, {0, 0}).scale, 0);
}

TEST(PhotoPlacement, ConsecutivePhotosNeverShareAnAngle)
{
    for (const int style : {0, 1}) {
        RandomGenerator random(5);
        PhotoAngleMemory memory;
        // The memory starts with its own previous angle, which the first pose must also avoid.
        int previous = memory.previous;
        for (int i = 0; i < 300; ++i) {
            const PhotoPose pose = choosePhotoPose(style, memory, random);
            EXPECT_NE(pose.angle, previous) << "placement " << i;
            if (i == 0) {
                EXPECT_NE(pose.angle, 0) << "the first photo never lies upright";
            }
            // choosePhotoPose writes the chosen angle back into the memory, so the next call
            // avoids it.
            EXPECT_EQ(memory.previous, pose.angle);
            previous = pose.angle;
        }
    }
}

TEST(PhotoPlacement, ShowStyle1IsAlwaysAnimatedAtASixthAngle)
{
    const std::set<int> six{0, 150, 30, 330, 210, 180};
    RandomGenerator random(9);
    PhotoAngleMemory memory;
    std::set<int> seen;
    for (int i = 0; i < 200; ++i) {
        // A fully transparent black scene, so any pixel drawn at placement time would show.
        Bitmap scene = solid({300, 300}, 0);
        PhotoPlacement record;
        PlacePhoto(scene, PhotoUse::Renderer, record, solid({100, 60}, kRed), {320, 180}, 1, memory, random);
        EXPECT_TRUE(record.animated);
        EXPECT_TRUE(six.count(static_cast<int>(record.angle))) << record.angle;
        // Animated photos record the scene's width as their entry x, so they enter from the right
        // edge.
        EXPECT_EQ(record.entryX, 300);
        EXPECT_EQ(scene.pixel(150, 150), 0u) << "an animated photo is drawn later";
        seen.insert(static_cast<int>(record.angle));
    }
    // Two hundred placements reach all six angles of style 1.
    EXPECT_EQ(seen, six);
}

TEST(PhotoPlacement, StillPhotoIsDrawnCentredAtOnce)
{
    RandomGenerator random(1);
    PhotoAngleMemory memory;
    int still = 0, animated = 0;
    for (int i = 0; i < 40; ++i) {
        Bitmap scene = solid({300, 300}, 0xFF000000u);
        PhotoPlacement record;
        PlacePhoto(scene, PhotoUse::Renderer, record, solid({100, 60}, kRed), {320, 180}, 0, memory, random);
        EXPECT_EQ(record.v, 0);
        // 76 % of the 180 px output height is 136.8; 136 / 60 rows gives 227 %.
        EXPECT_EQ(record.scale, 227);  // 76 % of the height: 136 of 180
        if (record.animated) {
            ++animated;
            EXPECT_EQ(scene.pixel(150, 150), 0xFF000000u);
        } else {
            ++still;
            EXPECT_EQ(scene.pixel(150, 150), kRed) << "angle " << record.angle;
            // A still photo sits centred: (300 − 227) / 2 = 36.
            EXPECT_EQ(record.entryX, (300 - 227) / 2);
        }
        // The vertical entry uses the unrounded height: 300 − 136.2 truncates to 163, and halving
        // gives 81.
        EXPECT_EQ(record.entryY, 163 / 2);
    }
    EXPECT_GT(still, 5);
    EXPECT_GT(animated, 5);
}

TEST(PhotoPlacement, AStillPhotoRedrawsAsPlaced)
{
    // A frame redraws the scene from the record alone: AnimatePhoto of a
    // still record gives the scene PlacePhoto drew, whatever its v.
    RandomGenerator random(4);
    PhotoAngleMemory memory;
    const Bitmap picture = solid({90, 70}, kRed);
    // The loop stops after five still placements, or after 100 tries if still ones are rare.
    for (int i = 0, still = 0; still < 5 && i < 100; ++i) {
        Bitmap placed = solid({300, 300}, 0xFF000000u);
        PhotoPlacement record;
        PlacePhoto(placed, PhotoUse::Renderer, record, picture, {320, 180}, 0, memory, random);
        if (record.animated)
            continue;
        ++still;
        // v is changed before redrawing, so the match shows that a still record ignores v and
        // motion.
        record.v = 0.3;
        Bitmap redrawn = solid({300, 300}, 0xFF000000u);
        AnimatePhoto(redrawn, PhotoMotion::Leaving, record, picture, false);
        EXPECT_EQ(redrawn.image(), placed.image()) << "angle " << record.angle;
    }
}

TEST(PhotoPlacement, PreviewsShowASlightTilt)
{
    // Previews tilt by an odd number of degrees up to 7 either way; the negative tilts appear as
    // 354–360.
    const std::set<int> tilts{1, 3, 5, 7, 360, 358, 356, 354};
    RandomGenerator random(2);
    PhotoAngleMemory memory;
    for (const PhotoUse use : {PhotoUse::PicturePreview, PhotoUse::ClipPreview})
        for (int i = 0; i < 30; ++i) {
            Bitmap scene = solid({300, 300}, 0xFF000000u);
            PhotoPlacement record;
            PlacePhoto(scene, use, record, solid({100, 60}, kRed), {320, 180}, 1, memory, random);
            // Previews are never animated, even with style 1, so the photo is always drawn at
            // once.
            EXPECT_FALSE(record.animated);
            EXPECT_TRUE(tilts.count(static_cast<int>(record.angle))) << record.angle;
            EXPECT_EQ(scene.pixel(150, 150), kRed);
            // A clip frame is drawn upright, in (36, 81, 227, 136).
            if (use == PhotoUse::ClipPreview) {
                EXPECT_EQ(scene.pixel(37, 82), kRed);
                EXPECT_EQ(scene.pixel(261, 215), kRed);
                EXPECT_EQ(scene.pixel(34, 150), 0xFF000000u);
            }
        }
}

TEST(PhotoAnimation, VOverThePhases)
{
    // Entering over the transition, leaving over the display phase.
    struct Phase {
        const char* name;
        double (*v)(int frame, int frames);
        double before;      // until the last 11 frames of a phase of 13 or more
        double first;       // the first of those 11
        double last;        // the phase's last frame
        // A phase shorter than 11 frames animates over all its frames in even steps, 0.25 apart
        // for five.
        double five[5];     // a phase of 5 frames, animated all along
    };
    const Phase phases[] = {
        {"entering", enteringPhotoV, 0.0, 2.0 / 12, 1.0, {0, 0.25, 0.5, 0.75, 1}},
        {"leaving", leavingPhotoV, 1.0, 10.0 / 12, 0.0, {1, 0.75, 0.5, 0.25, 0}},
    };
    for (const Phase& p : phases) {
        for (const int frames : {13, 20, 100}) {
            for (int f = 0; f < frames - 11; ++f)
                EXPECT_EQ(p.v(f, frames), p.before) << p.name << " " << f << " of " << frames;
            EXPECT_DOUBLE_EQ(p.v(frames - 11, frames), p.first) << p.name << " of " << frames;
            EXPECT_DOUBLE_EQ(p.v(frames - 1, frames), p.last) << p.name << " of " << frames;
        }
        for (int f = 0; f < 5; ++f)
            EXPECT_DOUBLE_EQ(p.v(f, 5), p.five[f]) << p.name << " " << f;
        // A single frame (no divisor) shows the photo in place.
        EXPECT_DOUBLE_EQ(p.v(0, 1), 1.0) << p.name;
        EXPECT_DOUBLE_EQ(p.v(0, 0), 1.0) << p.name;
    }
}

TEST(PhotoAnimation, SlidesAndSwings)
{
    const QSize target{1000, 1000}, picture{200, 100};
    PhotoPlacement record;
    // At 150 % the 200 × 100 picture is drawn 300 × 150, placing it at x 350 and y 425.
    record.scale = 150;
    record.entryX = 1000;
    record.entryY = 425;
    record.animated = true;
    // In place: x0 = (1000 - 300) / 2, y0 = (1000 - 150) / 2.
    struct Case {
        double angle;
        PhotoMotion motion;
        double v;
        bool visible;
        int x;
        int a;
    };
    // Entering moves from entryX toward x 350: at v 0.5 that is 350 + 0.5 × 650 = 675. Leaving
    // moves the same distance past it: 350 − 325 = 25. The angle swings by different amounts per
    // start angle, and at v 1 the photo lies in place at its own angle.
    const Case cases[] = {
        {30, PhotoMotion::Entering, 0.0, false, 0, 0},
        {30, PhotoMotion::Entering, 1.0, true, 350, 30},
        {30, PhotoMotion::Entering, 0.5, true, 675, 30 - 67},
        {150, PhotoMotion::Entering, 0.5, true, 675, 150 + 67},
        {210, PhotoMotion::Entering, 0.5, true, 675, 210 + 15},
        {330, PhotoMotion::Leaving, 0.5, true, 25, 330 + 45},
        {150, PhotoMotion::Leaving, 0.5, true, 25, 150 - 45},
        {180, PhotoMotion::Leaving, 1.0, true, 350, 180},
    };
    for (const Case& c : cases) {
        record.angle = c.angle;
        record.v = c.v;
        const PhotoStep step = animatedPhotoStep(target, picture, record, c.motion);
        EXPECT_EQ(step.visible, c.visible) << c.angle << " v " << c.v;
        if (!c.visible)
            continue;
        // The vertical position stays at entryY throughout the motion.
        EXPECT_EQ(step.box, QRect(c.x, 425, 300, 150)) << c.angle << " v " << c.v;
        EXPECT_EQ(step.angle, c.a) << c.angle << " v " << c.v;
    }

    Bitmap scene = solid(target, 0xFF000000u);
    record.angle = 0;
    record.v = 1;
    AnimatePhoto(scene, PhotoMotion::Entering, record, solid(picture, kRed), false);
    // At angle 0 and v 1 the photo fills (350, 425, 300, 150): x 500 lies inside it and x 340 lies
    // to its left.
    EXPECT_EQ(scene.pixel(500, 500), kRed);
    EXPECT_EQ(scene.pixel(340, 500), 0xFF000000u);
}

TEST(PhotoAnimation, TransparentPicturesShowTheirAlphaOnlyWithStyle1)
{
    const Bitmap clear = solid({100, 100}, 0u);
    for (const bool withAlpha : {true, false}) {
        Bitmap scene = solid({100, 100}, 0xFF00FF00u);
        drawPhoto(scene, clear, QRect(0, 0, 100, 100), 0, withAlpha);
        // Without alpha the clear picture's zero colour is drawn opaque, giving black instead of
        // the green beneath.
        EXPECT_EQ(scene.pixel(50, 50), withAlpha ? 0xFF00FF00u : 0xFF000000u);
    }
}

TEST(SceneTurn, DrawnCentredAndTurnedAboutTheTargetCentre)
{
    const Bitmap scene = solid({40, 10}, kRed);
    Bitmap upright = solid({60, 60}, 0xFF000000u);
    DrawTurnedScene(upright, scene, 0);
    // The 40 × 10 scene is centred in 60 × 60 at (10, 25)–(49, 34).
    EXPECT_EQ(upright.pixel(10, 25), kRed);
    EXPECT_EQ(upright.pixel(49, 34), kRed);
    EXPECT_EQ(upright.pixel(9, 30), 0xFF000000u);
    EXPECT_EQ(upright.pixel(30, 36), 0xFF000000u);

    Bitmap turned = solid({60, 60}, 0xFF000000u);
    DrawTurnedScene(turned, scene, 90);
    // After a 90-degree turn it stands 10 wide and 40 tall, from y 10 to 49.
    EXPECT_EQ(turned.pixel(30, 12), kRed);
    EXPECT_EQ(turned.pixel(30, 47), kRed);
    EXPECT_EQ(turned.pixel(12, 30), 0xFF000000u);
}

TEST(SceneTurn, StartsNearTheUndoneAngle)
{
    std::set<int> directions;
    for (std::uint64_t seed = 0; seed < 200; ++seed) {
        RandomGenerator random(seed);
        // Starting from 150, direction 1 starts between −157 and −150, and direction −1 between
        // −150 and −144. Both appear over these seeds.
        const SceneTurn turn = chooseSceneTurn(150, random);
        directions.insert(turn.direction);
        if (turn.direction == 1) {
            EXPECT_LE(turn.start, -150);
            EXPECT_GE(turn.start, -157);
        } else {
            EXPECT_EQ(turn.direction, -1);
            EXPECT_GE(turn.start, -150);
            EXPECT_LE(turn.start, -144);
        }
    }
    EXPECT_EQ(directions.size(), 2u);
}

TEST(SceneTurn, AdvancesThroughThePhases)
{
    const SceneTurn up{10, 1}, down{10, -1};
    // Over a 40-frame transition the angle moves 0.04 per frame: frame 0 gives 10.04 and frame 39
    // gives 10 + 40 × 0.04 = 11.6.
    EXPECT_DOUBLE_EQ(transitionSceneAngle(up, 40, 0), 10.04);
    EXPECT_DOUBLE_EQ(transitionSceneAngle(up, 40, 39), 11.6);
    EXPECT_DOUBLE_EQ(transitionSceneAngle(down, 40, 39), 8.4);
    // The display phase continues one step past the transition's last angle, starting at 11.64.
    EXPECT_DOUBLE_EQ(displaySceneAngle(up, 40, 75, 0), 11.64);
    EXPECT_DOUBLE_EQ(displaySceneAngle(up, 40, 75, 74), 11.64 + 74 * 0.04);
    // Beyond 100 frames a new image is made per whole percentage only.
    EXPECT_DOUBLE_EQ(transitionSceneAngle(up, 200, 1), transitionSceneAngle(up, 200, 0));
    EXPECT_DOUBLE_EQ(transitionSceneAngle(up, 200, 199), 10 + 100 * 1.6 / 200);
    // A phase without frames never turns.
    EXPECT_DOUBLE_EQ(transitionSceneAngle(up, 0, 0), 10);
    EXPECT_DOUBLE_EQ(displaySceneAngle(up, 0, 0, 3), 10);
}

TEST(SceneTurn, MotionDerivedFromTheTransitionNumber)
{
    struct Case {
        int transition;
        int kind;
        int direction;
    };
    // The transition number is wrapped into a 27-entry table, as 177 wraps to 15, while −1 is held
    // to the table's end. The derived transition is 119 in every case.
    const Case cases[] = {
        {1, 2, 1},      // j 2: zoom in
        {8, 2, 8},      // j 9
        {9, 1, 0},      // j 10: zoom out
        {10, 1, 1},
        {17, 1, 8},     // j 18
        {18, 3, 3},     // j 19: pan
        {26, 3, 3},     // j 27
        {27, 2, 0},     // j 1
        {177, 1, 6},    // 177 mod 27 = 15
        {-1, 3, 8},     // held to the table
    };
    for (const Case& c : cases) {
        const DerivedMotion m = showMode2Motion(c.transition);
        EXPECT_EQ(m.kind, c.kind) << c.transition;
        EXPECT_EQ(m.direction, c.direction) << c.transition;
        EXPECT_EQ(m.transition, 119);
    }
}
