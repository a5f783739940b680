/*
 * Tests fitToLength, which spreads a target length over the pictures by setting each picture's
 * display and transition times around any clips, together with planFit, autoRefit and
 * toggleLengthLimit. A successful fit sets the timeline duration and marks the project modified.
 * When automatic adjustment is on, it also remembers the chosen seconds in
 * lengthLimit.checkedSeconds. A refused fit leaves the pictures as they were; it sends a message
 * only when a target was passed, and the remembered seconds are reset to 0.
 */
#include <gmock/gmock.h>

#include "model/length_fit.h"
#include "model/model_fixtures.h"
#include "support/recording_notifier.h"

using namespace vexa::model;
using vexa::test::addPictures;
using vexa::test::clipItem;
using vexa::test::RecordingNotifier;

namespace {

// Only picture rows count, so the expectations ignore any clip.
std::vector<Micros> displays(const Project& p)
{
    std::vector<Micros> out;
    for (const TMyRec& r : p.pictures)
        if (!r.isVideo)
            out.push_back(r.PictureDelay);
    return out;
}

std::vector<Micros> transitions(const Project& p)
{
    std::vector<Micros> out;
    for (const TMyRec& r : p.pictures)
        if (!r.isVideo)
            out.push_back(r.TransitionDelay);
    return out;
}

std::vector<Micros> repeated(Micros v, int n) { return std::vector<Micros>(static_cast<size_t>(n), v); }

} // namespace

// 10 pictures with 5 s display and 1 s transitions leave 0.8 s over. That goes as 0.2 s extra to
// each of the first four pictures, and the first transition is only 0.2 s. Displays then sum to
// 50.8 s and transitions to 9.2 s, which makes 60 s.
TEST(FitToLength, TenPicturesToSixtySeconds)
{
    Project p;
    addPictures(p, 10);
    ASSERT_EQ(fitToLength(p, 60, nullptr), FitOutcome::Fitted);
    std::vector<Micros> show = repeated(5 * kSecond, 10);
    for (int i = 0; i < 4; ++i)
        show[static_cast<size_t>(i)] = 5200000;
    EXPECT_EQ(displays(p), show);
    std::vector<Micros> tr = repeated(kSecond, 10);
    tr[0] = 200000;
    EXPECT_EQ(transitions(p), tr);
    EXPECT_EQ(p.timeline.VideoDuration, 60 * kSecond);
    EXPECT_EQ(p.lengthLimit.checkedSeconds, 60);
    EXPECT_TRUE(p.ProjectModified);
}

// Every transition and every display gets at least 0.2 s, which uses 8 s. The remaining 2 s is
// added as 0.2 s to each of the first ten displays: 6 s of display plus 4 s of transitions makes
// 10 s.
TEST(FitToLength, TightSplitForTwentyPicturesInTenSeconds)
{
    Project p;
    addPictures(p, 20);
    ASSERT_EQ(fitToLength(p, 10, nullptr), FitOutcome::Fitted);
    std::vector<Micros> show = repeated(200000, 20);
    for (int i = 0; i < 10; ++i)
        show[static_cast<size_t>(i)] = 400000;
    EXPECT_EQ(displays(p), show);
    EXPECT_EQ(transitions(p), repeated(200000, 20));
    EXPECT_EQ(p.timeline.VideoDuration, 10 * kSecond);
}

// Every picture keeps at least 0.2 s on screen, and the total is the target.
TEST(FitToLength, NoPictureIsLeftWithoutDisplayTime)
{
    struct Case {
        int pictures;
        Micros clip;      // 0: no clip
        bool clipFirst;
        int target;
    };
    // Cases include targets too short to fit, clips that fill most of the target, and a clip
    // placed before or after the pictures. A fit may be refused, but it must then leave the
    // one-second display times that the pictures started with.
    const std::vector<Case> cases = {
        {10, 0, false, 4},
        {10, 50 * kSecond, true, 60},
        {10, 50 * kSecond, false, 60},
        {7, 0, false, 3},
        {25, 0, false, 10},
        {1, 0, false, 4},
        {3, 59 * kSecond, true, 60},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.pictures << " pictures, clip " << c.clip << " to " << c.target);
        Project p;
        if (c.clip && c.clipFirst)
            p.AddNodeToList(clipItem("v.mp4", c.clip), 1);
        addPictures(p, c.pictures);
        if (c.clip && !c.clipFirst)
            p.AddNodeToList(clipItem("v.mp4", c.clip), 1);
        const FitOutcome outcome = fitToLength(p, c.target, nullptr);
        if (outcome != FitOutcome::Fitted) {
            // Refused fits leave the pictures as they were.
            EXPECT_EQ(displays(p), repeated(kSecond, c.pictures));
            continue;
        }
        for (Micros d : displays(p))
            EXPECT_GE(d, 200000);
        EXPECT_EQ(p.timeline.VideoDuration, c.target * kSecond);
    }
}

