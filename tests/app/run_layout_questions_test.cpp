/*
 * Drives a shown MainWindow through the fixture's recording notifier. The first test checks that
 * lyrics laid out for a different frame width make the start ask a Yes/No question, and that each
 * answer decides whether a video is made. The second checks that the lyrics menu actions exist but
 * stay hidden, while the lyrics editor entry is present.
 */
#include <QAction>
#include <QFile>
#include <gtest/gtest.h>

#include "app/main_window_fixture.h"

using vexa::app::MainWindow;
using vexa::test::kSamples;
using vexa::test::MainWindowTest;

// Lyrics laid out for another output width: the start asks, No leaves the
// window idle with nothing made, Yes makes the video.
TEST_F(MainWindowTest, LyricsMadeForAnotherWidthAreAskedAboutAtTheStart)
{
    // The fixture's notifier records every message the window shows and answers questions in order
    // from notifier.answers.
    MainWindow window({}, &notifier);
    window.show();
    addTwoPictures(window, 2);
    window.addMusicFiles({kSamples + "music-01.mp3"});
    ASSERT_EQ(window.project().music.size(), 1);
    vexa::model::TMyRec& music = *window.project().music.at(0);
    music.LrcFileName = dir.write("song.lrc", "[00:00.50]la\n");
    // The width is stored as text; 123 differs from the output width, so the start must raise the
    // layout question.
    music.LrcFrameWidth = QStringLiteral("123");

    // Notices from adding pictures and music are cleared, so the count below sees only the start's
    // question.
    notifier.messages.clear();
    notifier.answers = {vexa::platform::Answer::No};
    // Answering No makes startRun return false, so no output file may appear.
    EXPECT_FALSE(window.startRun(dir.path(), QStringLiteral("no.mp4")));
    ASSERT_EQ(notifier.messages.size(), 1u);
    EXPECT_TRUE(notifier.messages[0].text.contains(QStringLiteral("之前设置好的歌词参数需要调整")));
    EXPECT_EQ(notifier.messages[0].buttons, vexa::platform::Buttons::YesNo);
    expectIdle(window);
    EXPECT_FALSE(QFile::exists(dir.file("no.mp4")));

    bool ended = false;
    // runEnded sets the flag that waitUntil polls, for up to 60000 ms.
    QObject::connect(&window, &MainWindow::runEnded, [&] { ended = true; });
    notifier.answers = {vexa::platform::Answer::Yes};
    ASSERT_TRUE(window.startRun(dir.path(), QStringLiteral("yes.mp4")));
    ASSERT_TRUE(waitUntil([&] { return ended; }, 60000));
    EXPECT_TRUE(QFile::exists(dir.file("yes.mp4")));
}

TEST_F(MainWindowTest, LyricsCommandsAreHiddenButTheEditorEntryIsThere)
{
    MainWindow window({}, &notifier);
    for (const char* name : {"menuAddLRCFile", "popUpmenuLRC"}) {
        auto* inert = window.findChild<QAction*>(QLatin1String(name));
        ASSERT_TRUE(inert) << name;
        EXPECT_FALSE(inert->isVisible()) << name;
    }
    auto* editor = window.findChild<QAction*>(QStringLiteral("popmenuRevoruZizur"));
    ASSERT_TRUE(editor);
    EXPECT_EQ(editor->text(), QStringLiteral("制作歌词"));
    // With no editor installed, triggering must simply do nothing.
    editor->trigger();   // not installed here: nothing happens
}
