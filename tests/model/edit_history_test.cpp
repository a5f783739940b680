/*
 * Tests the undo and redo history kept for a Project. Each record call keeps a snapshot of the
 * project as it stands before the edit that follows it. Undo puts the latest snapshot back, and
 * redo walks forward again. The tests cover picture adds, a music add and a move, the merging of
 * repeated records with the same label and key, the dropping of redo steps by a new record, and
 * the depth limit on kept steps.
 */
#include <gtest/gtest.h>

#include "model/edit_history.h"
#include "model/project.h"
#include "model_fixtures.h"

namespace vexa::test {
namespace {

// Collects the bare file names (the text after the last '/') in list order, so a whole ordering
// can be compared as one value.
QStringList names(const model::Project& p)
{
    QStringList n;
    for (const model::TMyRec& item : p.pictures)
        n << item.ImageFileName.section('/', -1);
    return n;
}

TEST(EditHistory, UndoAndRedoWalkEveryKindOfListEditBackAndForth)
{
    model::Project p;
    model::EditHistory history;
    // Recorded before the adds, so undoing this step returns to the empty project.
    history.record(p, QStringLiteral("添加图片"));
    p.AddNodeToList(pictureItem(QStringLiteral("a.jpg")));
    p.AddNodeToList(pictureItem(QStringLiteral("b.jpg")));
    p.AddNodeToList(pictureItem(QStringLiteral("c.jpg")));
    history.record(p, QStringLiteral("添加音乐"));
    p.AddMusicNodeToList(musicItem(QStringLiteral("m.mp3"), 30000000));
    history.record(p, QStringLiteral("移动"));
    p.ChangeListItem(2, 0);
    const QStringList moved = names(p);
    ASSERT_EQ(moved, (QStringList{"c.jpg", "a.jpg", "b.jpg"}));
    // Kept so that the redo checks below cover a picture's fields and not only the order.
    const model::Micros firstDelay = p.pictures.at(0)->PictureDelay;

    EXPECT_EQ(history.undoLabel(), QStringLiteral("移动"));
    ASSERT_TRUE(history.undo(p));
    EXPECT_EQ(names(p), (QStringList{"a.jpg", "b.jpg", "c.jpg"}));
    ASSERT_TRUE(history.undo(p));
    EXPECT_EQ(p.music.size(), 0);
    ASSERT_TRUE(history.undo(p));
    EXPECT_EQ(p.pictures.size(), 0);
    // There were three records, so three undos succeed and the fourth finds nothing left.
    EXPECT_FALSE(history.undo(p));
    // Undo still leaves the project marked as modified, even when it is back to empty.
    EXPECT_TRUE(p.ProjectModified);

    ASSERT_TRUE(history.redo(p));
    ASSERT_TRUE(history.redo(p));
    ASSERT_TRUE(history.redo(p));
    EXPECT_FALSE(history.redo(p));
    EXPECT_EQ(names(p), moved);
    EXPECT_EQ(p.pictures.at(0)->PictureDelay, firstDelay);
    EXPECT_EQ(p.music.size(), 1);
    // The totals follow the lists put back.
    EXPECT_EQ(p.timeline.pictureCount(), 3);
}

TEST(EditHistory, ANewEditForgetsRedoAndStepsOfOneEditorMerge)
{
    model::Project p;
    addPictures(p, 2);
    model::EditHistory history;
    // Same label and same key "1:3" on each spin step; the test expects the three to form one undo
    // step.
    for (model::Micros d : {3000000, 3200000, 3400000}) {
        history.record(p, QStringLiteral("修改"), QStringLiteral("1:3"));
        p.pictures.at(1)->PictureDelay = d;
    }
    // Same label but a different key, so this starts a step of its own.
    history.record(p, QStringLiteral("修改"), QStringLiteral("1:2"));
    p.pictures.at(1)->TransitionDelay = 2000000;
    ASSERT_TRUE(history.undo(p));
    // Two undos reach the state before the first spin record. The delay is then not even the first
    // spin value, and nothing is left to undo.
    ASSERT_TRUE(history.undo(p));
    // The three spin steps were one edit.
    EXPECT_NE(p.pictures.at(1)->PictureDelay, 3000000);
    EXPECT_FALSE(history.canUndo());

    ASSERT_TRUE(history.redo(p));
    // One redo step is still pending here, and this new record must clear it.
    history.record(p, QStringLiteral("移除"));
    p.RemoveImageFromList(0, nullptr);
    EXPECT_FALSE(history.canRedo());
}

TEST(EditHistory, KeepsOnlyItsDepth)
{
    model::Project p;
    // Depth 3: of five recorded adds only the last three can be undone, which leaves two pictures.
    model::EditHistory history(3);
    for (int i = 0; i < 5; ++i) {
        history.record(p, QString::number(i));
        p.AddNodeToList(pictureItem(QStringLiteral("%1.jpg").arg(i)));
    }
    int steps = 0;
    while (history.undo(p))
        ++steps;
    EXPECT_EQ(steps, 3);
    EXPECT_EQ(p.pictures.size(), 2);
}

} // namespace
} // namespace vexa::test
