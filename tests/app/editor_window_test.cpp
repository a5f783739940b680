// The picture editor as a person uses it: opened from the main window or the
// decoration settings, worked through its controls, stored with OK.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFile>
#include <QGroupBox>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <cmath>
#include <gtest/gtest.h>

#include "app/main_window_fixture.h"
#include "model/layer_codec.h"
#include "model/list_file.h"
#include "render/bake_cache.h"
#include "shell/editor_messages.h"
#include "support/clip_fixtures.h"
#include "window/decorations_dialog.h"
#include "window/editor_preview_view.h"
#include "window/editor_window.h"
#include "window/picture_list_view.h"
#include "window/gallery_view.h"

using namespace vexa;
using app::EditorWindow;
using app::MainWindow;
using test::MainWindowTest;

namespace {

template <typename T>
T* control(QWidget* w, const char* name)
{
    T* c = w->findChild<T*>(QLatin1String(name));
    EXPECT_TRUE(c) << name;
    return c;
}

void mouse(QWidget* w, QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons held)
{
    QMouseEvent event(type, QPointF(at), QPointF(w->mapToGlobal(at)), button, held, Qt::NoModifier);
    QApplication::sendEvent(w, &event);
}

void clickAt(QWidget* w, QPoint at)
{
    mouse(w, QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
    mouse(w, QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);
}

void doubleClickAt(QWidget* w, QPoint at)
{
    clickAt(w, at);
    mouse(w, QEvent::MouseButtonDblClick, at, Qt::LeftButton, Qt::LeftButton);
    mouse(w, QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);
}

// Typed key by key, as the field hears a person (setText would not count as
// an edit).
void typeInto(QLineEdit* field, const QString& text)
{
    for (const QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(field, &press);
        QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(field, &release);
    }
}

// What the list's popup does when an entry is picked.
void choose(QComboBox* box, const QString& entry)
{
    const int index = box->findText(entry);
    ASSERT_GE(index, 0) << entry.toStdString();
    box->setCurrentIndex(index);
    emit box->activated(index);
}

void showTab(EditorWindow* editor, const char* page)
{
    auto* tabs = control<QTabWidget>(editor, "PageControl1");
    QWidget* tab = control<QWidget>(editor, page);
    ASSERT_GE(tabs->indexOf(tab), 0) << page;
    tabs->setCurrentWidget(tab);
    QCoreApplication::processEvents();
}

void addText(EditorWindow* editor, const QString& text)
{
    showTab(editor, "tabAddText");
    typeInto(control<QLineEdit>(editor, "edtAddText"), text);
    auto* add = control<QPushButton>(editor, "btnAddText");
    ASSERT_TRUE(add->isEnabled());
    add->click();
}

// The apply-to-all menu's item of this caption.
QAction* applyToAllItem(EditorWindow* editor, const QString& caption)
{
    for (QAction* a : control<QPushButton>(editor, "btnApplyToAll")->menu()->actions())
        if (a->text() == caption)
            return a;
    ADD_FAILURE() << "no apply-to-all item " << caption.toStdString();
    return nullptr;
}

// Pixels of `box` in `a` and `b` (same size) differing by more than a JPEG's
// noise in some channel.
int differingPixels(const QImage& a, const QImage& b, const QRect& box)
{
    int count = 0;
    const QRect inside = box.intersected(a.rect());
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x) {
            const QColor p = a.pixelColor(x, y);
            const QColor q = b.pixelColor(x, y);
            if (std::abs(p.red() - q.red()) > 60 || std::abs(p.green() - q.green()) > 60 ||
                std::abs(p.blue() - q.blue()) > 60)
                ++count;
        }
    return count;
}

class EditorWindowTest : public MainWindowTest {
protected:
    // A 1200 x 800 picture: red bands left and right of the middle 800 pixels,
    // which are blue above and green below.
    QString makeRegions(const QString& name, QSize size = QSize(1200, 800))
    {
        QImage picture(size, QImage::Format_RGB32);
        picture.fill(QColor(220, 0, 0));
        QPainter painter(&picture);
        const int band = (size.width() - size.height()) / 2;
        painter.fillRect(QRect(band, 0, size.height(), size.height() / 2), QColor(0, 0, 200));
        painter.fillRect(QRect(band, size.height() / 2, size.height(), size.height() / 2), QColor(0, 160, 0));
        painter.end();
        const QString path = dir.file(name);
        EXPECT_TRUE(picture.save(path, "PNG"));
        return path;
    }

