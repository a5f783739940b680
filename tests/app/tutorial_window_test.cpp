/*
 * Drives the tutorial window through a fixture that owns a temporary folder, a settings file and a
 * recording notifier. Pages are built on disk as coloured pictures plus a UTF-8 caption file, read
 * by readTutorialPages and handed to a TutorialWindow together with a flag and a SettingsStore
 * over that settings file. The tests check paging by buttons and by clicks on the picture, and how
 * the not-again box reaches the settings file. They also check the shipped pages, and when a
 * MainWindow opens the tutorial itself or reports it missing through the notifier.
 */
#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <gtest/gtest.h>

#include "app/main_window_fixture.h"
#include "platform/ini_file.h"
#include "shell/settings_store.h"
#include "shell/tutorial_pages.h"
#include "window/tutorial_window.h"

using vexa::app::MainWindow;
using vexa::app::SettingsStore;
using vexa::app::TutorialWindow;
using vexa::test::MainWindowTest;

namespace {

class TutorialTest : public MainWindowTest {
protected:
    // Pages 1..count, each a small picture of its own colour, with captions.
    QString pagesFolder(int count)
    {
        // Each page's hue is 40 above the last (page 2 at 80), so the pictures differ, and the
        // captions file gets one line per page in page order, which the caption checks rely on.
        QDir().mkpath(dir.file("pages"));
        QByteArray captions;
        for (int n = 1; n <= count; ++n) {
            QImage page(64, 48, QImage::Format_ARGB32_Premultiplied);
            page.fill(QColor::fromHsv(n * 40, 200, 200));
            page.save(dir.file(QStringLiteral("pages/page-%1.png").arg(n)));
            captions += QStringLiteral("第 %1 页的说明\n").arg(n).toUtf8();
        }
        dir.write("pages/captions.txt", captions);
        return dir.file("pages");
    }

    // Settings of a user who has not said "not again" yet.
    void freshSettings() { dir.write("config/Settings.vxs", ("[Options]\nOPP=" + dir.path() + "/\n").toUtf8()); }

    // Builds a new SettingsStore over the settings file on every call, so each window and each
    // check gets its own.
    SettingsStore store() const { return SettingsStore(dir.file("config/Settings.vxs")); }

    static QString caption(const TutorialWindow& w)
    {
        return w.findChild<QLabel*>(QStringLiteral("tutorialCaption"))->text();
    }
};

} // namespace

TEST_F(TutorialTest, PagesGoOnByClickOrButtonBackByButtonAndCloseAfterTheLast)
{
    freshSettings();
    // The window is made on the heap and never deleted here: going past the last page must delete
    // it, which the QPointer check below shows. With true the not-again box is offered; the next
    // test passes false.
    auto* w = new TutorialWindow(vexa::app::readTutorialPages(pagesFolder(3)), true, store());
    w->show();
    ASSERT_EQ(w->pageCount(), 3);
    EXPECT_EQ(w->page(), 0);
    EXPECT_EQ(caption(*w), QStringLiteral("第 1 页的说明"));
    auto* previous = w->findChild<QPushButton*>(QStringLiteral("btnPrevious"));
    auto* next = w->findChild<QPushButton*>(QStringLiteral("btnNext"));
    // On the first page there is nothing to go back to.
    EXPECT_FALSE(previous->isEnabled());

    next->click();
    EXPECT_EQ(w->page(), 1);
    EXPECT_EQ(caption(*w), QStringLiteral("第 2 页的说明"));
    previous->click();
    EXPECT_EQ(w->page(), 0);

    // A click on the picture goes on, as the button does.
    QLabel* picture = w->findChild<QLabel*>(QStringLiteral("tutorialPicture"));
    // A press holding the left button, then a release with no buttons held, both sent straight to
    // the picture label at (5, 5), make one whole click without a real pointer.
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        QMouseEvent click(type, QPointF(5, 5), picture->mapToGlobal(QPointF(5, 5)), Qt::LeftButton,
                          type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(picture, &click);
    }
    EXPECT_EQ(w->page(), 1);
    next->click();
    // From page 1 this reaches page 2, the last of three, where the forward button takes the
    // finishing label.
    EXPECT_EQ(next->text(), QStringLiteral("完成"));

    QPointer<TutorialWindow> alive(w);
    next->click();   // past the last page: closed and gone
    // Deletion after close is deferred, so posted DeferredDelete events are flushed before the
    // QPointer can read null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(alive.isNull());
    // The box was not ticked: the tutorial still shows at the next start.
    EXPECT_FALSE(store().tutorialSuppressed());
}

