/*
 * Drives the decorations settings dialog both on its own and as opened from the main window and
 * from the output dialog. A DecorationsDialog is built from a Decorations value, a Context, a
 * settings store and a starting page. Its controls are changed as a person would change them, and
 * stored() is read back. Modal file, colour and editor dialogs are answered by whenModalShows
 * handlers, which are registered before the click that opens them. Pictures are small one-colour
 * PNG files written into the fixture's temp folder.
 */
#include <QApplication>
#include <QCheckBox>
#include <QColorDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <gtest/gtest.h>

#include "app/main_window_fixture.h"
#include "support/clip_fixtures.h"
#include "platform/ini_file.h"
#include "shell/decoration_messages.h"
#include "window/decorations_dialog.h"

using namespace vexa;
using app::DecorationsDialog;
using app::MainWindow;
using test::MainWindowTest;

namespace {

// Writes a 64x36 picture filled with one colour and returns its path. A failed save is recorded as
// a test failure, but the path is still returned and the caller goes on.
QString makePicture(const test::TempDir& dir, const QString& name, QColor colour)
{
    QImage picture(64, 36, QImage::Format_RGB32);
    picture.fill(colour);
    const QString path = dir.file(name);
    EXPECT_TRUE(picture.save(path));
    return path;
}

// Finds a named child of the given type. A missing control fails the test with its name in the
// message and returns null.
template <typename T>
T* control(QWidget* w, const char* name)
{
    T* c = w->findChild<T*>(QLatin1String(name));
    EXPECT_TRUE(c) << name;
    return c;
}

// Sends a left press and then a release at (3, 3) inside the widget. Labels and check boxes that
// react to the press itself are reached this way rather than through clicked().
void press(QWidget* w)
{
    const QPointF at(3, 3);
    QMouseEvent down(QEvent::MouseButtonPress, at, w->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w, &down);
    // The release carries Qt::NoButton as the buttons still held, as a real release does.
    QMouseEvent up(QEvent::MouseButtonRelease, at, w->mapToGlobal(at), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(w, &up);
}

// Clicks one standard button of the dialog's only button box. The box is taken to exist.
void closeWith(QWidget* dialog, QDialogButtonBox::StandardButton which)
{
    dialog->findChild<QDialogButtonBox*>()->button(which)->click();
}

// Collects, in order, the indexes of the pcMoreSet tabs that are visible. Hidden tabs keep their
// index, so page numbers mean the same page whatever is shown.
std::vector<int> shownTabs(QWidget* dialog)
{
    auto* tabs = dialog->findChild<QTabWidget*>(QStringLiteral("pcMoreSet"));
    std::vector<int> shown;
    for (int i = 0; i < tabs->count(); ++i)
        if (tabs->isTabVisible(i))
            shown.push_back(i);
    return shown;
}

int currentTab(QWidget* dialog)
{
    return dialog->findChild<QTabWidget*>(QStringLiteral("pcMoreSet"))->currentIndex();
}

// Adds dialog helpers to the main-window fixture, which supplies dir, notifier, whenModalShows and
// the window helpers used below.
class DecorationsDialogTest : public MainWindowTest {
protected:
    // The context is a 320x180 output frame with the temp folder, ending in a slash, as the
    // picture folder. Scene and show mode are 0 unless given.
    DecorationsDialog::Context context(int sceneMode = 0, int showMode = 0) const
    {
        DecorationsDialog::Context c;
        c.outputFrame = QSize(320, 180);
        c.sceneMode = sceneMode;
        c.showMode = showMode;
        c.pictureFolder = dir.path() + '/';
        return c;
    }
    // This is the same file that OkStoresAPictureHeader later reads back through IniFile to check
    // the remembered folder.
    app::SettingsStore store() const { return app::SettingsStore(dir.file("config/Settings.vxs")); }

    // The person picks `path` in the next file dialog.
    static void pickFile(const QString& path)
    {
        // The handler must be in place before the browse click, because the browse runs the file
        // dialog modally inside click().
        whenModalShows(QStringLiteral("dlgOpenDecoration"), [path](QWidget* w) {
            // Typed as a whole path: the dialog's folder view loads in its own time.
            auto* name = w->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            ASSERT_TRUE(name);
            name->setText(path);
            static_cast<QDialog*>(w)->accept();   // as the dialog's own button does
        });
    }
};

} // namespace

// Which pages show: the edge without a scene, the background without a scene
// and not for show mode 2, the watermark always; the header and trailer only
// when asked for. A page the template does not offer opens the first shown.
TEST_F(DecorationsDialogTest, ShowsThePagesTheTemplateOffers)
{
    // Each case gives a scene mode, a show mode, the page asked for, the indexes expected to be
    // visible and the tab expected to open.
    struct Case {
        int sceneMode, showMode, page;
        std::vector<int> shown;
        int current;
    };
    // The fallback can be traced in the {0, 2, BackgroundPage} case: show mode 2 hides page 3, so
    // the dialog opens the first shown tab, 2. In the {1, 0, EdgePage} case a scene hides the edge
    // page, so tab 4 opens.
    const Case cases[] = {
        {0, 0, DecorationsDialog::kFirstShownPage, {2, 3, 4}, 2},
        {0, 2, DecorationsDialog::kFirstShownPage, {2, 4}, 2},
        {1, 0, DecorationsDialog::kFirstShownPage, {4}, 4},
        {2, 1, DecorationsDialog::kFirstShownPage, {4}, 4},
        {0, 0, DecorationsDialog::HeaderPage, {0, 2, 3, 4}, 0},
        {1, 0, DecorationsDialog::TrailerPage, {1, 4}, 1},
        {0, 0, DecorationsDialog::BackgroundPage, {2, 3, 4}, 3},
        {1, 0, DecorationsDialog::EdgePage, {4}, 4},
        {0, 2, DecorationsDialog::BackgroundPage, {2, 4}, 2},
    };
    for (const Case& c : cases) {
        // A fresh dialog is built for each case, and the page asked for is the constructor's
        // fourth argument.
        DecorationsDialog dialog({}, context(c.sceneMode, c.showMode), store(), c.page, notifier);
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("更多输出设置"));
        EXPECT_EQ(shownTabs(&dialog), c.shown) << c.sceneMode << "/" << c.showMode << " page " << c.page;
        EXPECT_EQ(currentTab(&dialog), c.current) << c.sceneMode << "/" << c.showMode << " page " << c.page;
    }
}

