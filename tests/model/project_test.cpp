/*
 * Tests Project and MediaList. It covers the id and task-id counters, what AddNodeToList and
 * AddMusicNodeToList set on new items, and how ChangeListItem and RemoveImageFromList hand the
 * short head transition to another item. It also checks that moves keep the total video length,
 * how moveBlock orders dragged blocks, and how parseSizeText reads "w*h" text. Items come from the
 * shared fixtures.
 */
#include <gmock/gmock.h>

#include <set>

#include "model/project.h"
#include "model/model_fixtures.h"
#include "support/recording_notifier.h"

using namespace vexa::model;
using vexa::test::addPictures;
using vexa::test::clipItem;
using vexa::test::musicItem;
using vexa::test::pictureItem;

TEST(ProjectIds, CountersSurviveClearingAndTaskIdsFollowThem)
{
    Project p;
    addPictures(p, 2);
    // Clearing the list does not reset the counter, which stays at 2, so the next picture becomes
    // number 3.
    p.pictures.clear();
    TMyRec& third = p.AddNodeToList(pictureItem("c.jpg"), 1);
    EXPECT_EQ(third.Id, "Pictrues3");
    EXPECT_EQ(third.TaskID, 3);
    // Music keeps its own counter, so its first id ends in 1 even after three pictures.
    EXPECT_EQ(p.AddMusicNodeToList(musicItem("a.mp3", kSecond)).Id, "Musics1");
    EXPECT_TRUE(p.music.at(0)->isMusic());
    EXPECT_FALSE(third.isMusic());
    EXPECT_EQ(p.GetTaskNode(3), &third);
    // Task 1 belonged to a cleared picture, so the lookup finds nothing.
    EXPECT_EQ(p.GetTaskNode(1), nullptr);
}

TEST(ProjectAdd, PictureGetsFreshDecorationsAndStandardTimes)
{
    Project p;
    TMyRec d = pictureItem("a.jpg", 640, 480);
    // Template fields set only to show that AddNodeToList replaces them for pictures.
    d.AddTexts = "leftover";
    d.Rotate = 90;
    d.Volume = 77; // only clips take their volumes from the template
    const TMyRec& n = p.AddNodeToList(d, 1);
    EXPECT_EQ(n.ValueType, TMyValueType::vtNone);
    EXPECT_EQ(n.PictureDelay, kSecond);
    EXPECT_EQ(n.TransitionDelay, kSecond);
    EXPECT_EQ(n.TransitionID, kCrossFadeTransition);
    // Preset 1 gives pictures a moving kind between 1 and 3.
    EXPECT_GE(n.motionKind, 1);
    EXPECT_LE(n.motionKind, 3);
    EXPECT_TRUE(n.AddTexts.isEmpty());
    EXPECT_EQ(n.Rotate, 0);
    EXPECT_EQ(n.Volume, 0);
    EXPECT_TRUE(n.VideoShowLogo);
    // Pictures get -1 here, while clipItem's 0 stays for clips.
    EXPECT_EQ(n.CutImageMode, -1);
    EXPECT_EQ(n.ImageSizeW, 640);
}

TEST(ProjectAdd, ClipKeepsItsLengthZeroTransitionAndSound)
{
    Project p;
    TMyRec d = clipItem("v.mp4", 7 * kSecond);
    d.VideoRotateNeeded = true;
    d.VideoRotateMode = 2;
    const TMyRec& n = p.AddNodeToList(d, 1);
    EXPECT_TRUE(n.isVideo);
    EXPECT_EQ(n.PictureDelay, 7 * kSecond);
    EXPECT_EQ(n.TransitionDelay, 0);
    EXPECT_EQ(n.Volume, 100);
    EXPECT_EQ(n.Volume0, 50);
    EXPECT_EQ(n.VideoRotateMode, 2);
    EXPECT_EQ(n.VideoAddEffect, kClipFadeInEffect);
}

TEST(ProjectAdd, MusicItemTakesItsDurationAndFixedTimes)
{
    Project p;
    const TMyRec& m = p.AddMusicNodeToList(musicItem("a.mp3", 95 * kSecond));
    EXPECT_EQ(m.ValueType, TMyValueType::vtButton);
    // Music gets fixed 3 s and 1 s times whatever its 95 s length.
    EXPECT_EQ(m.PictureDelay, 3 * kSecond);
    EXPECT_EQ(m.TransitionDelay, kSecond);
    EXPECT_EQ(m.MusicDuration, 95 * kSecond);
}

