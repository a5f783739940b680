/*
 * Drives MainWindow end to end through the MainWindowTest fixture. Each test builds a window with
 * the fixture's notifier and feeds it sample pictures, clips or music. Because intake runs in the
 * background, each test then waits with waitUntil until the list size is right and Opening has
 * cleared before it checks anything. The notifier records every message and answers questions from
 * notifier.answers. Runs start either from the start button, with a timer filling in the output
 * dialog, or directly through startRun, and they end on the runEnded signal. Output and
 * config/Settings.vxs land under the fixture's dir.
 */
#include <QAction>
#include <QDir>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <gtest/gtest.h>

#include "model/document.h"
#include "model/length_fit.h"
#include "model/picture_intake.h"
#include "platform/app_paths.h"
#include "platform/archive_7z.h"
#include "platform/ini_file.h"
#include "platform/media_probe.h"
#include "app/main_window_fixture.h"
#include "shell/text_table.h"
#include "support/clip_fixtures.h"

using vexa::app::MainWindow;

using vexa::test::kSamples;
using vexa::test::MainWindowTest;

TEST_F(MainWindowTest, StartsInChineseWithCommandsEnabledAsTheListsAllow)
{
    MainWindow window({}, &notifier);
    window.show();
    // The first menu title contains the Chinese word for File, which shows that the window starts
    // in Chinese without any settings.
    EXPECT_TRUE(window.menuBar()->actions().first()->text().contains(QStringLiteral("文件")));
    // Building the window is enough to write the settings file.
    EXPECT_TRUE(QFile::exists(dir.file("config/Settings.vxs")));

    QAction* clearAll = action(window, vexa::app::langText("Menu", "ClearAll"));
    QAction* clearPictures = action(window, vexa::app::langText("Menu", "ClearAllImages"));
    QAction* clearMusic = action(window, vexa::app::langText("Menu", "ClearAllAudios"));
    QAction* pause = action(window, vexa::app::langText("Menu", "Pause"));
    ASSERT_TRUE(clearAll && clearPictures && clearMusic && pause);
    EXPECT_FALSE(clearAll->isEnabled());
    EXPECT_FALSE(pause->isEnabled());

    // Three files where one does not exist: only the two real pictures join, and the missing one
    // produces exactly one message.
    window.addPictureFiles({kSamples + "product-01.jpg", kSamples + "product-04.png", dir.file("missing.jpg")});
    // Intake is asynchronous, so the test waits for the count and then for Opening to clear; the
    // command states are read only after that.
    ASSERT_TRUE(waitUntil([&] { return window.project().pictures.size() == 2; }));
    ASSERT_TRUE(waitUntil([&] { return !window.project().Opening; }));
    EXPECT_EQ(notifier.messages.size(), 1u);   // the missing file, named
    EXPECT_TRUE(clearAll->isEnabled());
    EXPECT_TRUE(clearPictures->isEnabled());
    // No music has been added yet, so clearing music stays off while clearing pictures turns on.
    EXPECT_FALSE(clearMusic->isEnabled());

    window.addMusicFiles({kSamples + "music-01.mp3"});
    // The music count is checked without waiting, so music joins the list before addMusicFiles
    // returns.
    EXPECT_EQ(window.project().music.size(), 1);
    EXPECT_TRUE(clearMusic->isEnabled());
}

