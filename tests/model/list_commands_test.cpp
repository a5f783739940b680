/*
 * Tests the list commands that clear, remove and reorder pictures and music on a Project.
 * Questions go through a RecordingNotifier, whose queued answers are replayed as the user's
 * replies and which records every message. Each command returns whether it changed something. A No
 * answer, an empty selection, a move that changes nothing, or a running conversion leaves the
 * lists and the modified flag as they were.
 */
#include <QStringList>
#include <gmock/gmock.h>

#include "model/list_commands.h"
#include "model/model_fixtures.h"
#include "support/recording_notifier.h"

using namespace vexa::model;
using vexa::platform::Answer;
using vexa::test::addPictures;
using vexa::test::musicItem;
using vexa::test::RecordingNotifier;

namespace {

// Three pictures and two music items, with the modified flag cleared so each test sees only its
// own command's effect. emptied counts calls to onProjectEmptied.
struct Fixture {
    Project p;
    RecordingNotifier n;
    int emptied = 0;
    Fixture()
    {
        p.onProjectEmptied = [this] { ++emptied; };
        addPictures(p, 3);
        p.AddMusicNodeToList(musicItem("a.mp3", kSecond));
        p.AddMusicNodeToList(musicItem("b.mp3", kSecond));
        p.updateStatus();
        p.ProjectModified = false;
    }
};

} // namespace

TEST(ListCommands, ClearAskFirstAndNoChangesNothing)
{
    Fixture f;
    f.n.answers = {Answer::No};
    // Answering No keeps all three pictures and leaves the modified flag clear.
    EXPECT_FALSE(clearAll(f.p, f.n));
    EXPECT_EQ(f.p.pictures.size(), 3);
    EXPECT_FALSE(f.p.ProjectModified);
    EXPECT_EQ(f.n.messages.at(0).text, "您确定要清空列表中所有图片、视频和音频吗？");

    f.n.answers = {Answer::Yes};
    EXPECT_TRUE(clearAllPictures(f.p, f.n));
    EXPECT_TRUE(f.p.pictures.empty());
    // After pictures are cleared, PicPram is expected to hold "END" at row 0. After music is
    // cleared, it holds "END" at row 8.
    EXPECT_EQ(f.p.PicPram.cell(0, 0), "END");
    EXPECT_EQ(f.emptied, 0); // music is left

    f.n.answers = {Answer::Yes};
    EXPECT_TRUE(clearAllMusic(f.p, f.n));
    EXPECT_EQ(f.p.PicPram.cell(8, 0), "END");
    // onProjectEmptied runs only once both lists are empty, which happens here and not after the
    // picture clear.
    EXPECT_EQ(f.emptied, 1);
    EXPECT_TRUE(f.p.ProjectModified);
    EXPECT_EQ(f.p.PicIdCount, 3); // counters are never reset
}

TEST(ListCommands, RemovingSelectedPicturesRefitsTheLength)
{
    Fixture f;
    f.n.answers = {Answer::Yes};
    // The duplicate 2 and the out-of-range 9 are ignored, so rows 0 and 2 go and p1 remains. The
    // length is then refitted to 60 s.
    EXPECT_TRUE(removeSelectedPictures(f.p, {2, 0, 2, 9}, f.n));
    ASSERT_EQ(f.p.pictures.size(), 1);
    EXPECT_EQ(f.p.pictures.at(0)->Text, "p1.jpg");
    EXPECT_EQ(f.p.timeline.VideoDuration, 60 * kSecond);

    f.n.messages.clear();
    // An empty selection gets an information message instead of a question.
    EXPECT_FALSE(removeSelectedPictures(f.p, {}, f.n));
    EXPECT_EQ(f.n.messages.at(0).kind, vexa::platform::MessageKind::Information);
    EXPECT_EQ(f.n.messages.at(0).text, "Select one or more files in the list and then remove them.");
}

TEST(ListCommands, MusicRemovalAndNothingWhileConverting)
{
    Fixture f;
    f.n.answers = {Answer::Yes};
    EXPECT_TRUE(removeMusicItem(f.p, 1, f.n));
    EXPECT_EQ(f.n.messages.at(0).text, "您确定要移除音乐文件 “ b.mp3 ” 吗？");
    EXPECT_EQ(f.p.music.size(), 1);

    // While Converting is set, each command refuses without asking and without changing the lists.
    f.p.Converting = true;
    EXPECT_FALSE(clearAll(f.p, f.n));
    EXPECT_FALSE(removeSelectedMusic(f.p, {0}, f.n));
    EXPECT_EQ(f.p.music.size(), 1);
    f.p.Converting = false;
    f.n.answers = {Answer::Yes};
    EXPECT_TRUE(removeSelectedMusic(f.p, {0}, f.n));
    EXPECT_TRUE(f.p.music.empty());
}

TEST(ListCommands, DraggedMusicRowsLandAsTheDropSaysAndMarkTheProject)
{
    Fixture f;
    f.p.AddMusicNodeToList(musicItem("c.mp3", kSecond));
    f.p.ProjectModified = false;
    const auto order = [&] {
        QStringList names;
        for (const TMyRec& item : f.p.music)
            names << item.Text;
        return names.join(',');
    };
    EXPECT_TRUE(moveMusicItems(f.p, {2}, 0, DropPosition::Above));
    EXPECT_EQ(order(), "c.mp3,a.mp3,b.mp3");
    EXPECT_TRUE(f.p.ProjectModified);
    // Dropping rows 0 and 1 (c and a) On the later row b places them after b: c,a,b becomes b,c,a.
    EXPECT_TRUE(moveMusicItems(f.p, {0, 1}, 2, DropPosition::On));   // on a later row: after it
    EXPECT_EQ(order(), "b.mp3,c.mp3,a.mp3");

    f.p.ProjectModified = false;
    // Each of these refusals returns false and leaves the modified flag clear.
    EXPECT_FALSE(moveMusicItems(f.p, {1}, 1, DropPosition::Below));  // onto itself
    EXPECT_FALSE(moveMusicItems(f.p, {0}, 1, DropPosition::Above));  // already there
    EXPECT_FALSE(moveMusicItems(f.p, {7}, 0, DropPosition::Above));  // no such row
    EXPECT_FALSE(f.p.ProjectModified);
    f.p.Converting = true;
    EXPECT_FALSE(moveMusicItems(f.p, {2}, 0, DropPosition::Above));
    EXPECT_EQ(order(), "b.mp3,c.mp3,a.mp3");
}