TEST_F(TutorialTest, TheNotAgainBoxIsStoredWhenTickedAndNotOfferedWhenAskedFor)
{
    freshSettings();
    auto* first = new TutorialWindow(vexa::app::readTutorialPages(pagesFolder(2)), true, store());
    first->show();
    // Ticking the box and closing is enough for NoShowHelp to be written as 1 under Options, read
    // back here straight from the file.
    first->findChild<QCheckBox*>(QStringLiteral("chkNoShow"))->setChecked(true);
    first->close();
    EXPECT_EQ(vexa::platform::IniFile(dir.file("config/Settings.vxs")).readString("Options", "NoShowHelp"), "1");

    // Rewriting the settings drops NoShowHelp again; the second window reuses the pages folder
    // made above.
    freshSettings();
    auto* asked = new TutorialWindow(vexa::app::readTutorialPages(dir.file("pages")), false, store());
    asked->show();
    // With the flag false, as when the user asks for the tutorial, the box is hidden and closing
    // stores no suppression.
    EXPECT_FALSE(asked->findChild<QCheckBox*>(QStringLiteral("chkNoShow"))->isVisible());
    asked->close();
    EXPECT_FALSE(store().tutorialSuppressed());
}

TEST_F(TutorialTest, TheShippedTutorialHasACaptionForEveryPage)
{
    // The source tree's tutorial must have at least three pages, each with a caption and a picture
    // at least 600 pixels wide; failures name the picture path. A folder that does not exist gives
    // no pages.
    const auto pages = vexa::app::readTutorialPages(QStringLiteral(VEXA_SOURCE_DATA_DIR "/tutorial"));
    ASSERT_GE(pages.size(), 3u);
    for (const vexa::app::TutorialPage& page : pages) {
        EXPECT_FALSE(page.caption.isEmpty()) << page.picture.toStdString();
        const QImage picture(page.picture);
        EXPECT_GE(picture.width(), 600) << page.picture.toStdString();
    }
    EXPECT_TRUE(vexa::app::readTutorialPages(dir.file("nothing-here")).empty());
}

TEST_F(TutorialTest, AFreshStartShowsTheTutorialUnlessTheUserSaidNotAgain)
{
    {
        freshSettings();
        MainWindow window({}, &notifier);
        window.show();
        // The tutorial opens after the main window shows, so the test polls for up to 5000 ms
        // instead of checking at once.
        ASSERT_TRUE(waitUntil([&] { return window.findChild<TutorialWindow*>() != nullptr; }, 5000));
        auto* shown = window.findChild<TutorialWindow*>();
        EXPECT_TRUE(shown->findChild<QCheckBox*>(QStringLiteral("chkNoShow"))->isVisible());
        // Just inside the main window.
        EXPECT_EQ(shown->geometry(), window.geometry().adjusted(5, 5, -5, -5));
    }
    writeSettings(0);   // holds NoShowHelp
    MainWindow window({}, &notifier);
    window.show();
    // Waits 1500 ms so a tutorial that would open late has time to appear before its absence is
    // checked.
    spin(1500);
    EXPECT_EQ(window.findChild<TutorialWindow*>(), nullptr);

    // Asked for from the help menu it shows all the same, without the box.
    QAction* menu = window.findChild<QAction*>(QStringLiteral("MenuEaseHelp"));
    ASSERT_TRUE(menu);
    menu->trigger();
    ASSERT_TRUE(waitUntil([&] { return window.findChild<TutorialWindow*>() != nullptr; }, 5000));
    EXPECT_FALSE(window.findChild<TutorialWindow*>()->findChild<QCheckBox*>(QStringLiteral("chkNoShow"))->isVisible());
    // Opening the tutorial from the menu must report nothing through the notifier.
    EXPECT_TRUE(notifier.messages.empty());
}

TEST_F(TutorialTest, AMissingTutorialIsReportedAtStartInsteadOfShown)
{
    // The installed data but for the tutorial.
    const QDir shipped(QStringLiteral(VEXA_SOURCE_DATA_DIR));
    // The data folder links every shipped entry except the tutorial folder, and AppPaths points at
    // it, so only the tutorial is missing.
    ASSERT_TRUE(QDir().mkpath(dir.file("data")));
    for (const QString& entry : shipped.entryList(QDir::AllEntries | QDir::NoDotAndDotDot)) {
        if (entry == QLatin1String("tutorial"))
            continue;
        ASSERT_TRUE(QFile::link(shipped.filePath(entry), dir.file("data/" + entry))) << entry.toStdString();
    }
    vexa::platform::AppPaths::configure(dir.file("data"), dir.file("config"), dir.file("cache"));
    freshSettings();
    MainWindow window({}, &notifier);
    window.show();
    // The missing tutorial shows up as a notifier message with tutorialMissingText, and no
    // TutorialWindow is made.
    ASSERT_TRUE(waitUntil([&] { return !notifier.messages.empty(); }, 5000));
    EXPECT_EQ(notifier.messages.front().text, vexa::app::tutorialMissingText());
    EXPECT_EQ(window.findChild<TutorialWindow*>(), nullptr);
}
