/*
 * Checks the texts built for windows and messages against the shipped language file and Qt's own
 * translations. Tests point AppPaths at the source data folder and load the language table through
 * ChineseTexts for their length. At the end they reset AppPaths to empty paths so later tests see
 * no data folder. The cases cover the add-file and save-question texts, the message for files that
 * could not be added, the interface locale with Qt's translated buttons, and the program name in
 * window titles.
 */
#include <QCoreApplication>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTranslator>
#include <gtest/gtest.h>

#include "platform/app_paths.h"
#include "platform/notifier.h"
#include "platform/picture_probe.h"
#include "shell/close_flow.h"
#include "shell/intake_messages.h"
#include "shell/qt_translations.h"
#include "shell/settings_store.h"
#include "shell/text_table.h"
#include "support/recording_notifier.h"
#include "support/temp_dir.h"
#include "window/application_identity.h"
#include "window/main_window.h"
#include "window/options_dialog.h"
#include "window/output_dialog.h"
#include "window/progress_window.h"

using namespace vexa::app;

namespace {

// The texts of the shipped language file for the length of a test.
struct ChineseTexts {
    // Loads the installed language file as the current table; the destructor sets an empty table
    // so its texts do not reach later tests.
    ChineseTexts() { TextTable::setCurrent(TextTable::load(TextTable::installedLanguageFile())); }
    ~ChineseTexts() { TextTable::setCurrent({}); }
};

// The title a desktop shows for a window: Qt's platforms append the
// application's display name, when one is set, to a title not ending with it.
QString shownTitle(const QString& title)
{
    const QString display = QGuiApplication::applicationDisplayName();
    // With no display name set, Qt returns the application name as the display name, so nothing is
    // appended.
    if (display == QCoreApplication::applicationName() || title.endsWith(display))
        return title;
    return title + QStringLiteral(" \u2014 ") + display;
}

} // namespace

TEST(WindowWords, TheAddingAndSavingTextsComeFromTheTable)
{
    vexa::platform::AppPaths::configure(QStringLiteral(VEXA_SOURCE_DATA_DIR), {}, {});
    ChineseTexts chinese;
    // Only the file name of the path appears in the status text, spaces included.
    EXPECT_EQ(addFileStatusText(QStringLiteral("/home/shop/春季 新品.jpg")), QStringLiteral("添加文件 : 春季 新品.jpg"));
    EXPECT_EQ(modifiedDocumentQuestion(QStringLiteral("/home/shop/shop1.pad")),
              QStringLiteral("文件“shop1.pad”已修改，是否进行保存？"));
    vexa::platform::AppPaths::configure({}, {}, {});
}

TEST(WindowWords, BadFilesMakeOneMessageNamingEach)
{
    using R = BadFile::Reason;
    vexa::test::TempDir dir;
    // broken.jpg exists but holds bytes that are not a picture; gone.jpg is never created.
    const QString broken = dir.write("broken.jpg", "no picture");
    const QString gone = dir.file("gone.jpg");
    // No files give an empty message, and one missing or unreadable file gives the platform's
    // single-file message. Anything else gives a counted list with one line per file, even the
    // lone NotMedia file ("1 files"). A third field with the loader's own words replaces the
    // generic reason on its line, or is the whole message when alone.
    const struct {
        std::vector<BadFile> files;
        QString expected;
    } cases[] = {
        {{}, QString()},
        {{{gone, R::Missing}}, vexa::platform::missingFileMessage(gone)},
        {{{broken, R::Unreadable}}, vexa::platform::undecodableFileMessage(broken)},
        {{{QStringLiteral("/a/notes.txt"), R::NotMedia}}, QStringLiteral("1 files could not be added:\n/a/notes.txt : not a picture, video or music file")},
        {{{gone, R::Missing}, {broken, R::Unreadable}},
         QStringLiteral("2 files could not be added:\n%1 : not found\n%2 : damaged, or in a format that is not supported")
             .arg(gone, broken)},
        // The loader's own words (a picture too large to open) are kept.
        {{{broken, R::Unreadable, QStringLiteral("too large: ") + broken}}, QStringLiteral("too large: ") + broken},
        {{{gone, R::Missing}, {broken, R::Unreadable, QStringLiteral("too large: ") + broken}},
         QStringLiteral("2 files could not be added:\n%1 : not found\ntoo large: %2").arg(gone, broken)},
    };
    // The file count is printed on failure to tell the cases apart.
    for (const auto& c : cases)
        EXPECT_EQ(badFilesMessage(c.files), c.expected) << c.files.size();
}

TEST(WindowWords, AChineseInterfaceGetsQtsOwnChineseButtons)
{
    vexa::platform::AppPaths::configure(QStringLiteral(VEXA_SOURCE_DATA_DIR), {}, {});
    const QLocale locale = interfaceLocale(TextTable::installedLanguageFile());
    EXPECT_EQ(locale.language(), QLocale::Chinese);
    // A language file that does not exist falls back to English, and English installs no Qt
    // translator.
    EXPECT_EQ(interfaceLocale(QStringLiteral("/no/such/ZPV_CHS.lang")).language(), QLocale::English);
    EXPECT_EQ(installQtTranslations(QLocale(QLocale::English)), nullptr);

    QTranslator* translator = installQtTranslations(locale);
    ASSERT_NE(translator, nullptr) << "Qt's translations are not installed";
    {
        QMessageBox box(QMessageBox::Question, QStringLiteral("t"), QStringLiteral("?"),
                        QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        // The Yes and Cancel buttons of a standard message box must carry Qt's own Chinese words.
        EXPECT_TRUE(box.button(QMessageBox::Yes)->text().contains(QStringLiteral("是")))
            << box.button(QMessageBox::Yes)->text().toStdString();
        EXPECT_TRUE(box.button(QMessageBox::Cancel)->text().contains(QStringLiteral("取消")));
    }
    // Removing and deleting the translator gives later tests Qt's English buttons again.
    QCoreApplication::removeTranslator(translator);
    delete translator;
    vexa::platform::AppPaths::configure({}, {}, {});
}

TEST(WindowWords, EveryWindowTitleNamesTheProgramOnce)
{
    // nameApplication changes the application name, so the test's own name is saved here and put
    // back at the end.
    const QString testName = QCoreApplication::applicationName();
    nameApplication();
    vexa::test::TempDir dir;
    vexa::platform::AppPaths::configure(QStringLiteral(VEXA_SOURCE_DATA_DIR), dir.file("config"), dir.file("cache"));
    ChineseTexts chinese;
    SettingsStore store(dir.file("Settings.vxs"));
    Settings settings = store.Init(dir.path() + QStringLiteral("/"));
    vexa::test::RecordingNotifier notifier;

    MainWindow window({}, &notifier);
    OptionsDialog options(settings, store);
    OutputDialog output(dir.path(), {}, QStringLiteral(".mp4"), false, store);
    ProgressWindow progress(1000000, {}, nullptr);
    const QString title = vexa::platform::applicationTitle();
    // Each of the four windows must show the program title exactly once, counted in the title as
    // the desktop would show it.
    for (const QWidget* w : std::initializer_list<const QWidget*>{&window, &options, &output, &progress}) {
        const QString shown = shownTitle(w->windowTitle());
        EXPECT_EQ(shown.count(title), 1) << shown.toStdString();
    }
    // The options dialog puts its caption from the language table after the title and a plain
    // hyphen.
    EXPECT_EQ(options.windowTitle(), title + QStringLiteral(" - ") + langText("Optionsfrm", "Caption"));
    vexa::platform::AppPaths::configure({}, {}, {});
    QCoreApplication::setApplicationName(testName);
}
