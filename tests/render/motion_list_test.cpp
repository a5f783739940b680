/*
 * Checks the table that links list entries to an item's motionKind and motionDirection. Entry 0 is
 * static; entries 1 to 9 are kind 2 with directions 0 to 8, entries 10 to 18 are kind 1 with
 * directions 0 to 8, and entries 19 to 26 are kind 3 with directions 1 to 8. applyMotionEntry
 * writes an entry into the two fields, and motionEntryIndex reads the fields back into an entry.
 * Combinations outside the table map to the entry that draws the same.
 */
#include <gmock/gmock.h>

#include <QSet>

#include "render/motion_list.h"

using namespace vexa::render;
using vexa::model::TMyRec;

TEST(MotionList, EntriesAreInListOrderWithTheirKindsTexts)
{
    const auto entries = motionEntries();
    ASSERT_EQ(entries.size(), static_cast<size_t>(kMotionEntryCount));
    EXPECT_EQ(motionEntryText(0), QStringLiteral("静态显示"));
    EXPECT_EQ(motionEntryText(1), QStringLiteral("动态显示 - 向左上区域推镜头效果"));
    EXPECT_EQ(motionEntryText(14), QStringLiteral("动态显示 - 向中间区域拉镜头效果"));
    EXPECT_EQ(motionEntryText(26), QStringLiteral("动态显示 - 向上侧区域平移镜头效果"));
    EXPECT_TRUE(motionEntryText(-1).isEmpty());
    EXPECT_TRUE(motionEntryText(27).isEmpty());

    // Collecting the texts in a set checks that no two entries share a text.
    QSet<QString> texts;
    for (int i = 0; i < kMotionEntryCount; ++i) {
        const MotionEntry& e = entries[static_cast<size_t>(i)];
        EXPECT_EQ(e.index, i);
        const QString text = QString::fromUtf8(e.text);
        texts.insert(text);
        if (i == 0)
            continue;
        EXPECT_TRUE(text.startsWith(QStringLiteral("动态显示 - 向"))) << i;
        // The ending depends on the entry's kind: one ending for 2, one for 1, and another for
        // pan.
        const char* suffix = e.motionKind == 2 ? "区域推镜头效果" : e.motionKind == 1 ? "区域拉镜头效果" : "区域平移镜头效果";
        EXPECT_TRUE(text.endsWith(QString::fromUtf8(suffix))) << i;
    }
    EXPECT_EQ(texts.size(), kMotionEntryCount);
}

TEST(MotionList, EveryEntryRoundTripsThroughTheItemFields)
{
    struct Expected {
        int first;
        int last;
        std::uint8_t kind;
        int firstValue;
    };
    const Expected ranges[] = {{1, 9, 2, 0}, {10, 18, 1, 0}, {19, 26, 3, 1}};
    for (const Expected& range : ranges) {
        for (int i = range.first; i <= range.last; ++i) {
            TMyRec item;
            // The direction is preset to 77 so that a stale value would show if applying an entry
            // failed to overwrite it.
            item.motionDirection = 77;
            ASSERT_TRUE(applyMotionEntry(item, i));
            EXPECT_EQ(item.motionKind, range.kind) << i;
            EXPECT_EQ(item.motionDirection, range.firstValue + (i - range.first)) << i;
            EXPECT_EQ(motionEntryIndex(item), i);
        }
    }

    TMyRec still;
    still.motionKind = 3;
    still.motionDirection = 6;
    ASSERT_TRUE(applyMotionEntry(still, 0));
    // The static entry clears only the kind; the old direction stays and is ignored when the
    // fields are read back.
    EXPECT_EQ(still.motionKind, 0);
    EXPECT_EQ(still.motionDirection, 6) << "the static entry keeps the direction";
    EXPECT_EQ(motionEntryIndex(still), 0);
}

TEST(MotionList, IndexOutsideTheListLeavesTheItemAlone)
{
    for (int index : {-1, 27, 1000}) {
        TMyRec item;
        item.motionKind = 2;
        item.motionDirection = 4;
        // Out-of-range indices return false and change neither field.
        EXPECT_FALSE(applyMotionEntry(item, index));
        EXPECT_EQ(item.motionKind, 2);
        EXPECT_EQ(item.motionDirection, 4);
    }
}

TEST(MotionList, UnknownFieldCombinationsShowTheEntryThatDrawsAlike)
{
    struct Case {
        std::uint8_t kind;
        std::uint8_t direction;
        int entry;
    };
    // These cases match the drawing fallbacks: an unknown anchor zooms like top-left, a pan
    // without a valid direction holds still, and an unknown kind draws no motion.
    const Case cases[] = {
        {0, 7, 0},     // static ignores the direction
        {2, 9, 1},     // push past anchor 8 draws toward the top-left
        {1, 200, 10},  // pull likewise
        {3, 0, 0},     // pan without a direction holds still
        {3, 9, 0},
        {4, 3, 0},     // unknown kinds draw no motion
        {255, 0, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(motionEntryIndex(c.kind, c.direction), c.entry) << int(c.kind) << "/" << int(c.direction);
}
