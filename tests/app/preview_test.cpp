// "效果预览": the video is made into memory and played in the player window
// while it is made (with SDL's dummy sound device, as on a machine without one).
#include <QSlider>

#include "main_window_fixture.h"
#include "window/player_window.h"

using namespace vexa;
using vexa::test::MainWindowTest;

namespace {

class PreviewTest : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        qputenv("SDL_AUDIODRIVER", "dummy");
    }

    QAction* previewAction(app::MainWindow& window) { return action(window, QStringLiteral("效果预览(&P)")); }

    bool asked(const QString& question) const
    {
        for (const auto& m : notifier.messages)
            if (m.text == question)
                return true;
        return false;
    }
};

// The player shows pictures while the run goes on, plays to the end and
// starts again; leaving a finished preview is asked once.
TEST_F(PreviewTest, ThePreviewPlaysLoopsAndAsksBeforeLeaving)
{
    app::MainWindow window({}, &notifier);
    window.show();
    addTwoPictures(window, 4);
    bool sawPicture = false;
    bool looped = false;
    whenModalShows(QStringLiteral("frmPlayer"), [&](QWidget* player) {
        auto* buffer = player->findChild<QLabel*>(QStringLiteral("lblBuffer"));
        auto* seek = player->findChild<QSlider*>(QStringLiteral("sbSeek"));
        sawPicture = waitUntil([&] { return !buffer->isVisible(); }, 60000);
        int highest = 0;
        looped = waitUntil(
            [&] {
                highest = std::max(highest, seek->value());
                return highest > 700 && seek->value() < 300 && !window.isConverting();
            },
            60000);
        notifier.answers.push_back(platform::Answer::Yes);
        player->close();
    });
    previewAction(window)->trigger();
    EXPECT_TRUE(sawPicture);
    EXPECT_TRUE(looped);
    EXPECT_TRUE(asked(QStringLiteral("您确定要退出效果预览吗？")));
    EXPECT_FALSE(asked(QStringLiteral("效果预览缓冲尚未完成，确定终止预览吗？")));
    EXPECT_FALSE(window.isConverting());
}

// Closing while the preview is still being made asks whether to stop it;
// No keeps it going, Yes stops the run.
TEST_F(PreviewTest, ClosingAnUnfinishedPreviewAsksAndStopsTheRun)
{
    app::MainWindow window({}, &notifier);
    window.show();
    addTwoPictures(window, 60);
    bool keptAfterNo = false;
    whenModalShows(QStringLiteral("frmPlayer"), [&](QWidget* player) {
        spin(300);
        notifier.answers.push_back(platform::Answer::No);
        player->close();
        keptAfterNo = player->isVisible() && window.isConverting();
        notifier.answers.push_back(platform::Answer::Yes);
        player->close();
    });
    previewAction(window)->trigger();
    EXPECT_TRUE(keptAfterNo);
    EXPECT_TRUE(asked(QStringLiteral("效果预览缓冲尚未完成，确定终止预览吗？")));
    EXPECT_FALSE(window.isConverting());
    EXPECT_EQ(window.findChild<QLabel*>(QStringLiteral("Status1"))->text(), app::langText("Status", "Stoped"));
}

} // namespace