TEST(FitToLength, PlanKeepsTheUsualSplitWhereItGivesTime)
{
    // The usual split, unchanged where it already leaves display time.
    const FitPlan usual = planFit(60 * kSecond, 10, 60, false);
    EXPECT_EQ(usual.display, 5 * kSecond);
    EXPECT_EQ(usual.transition, kSecond);
    EXPECT_EQ(usual.leftover, 800000);
    // 10 pictures in 4 s: the usual split gives 0 s; the tight one 0.2 s each.
    const FitPlan tight = planFit(4 * kSecond, 10, 4, false);
    EXPECT_EQ(tight.display, 200000);
    EXPECT_EQ(tight.transition, 200000);
    EXPECT_EQ(tight.leftover, 0);
    // 10 s left by a clip for 10 pictures of a 60 s target: 0.4 s transitions.
    const FitPlan shorter = planFit(10 * kSecond, 10, 60, true);
    EXPECT_EQ(shorter.display, 600000);
    EXPECT_EQ(shorter.transition, 400000);
}

TEST(FitToLength, FailuresExplainThemselvesOnlyForAChoiceFromTheMenu)
{
    {
        Project p;
        addPictures(p, 30);
        RecordingNotifier n;
        // 30 pictures cannot fit into 10 s. The failure also clears the 10 s remembered here.
        p.lengthLimit.checkedSeconds = 10;
        EXPECT_EQ(fitToLength(p, 10, &n), FitOutcome::TooManyPictures);
        ASSERT_EQ(n.messages.size(), 1u);
        EXPECT_EQ(n.messages[0].text,
                  "时长调整失败：当前列表中图片文件过多，无法调整时长为 10 秒，请移除一些图片后再试。");
        EXPECT_EQ(p.lengthLimit.checkedSeconds, 0);
    }
    {
        Project p;
        // The 70 s clip alone is longer than the 60 s target.
        p.AddNodeToList(clipItem("v.mp4", 70 * kSecond), 1);
        addPictures(p, 1);
        RecordingNotifier n;
        EXPECT_EQ(fitToLength(p, 60, &n), FitOutcome::ClipsTooLong);
        ASSERT_EQ(n.messages.size(), 1u);
        EXPECT_TRUE(n.messages[0].text.startsWith("时长调整失败：因视频文件总时间过长"));
    }
    {
        Project p;
        RecordingNotifier n;
        // An empty list with an explicit target gets a message; with no target (nullopt) it fails
        // silently.
        EXPECT_EQ(fitToLength(p, 60, &n), FitOutcome::NoPictures);
        EXPECT_EQ(n.messages.at(0).text, "当前列表中没有图片文件，无法调整时长！");
        n.messages.clear();
        EXPECT_EQ(fitToLength(p, std::nullopt, &n), FitOutcome::NoPictures);
        EXPECT_TRUE(n.messages.empty());
    }
}

TEST(FitToLength, AutomaticRefitFollowsTheMarkAndTheLimit)
{
    Project p;
    addPictures(p, 4);
    // With no remembered length, autoRefit fits to 60 s and remembers 60.
    autoRefit(p); // no mark yet: 60 s, and the mark goes there
    EXPECT_EQ(p.timeline.VideoDuration, 60 * kSecond);
    EXPECT_EQ(p.lengthLimit.checkedSeconds, 60);

    fitToLength(p, 20, nullptr);
    addPictures(p, 2);
    // The remembered 20 s is kept when pictures are added.
    autoRefit(p);
    EXPECT_EQ(p.timeline.VideoDuration, 20 * kSecond);

    p.lengthLimit.AutoModifyTime = false;
    addPictures(p, 1);
    autoRefit(p);
    // With automatic adjustment off, the added picture lengthens the video by 2 s instead of
    // triggering a refit.
    EXPECT_EQ(p.timeline.VideoDuration, 22 * kSecond);
    // Without automatic adjustment a chosen length is not remembered.
    fitToLength(p, 30, nullptr);
    EXPECT_EQ(p.lengthLimit.checkedSeconds, 0);
}

TEST(FitToLength, TogglingTheLimit)
{
    Project p;
    addPictures(p, 5);
    // With the limit off, a fit with no target reports NotLimited, and the five pictures keep
    // their own times, 10 s in all. Switching the limit back on refits to 60 s.
    toggleLengthLimit(p, nullptr);
    EXPECT_FALSE(p.lengthLimit.ZPVLengthLimited);
    EXPECT_EQ(fitToLength(p, std::nullopt, nullptr), FitOutcome::NotLimited);
    EXPECT_EQ(p.timeline.VideoDuration, 10 * kSecond);
    toggleLengthLimit(p, nullptr);
    EXPECT_TRUE(p.lengthLimit.ZPVLengthLimited);
    EXPECT_EQ(p.timeline.VideoDuration, 60 * kSecond);

    // A length chosen while the limit is off switches it on.
    toggleLengthLimit(p, nullptr);
    fitToLength(p, 30, nullptr);
    EXPECT_TRUE(p.lengthLimit.ZPVLengthLimited);
    EXPECT_EQ(p.timeline.VideoDuration, 30 * kSecond);
}