// A picture header of 6 s with the music starting with it; the folder the
// picture came from is remembered.
TEST_F(DecorationsDialogTest, OkStoresAPictureHeader)
{
    const QString picture = makePicture(dir, QStringLiteral("Head.png"), Qt::red);
    DecorationsDialog dialog({}, context(), store(), DecorationsDialog::HeaderPage, notifier);
    control<QGroupBox>(&dialog, "gbHeader")->setChecked(true);
    // The answer is queued first, and the browse click below then shows the file dialog and takes
    // the path.
    pickFile(picture);
    control<QPushButton>(&dialog, "btnHeaderBrowse")->click();
    // The edit shows only the file name, while stored() keeps the full path.
    EXPECT_EQ(control<QLineEdit>(&dialog, "edtHeaderFile")->text(), QStringLiteral("Head.png"));
    EXPECT_TRUE(control<QPushButton>(&dialog, "btnHeaderEdit")->isEnabled());
    EXPECT_TRUE(control<QPushButton>(&dialog, "btnHeaderRemove")->isEnabled());
    // The preview shows the red picture.
    const QPixmap preview = control<QLabel>(&dialog, "imgHeader")->pixmap();
    ASSERT_FALSE(preview.isNull());
    // The preview may be scaled, but the centre pixel of a one-colour picture stays red at any
    // size.
    EXPECT_EQ(preview.toImage().pixelColor(preview.width() / 2, preview.height() / 2), QColor(Qt::red));
    auto* seconds = control<QSpinBox>(&dialog, "sedtHeader");
    EXPECT_EQ(seconds->minimum(), 2);
    EXPECT_EQ(seconds->maximum(), 100);
    // The value 6 lies inside the 2..100 range checked above. It is stored as 6000000, so
    // durations count millionths of a second.
    seconds->setValue(6);
    auto* fromHeader = control<QCheckBox>(&dialog, "chkHeaderMute");
    EXPECT_EQ(fromHeader->text(), QStringLiteral("从片头开始播放歌曲"));
    fromHeader->setChecked(true);

    const model::Decorations d = dialog.stored();
    EXPECT_TRUE(d.header.enabled);
    EXPECT_EQ(d.header.file, picture);   // the case of the path is kept
    // Six seconds times 1000000 gives the 6000000 expected here.
    EXPECT_EQ(d.header.duration, 6000000);
    EXPECT_TRUE(d.header.soundFlag);
    // With the music starting at the picture header, the music offset is minus the header's
    // duration: 6 s gives -6000000.
    EXPECT_EQ(d.headerMusicOffset(), -6000000);
    // The trailer was never touched, so it stays off with a duration of 0.
    EXPECT_FALSE(d.trailer.enabled);
    EXPECT_EQ(d.trailer.duration, 0);
    // Picking the header file makes its folder the dialog's picture folder. The same folder is
    // written to the store's [Options] section under HOD.
    EXPECT_EQ(dialog.pictureFolder(), dir.path() + '/');
    EXPECT_EQ(platform::IniFile(dir.file("config/Settings.vxs")).readString("Options", "HOD"), dir.path() + '/');

    // Removed, the header is off and its layers go with the file.
    model::Decorations withLayers;
    withLayers.header.enabled = true;
    withLayers.header.file = picture;
    withLayers.header.stickers = QStringLiteral("kept until the file goes");
    // The header opens with stickers, which stored() keeps for as long as the file stays.
    DecorationsDialog again(withLayers, context(), store(), DecorationsDialog::HeaderPage, notifier);
    EXPECT_TRUE(control<QGroupBox>(&again, "gbHeader")->isChecked());
    EXPECT_EQ(again.stored().header.stickers, withLayers.header.stickers);
    // Remove switches the header off and clears the stickers together with the file.
    control<QPushButton>(&again, "btnHeaderRemove")->click();
    EXPECT_FALSE(again.stored().header.enabled);
    EXPECT_TRUE(again.stored().header.stickers.isEmpty());
}

