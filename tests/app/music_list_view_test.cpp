/*
 * Tests the music list view vsttree1 inside a MainWindow. threeSongs copies one sample as a.mp3,
 * b.mp3 and c.mp3, adds them, and clears ProjectModified so that a test sees only the changes it
 * makes itself. order reads the project's music list back as first letters, and clickAt sends a
 * press and a release to the viewport. Moves go through dropPlaceAt and dropSelected, and removal
 * goes through removeIconRect and a confirmation question.
 */
#include <QApplication>
#include <QFile>
#include <QMouseEvent>
#include <gtest/gtest.h>

#include "app/main_window_fixture.h"
#include "window/music_list_view.h"

using vexa::app::MainWindow;
using vexa::app::MusicListView;
using vexa::model::DropPosition;
using vexa::platform::Answer;
using vexa::test::kSamples;
using vexa::test::MainWindowTest;

namespace {

class MusicListTest : public MainWindowTest {
protected:
    // Three music items a.mp3, b.mp3, c.mp3 in the window's list.
    MusicListView& threeSongs(MainWindow& window)
    {
        QStringList files;
        for (const char* name : {"a.mp3", "b.mp3", "c.mp3"}) {
            QFile::copy(kSamples + "music-01.mp3", dir.file(name));
            files << dir.file(name);
        }
        window.show();
        window.addMusicFiles(files);
        // Cleared here so that later checks of ProjectModified reflect only the test's own action.
        window.project().ProjectModified = false;
        auto* view = window.findChild<MusicListView*>(QStringLiteral("vsttree1"));
        EXPECT_TRUE(view);
        // Rows only get rectangles after layout, and visualItemRect and dropPlaceAt depend on
        // those rectangles.
        spin(50);   // laid out, so rows have their places
        return *view;
    }

    static QString order(MainWindow& window)
    {
        QStringList names;
        for (const vexa::model::TMyRec& item : window.project().music)
            names << item.Text.left(1);
        return names.join(',');
    }

    static void clickAt(MusicListView& view, QPoint at)
    {
        for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
            // The press carries LeftButton in its button state and the release carries none, as a
            // real click does.
            QMouseEvent event(type, at, view.viewport()->mapToGlobal(at), Qt::LeftButton,
                              type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
            QApplication::sendEvent(view.viewport(), &event);
        }
    }
};

} // namespace

TEST_F(MusicListTest, RowsShowNameFormatDurationAndLyricsFile)
{
    MainWindow window({}, &notifier);
    MusicListView& view = threeSongs(window);
    ASSERT_EQ(view.topLevelItemCount(), 3);
    // Column 0 shows the 1-based position, a dot and the file name, so row 1 reads 2.b.mp3; column
    // 2 shows the sample's length as 00:01:00.
    EXPECT_EQ(view.topLevelItem(1)->text(0), QStringLiteral("2.b.mp3"));
    EXPECT_EQ(view.topLevelItem(1)->text(2), QStringLiteral("00:01:00"));
    EXPECT_TRUE(view.topLevelItem(1)->text(3).isEmpty());   // no lyrics file
    EXPECT_FALSE(view.isColumnHidden(MusicListView::kRemoveColumn));

    window.project().music.at(1)->LrcFileNameText = QStringLiteral("b.lrc");
    window.project().updateStatus();
    // After updateStatus, the view shows the lyrics file name that was set on the project.
    EXPECT_EQ(view.topLevelItem(1)->text(3), QStringLiteral("b.lrc"));
    EXPECT_EQ(view.topLevelItem(0)->toolTip(2), vexa::app::langText("List", "DrapHint"));
}

TEST_F(MusicListTest, DraggedRowsMoveTheItemsAndStaySelected)
{
    MainWindow window({}, &notifier);
    MusicListView& view = threeSongs(window);
    view.topLevelItem(2)->setSelected(true);

    const QRect first = view.visualItemRect(view.topLevelItem(0));
    // A point 1 px below the top of the first row resolves to row 0, Above.
    const MusicListView::DropPlace above = view.dropPlaceAt(QPoint(20, first.top() + 1));
    EXPECT_EQ(above.target, 0);
    EXPECT_EQ(above.where, DropPosition::Above);
    // Moving the selected c above a gives c,a,b, renumbers the row to 1.c.mp3, and the selection
    // follows c to position 0.
    view.dropSelected(above);
    EXPECT_EQ(order(window), "c,a,b");
    EXPECT_TRUE(window.project().ProjectModified);
    EXPECT_EQ(view.topLevelItem(0)->text(0), QStringLiteral("1.c.mp3"));
    EXPECT_EQ(view.selectedPositions(), std::vector<int>{0});

    // Dropped on a later row: after it. Below every row: at the end.
    view.dropSelected(view.dropPlaceAt(view.visualItemRect(view.topLevelItem(1)).center()));
    // Dropping c on the centre of row 1 (a) puts it after a: a,c,b. A drop below every row then
    // moves it to the end, position 2.
    EXPECT_EQ(order(window), "a,c,b");
    view.dropSelected(view.dropPlaceAt(QPoint(20, view.viewport()->height() - 2)));
    EXPECT_EQ(order(window), "a,b,c");
    EXPECT_EQ(view.selectedPositions(), std::vector<int>{2});

    // No reordering while a video is made.
    window.project().Converting = true;
    // While Converting is set, dropSelected leaves the order as it is.
    view.dropSelected({0, DropPosition::Above});
    EXPECT_EQ(order(window), "a,b,c");
    window.project().Converting = false;
}

TEST_F(MusicListTest, TheRemoveIconAsksAndRemovesThatRow)
{
    MainWindow window({}, &notifier);
    MusicListView& view = threeSongs(window);
    const QRect icon = view.removeIconRect(1);
    ASSERT_FALSE(icon.isEmpty());

    notifier.answers = {Answer::No};
    // Answering No to the question, which names b.mp3, keeps all three songs.
    clickAt(view, icon.center());
    ASSERT_EQ(notifier.messages.size(), 1u);
    EXPECT_EQ(notifier.messages.back().text, QStringLiteral("您确定要移除音乐文件 “ b.mp3 ” 吗？"));
    EXPECT_EQ(order(window), "a,b,c");

    notifier.answers = {Answer::Yes};
    clickAt(view, icon.center());
    EXPECT_EQ(order(window), "a,c");
    EXPECT_EQ(view.topLevelItemCount(), 2);
    EXPECT_TRUE(window.project().ProjectModified);

    // Elsewhere in the row nothing is asked.
    clickAt(view, view.visualItemRect(view.topLevelItem(0)).center());
    EXPECT_EQ(notifier.messages.size(), 2u);
    EXPECT_EQ(order(window), "a,c");
}