TEST(ProjectAdd, FixedSetsCycleInListOrderAndRandomPresetsVary)
{
    // Preset 9 cycles 144 and 145 in list order, so the third picture gets 144 again.
    Project clock;
    for (int i = 0; i < 4; ++i)
        clock.AddNodeToList(pictureItem("x.jpg"), 9);
    EXPECT_EQ(clock.pictures.at(0)->TransitionID, 144);
    EXPECT_EQ(clock.pictures.at(1)->TransitionID, 145);
    EXPECT_EQ(clock.pictures.at(2)->TransitionID, 144);

    // One seed for the process: a batch does not draw one value for all.
    Project random;
    // More than 5 distinct values in 20 adds shows that each add draws afresh.
    std::set<int> seen;
    for (int i = 0; i < 20; ++i)
        seen.insert(random.AddNodeToList(pictureItem("x.jpg"), 0).TransitionID);
    EXPECT_GT(seen.size(), 5u);
}

namespace {

// Three standard pictures whose first and third items get the given times. The status is refreshed
// so VideoDuration matches them.
Project threePictures(Micros firstTr, Micros firstShow, Micros thirdTr, Micros thirdShow)
{
    Project p;
    addPictures(p, 3);
    p.pictures.at(0)->TransitionDelay = firstTr;
    p.pictures.at(0)->PictureDelay = firstShow;
    p.pictures.at(2)->TransitionDelay = thirdTr;
    p.pictures.at(2)->PictureDelay = thirdShow;
    p.updateStatus();
    return p;
}

} // namespace

TEST(ProjectMove, MovingToTheFrontExchangesTheShortEntryAndKeepsTheTotal)
{
    Project p = threePictures(200000, 3 * kSecond, kSecond, 3 * kSecond);
    const Micros total = p.timeline.VideoDuration;
    const QString moved = p.pictures.at(2)->Id;
    const QString former = p.pictures.at(0)->Id;
    // Before the move, the head has 0.2 s + 3 s and the third 1 s + 3 s. After it, the moved item
    // has 0.2 s + 2.8 s and the old head 1 s + 3.2 s, so the pair still totals 7.2 s.
    p.ChangeListItem(2, 0);
    const TMyRec& n = *p.pictures.at(0);
    const TMyRec& f = *p.pictures.at(1);
    EXPECT_EQ(n.Id, moved);
    EXPECT_EQ(f.Id, former);
    EXPECT_EQ(n.TransitionDelay, 200000);
    EXPECT_EQ(n.PictureDelay, 2800000);
    EXPECT_EQ(f.TransitionDelay, kSecond);
    EXPECT_EQ(f.PictureDelay, 3200000);
    EXPECT_EQ(p.timeline.VideoDuration, total);
    EXPECT_TRUE(p.ProjectModified);
}

TEST(ProjectMove, ShortItemMovedToTheFrontIsNotShortened)
{
    Project p = threePictures(200000, 3 * kSecond, kSecond, 300000);
    p.ChangeListItem(2, 0);
    // The moved display stays at 300000 µs while the old head still grows to 3.2 s.
    EXPECT_EQ(p.pictures.at(0)->PictureDelay, 300000);
    EXPECT_EQ(p.pictures.at(1)->PictureDelay, 3200000);
}

TEST(ProjectMove, MovingTheFirstDownGivesItsFollowerTheShortEntry)
{
    Project p = threePictures(200000, 3 * kSecond, kSecond, 3 * kSecond);
    const QString first = p.pictures.at(0)->Id;
    const QString second = p.pictures.at(1)->Id;
    const Micros total = p.timeline.VideoDuration;
    p.ChangeListItem(0, 2);
    EXPECT_EQ(p.pictures.at(0)->Id, second);
    EXPECT_EQ(p.pictures.at(2)->Id, first);
    // The old second becomes head and takes 200000 µs; the moved first gets the 1 s the second
    // had.
    EXPECT_EQ(p.pictures.at(0)->TransitionDelay, 200000);
    EXPECT_EQ(p.pictures.at(2)->TransitionDelay, kSecond);
    EXPECT_EQ(p.timeline.VideoDuration, total);
}