// A decoration is on only while its file exists: a ticked header or a
// background whose file has gone is stored off.
TEST_F(DecorationsDialogTest, FilesThatAreGoneAreNotSwitchedOn)
{
    model::Decorations current;
    current.header.enabled = true;
    current.header.file = dir.file("gone-header.png");
    current.backgroundEnabled = true;
    current.backgroundFile = dir.file("gone-background.png");
    // Neither file exists, because nothing was ever written under these names.
    DecorationsDialog dialog(current, context(), store(), DecorationsDialog::HeaderPage, notifier);
    auto* header = control<QGroupBox>(&dialog, "gbHeader");
    // Opened with a missing file, the header group starts unticked even though the Decorations
    // value had it on.
    EXPECT_FALSE(header->isChecked());
    // Ticking the group by hand does not make the header count as on. stored() still reports it
    // off, with zero duration and zero music offset.
    header->setChecked(true);
    EXPECT_FALSE(control<QPushButton>(&dialog, "btnHeaderEdit")->isEnabled());
    // The missing file's name is still shown in the edit, while Edit stays disabled.
    EXPECT_EQ(control<QLineEdit>(&dialog, "edtHeaderFile")->text(), QStringLiteral("gone-header.png"));
    EXPECT_FALSE(control<QGroupBox>(&dialog, "gbBG")->isChecked());
    control<QGroupBox>(&dialog, "gbBG")->setChecked(true);

    const model::Decorations d = dialog.stored();
    EXPECT_FALSE(d.header.enabled);
    EXPECT_EQ(d.header.duration, 0);
    EXPECT_EQ(d.headerMusicOffset(), 0);
    EXPECT_FALSE(d.backgroundEnabled);
    // The background is stored off but keeps its path, so only the switch is lost.
    EXPECT_EQ(d.backgroundFile, current.backgroundFile);
}