    // A second of silent video; empty without ffmpeg.
    QString makeClip()
    {
        if (test::ffmpegProgram().isEmpty())
            return {};
        const QString clip = dir.file("clip.mp4");
        EXPECT_TRUE(test::runFfmpeg(test::clipArgs("25", false) << clip));
        return clip;
    }

    void addPictures(MainWindow& window, const QStringList& files)
    {
        window.addMediaFiles(files);
        ASSERT_TRUE(waitUntil([&] {
            return window.project().pictures.size() == static_cast<int>(files.size()) && !window.project().Opening;
        }));
    }

    // The editor once its preview is drawn.
    static EditorWindow* shownEditor(MainWindow& window)
    {
        const bool drawn = waitUntil(
            [&] { return window.editor() && !window.editor()->previewView()->preview().image.isNull(); }, 10000);
        EXPECT_TRUE(drawn);
        return drawn ? window.editor() : nullptr;
    }

    static bool closed(MainWindow& window)
    {
        return waitUntil([&] { return !window.editor(); }, 60000);
    }

    // Everything a list file stores of the pictures.
    QByteArray storedList(MainWindow& window)
    {
        const QString file = dir.file("check.lif");
        EXPECT_TRUE(model::writeListFile(file, window.project().pictures, nullptr, model::ListFileMode::Absolute,
                                         notifier));
        QFile f(file);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        return f.readAll();
    }
};

} // namespace

// Double click on a picture, a price text, a sticker from the gallery and a
// square crop, OK: the item holds them and its baked picture shows them.
TEST_F(EditorWindowTest, TextStickerAndSquareCropAreStoredAndBaked)
{
    MainWindow window({}, &notifier);
    window.show();
    const QString original = makeRegions(QStringLiteral("regions.png"));
    addPictures(window, {original});

    auto* list = control<app::PictureListView>(&window, "PanelShowImage");
    ASSERT_EQ(window.project().pictures.size(), 1);
    doubleClickAt(list->viewport(), list->listToViewport(list->rowOrigin(0) + QPoint(30, 20)));
    EditorWindow* editor = shownEditor(window);
    ASSERT_TRUE(editor);
    EXPECT_EQ(editor->windowTitle(), app::langText("Editfrm", "Caption"));

    const QString price = QStringLiteral("¥99 包邮");
    addText(editor, price);
    const model::TextLayer text = editor->session().texts().controls();

    showTab(editor, "tabAddImage");
    auto* gallery = control<app::GalleryView>(editor, "stickerGallery");
    ASSERT_GT(gallery->entryCount(), 0);
    clickAt(gallery, gallery->entryRect(0).center());
    const model::StickerLayer sticker = editor->session().stickers().controls();
    const QString stickerFile = editor->session().stickers().path();
    ASSERT_FALSE(stickerFile.isEmpty());

    showTab(editor, "TabCut");
    choose(control<QComboBox>(editor, "cboCutMode"), QStringLiteral("按方形裁剪"));
    control<QPushButton>(editor, "btnCutImage")->click();
    EXPECT_TRUE(editor->applyEnabled());
    control<QPushButton>(editor, "btnOK")->click();
    ASSERT_TRUE(closed(window));

    const model::TMyRec& item = *window.project().pictures.at(0);
    const std::vector<model::LayerEntry> texts = model::shownLayers(item.AddTexts);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].name, price);
    const std::vector<model::LayerEntry> stickers = model::shownLayers(item.AddImages);
    ASSERT_EQ(stickers.size(), 1u);
    EXPECT_EQ(stickers[0].name, stickerFile);
    EXPECT_TRUE(item.hasAddImage);
    EXPECT_EQ(item.CutImageMode, 2);
    EXPECT_NEAR(item.CutWidth, 800, 4);
    EXPECT_EQ(item.CutWidth, item.CutHeight);
    EXPECT_NEAR(item.CutX, 200, 4);
    EXPECT_TRUE(item.beEdited);
    // The item keeps naming its own file; the video reads the baked picture.
    EXPECT_EQ(item.ImageFileName, item.OriginalImageFileName);
    EXPECT_TRUE(window.project().ProjectModified);

    const QImage baked(render::BakeCache::user().fileFor(item));
    ASSERT_FALSE(baked.isNull());
    EXPECT_EQ(baked.width(), baked.height());
    EXPECT_NEAR(baked.width(), 800, 4);
    const QImage unedited = QImage(original)
                                .copy(QRect(int(item.CutX), int(item.CutY), baked.width(), baked.height()))
                                .convertToFormat(baked.format());
    // The bottom right, far from both layers, is the picture as it was:
    // the square kept the middle and none of the red bands.
    const QRect untouched(baked.width() / 2, baked.height() / 2 + 20, baked.width() / 2 - 20, baked.height() / 2 - 40);
    EXPECT_EQ(differingPixels(baked, unedited, untouched), 0);
    for (const int x : {10, baked.width() - 10})
        EXPECT_LT(baked.pixelColor(x, baked.height() - 10).red(), 60) << x;
    // Where the text and the sticker lie the picture changed.
    EXPECT_GT(differingPixels(baked, unedited, QRect(text.left, text.top, 2 * text.size, text.size)), 50);
    EXPECT_GT(differingPixels(baked, unedited, QRect(sticker.left, sticker.top, 40, 40)), 50);
}

