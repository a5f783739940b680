#include <QMenuBar>
#include <QPushButton>
#include <QStatusBar>
#include <QTimer>
#include <gtest/gtest.h>

#include "app/main_window_fixture.h"

using vexa::app::MainWindow;
using vexa::platform::Answer;
using vexa::test::MainWindowTest;

namespace {

// The add panel stays usable while the rest is off: its "取消" ends a long add.
QWidget* addPanel(MainWindow& w)
{
    return w.findChild<QWidget*>(QStringLiteral("pnlAddProgress"));
}

// The parts the window switches off as one: its menus, every control and
// list, and the status bar.
std::vector<QWidget*> windowParts(MainWindow& w)
{
    std::vector<QWidget*> parts{w.menuBar(), w.statusBar()};
    for (QWidget* control : w.centralWidget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (control != addPanel(w))
            parts.push_back(control);
    return parts;
}

} // namespace

TEST_F(MainWindowTest, TheWholeWindowIsOffDuringARunAndOnAgainWhenAStartFailsOrARunEnds)
{
    MainWindow window({}, &notifier);
    window.show();
    addTwoPictures(window, 60);

    // A start refused (its folder cannot be made: a file has the name)
    // leaves the window as it was.
    dir.write("taken", "not a folder");
    EXPECT_FALSE(window.startRun(dir.file("taken"), QStringLiteral("made.mp4")));
    EXPECT_FALSE(notifier.messages.empty());
    for (QWidget* part : windowParts(window))
        EXPECT_TRUE(part->isEnabled()) << part->objectName().toStdString();
    expectIdle(window);

    bool ended = false;
    QObject::connect(&window, &MainWindow::runEnded, [&] { ended = true; });
    ASSERT_TRUE(window.startRun(dir.path(), QStringLiteral("made.mp4")));
    for (QWidget* part : windowParts(window))
        EXPECT_FALSE(part->isEnabled()) << part->objectName().toStdString();
    for (QWidget* control : window.centralWidget()->findChildren<QWidget*>()) {
        if (control != addPanel(window) && !addPanel(window)->isAncestorOf(control)) {
            EXPECT_FALSE(control->isEnabled()) << control->objectName().toStdString();
        }
    }
    // A shorter operation inside the run does not switch the window back on.
    window.SetFormEnabled(false);
    window.SetFormEnabled(true);
    EXPECT_FALSE(window.findChild<QWidget*>(QStringLiteral("PanelShowImage"))->isEnabled());

    // The progress window stays usable and comes to the front every 5 s.
    QWidget* progress = window.findChild<QWidget*>(QStringLiteral("PregressFrm"));
    ASSERT_TRUE(progress);
    EXPECT_TRUE(progress->isEnabled());
    auto* toFront = progress->findChild<QTimer*>(QStringLiteral("TimerBringToFront"));
    ASSERT_TRUE(toFront);
    EXPECT_TRUE(toFront->isActive());
    EXPECT_EQ(toFront->interval(), 5000);
    auto* stop = progress->findChild<QPushButton*>(QStringLiteral("btnOK"));
    ASSERT_TRUE(stop && stop->isEnabled());

    notifier.answers = {Answer::Yes};
    stop->click();
    ASSERT_TRUE(waitUntil([&] { return ended; }, 20000));
    for (QWidget* part : windowParts(window))
        EXPECT_TRUE(part->isEnabled()) << part->objectName().toStdString();
    expectIdle(window);
}

TEST_F(MainWindowTest, AddingSwitchesTheWindowOffUntilTheBatchIsIn)
{
    MainWindow window({}, &notifier);
    window.show();
    window.addPictureFiles({vexa::test::kSamples + "product-01.jpg", dir.file("missing.jpg")});
    EXPECT_FALSE(window.findChild<QWidget*>(QStringLiteral("PanelShowImage"))->isEnabled());
    EXPECT_FALSE(window.menuBar()->isEnabled());
    EXPECT_TRUE(window.findChild<QWidget*>(QStringLiteral("btnCancelAdd"))->isEnabled());
    ASSERT_TRUE(waitUntil([&] { return !window.project().Opening; }));
    // One file failed: the window is on again all the same.
    for (QWidget* part : windowParts(window))
        EXPECT_TRUE(part->isEnabled()) << part->objectName().toStdString();
    EXPECT_EQ(window.project().pictures.size(), 1);
}