// A clip header lasts its own length at its own rate; a clip without sound
// has none to keep, whatever the box says.
TEST_F(DecorationsDialogTest, OkProbesAClipHeader)
{
    if (test::ffmpegProgram().isEmpty())
        GTEST_SKIP() << "ffmpeg is not installed";
    const QString silent = dir.file("Intro.mp4");
    // This is the 2-second, 25 fps clip named silent; the header's duration, rate and aspect are
    // probed from it.
    ASSERT_TRUE(test::runFfmpeg(test::clipArgs("25", false, 2.0) << silent));
    model::Decorations current;
    current.header.enabled = true;
    current.header.kind = model::SegmentDecoration::Clip;
    current.header.file = silent;
    DecorationsDialog dialog(current, context(), store(), DecorationsDialog::HeaderPage, notifier);
    auto* box = control<QCheckBox>(&dialog, "chkHeaderMute");
    // For a clip header the same box carries a different text than for a picture header, and it
    // opens unticked here.
    EXPECT_EQ(box->text(), QStringLiteral("不保留视频中的声音"));
    EXPECT_FALSE(box->isChecked());
    // Edit stays disabled for a clip header.
    EXPECT_FALSE(control<QPushButton>(&dialog, "btnHeaderEdit")->isEnabled());

    const model::SegmentDecoration header = dialog.stored().header;
    EXPECT_TRUE(header.enabled);
    EXPECT_TRUE(header.isClip());
    // The duration comes from probing the file: about 2000000 for 2 s, allowing 0.1 s either way.
    EXPECT_NEAR(double(header.duration), 2000000.0, 100000.0);
    EXPECT_DOUBLE_EQ(header.clipRate, 25.0);
    EXPECT_NEAR(header.clipAspect, 4.0 / 3.0, 0.01);
    // The box is unticked, yet soundFlag is stored true because the clip has no sound to keep. The
    // music offset also stays 0 for a clip header.
    EXPECT_TRUE(header.soundFlag);
    EXPECT_EQ(dialog.stored().headerMusicOffset(), 0);
}

// The background picture and colour: the colour is stored with red in the
// low byte.
TEST_F(DecorationsDialogTest, OkStoresTheBackgroundAndItsColour)
{
    const QString picture = makePicture(dir, QStringLiteral("bg.png"), Qt::blue);
    DecorationsDialog dialog({}, context(), store(), DecorationsDialog::BackgroundPage, notifier);
    auto* group = control<QGroupBox>(&dialog, "gbBG");
    group->setChecked(true);
    // With no file chosen the group is held to 55 pixels high, and once a picture is picked it
    // grows to 351.
    EXPECT_EQ(group->maximumHeight(), 55);
    pickFile(picture);
    control<QPushButton>(&dialog, "btnBGBrowse")->click();
    EXPECT_EQ(control<QLineEdit>(&dialog, "edtBGFile")->text(), QStringLiteral("bg.png"));
    EXPECT_EQ(group->maximumHeight(), 351);
    EXPECT_TRUE(control<QPushButton>(&dialog, "btnBGRemove")->isEnabled());

    // The colour dialog is answered with red 0x11, green 0x22 and blue 0x33.
    whenModalShows(QStringLiteral("dlgColour"), [](QWidget* w) {
        auto* colours = static_cast<QColorDialog*>(w);
        colours->setCurrentColor(QColor(0x11, 0x22, 0x33));
        colours->accept();
    });
    control<QPushButton>(&dialog, "btnColor")->click();

    const model::Decorations d = dialog.stored();
    EXPECT_TRUE(d.backgroundEnabled);
    EXPECT_EQ(d.backgroundFile, picture);
    // The colour is stored as 0x332211: red 0x11 in the lowest byte, green 0x22 next and blue 0x33
    // above it.
    EXPECT_EQ(d.backgroundColour, 0x332211u);
}