// Turned right by 90 degrees with a transition applied to all: the other
// picture takes the transition, the clip stays as it was, and the edited
// picture is baked turned.
TEST_F(EditorWindowTest, TurnAndTransitionToAllLeaveTheClipAlone)
{
    const QString clip = makeClip();
    if (clip.isEmpty())
        GTEST_SKIP() << "ffmpeg is not installed";
    MainWindow window({}, &notifier);
    window.show();
    addPictures(window, {makeRegions(QStringLiteral("a.png")), test::kSamples + "product-02.jpg", clip});
    ASSERT_TRUE(window.project().pictures.at(2)->isClip());
    const model::TMyRec clipBefore = *window.project().pictures.at(2);
    const int otherTransition = window.project().pictures.at(1)->TransitionID;

    window.EditImages(0, 1);
    EditorWindow* editor = shownEditor(window);
    ASSERT_TRUE(editor);
    auto* tabs = control<QTabWidget>(editor, "PageControl1");
    EXPECT_EQ(tabs->currentWidget()->objectName(), QStringLiteral("tabRotationFlip"));
    auto* turn = control<QCheckBox>(editor, "chbTurnRigth");
    auto* right = control<QRadioButton>(editor, "chbTurnRigth90");
    EXPECT_EQ(turn->text(), QStringLiteral("旋转"));
    EXPECT_EQ(right->text(), QStringLiteral("右转90°"));
    turn->click();
    right->click();
    EXPECT_EQ(editor->session().turn(), 90);

    showTab(editor, "TabSheetEffect");
    auto* transitions = control<QComboBox>(editor, "spSkinComboBox1");
    // A transition none of the pictures has yet.
    int chosen = 5;
    while (chosen + 1 == otherTransition || chosen + 1 == window.project().pictures.at(0)->TransitionID)
        ++chosen;
    choose(transitions, transitions->itemText(chosen));
    QAction* toAll = applyToAllItem(editor, app::langText("Editfrm", "ApplyToAll1"));
    ASSERT_TRUE(toAll);
    EXPECT_TRUE(toAll->isVisible());
    toAll->trigger();
    EXPECT_TRUE(toAll->isChecked());
    control<QPushButton>(editor, "btnOK")->click();
    ASSERT_TRUE(closed(window));

    const model::TMyRec& edited = *window.project().pictures.at(0);
    EXPECT_EQ(edited.Rotate, 90);
    EXPECT_EQ(edited.TransitionID, chosen + 1);
    const QImage baked(render::BakeCache::user().fileFor(edited));
    ASSERT_FALSE(baked.isNull());
    EXPECT_EQ(baked.size(), QSize(800, 1200));
    // Turned right: the left red band is at the top, the blue top half on
    // the right and the green bottom half on the left.
    EXPECT_GT(baked.pixelColor(400, 20).red(), 150);
    EXPECT_GT(baked.pixelColor(780, 600).blue(), 150);
    EXPECT_GT(baked.pixelColor(20, 600).green(), 120);
    EXPECT_EQ(window.project().pictures.at(1)->TransitionID, chosen + 1);
    const model::TMyRec& clipAfter = *window.project().pictures.at(2);
    EXPECT_EQ(clipAfter.TransitionID, clipBefore.TransitionID);
    EXPECT_EQ(clipAfter.ImageFileName, clipBefore.ImageFileName);
    EXPECT_EQ(clipAfter.Rotate, clipBefore.Rotate);
    EXPECT_EQ(clipAfter.PictureDelay, clipBefore.PictureDelay);
    EXPECT_EQ(clipAfter.TransitionDelay, clipBefore.TransitionDelay);
}