TEST_F(MainWindowTest, MakesAVideoFromTheWindowsCommands)
{
    MainWindow window({}, &notifier);
    window.show();
    window.addPictureFiles({kSamples + "product-01.jpg", kSamples + "product-02.jpg", kSamples + "product-06.bmp"});
    ASSERT_TRUE(waitUntil([&] { return window.project().pictures.size() == 3 && !window.project().Opening; }));
    window.addMusicFiles({kSamples + "music-01.mp3"});
    // Fitting to 4 seconds gives the duration the probe checks later: 4000 ms, within 150.
    ASSERT_EQ(vexa::model::fitToLength(window.project(), 4, &notifier), vexa::model::FitOutcome::Fitted);
    // Refreshes the window's status from the fitted project before the run reads it.
    window.project().updateStatus();

    bool ended = false;
    QObject::connect(&window, &MainWindow::runEnded, [&] { ended = true; });
    // The person at the output dialog names the video and starts the run.
    QTimer answer;
    answer.setInterval(50);
    QObject::connect(&answer, &QTimer::timeout, [&] {
        QWidget* dialog = QApplication::activeModalWidget();
        if (!dialog || dialog->objectName() != QStringLiteral("frmSelect"))
            return;
        answer.stop();
        dialog->findChild<QLineEdit*>(QStringLiteral("edtOutputFile"))->setText(QStringLiteral("商品"));
        dialog->findChild<QPushButton*>(QStringLiteral("btnOK"))->click();
    });
    answer.start();
    window.findChild<QPushButton*>(QStringLiteral("btnStartConvert"))->click();
    // By the time click() returns, the dialog has closed and the run is under way.
    EXPECT_TRUE(window.isConverting());
    auto* start = window.findChild<QPushButton*>(QStringLiteral("btnAddImageFile"));
    ASSERT_TRUE(start);
    // The add-picture button is disabled for as long as the run goes on.
    EXPECT_FALSE(start->isEnabled());   // no adding while the run goes
    // Making the video can take long, so the wait here is 120 s.
    ASSERT_TRUE(waitUntil([&] { return ended; }, 120000));
    expectIdle(window);
    EXPECT_EQ(window.findChild<QLabel*>(QStringLiteral("Status1"))->text(), vexa::app::langText("Status", "Finished"));

    // The typed name 商品 gets .mp4 and goes into the fixture's folder.
    const QString video = dir.file("商品.mp4");
    ASSERT_TRUE(QFile::exists(video));
    const auto info = vexa::platform::probeMedia(video);
    ASSERT_TRUE(info);
    EXPECT_EQ(info->videoStreams, 1);
    EXPECT_EQ(info->audioStreams, 1);
    // The general duration is in milliseconds, so the 4-second fit appears as 4000; value_or(0)
    // makes a failed parse fail the check.
    EXPECT_NEAR(vexa::platform::mediaNumber(info->generalDuration).value_or(0), 4000, 150);
    // The window is still open, so NonNormalExit still reads 1 after a finished run.
    EXPECT_EQ(vexa::platform::IniFile(dir.file("config/Settings.vxs")).readString("options", "NonNormalExit"), "1");
}

TEST_F(MainWindowTest, AProgramThatEndedDuringARunGetsItsListsBack)
{
    // Restoring lists depends on the archiver, so the test is skipped without it.
    if (vexa::platform::archiverProgram().isEmpty())
        GTEST_SKIP() << "7-Zip is not installed";
    {
        // The window is destroyed at the end of this scope while its run goes on, and close() is
        // never called.
        MainWindow window({}, &notifier);
        window.show();
        window.addPictureFiles({kSamples + "product-01.jpg", kSamples + "product-05.jpg"});
        ASSERT_TRUE(waitUntil([&] { return window.project().pictures.size() == 2 && !window.project().Opening; }));
        ASSERT_TRUE(window.startRun(dir.path(), QStringLiteral("cut-short.mp4")));
        // The window goes without its close: as when the power fails.
    }
    // A new window finds the marks left behind and loads the previous lists again; the wait allows
    // 10 s.
    MainWindow next({}, &notifier);
    next.show();
    ASSERT_TRUE(waitUntil([&] { return next.project().pictures.size() == 2; }, 10000));
    // The pictures come back in their earlier order.
    EXPECT_TRUE(next.project().pictures.at(1)->ImageFileName.endsWith(QStringLiteral("product-05.jpg")));
}