// The "视频装饰" button opens the first page shown; Cancel stores nothing, OK
// stores the change, marks the project modified and shows its "√" panel.
TEST_F(DecorationsDialogTest, TheDecorationButtonOpensTheDialog)
{
    MainWindow window({}, &notifier);
    window.show();
    auto* share = control<QPushButton>(&window, "btnShare");
    EXPECT_EQ(share->text(), QStringLiteral("视频装饰"));
    EXPECT_TRUE(share->toolTip().contains(QStringLiteral("设置主图视频边框和水印等装饰")));
    const QString picture = makePicture(dir, QStringLiteral("wall.png"), Qt::green);
    // This copy lets the test show that Cancel leaves the decorations exactly as they were.
    const model::Decorations before = window.project().decorations;

    int opened = -1;
    whenModalShows(QStringLiteral("frmMoreSet"), [&](QWidget* dialog) {
        opened = currentTab(dialog);
        control<QGroupBox>(dialog, "gbBG")->setChecked(true);
        pickFile(picture);
        control<QPushButton>(dialog, "btnBGBrowse")->click();
        closeWith(dialog, QDialogButtonBox::Cancel);
    });
    share->click();
    // With no scene template the edge page is the first one shown, so the button opens there.
    EXPECT_EQ(opened, DecorationsDialog::EdgePage);
    // The background picked inside the cancelled dialog was dropped, and the project is not marked
    // modified.
    EXPECT_EQ(window.project().decorations, before);
    EXPECT_FALSE(window.project().ProjectModified);
    auto* backgroundPanel = control<QLabel>(&window, "spSkinStatusPanelBG");
    // The background status panel stays hidden while no background is on.
    EXPECT_FALSE(backgroundPanel->isVisible());

    whenModalShows(QStringLiteral("frmMoreSet"), [&](QWidget* dialog) {
        control<QGroupBox>(dialog, "gbBG")->setChecked(true);
        pickFile(picture);
        control<QPushButton>(dialog, "btnBGBrowse")->click();
        closeWith(dialog, QDialogButtonBox::Ok);
    });
    share->click();
    // OK takes the picked background, marks the project modified and shows the background panel.
    EXPECT_TRUE(window.project().decorations.backgroundEnabled);
    EXPECT_EQ(window.project().decorations.backgroundFile, picture);
    EXPECT_TRUE(window.project().ProjectModified);
    EXPECT_TRUE(backgroundPanel->isVisible());
    EXPECT_TRUE(backgroundPanel->text().contains(QStringLiteral("√")));
    // The frame panel stays hidden because no edge was set.
    EXPECT_FALSE(control<QLabel>(&window, "spSkinStatusPanelFrame")->isVisible());
}