// While the texts go to all pictures the editor cannot be closed: Escape
// then would drop what the other pictures were given, after their pictures
// had been baked with it.
TEST_F(EditorWindowTest, EscapeWaitsForApplyToAll)
{
    MainWindow window({}, &notifier);
    window.show();
    addTwoPictures(window, 6);
    window.EditImages(0, 0);
    EditorWindow* editor = shownEditor(window);
    ASSERT_TRUE(editor);
    addText(editor, QStringLiteral("全场五折"));
    QAction* toAll = applyToAllItem(editor, app::langText("Editfrm", "ApplyToAll5"));
    ASSERT_TRUE(toAll);
    toAll->trigger();
    control<QPushButton>(editor, "btnOK")->click();
    // The run hands its pictures back through the event loop: Escape comes first.
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(editor, &escape);
    EXPECT_TRUE(window.editor());
    ASSERT_TRUE(closed(window));

    const model::TMyRec& other = *window.project().pictures.at(1);
    const std::vector<model::LayerEntry> texts = model::shownLayers(other.AddTexts);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].name, QStringLiteral("全场五折"));
    EXPECT_TRUE(QFile::exists(render::BakeCache::user().fileFor(other)));
}

// The strip beside the preview turns the editor to another picture, asking
// first about unstored changes; a clip cannot be edited here.
TEST_F(EditorWindowTest, TheStripTurnsToAnotherPicture)
{
    const QString clip = makeClip();
    if (clip.isEmpty())
        GTEST_SKIP() << "ffmpeg is not installed";
    MainWindow window({}, &notifier);
    window.show();
    addPictures(window, {makeRegions(QStringLiteral("a.png")), makeRegions(QStringLiteral("b.png")), clip});
    const QByteArray before = storedList(window);
    window.EditImages(0, 0);
    EditorWindow* editor = shownEditor(window);
    ASSERT_TRUE(editor);
    auto* strip = control<QListWidget>(editor, "lstPictures");
    ASSERT_EQ(strip->count(), 3);
    EXPECT_EQ(strip->currentRow(), 0);

    // Changes dropped: nothing stored, the editor shows the second picture.
    showTab(editor, "tabRotationFlip");
    control<QCheckBox>(editor, "chbFlipReverse")->click();
    notifier.messages.clear();
    notifier.answers = {platform::Answer::No};
    clickAt(strip->viewport(), strip->visualItemRect(strip->item(1)).center());
    spin(50);   // the first picture's tabs go
    ASSERT_EQ(notifier.messages.size(), 1u);
    EXPECT_EQ(notifier.messages[0].text, app::langText("Dialog", "SaveChanged"));
    EXPECT_EQ(editor->session().opening().position, 1);
    EXPECT_EQ(control<QTabWidget>(editor, "PageControl1")->currentWidget()->objectName(),
              QStringLiteral("tabRotationFlip"));   // the tab in use stays in front
    EXPECT_FALSE(editor->session().mirror());
    EXPECT_FALSE(editor->applyEnabled());
    EXPECT_EQ(storedList(window), before);

    // Changes kept: the second picture is stored before the strip moves on,
    // and the clip is refused with the editor left where it was.
    control<QCheckBox>(editor, "chbFlipReverse")->click();
    notifier.messages.clear();
    notifier.answers = {platform::Answer::Yes};
    clickAt(strip->viewport(), strip->visualItemRect(strip->item(2)).center());
    ASSERT_EQ(notifier.messages.size(), 2u);
    EXPECT_EQ(notifier.messages[1].text, app::clipNotEditableText());
    EXPECT_EQ(notifier.messages[1].kind, platform::MessageKind::Warning);
    EXPECT_EQ(editor->session().opening().position, 1);
    EXPECT_EQ(strip->currentRow(), 1);
    EXPECT_TRUE(window.project().pictures.at(1)->FlipHorizontal);
    EXPECT_FALSE(window.project().pictures.at(0)->FlipHorizontal);
    control<QPushButton>(editor, "btnCancel")->click();
    ASSERT_TRUE(closed(window));
    EXPECT_TRUE(window.project().pictures.at(1)->FlipHorizontal);
}

