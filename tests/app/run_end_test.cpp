/*
 * MainWindow tests of a conversion run from start to end. They cover: the form disabled as one
 * unit while running; stopping from the progress window or by closing; a run that fails when its
 * output folder is removed; a pause that freezes the progress clock; the finish box routing to a
 * fake desktop; files handed over during a run joining after it; and one message for a drop's bad
 * files. Runs start with startRun on the fixture's temp folder. Answers queued in notifier.answers
 * decide each confirmation box, and expectIdle checks that the window is usable again.
 */
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMessageBox>
#include <QRegularExpression>
#include <gtest/gtest.h>

#include "app/main_window_fixture.h"
#include "platform/picture_probe.h"
#include "platform/text_format.h"
#include "shell/text_table.h"

using vexa::app::langText;
using vexa::app::MainWindow;
using vexa::platform::Answer;
using vexa::test::kSamples;
using vexa::test::MainWindowTest;

namespace {

QString statusText(MainWindow& w)
{
    // The label is used without a null check, so every window here has to contain Status1.
    return w.findChild<QLabel*>(QStringLiteral("Status1"))->text();
}

QWidget* progressWindow(MainWindow& w)
{
    // Finds the progress window by its object name as spelled; the result is null if no such child
    // exists.
    return w.findChild<QWidget*>(QStringLiteral("PregressFrm"));
}

// The elapsed seconds of the progress line ("已用 / 剩余时间：00:03 / 00:41").
int elapsedSeconds(const QString& gaugeText)
{
    // Minutes and two-digit seconds in front of " / " are read: "00:03 / 00:41" gives 0 * 60 + 3 =
    // 3. Text without a match gives -1.
    const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("(\\d+):(\\d\\d) / ")).match(gaugeText);
    return m.hasMatch() ? m.captured(1).toInt() * 60 + m.captured(2).toInt() : -1;
}

} // namespace

TEST_F(MainWindowTest, DuringARunTheFormIsOffAsOneUnit)
{
    MainWindow window({}, &notifier);
    window.show();
    addTwoPictures(window, 60);
    // A long run is started so it is still going while the checks below run.
    ASSERT_TRUE(window.startRun(dir.path(), QStringLiteral("long.mp4")));
    EXPECT_FALSE(window.menuBar()->isEnabled());
    for (const QString& text : {QStringLiteral("打开文档(&O)..."), QStringLiteral("保存简单文档(&S)..."),
                                QStringLiteral("保存完整文档(&A)..."), QStringLiteral("清空缓存目录")})
        EXPECT_FALSE(action(window, text)->isEnabled()) << text.toStdString();
    // Buttons, the tree and the panels are all disabled, not only the menus.
    for (const char* name : {"btnAddImageFile", "btnAddVideoFiles", "btnTemplate", "btnAddAudioFile",
                             "btnRemoveSelected", "vsttree1", "Panel2", "btnOptions"})
        EXPECT_FALSE(window.findChild<QWidget*>(QLatin1String(name))->isEnabled()) << name;

    // The Yes answers the confirmation that the progress window's button asks for.
    notifier.answers = {Answer::Yes};
    progressWindow(window)->findChild<QPushButton*>(QStringLiteral("btnOK"))->click();
    // The run may take up to 20 s to wind down after the stop.
    ASSERT_TRUE(waitUntil([&] { return !window.isConverting(); }, 20000));
    expectIdle(window);
    // After the run, saving a document works again.
    EXPECT_TRUE(action(window, QStringLiteral("保存简单文档(&S)..."))->isEnabled());
}

TEST_F(MainWindowTest, StoppingByClosingAndThenStayingLeavesTheWindowIdle)
{
    MainWindow window({}, &notifier);
    window.show();
    addTwoPictures(window, 60);
    ASSERT_TRUE(window.startRun(dir.path(), QStringLiteral("long.mp4")));
    notifier.messages.clear();
    // The Yes stops the run. The Cancel then keeps the window, so close returns false.
    notifier.answers = {Answer::Yes, Answer::Cancel};   // stop the run, but keep the window
    EXPECT_FALSE(window.close());
    // Exactly two messages: the stop question first, then the closing question.
    ASSERT_EQ(notifier.messages.size(), 2u);
    EXPECT_EQ(notifier.messages[0].text, langText("Dialog", "StopCurConver"));
    expectIdle(window);
    EXPECT_EQ(window.project().pictures.size(), 2);
    // The stopped run leaves no video behind, hidden files included.
    EXPECT_EQ(QDir(dir.path()).entryList({"*.mp4"}, QDir::Files | QDir::Hidden).size(), 0);

    // The big button starts again instead of stopping a run that is gone
    // (with music, so that no hint comes first).
    window.addMusicFiles({kSamples + "music-01.mp3"});
    bool asked = false;
    // Once the selection dialog appears, the click started a new run instead of stopping the old
    // one.
    whenModalShows(QStringLiteral("frmSelect"), [&](QWidget* dialog) {
        asked = true;
        dialog->close();
    });
    window.findChild<QPushButton*>(QStringLiteral("btnStartConvert"))->click();
    EXPECT_TRUE(asked);
    expectIdle(window);
}