// The buttons that lay a decoration out on a picture ask for pictures first;
// with pictures they open the editor on the button's decoration. Cancelled,
// the editor stores nothing and the picture list is never touched.
TEST_F(DecorationsDialogTest, EditButtonsLeaveThePictureListAlone)
{
    MainWindow window({}, &notifier);
    window.show();
    // spin(100) lets the new window's pending events run. Clearing the messages afterwards leaves
    // only those raised by the buttons.
    spin(100);
    notifier.messages.clear();
    QStringList editors;   // the captions of the editors that opened
    // pressAll opens the decorations dialog by pressing a status panel, moves to the given page
    // and presses each named button on it, then cancels. When editorOpens is true, each press
    // expects a frmEdit editor, whose caption is recorded before its Cancel.
    const auto pressAll = [&](int page, std::vector<const char*> buttons, bool editorOpens) {
        whenModalShows(QStringLiteral("frmMoreSet"), [&, page, buttons, editorOpens](QWidget* dialog) {
            for (const char* name : buttons) {
                // A person presses the button on its own page.
                control<QTabWidget>(dialog, "pcMoreSet")->setCurrentIndex(page);
                if (editorOpens)
                    whenModalShows(QStringLiteral("frmEdit"), [&](QWidget* editor) {
                        editors << editor->windowTitle();
                        control<QPushButton>(editor, "btnCancel")->click();
                    });
                control<QPushButton>(dialog, name)->click();
            }
            closeWith(dialog, QDialogButtonBox::Cancel);
        });
        // Page 0 is reached through the header panel and every other page through the background
        // panel. The dialog is then moved to the page by setCurrentIndex.
        press(control<QLabel>(&window, page == 0 ? "spSkinStatusPanelHeader" : "spSkinStatusPanelBG"));
    };
    // A header that is on shows its panel, which opens the header page.
    window.project().decorations.header.enabled = true;
    window.project().decorations.header.file = makePicture(dir, QStringLiteral("head.png"), Qt::white);
    window.project().decorations.backgroundEnabled = true;
    window.project().decorations.backgroundFile = window.project().decorations.header.file;
    // UpdateStatus shows the header and background panels so that pressAll can press them.
    window.UpdateStatus(0);

    // There are no pictures yet, so each of the three buttons gives a message and none of them
    // opens an editor.
    pressAll(0, {"btnHeaderEdit"}, false);
    pressAll(3, {"btnSetVideoEdge", "btnSetWaterMark"}, false);
    ASSERT_EQ(notifier.messages.size(), 3u);
    EXPECT_EQ(notifier.messages[0].text, QStringLiteral("请先添加图片，然后再编辑。"));
    EXPECT_EQ(notifier.messages[1].text, QStringLiteral("请先添加图片，然后再设置相册相框。"));
    EXPECT_EQ(notifier.messages[2].text, QStringLiteral("请先添加图片，然后再设置相册水印。"));
    EXPECT_TRUE(editors.isEmpty());
    EXPECT_EQ(window.project().pictures.size(), 0);

    // Two pictures are added, with 6 passed on to the fixture's helper as given.
    addTwoPictures(window, 6);
    const model::Decorations before = window.project().decorations;
    notifier.messages.clear();
    pressAll(DecorationsDialog::HeaderPage, {"btnHeaderEdit"}, true);
    pressAll(DecorationsDialog::EdgePage, {"btnSetVideoEdge"}, true);
    pressAll(DecorationsDialog::WatermarkPage, {"btnSetWaterMark"}, true);
    EXPECT_EQ(editors, (QStringList{QStringLiteral("片头图片编辑"), QStringLiteral("设置视频边框"),
                                    QStringLiteral("水印设置")}));
    EXPECT_TRUE(notifier.messages.empty());
    // The cancelled editors leave the decorations and the two pictures as they were.
    EXPECT_EQ(window.project().decorations, before);
    EXPECT_EQ(window.project().pictures.size(), 2);
}