TEST_F(MainWindowTest, StoppingFromTheProgressWindowLeavesNoVideo)
{
    MainWindow window({}, &notifier);
    window.show();
    window.addPictureFiles({kSamples + "product-01.jpg", kSamples + "product-02.jpg"});
    ASSERT_TRUE(waitUntil([&] { return window.project().pictures.size() == 2 && !window.project().Opening; }));
    // A 60-second fit keeps the run going long enough for the stop button to be clicked twice.
    ASSERT_EQ(vexa::model::fitToLength(window.project(), 60, &notifier), vexa::model::FitOutcome::Fitted);
    window.project().updateStatus();

    bool ended = false;
    QObject::connect(&window, &MainWindow::runEnded, [&] { ended = true; });
    ASSERT_TRUE(window.startRun(dir.path(), QStringLiteral("long.mp4")));
    QWidget* progress = window.findChild<QWidget*>(QStringLiteral("PregressFrm"));
    ASSERT_TRUE(progress);
    // The first stop question is answered No, so the run continues; the second, answered Yes,
    // stops it.
    notifier.answers = {vexa::platform::Answer::No};   // first thoughts: keep going
    progress->findChild<QPushButton*>(QStringLiteral("btnOK"))->click();
    EXPECT_TRUE(window.isConverting());
    notifier.answers = {vexa::platform::Answer::Yes};
    progress->findChild<QPushButton*>(QStringLiteral("btnOK"))->click();
    ASSERT_TRUE(waitUntil([&] { return ended; }, 20000));
    expectIdle(window);
    EXPECT_FALSE(QFile::exists(dir.file("long.mp4")));
    // Hidden files are counted too, so no partial video is left behind in any form.
    EXPECT_EQ(QDir(dir.path()).entryList({"*.mp4"}, QDir::Files | QDir::Hidden).size(), 0);
}

TEST_F(MainWindowTest, ARunWaitsForAClipsCopyInTheProgressWindowAndTheListKeepsTheCopy)
{
    if (vexa::test::ffmpegProgram().isEmpty())
        GTEST_SKIP() << "ffmpeg is not installed";
    // A phone clip of variable rate with sound, long enough to be waited for.
    const QString clip = dir.file("phone.mp4");
    // The setpts expression keeps frames 0–29 at 1/30 s apart and spaces every later frame 2/30 s
    // apart, so the clip has a variable frame rate; the sine input gives it sound.
    ASSERT_TRUE(vexa::test::runFfmpeg(
        {"-f", "lavfi", "-i", "testsrc2=size=640x360:rate=30:duration=4", "-f", "lavfi", "-i", "sine=duration=4",
         "-vf", "setpts='if(lt(N,30),N,30+(N-30)*2)/30/TB'", "-fps_mode", "vfr", "-ac", "2", "-c:a", "aac",
         "-pix_fmt", "yuv420p", "-c:v", "libx264", "-preset", "ultrafast", "-shortest", clip}));
    MainWindow window({}, &notifier);
    window.show();
    window.addMediaFiles({clip});
    ASSERT_TRUE(waitUntil([&] { return window.project().pictures.size() == 1 && !window.project().Opening; }));
    window.addMediaFiles({kSamples + "product-01.jpg"});
    ASSERT_TRUE(waitUntil([&] { return window.project().pictures.size() == 2 && !window.project().Opening; }));
    // The clip is marked to be copied before use, which makes the run wait for the copy in the
    // progress window.
    ASSERT_TRUE(window.project().pictures.at(0)->NeedConvert);
    ASSERT_EQ(vexa::model::fitToLength(window.project(), 6, &notifier), vexa::model::FitOutcome::Fitted);
    window.project().updateStatus();

    bool ended = false;
    QObject::connect(&window, &MainWindow::runEnded, [&] { ended = true; });
    ASSERT_TRUE(window.startRun(dir.path(), QStringLiteral("phone-video.mp4")));
    QWidget* progress = window.findChild<QWidget*>(QStringLiteral("PregressFrm"));
    ASSERT_TRUE(progress);
    QWidget* panel = progress->findChild<QWidget*>(QStringLiteral("pnlPreProcess"));
    ASSERT_TRUE(panel);
    // The copy can finish before the panel is seen, so the panel's text and the disabled pause
    // button are checked only if the run has not ended yet.
    ASSERT_TRUE(waitUntil([&] { return panel->isVisible() || ended; }));
    if (!ended) {
        EXPECT_TRUE(progress->findChild<QLabel*>(QStringLiteral("preProcessText"))->text().startsWith("视频预处理中，请稍候..."));
        EXPECT_FALSE(progress->findChild<QPushButton*>(QStringLiteral("btnPause"))->isEnabled());
    }
    ASSERT_TRUE(waitUntil([&] { return ended; }));
    EXPECT_TRUE(QFile::exists(dir.file("phone-video.mp4")));
    const vexa::model::TMyRec& converted = *window.project().pictures.at(0);
    EXPECT_TRUE(converted.hasConverted);
    // After the run, the list item keeps its copy, a file whose name ends in 100.tmp.
    EXPECT_TRUE(converted.hasConvertedFileName.endsWith("100.tmp"));
    EXPECT_TRUE(QFile::exists(converted.hasConvertedFileName));
}