TEST_F(MainWindowTest, AFailedRunSaysWhyAndLeavesTheWindowIdle)
{
    MainWindow window({}, &notifier);
    window.show();
    addTwoPictures(window, 4);
    const QString folder = dir.file("gone");
    ASSERT_TRUE(QDir().mkpath(folder));
    bool ended = false;
    // runEnded marks the end whether the run succeeded or failed.
    QObject::connect(&window, &MainWindow::runEnded, [&] { ended = true; });
    notifier.messages.clear();
    ASSERT_TRUE(window.startRun(folder, QStringLiteral("lost.mp4")));
    // The output folder vanishes under the run: the video cannot take its name.
    ASSERT_TRUE(QDir(folder).removeRecursively());
    // The wait allows up to 120 s for the run to fail.
    ASSERT_TRUE(waitUntil([&] { return ended; }, 120000));
    expectIdle(window);
    ASSERT_FALSE(notifier.messages.empty());
    EXPECT_EQ(notifier.messages.back().kind, vexa::platform::MessageKind::Error);
    // The error message starts with the Error text and " : ".
    EXPECT_TRUE(notifier.messages.back().text.startsWith(langText("Dialog", "Error") + QStringLiteral(" : ")));
    EXPECT_EQ(statusText(window), langText("Status", "Stoped"));
}

TEST_F(MainWindowTest, APausedRunSaysSoAndItsClockHolds)
{
    MainWindow window({}, &notifier);
    window.show();
    addTwoPictures(window, 60);
    ASSERT_TRUE(window.startRun(dir.path(), QStringLiteral("long.mp4")));
    QWidget* progress = progressWindow(window);
    ASSERT_TRUE(progress);
    auto* gauge = progress->findChild<QLabel*>(QStringLiteral("gaugeText"));
    auto* pause = progress->findChild<QPushButton*>(QStringLiteral("btnPause"));
    const QString runningTitle = progress->windowTitle();
    // Waiting for at least one elapsed second makes sure the clock is running before the pause.
    ASSERT_TRUE(waitUntil([&] { return elapsedSeconds(gauge->text()) >= 1; }, 20000)) << gauge->text().toStdString();

    pause->click();
    EXPECT_TRUE(window.isPaused());
    // This short wait lets any update already under way land before the text is taken as frozen.
    spin(400);
    const QString frozen = gauge->text();
    const int elapsedAtPause = elapsedSeconds(frozen);
    EXPECT_EQ(progress->windowTitle(), vexa::app::titledCaption(langText("Progress", "Paused")));
    EXPECT_EQ(statusText(window), langText("Status", "Paused"));
    EXPECT_EQ(pause->text(), langText("Menu", "Resume"));
    // 3.5 s is enough for a running clock to show a change in both elapsed and remaining time.
    spin(3500);
    EXPECT_EQ(gauge->text(), frozen);   // neither elapsed nor remaining moves

    pause->click();
    EXPECT_FALSE(window.isPaused());
    EXPECT_EQ(progress->windowTitle(), runningTitle);
    EXPECT_EQ(statusText(window), langText("Status", "Progress"));
    // The clock must move again within 5 s of the resume.
    ASSERT_TRUE(waitUntil([&] { return gauge->text() != frozen; }, 5000));
    // The pause of three and a half seconds is not counted.
    EXPECT_LE(elapsedSeconds(gauge->text()), elapsedAtPause + 1) << gauge->text().toStdString();

    notifier.answers = {Answer::Yes};
    progress->findChild<QPushButton*>(QStringLiteral("btnOK"))->click();
    ASSERT_TRUE(waitUntil([&] { return !window.isConverting(); }, 20000));
    expectIdle(window);
}

