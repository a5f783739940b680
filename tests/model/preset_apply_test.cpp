/*
 * Tests applyPresetToPictures on a project of picture, clip, picture, picture with known old
 * times. With PresetTimes::Standard, pictures get fixed display and transition lengths, and the
 * head a shorter transition unless the preset says otherwise. The status and modified flag are
 * refreshed. Without it, only transitions change. The clip is left untouched, and the draws repeat
 * exactly under one seed of the process generator.
 */
#include <gmock/gmock.h>

#include <vector>

#include "model/model_fixtures.h"
#include "model/preset_apply.h"
#include "model/project.h"
#include "platform/random.h"

using namespace vexa::model;
using vexa::test::clipItem;
using vexa::test::pictureItem;

namespace {

// Old times differ from every standard value, so each test can see whether a time was replaced.
constexpr Micros kOldDisplay = 3 * kSecond;
constexpr Micros kOldTransition = 700000;

// Picture, clip, picture, picture, each picture with its own times.
Project pictureClipPicturePicture()
{
    Project p;
    p.AddNodeToList(pictureItem("a.jpg"), 1);
    p.AddNodeToList(clipItem("v.mp4", 5 * kSecond), 1);
    p.AddNodeToList(pictureItem("b.jpg"), 1);
    p.AddNodeToList(pictureItem("c.jpg"), 1);
    // Index 1 is skipped: the clip keeps its stream length and zero transition from clipItem.
    for (int i : {0, 2, 3}) {
        p.itemAt(i)->PictureDelay = kOldDisplay;
        p.itemAt(i)->TransitionDelay = kOldTransition;
    }
    p.updateStatus();
    // Cleared so a test can see that applying a preset sets it again.
    p.ProjectModified = false;
    return p;
}

std::vector<int> transitionsOf(Project& p)
{
    std::vector<int> ids;
    for (int i = 0; i < p.pictures.size(); ++i)
        ids.push_back(p.itemAt(i)->TransitionID);
    return ids;
}

} // namespace

TEST(PresetApply, StandardTimesWalkTheFixedSetAndShortenOnlyTheHead)
{
    Project p = pictureClipPicturePicture();
    const TMyRec clipBefore = *p.itemAt(1);
    applyPresetToPictures(p, 10, PresetTimes::Standard);
    // Preset 10 takes its members in order, and the count runs over pictures only. The clip at
    // index 1 is passed over, and the pictures at 0, 2 and 3 get 139, 140 and 141, not 139, 141
    // and 142.
    EXPECT_EQ(transitionsOf(p), (std::vector<int>{139, clipBefore.TransitionID, 140, 141}));
    EXPECT_EQ(p.itemAt(1)->PictureDelay, clipBefore.PictureDelay);
    EXPECT_EQ(p.itemAt(1)->TransitionDelay, clipBefore.TransitionDelay);
    EXPECT_EQ(p.itemAt(1)->motionKind, clipBefore.motionKind);
    // Only the head picture gets the short 200000 µs transition; the others get 400000 µs.
    EXPECT_EQ(p.itemAt(0)->TransitionDelay, 200000);
    EXPECT_EQ(p.itemAt(2)->TransitionDelay, 400000);
    EXPECT_EQ(p.itemAt(3)->TransitionDelay, 400000);
    for (int i : {0, 2, 3})
        EXPECT_EQ(p.itemAt(i)->PictureDelay, kSecond) << i;
    EXPECT_EQ(p.CurrentPresetTag, 10);
    EXPECT_TRUE(p.ProjectModified);
    // Head 1 s + 0.2 s = 1.2 s, clip 5 s, and two pictures of 1 s + 0.4 s = 1.4 s each, so
    // 9,000,000 µs in all.
    EXPECT_EQ(p.timeline.VideoDuration, 1200000 + 5 * kSecond + 2 * 1400000);  // status refreshed
}

TEST(PresetApply, WithoutStandardTimesEveryPictureTakesTheFirstMemberAndKeepsItsTimes)
{
    Project p = pictureClipPicturePicture();
    const int clipTransition = p.itemAt(1)->TransitionID;
    applyPresetToPictures(p, 10);
    // Without standard times there is no cycle: every picture takes member 139.
    EXPECT_EQ(transitionsOf(p), (std::vector<int>{139, clipTransition, 139, 139}));
    for (int i : {0, 2, 3}) {
        EXPECT_EQ(p.itemAt(i)->PictureDelay, kOldDisplay) << i;
        EXPECT_EQ(p.itemAt(i)->TransitionDelay, kOldTransition) << i;
    }
}

TEST(PresetApply, MottledPresetGivesTheHeadTheLongTransitionToo)
{
    Project p = pictureClipPicturePicture();
    applyPresetToPictures(p, 6, PresetTimes::Standard);
    // With preset 6 the head gets 400000 µs instead of the 200000 µs that preset 10 gives it.
    EXPECT_EQ(p.itemAt(0)->TransitionDelay, 400000);
}

TEST(PresetApply, LongDisplayOfShownTimedTextsSurvivesStandardTimes)
{
    const QString twoTexts = "|%|1&Sale|&|0&0&Tahoma&40&3&65280&65535&1&0&100&0&0&0&0&4&50@16@17"
                             "|%|1&Now|&|0&0&Tahoma&40&3&65280&65535&1&0&100&0&0&0&0&4&50@16@17";
    // Same as the first entry of twoTexts except for the digit after the opening |%| marker. The
    // third case shows that this alone makes the picture take the standard display.
    const QString hidden = "|%|0&Sale|&|0&0&Tahoma&40&3&65280&65535&1&0&100&0&0&0&0&4&50@16@17";
    struct Case {
        QString texts;
        Micros display;
        Micros expected;
    } const cases[] = {
        {twoTexts, 4 * kSecond, 4 * kSecond},
        {twoTexts, 500000, kSecond},  // shorter than the standard: lengthened
        {hidden, 4 * kSecond, kSecond},
        {QString(), 4 * kSecond, kSecond},
    };
    for (const Case& c : cases) {
        Project p;
        p.AddNodeToList(pictureItem("a.jpg"), 1);
        p.itemAt(0)->VideoAddTexts = c.texts;
        p.itemAt(0)->PictureDelay = c.display;
        applyPresetToPictures(p, 1, PresetTimes::Standard);
        EXPECT_EQ(p.itemAt(0)->PictureDelay, c.expected) << c.texts.toStdString() << " " << c.display;
    }
}

// One seed gives one project: the menu's draws come from the process generator alone.
TEST(PresetApply, OneSeedRepeatsEveryDraw)
{
    // Seeding inside the lambda makes both calls start from the same generator state. Each call
    // draws twice: a random preset for all twelve pictures, then preset 13 with standard times.
    auto draw = [] {
        vexa::platform::seedRandom(20261213);
        Project p;
        for (int i = 0; i < 12; ++i)
            p.AddNodeToList(pictureItem("x.jpg"), 13);
        applyPresetToPictures(p, 0);
        applyPresetToPictures(p, 13, PresetTimes::Standard);
        std::vector<int> drawn;
        for (int i = 0; i < p.pictures.size(); ++i)
            drawn.insert(drawn.end(), {p.itemAt(i)->TransitionID, p.itemAt(i)->motionKind, p.itemAt(i)->motionDirection});
        return drawn;
    };
    const std::vector<int> first = draw();
    EXPECT_EQ(draw(), first);
    // Reseeds from the clock so later tests do not inherit the fixed sequence.
    vexa::platform::seedRandomFromClock();
}