TEST_F(MainWindowTest, PicturesAndClipsDroppedTogetherJoinTheListInTurn)
{
    if (vexa::test::ffmpegProgram().isEmpty())
        GTEST_SKIP() << "ffmpeg is not installed";
    const QString clip = dir.file("clip.mp4");
    ASSERT_TRUE(vexa::test::runFfmpeg(vexa::test::clipArgs("25", true) << clip));
    MainWindow window({}, &notifier);
    window.show();
    // A picture, a clip, music and a text file are dropped together. The picture and the clip join
    // the picture list in drop order, the music joins the music list, and the text file is left
    // out.
    window.addMediaFiles({kSamples + "product-01.jpg", clip, kSamples + "music-01.mp3", dir.file("notes.txt")});
    ASSERT_TRUE(waitUntil([&] { return window.project().pictures.size() == 2 && !window.project().Opening; }));
    EXPECT_FALSE(window.project().pictures.at(0)->isClip());
    EXPECT_TRUE(window.project().pictures.at(1)->isClip());
    EXPECT_TRUE(window.project().pictures.at(1)->hasAudio);
    EXPECT_EQ(window.project().music.size(), 1);
}

TEST_F(MainWindowTest, AHandedOverDocumentReplacesTheProjectAfterTheSaveQuestion)
{
    if (vexa::platform::archiverProgram().isEmpty())
        GTEST_SKIP() << "7-Zip is not installed";
    // A document made earlier: two pictures.
    vexa::model::Project saved;
    vexa::model::addPictureFiles(saved, {kSamples + "product-01.jpg", kSamples + "product-02.jpg"}, notifier);
    const QString doc = dir.file("shop.pad");
    ASSERT_TRUE(vexa::model::saveDocument(doc, saved, {}, vexa::model::DocumentKind::Simple,
                                          QString::fromLatin1(vexa::model::kDefaultDocumentPassword), notifier));

    MainWindow window({}, &notifier);
    window.show();
    window.addPictureFiles({kSamples + "product-03.jpg"});
    ASSERT_TRUE(waitUntil([&] { return window.project().pictures.size() == 1 && !window.project().Opening; }));

    notifier.messages.clear();
    // Cancel on the save question keeps the current one-picture project and asks exactly once.
    notifier.answers = {vexa::platform::Answer::Cancel};   // keep what is there
    window.openHandedOver(doc);
    EXPECT_EQ(window.project().pictures.size(), 1);
    ASSERT_EQ(notifier.messages.size(), 1u);
    EXPECT_EQ(notifier.messages[0].text, QStringLiteral("当前列表文件及其参数设置尚未保存，是否进行保存？"));

    // Answering No (do not save) lets the handed-over document replace the project with its two
    // pictures.
    notifier.answers = {vexa::platform::Answer::No};
    window.openHandedOver(doc);
    EXPECT_EQ(window.project().pictures.size(), 2);

    // Closing an unchanged document asks nothing and clears the recovery marks.
    notifier.messages.clear();
    // The document just opened is unchanged, so closing asks nothing and sets NonNormalExit to 0.
    EXPECT_TRUE(window.close());
    EXPECT_TRUE(notifier.messages.empty());
    EXPECT_EQ(vexa::platform::IniFile(dir.file("config/Settings.vxs")).readString("options", "NonNormalExit"), "0");
}
