#pragma once

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

#include "model/length_fit.h"
#include "platform/app_paths.h"
#include "shell/text_table.h"
#include "support/recording_notifier.h"
#include "support/temp_dir.h"
#include "window/desktop_services.h"
#include "window/main_window.h"

namespace vexa::test {

inline const QString kSamples = QStringLiteral(VEXA_SOURCE_DATA_DIR "/samples/");

// The desktop as the person meets it: it records what the window asked it to
// open and answers as told (false: nothing on the desktop can open it).
class FakeDesktop final : public app::DesktopServices {
public:
    bool openFile(const QString& file) override { return note(QStringLiteral("play ") + file); }
    bool openFolder(const QString& folder) override { return note(QStringLiteral("folder ") + folder); }
    bool revealFile(const QString& file) override { return note(QStringLiteral("reveal ") + file); }

    QStringList requests;
    bool answer = true;

private:
    bool note(const QString& request)
    {
        requests << request;
        return answer;
    }
};

// A user of their own: settings, cache and output under a scratch folder,
// with no action after a run unless a test asks for one and no tutorial
// greeting every window.
class MainWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        platform::AppPaths::configure(QStringLiteral(VEXA_SOURCE_DATA_DIR), dir.file("config"), dir.file("cache"));
        writeSettings(0);
        app::TextTable::setCurrent(app::TextTable::load(app::TextTable::installedLanguageFile()));
    }
    void TearDown() override
    {
        platform::AppPaths::configure({}, {}, {});
        app::TextTable::setCurrent({});
    }

    void writeSettings(int afterDone)
    {
        dir.write("config/Settings.vxs",
                  ("[Options]\nAfterDone=" + QString::number(afterDone) + "\nNoShowHelp=1\nOPP=" + dir.path() +
                   "/\n"
                   // The hint after the first pictures were added has been read.
                   "[Hint]\nEditImage=1\n")
                      .toUtf8());
    }

    template <typename Done>
    static bool waitUntil(Done done, int ms = 60000)
    {
        QElapsedTimer clock;
        clock.start();
        while (!done() && clock.elapsed() < ms)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        return done();
    }
    static void spin(int ms)
    {
        waitUntil([] { return false; }, ms);
    }

    static QAction* action(app::MainWindow& w, const QString& text)
    {
        for (QAction* a : w.findChildren<QAction*>())
            if (a->text() == text)
                return a;
        return nullptr;
    }

    // Two pictures fitted to `seconds`, ready for a run.
    void addTwoPictures(app::MainWindow& window, int seconds)
    {
        window.addPictureFiles({kSamples + "product-01.jpg", kSamples + "product-02.jpg"});
        ASSERT_TRUE(waitUntil([&] { return window.project().pictures.size() == 2 && !window.project().Opening; }));
        ASSERT_EQ(model::fitToLength(window.project(), seconds, &notifier), model::FitOutcome::Fitted);
        window.project().updateStatus();
    }

    // Answers the first modal box of this name with `answer` once it shows.
    static void whenModalShows(const QString& name, std::function<void(QWidget*)> answer)
    {
        auto* poll = new QTimer;
        poll->setInterval(50);
        QObject::connect(poll, &QTimer::timeout, [poll, name, answer] {
            QWidget* modal = QApplication::activeModalWidget();
            if (!modal || modal->objectName() != name)
                return;
            poll->stop();
            poll->deleteLater();
            answer(modal);
        });
        poll->start();
    }

    // The window as it stands between runs: start offered, commands on.
    static void expectIdle(app::MainWindow& w)
    {
        EXPECT_FALSE(w.isConverting());
        auto* start = w.findChild<QPushButton*>(QStringLiteral("btnStartConvert"));
        ASSERT_TRUE(start);
        EXPECT_EQ(start->text(), app::langText("ToolBar", "StartConvert"));
        EXPECT_TRUE(start->isEnabled());
        EXPECT_TRUE(w.menuBar()->isEnabled());
        for (const char* name : {"btnAddImageFile", "btnAddAudioFile", "btnTemplate", "btnRemoveSelected"})
            EXPECT_TRUE(w.findChild<QPushButton*>(QLatin1String(name))->isEnabled()) << name;
        for (const QString& text : {QStringLiteral("打开文档(&O)..."), QStringLiteral("清空缓存目录")})
            EXPECT_TRUE(action(w, text)->isEnabled()) << text.toStdString();
        EXPECT_NE(w.findChild<QLabel*>(QStringLiteral("Status1"))->text(), app::langText("Status", "Progress"));
        const QWidget* progress = w.findChild<QWidget*>(QStringLiteral("PregressFrm"));
        EXPECT_TRUE(!progress || !progress->isVisible());   // closed, deleted later
    }

    vexa::test::TempDir dir;
    vexa::test::RecordingNotifier notifier;
};

} // namespace vexa::test