// Cancel after changes stores nothing.
TEST_F(EditorWindowTest, CancelStoresNothing)
{
    MainWindow window({}, &notifier);
    window.show();
    addPictures(window, {makeRegions(QStringLiteral("a.png"))});
    const QByteArray before = storedList(window);
    const bool modified = window.project().ProjectModified;

    window.EditImages(0, 0);
    EditorWindow* editor = shownEditor(window);
    ASSERT_TRUE(editor);
    addText(editor, QStringLiteral("不要"));
    showTab(editor, "tabRotationFlip");
    control<QCheckBox>(editor, "chbFlipReverse")->click();
    EXPECT_TRUE(editor->applyEnabled());
    control<QPushButton>(editor, "btnCancel")->click();
    ASSERT_TRUE(closed(window));

    EXPECT_EQ(storedList(window), before);
    EXPECT_EQ(window.project().ProjectModified, modified);
    EXPECT_EQ(render::BakeCache::user().usage().files, 0);
}

// The watermark page's "编辑" opens the editor over the settings; a text
// added there is what the settings then hold.
TEST_F(EditorWindowTest, TheWatermarkEditButtonOpensTheEditor)
{
    MainWindow window({}, &notifier);
    window.show();
    addTwoPictures(window, 6);
    notifier.messages.clear();

    QString caption;
    QString heldBySettings;
    whenModalShows(QStringLiteral("frmMoreSet"), [&](QWidget* dialog) {
        auto* tabs = control<QTabWidget>(dialog, "pcMoreSet");
        tabs->setCurrentIndex(app::DecorationsDialog::WatermarkPage);
        whenModalShows(QStringLiteral("frmEdit"), [&](QWidget* w) {
            auto* editor = static_cast<EditorWindow*>(w);
            caption = editor->windowTitle();
            waitUntil([&] { return !editor->previewView()->preview().image.isNull(); }, 10000);
            addText(editor, QStringLiteral("官方旗舰店"));
            control<QPushButton>(editor, "btnOK")->click();
        });
        control<QPushButton>(dialog, "btnSetWaterMark")->click();
        heldBySettings = static_cast<app::DecorationsDialog*>(dialog)->stored().watermarkTexts;
        dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
    });
    control<QPushButton>(&window, "btnShare")->click();

    EXPECT_EQ(caption, QStringLiteral("水印设置"));
    const std::vector<model::LayerEntry> shown = model::shownLayers(heldBySettings);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].name, QStringLiteral("官方旗舰店"));
    EXPECT_EQ(window.project().decorations.watermarkTexts, heldBySettings);
    EXPECT_TRUE(notifier.messages.empty());
    EXPECT_EQ(window.project().pictures.size(), 2);
}

// A text carried with the mouse lands where it was let go: its place moves by
// the mouse's way times the preview's scale.
TEST_F(EditorWindowTest, ATextDraggedOnThePreviewMoves)
{
    MainWindow window({}, &notifier);
    window.show();
    addPictures(window, {makeRegions(QStringLiteral("big.png"), QSize(2400, 1600))});
    window.EditImages(0, 0);
    EditorWindow* editor = shownEditor(window);
    ASSERT_TRUE(editor);
    addText(editor, QStringLiteral("拖我"));
    app::EditorPreviewView* view = editor->previewView();
    EXPECT_EQ(view->objectName(), QStringLiteral("pnlPreview"));
    ASSERT_TRUE(waitUntil([&] { return view->preview().boxes.text.has_value(); }, 5000));
    const double rate = view->preview().layout.rate;
    EXPECT_GT(rate, 1.5);   // the picture is shown smaller than it is
    const model::TextLayer before = editor->session().texts().controls();

    const QPoint grip = view->origin() + view->preview().boxes.text->center();
    const QPoint move(30, 20);
    mouse(view, QEvent::MouseButtonPress, grip, Qt::LeftButton, Qt::LeftButton);
    mouse(view, QEvent::MouseMove, grip + QPoint(10, 5), Qt::NoButton, Qt::LeftButton);
    mouse(view, QEvent::MouseMove, grip + move, Qt::NoButton, Qt::LeftButton);
    mouse(view, QEvent::MouseButtonRelease, grip + move, Qt::LeftButton, Qt::NoButton);

    const model::TextLayer after = editor->session().texts().controls();
    EXPECT_NEAR(after.left - before.left, move.x() * rate, rate + 1);
    EXPECT_NEAR(after.top - before.top, move.y() * rate, rate + 1);
    EXPECT_TRUE(editor->applyEnabled());
    // The text tab's fields show the new place.
    EXPECT_EQ(control<QSpinBox>(editor, "seAddTextLeft")->value(), after.left);
    control<QPushButton>(editor, "btnOK")->click();
    ASSERT_TRUE(closed(window));
    const std::vector<model::ShownText> stored = model::shownTextLayers(window.project().pictures.at(0)->AddTexts);
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0].layer.left, after.left);
    EXPECT_EQ(stored[0].layer.top, after.top);
}