TEST_F(MainWindowTest, TheFinishBoxLeadsToTheVideo)
{
    writeSettings(1);   // after a run: the box, then the output folder
    struct Case {
        const char* button;
        bool desktopCanOpen;
        // Requests recorded by the fake desktop, joined in order with '|'.
        QStringList requests;   // %1: the video, %2: its folder
        bool told;              // a box says nothing could open it
    };
    const Case cases[] = {
        {"btnPlay", true, {"play %1", "folder %2"}, false},
        {"btnPlay", false, {"play %1", "folder %2"}, true},
        {"btnOpenFolder", true, {"reveal %1"}, false},
    };
    for (const Case& c : cases) {
        MainWindow window({}, &notifier);
        vexa::test::FakeDesktop desktop;
        desktop.answer = c.desktopCanOpen;
        window.useDesktop(desktop);
        window.show();
        addTwoPictures(window, 4);
        const QString video = dir.file("商品.mp4");
        // Any video left by an earlier case is removed, so this run writes it anew.
        QFile::remove(video);
        QString shownPath;
        bool wideEnough = false;
        whenModalShows(QStringLiteral("finishedBox"), [&](QWidget* w) {
            auto* box = static_cast<QMessageBox*>(w);
            EXPECT_EQ(box->text(), langText("Dialog", "Finished"));
            shownPath = box->informativeText();
            // The box must be wider than its title plus 100 px.
            wideEnough = box->width() > box->fontMetrics().horizontalAdvance(box->windowTitle()) + 100;
            EXPECT_EQ(box->findChild<QPushButton*>(QStringLiteral("btnPlay"))->text(), QStringLiteral("播放"));
            EXPECT_EQ(box->findChild<QPushButton*>(QStringLiteral("btnOpenFolder"))->text(),
                      QStringLiteral("打开文件夹"));
            box->findChild<QPushButton*>(QLatin1String(c.button))->click();
        });
        bool ended = false;
        QObject::connect(&window, &MainWindow::runEnded, [&] { ended = true; });
        notifier.messages.clear();
        ASSERT_TRUE(window.startRun(dir.path(), QStringLiteral("商品.mp4")));
        // Both the run's end and at least one desktop request are needed before the checks.
        ASSERT_TRUE(waitUntil([&] { return ended && !desktop.requests.isEmpty(); }, 120000)) << c.button;
        EXPECT_EQ(shownPath, video) << c.button;
        EXPECT_TRUE(wideEnough) << c.button;
        QStringList expected;
        // r is a copy, so replace does not change the case table.
        for (QString r : c.requests)
            expected << r.replace(QLatin1String("%1"), video).replace(QLatin1String("%2"), dir.path());
        EXPECT_EQ(desktop.requests.join(u'|').toStdString(), expected.join(u'|').toStdString());
        const bool told = std::any_of(notifier.messages.begin(), notifier.messages.end(), [&](const auto& m) {
            return m.text == vexa::platform::formatText(langText("Dialog", "NoDesktopApp"), {video});
        });
        EXPECT_EQ(told, c.told) << c.button;
        expectIdle(window);
        notifier.answers = {Answer::No};   // closed without saving: nothing to restore next time
        EXPECT_TRUE(window.close());
    }
}

TEST_F(MainWindowTest, FilesHandedOverDuringARunJoinOnceItEnds)
{
    MainWindow window({}, &notifier);
    window.show();
    addTwoPictures(window, 60);
    ASSERT_TRUE(window.startRun(dir.path(), QStringLiteral("long.mp4")));
    // One picture and one music file are handed over while the run is going.
    window.addHandedOver({kSamples + "product-03.jpg", kSamples + "music-01.mp3"});
    spin(500);
    EXPECT_EQ(window.project().pictures.size(), 2);   // not under a running video
    EXPECT_EQ(window.project().music.size(), 0);

    notifier.answers = {Answer::Yes};
    progressWindow(window)->findChild<QPushButton*>(QStringLiteral("btnOK"))->click();
    // The picture and the music join as soon as the stop ends the run.
    ASSERT_TRUE(waitUntil([&] { return window.project().pictures.size() == 3 && !window.project().Opening; }, 20000));
    EXPECT_EQ(window.project().music.size(), 1);
    // The handed-over picture is appended after the two that were there.
    EXPECT_TRUE(window.project().pictures.at(2)->ImageFileName.endsWith(QStringLiteral("product-03.jpg")));

    // Idle, they join at once, as if dropped.
    window.addHandedOver({kSamples + "product-04.png"});
    ASSERT_TRUE(waitUntil([&] { return window.project().pictures.size() == 4 && !window.project().Opening; }, 20000));
}

TEST_F(MainWindowTest, BadFilesOfOneDropGetOneMessage)
{
    // A file named .png whose content does not decode as an image.
    const QString broken = dir.write("broken.png", QByteArray("\x89PNG\r\n\x1a\nnot really", 18));
    const QString notes = dir.write("notes.txt", "a shopping list");
    const QString missing = dir.file("missing.jpg");
    MainWindow window({}, &notifier);
    window.show();

    notifier.messages.clear();
    // One good picture and three bad files: a broken one, a text file and a missing one.
    window.addMediaFiles({kSamples + "product-01.jpg", broken, notes, missing});
    ASSERT_TRUE(waitUntil([&] { return !window.project().Opening && window.project().pictures.size() == 1; }));
    // The three bad files share a single message that names each of them.
    ASSERT_EQ(notifier.messages.size(), 1u);
    for (const QString& name : {broken, notes, missing})
        EXPECT_TRUE(notifier.messages[0].text.contains(name)) << name.toStdString();

    // One bad file alone gets the message made for it.
    notifier.messages.clear();
    window.addMediaFiles({missing});
    ASSERT_TRUE(waitUntil([&] { return !window.project().Opening; }));
    ASSERT_EQ(notifier.messages.size(), 1u);
    // A single missing file gets the message made for a missing file.
    EXPECT_EQ(notifier.messages[0].text, vexa::platform::missingFileMessage(missing));
}