// The output dialog's boxes mirror the decorations and each opens the
// decoration settings on its own page.
TEST_F(DecorationsDialogTest, TheOutputDialogBoxesOpenTheirPages)
{
    MainWindow window({}, &notifier);
    window.show();
    addTwoPictures(window, 6);
    window.addMusicFiles({test::kSamples + "music-01.mp3"});
    // The test waits until the music is loaded and nothing is opening before the convert click.
    ASSERT_TRUE(waitUntil([&] { return window.project().music.size() == 1 && !window.project().Opening; }));
    window.project().decorations.backgroundEnabled = true;
    window.project().decorations.backgroundFile = makePicture(dir, QStringLiteral("bg.png"), Qt::gray);

    std::vector<int> opened;
    // The starting values are the opposite of those expected, so a handler that never ran fails
    // the checks below.
    bool backgroundTicked = false, edgeTicked = true, logoTicked = true;
    whenModalShows(QStringLiteral("frmSelect"), [&](QWidget* select) {
        backgroundTicked = control<QCheckBox>(select, "chbAddBG")->isChecked();
        edgeTicked = control<QCheckBox>(select, "chkAddVedioFrame")->isChecked();
        logoTicked = control<QCheckBox>(select, "chbAddLogo")->isChecked();
        // Each press opens the settings on that box's page. The expected order 2, 3, 4, 0, 1
        // follows the box order: edge, background, watermark, header, trailer.
        for (const char* box : {"chkAddVedioFrame", "chbAddBG", "chbAddLogo", "chkAddHeader", "chkAddTrailer"}) {
            whenModalShows(QStringLiteral("frmMoreSet"), [&](QWidget* dialog) {
                opened.push_back(currentTab(dialog));
                closeWith(dialog, QDialogButtonBox::Cancel);
            });
            press(control<QCheckBox>(select, box));
        }
        // The press opened the settings; it did not tick the box itself.
        EXPECT_FALSE(control<QCheckBox>(select, "chbAddLogo")->isChecked());
        control<QPushButton>(select, "btnCancel")->click();
    });
    control<QPushButton>(&window, "btnStartConvert")->click();
    EXPECT_TRUE(backgroundTicked);
    EXPECT_FALSE(edgeTicked);
    EXPECT_FALSE(logoTicked);
    EXPECT_EQ(opened, (std::vector<int>{2, 3, 4, 0, 1}));
    // Cancelling the output dialog starts no conversion.
    EXPECT_FALSE(window.isConverting());
}

// With a scene template the edge and the background are the template's: the
// output dialog drops their boxes and the button opens the watermark page.
TEST_F(DecorationsDialogTest, ASceneTemplateKeepsOnlyTheWatermark)
{
    // The settings are written before the window is built, so it starts with a scene template as
    // CurTemplate and the temp folder as OPP. EditImage=1 under [Hint] marks that hint as already
    // suppressed.
    dir.write("config/Settings.vxs",
              ("[Options]\nAfterDone=0\nNoShowHelp=1\nCurTemplate=wood-desk.vxt\nOPP=" + dir.path() + "/\n[Hint]\nEditImage=1\n")
                  .toUtf8());
    MainWindow window({}, &notifier);
    window.show();
    addTwoPictures(window, 6);
    window.addMusicFiles({test::kSamples + "music-01.mp3"});
    ASSERT_TRUE(waitUntil([&] { return window.project().music.size() == 1 && !window.project().Opening; }));

    int opened = -1;
    whenModalShows(QStringLiteral("frmMoreSet"), [&](QWidget* dialog) {
        opened = currentTab(dialog);
        // Under a scene template the watermark page is the only tab shown, and it is also the one
        // that opens.
        EXPECT_EQ(shownTabs(dialog), std::vector<int>{DecorationsDialog::WatermarkPage});
        closeWith(dialog, QDialogButtonBox::Cancel);
    });
    control<QPushButton>(&window, "btnShare")->click();
    EXPECT_EQ(opened, DecorationsDialog::WatermarkPage);

    bool edgeShown = true, backgroundShown = true, logoShown = false;
    whenModalShows(QStringLiteral("frmSelect"), [&](QWidget* select) {
        edgeShown = control<QCheckBox>(select, "chkAddVedioFrame")->isVisible();
        backgroundShown = control<QCheckBox>(select, "chbAddBG")->isVisible();
        logoShown = control<QCheckBox>(select, "chbAddLogo")->isVisible();
        control<QPushButton>(select, "btnCancel")->click();
    });
    control<QPushButton>(&window, "btnStartConvert")->click();
    // The output dialog hides the edge and background boxes but keeps the logo box.
    EXPECT_FALSE(edgeShown);
    EXPECT_FALSE(backgroundShown);
    EXPECT_TRUE(logoShown);
}