TEST(ProjectMove, AClipKeepsItsStreamLengthAndADropInPlaceChangesNothing)
{
    Project p;
    addPictures(p, 2);
    p.pictures.at(0)->TransitionDelay = 200000;
    p.AddNodeToList(clipItem("v.mp4", 5 * kSecond), 1);
    // The clip at the front keeps its 5 s stream length and is not shortened.
    p.ChangeListItem(2, 0);
    EXPECT_TRUE(p.pictures.at(0)->isVideo);
    EXPECT_EQ(p.pictures.at(0)->PictureDelay, 5 * kSecond);

    Project q = threePictures(200000, 3 * kSecond, kSecond, 3 * kSecond);
    // Moving an item to its own index changes no transition and does not set the modified flag.
    q.ChangeListItem(0, 0);
    EXPECT_EQ(q.pictures.at(1)->TransitionDelay, kSecond);
    EXPECT_FALSE(q.ProjectModified);
}

TEST(ProjectRemove, FollowerGetsTheShortEntryUnlessItIsAClip)
{
    Project p;
    addPictures(p, 3);
    p.AddNodeToList(clipItem("v.mp4", 4 * kSecond), 1);
    // Picture, picture, picture, clip: removing index 1 leaves a picture at index 1, which takes
    // 200000 µs.
    p.RemoveImageFromList(1, nullptr); // followed by a picture
    EXPECT_EQ(p.pictures.at(1)->TransitionDelay, 200000);
    // Removing index 1 again leaves the clip there, and it keeps its 0 transition.
    p.RemoveImageFromList(1, nullptr); // followed by the clip
    EXPECT_EQ(p.pictures.at(1)->TransitionDelay, 0);
    EXPECT_EQ(p.pictures.size(), 2);
    EXPECT_TRUE(p.DocumentItemDropped);

    // An index past the end removes nothing.
    p.RemoveImageFromList(7, nullptr); // names no item
    EXPECT_EQ(p.pictures.size(), 2);
}

TEST(ProjectRemove, TheDroppedItemMessageCountsFromOne)
{
    Project p;
    addPictures(p, 2);
    vexa::test::RecordingNotifier n;
    p.RemoveImageFromList(0, &n);
    ASSERT_EQ(n.messages.size(), 1u);
    EXPECT_EQ(n.messages[0].kind, vexa::platform::MessageKind::Warning);
    // Index 0 is reported as 1, followed by the file name.
    EXPECT_TRUE(n.messages[0].text.startsWith("加载文档中的第 1 个文件“p0.jpg”时出错"));
    EXPECT_TRUE(n.messages[0].text.contains("\n\n现已从列表中剔除了此文件"));
}

TEST(MediaListDrag, BlocksKeepTheirOrderAroundTheTarget)
{
    auto ids = [](const MediaList& l) {
        QStringList out;
        for (const TMyRec& r : l)
            out << r.Text;
        return out.join("");
    };
    struct Case {
        std::vector<int> dragged;
        int target;
        DropPosition where;
        const char* expected;
    };
    const std::vector<Case> cases = {
        {{3}, 1, DropPosition::Above, "adbce"},
        {{3}, 1, DropPosition::Below, "abdce"},
        {{3}, 1, DropPosition::On, "adbce"},   // target before the item: before it
        {{0}, 3, DropPosition::On, "bcdae"},   // target after the item: after it
        {{4, 0}, 2, DropPosition::Above, "baecd"},
        {{1}, 1, DropPosition::On, "abcde"},   // onto itself
    };
    // Each case rebuilds a through e so moves do not accumulate.
    for (const Case& c : cases) {
        MediaList l;
        for (const char* t : {"a", "b", "c", "d", "e"}) {
            TMyRec r;
            r.Text = t;
            l.append(r);
        }
        l.moveBlock(c.dragged, c.target, c.where);
        EXPECT_EQ(ids(l), c.expected) << "target " << c.target;
    }
}

TEST(SizeText, WholeNumbersOnBothSides)
{
    struct Case {
        const char* text;
        int w, h;
    };
    const std::vector<Case> cases = {
        {"12000*15000", 12000, 15000}, // the height is not cut to four digits
        {"800*600", 800, 600},
        {"abc*600", 0, 600},
        {"800*", 800, 0},
    };
    for (const Case& c : cases) {
        const auto s = parseSizeText(c.text);
        ASSERT_TRUE(s) << c.text;
        EXPECT_EQ(s->width, c.w) << c.text;
        EXPECT_EQ(s->height, c.h) << c.text;
    }
    // Only '*' separates the sides; "800x600" gives no value.
    EXPECT_FALSE(parseSizeText("800x600"));
}
