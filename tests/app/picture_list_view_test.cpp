/*
 * Widget tests of PictureListView inside a shown MainWindow. Each test loads sample pictures
 * through addPictureFiles and waits until the project holds them and Opening is false. It then
 * drives the view by sending synthetic mouse events to its viewport and checks the project's
 * picture order, times and transition ids, the undo and redo actions, and the status labels. The
 * drag test also saves and reopens a document to check that the new order survives. The last test
 * cancels a large add and checks what is kept, that no errors were reported, and that late results
 * of the cancelled batch do not leak into the next add.
 */
#include <QBuffer>
#include <QComboBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QMouseEvent>
#include <QProgressBar>
#include <QScrollBar>

#include "main_window_fixture.h"
#include "model/document.h"
#include "platform/picture_thumbnail.h"
#include "shell/picture_list_geometry.h"
#include "window/picture_list_view.h"

namespace vexa::test {
namespace {

using app::MainWindow;
using app::PictureListView;

class PictureListViewTest : public MainWindowTest {
protected:
    // The view is found by its object name; the result is null if no such child exists.
    PictureListView* listOf(MainWindow& w) { return w.findChild<PictureListView*>(QStringLiteral("PanelShowImage")); }

    // count may be at most seven, the number of sample names below.
    void addSamples(MainWindow& w, int count)
    {
        QStringList files;
        const QStringList all{"product-01.jpg", "product-02.jpg", "product-03.jpg", "product-04.png",
                              "product-05.jpg", "product-06.bmp", "product-07.gif"};
        for (int i = 0; i < count; ++i)
            files << kSamples + all.at(i);
        w.addPictureFiles(files);
        // The wait ends once every file has become an item and loading has finished.
        ASSERT_TRUE(waitUntil([&] { return w.project().pictures.size() == count && !w.project().Opening; }));
    }

    static void mouse(QWidget* target, QEvent::Type type, QPoint at, Qt::MouseButtons buttons,
                      Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        // Press and release carry LeftButton as the button that changed. Moves carry NoButton and
        // rely on the buttons mask to report the held button.
        const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent event(type, at, target->mapToGlobal(at), button, buttons, modifiers);
        QApplication::sendEvent(target, &event);
    }

    // Drags row `from` by the thumbnail so that its top ends at `top` (list coordinates).
    static void drag(PictureListView* view, int from, int top)
    {
        // The grab point is 640,50 inside the row, turned from list coordinates into viewport
        // coordinates.
        const QPoint grab = view->listToViewport(view->rowOrigin(from) + QPoint(640, 50));
        // Only the vertical offset changes, so the row's top ends exactly at the requested list y.
        const QPoint to = grab + QPoint(0, top - view->rowOrigin(from).y());
        mouse(view->viewport(), QEvent::MouseButtonPress, grab, Qt::LeftButton);
        // Ten intermediate moves give the view a gradual drag rather than a single jump.
        for (int step = 1; step <= 10; ++step)
            mouse(view->viewport(), QEvent::MouseMove, grab + (to - grab) * step / 10, Qt::LeftButton);
        // The release reports that no buttons are still held.
        mouse(view->viewport(), QEvent::MouseButtonRelease, to, Qt::NoButton);
    }

    static QStringList order(const model::Project& p)
    {
        // Items are named by the base name of their original file, for example "product-01".
        QStringList names;
        for (const model::TMyRec& item : p.pictures)
            names << QFileInfo(item.OriginalImageFileName).completeBaseName();
        return names;
    }
};

TEST_F(PictureListViewTest, DraggingReordersAsTheListRulesSayAndTheDocumentKeepsIt)
{
    MainWindow window({}, &notifier);
    // The window is made tall enough for at least five rows, which the next assertion checks
    // before any drag.
    window.resize(1000, 1200);
    window.show();
    addSamples(window, 6);
    PictureListView* view = listOf(window);
    ASSERT_TRUE(view);
    ASSERT_GE(view->viewport()->height(), 5 * app::rowgeo::kPitch) << "the window is too small to see five rows";
    // The total is taken before the drags, because moving rows must not change the video's length.
    const model::Micros total = window.project().timeline.VideoDuration;

    // Row 5 dropped just above row 2.
    drag(view, 4, app::rowTop(1) - 10);
    EXPECT_EQ(order(window.project()),
              (QStringList{"product-01", "product-05", "product-02", "product-03", "product-04", "product-06"}));
    EXPECT_EQ(view->selectedPositions(), std::vector<int>{1});

    // Row 3 taken to the top: it takes the short entry, the old first gets its time back.
    const model::Micros oldFirstDisplay = window.project().pictures.at(0)->PictureDelay;
    // Index 2 is now product-02; its top is taken to y 0, which is drop index 0.
    drag(view, 2, 0);
    const model::Project& p = window.project();
    EXPECT_EQ(order(p).mid(0, 3), (QStringList{"product-02", "product-01", "product-05"}));
    EXPECT_EQ(p.pictures.at(0)->TransitionDelay, model::kFirstEntry);
    // The old first row's PictureDelay grows by exactly kFirstEntry, so the video's total length
    // stays the same.
    EXPECT_EQ(p.pictures.at(1)->PictureDelay, oldFirstDisplay + model::kFirstEntry);
    EXPECT_EQ(p.timeline.VideoDuration, total);

    // A row let go where it was changes nothing.
    drag(view, 3, app::rowTop(3));
    EXPECT_EQ(order(p).at(3), QStringLiteral("product-03"));

    const QString doc = dir.file("order.pad");
    // The document is saved with the default password and reopened into a separate Project.
    ASSERT_TRUE(model::saveDocument(doc, window.project(), {}, model::DocumentKind::Simple,
                                    model::kDefaultDocumentPassword, notifier));
    model::Project reopened;
    ASSERT_TRUE(model::openDocument(doc, reopened, model::kDefaultDocumentPassword, notifier).ok);
    EXPECT_EQ(order(reopened), order(p));

    // Both moves undo, and redo.
    QAction* undo = window.findChild<QAction*>(QStringLiteral("menuUndo"));
    ASSERT_TRUE(undo);
    // Two undos restore the order from before both drags, so the drag that moved nothing added no
    // undo step.
    undo->trigger();
    undo->trigger();
    EXPECT_EQ(order(p), (QStringList{"product-01", "product-02", "product-03", "product-04", "product-05",
                                     "product-06"}));
    // Redo re-applies the first move, which put product-05 back at index 1.
    window.findChild<QAction*>(QStringLiteral("menuRedo"))->trigger();
    EXPECT_EQ(order(p).at(1), QStringLiteral("product-05"));

    // A time edited in its row, then for a person to look at: the list with
    // its rows, the hovered one showing its editors.
    mouse(view->viewport(), QEvent::MouseMove, view->listToViewport(view->rowOrigin(1) + QPoint(60, 60)), {});
    auto* displayTime = view->findChild<QDoubleSpinBox*>(QStringLiteral("sePictureDelay"));
    ASSERT_TRUE(displayTime && displayTime->isVisible());
    displayTime->setValue(4.6);
    // Row 1 has no entry time, so the 4.6 s typed is stored as it is: 4600000 microseconds.
    EXPECT_EQ(p.pictures.at(1)->PictureDelay, 4600000);
    ASSERT_TRUE(waitUntil([&] { return !p.pictures.empty(); }));
    spin(300);   // thumbnails made on the pool
    // The screenshot is saved next to the test executable.
    window.grab().save(QDir(QCoreApplication::applicationDirPath()).filePath("picture-list-window.png"));
}

TEST_F(PictureListViewTest, EditingInPlaceChangesTheItemTheStatusAndUndoesAsOneStep)
{
    MainWindow window({}, &notifier);
    window.resize(1000, 900);
    window.show();
    addSamples(window, 3);
    PictureListView* view = listOf(window);
    auto* displayTime = view->findChild<QDoubleSpinBox*>(QStringLiteral("sePictureDelay"));
    auto* transitionTime = view->findChild<QDoubleSpinBox*>(QStringLiteral("seTransitionDelay"));
    auto* transitions = view->findChild<QComboBox*>(QStringLiteral("spSkinComboBox1"));
    ASSERT_TRUE(displayTime && transitionTime && transitions);
    auto* totalLabel = window.findChild<QLabel*>(QStringLiteral("lblInputImageTime"));
    // The total label is remembered, to check later that it changes and that undo restores it.
    const QString totalBefore = totalLabel->text();

    // Over the first row only the display time and the motion list show.
    mouse(view->viewport(), QEvent::MouseMove, view->listToViewport(view->rowOrigin(0) + QPoint(300, 60)), {});
    EXPECT_TRUE(displayTime->isVisible());
    // The transition list stays hidden over the first row.
    EXPECT_FALSE(transitions->isVisible());
    displayTime->setValue(3.0);
    // The first row's 0.2 s entry is taken off the 3.0 s, giving 2800000, as in the rule test.
    EXPECT_EQ(window.project().pictures.at(0)->PictureDelay, 2800000);

    mouse(view->viewport(), QEvent::MouseMove, view->listToViewport(view->rowOrigin(2) + QPoint(300, 60)), {});
    ASSERT_TRUE(transitions->isVisible());
    // These two display time changes in a row count as a single undo step.
    displayTime->setValue(7.4);
    displayTime->setValue(7.6);
    transitionTime->setValue(1.6);
    // The combo index is one below the id, so index 41 stores TransitionID 42.
    transitions->setCurrentIndex(41);
    // setCurrentIndex alone does not emit the activated signal, so the signal is emitted here as a
    // user's choice would emit it.
    emit transitions->activated(41);
    const model::TMyRec& third = *window.project().pictures.at(2);
    EXPECT_EQ(third.PictureDelay, 7600000);
    EXPECT_EQ(third.TransitionDelay, 1600000);
    EXPECT_EQ(third.TransitionID, 42);
    EXPECT_NE(totalLabel->text(), totalBefore);

    // Undo walks back the transition, its time, the two display steps as one, and the first row.
    QAction* undo = window.findChild<QAction*>(QStringLiteral("menuUndo"));
    // Three undos walk back the transition, its time and the merged display steps.
    for (int i = 0; i < 3; ++i)
        undo->trigger();
    // After those undos row 2 holds neither 7.4 s nor 7.6 s, so both display steps were undone
    // together.
    EXPECT_NE(window.project().pictures.at(2)->PictureDelay, 7400000);
    EXPECT_NE(window.project().pictures.at(2)->PictureDelay, 7600000);
    // A fourth undo reverts the first row's edit, and the total label returns to its text from
    // before.
    undo->trigger();
    EXPECT_NE(window.project().pictures.at(0)->PictureDelay, 2800000);
    EXPECT_EQ(totalLabel->text(), totalBefore);
}

TEST_F(PictureListViewTest, CancellingALargeAddKeepsOnlyWhatLoaded)
{
    // 200 names of one large picture: each costs a real decode.
    const QString first = dir.write(QStringLiteral("big/p000.jpg"),
                                    [] {
                                        // A 3000 by 2000 image is encoded as JPEG at quality 90
                                        // into memory, so each file needs a real decode.
                                        QImage image(3000, 2000, QImage::Format_RGB32);
                                        image.fill(QColor(90, 140, 200));
                                        QByteArray bytes;
                                        QBuffer buffer(&bytes);
                                        buffer.open(QIODevice::WriteOnly);
                                        image.save(&buffer, "JPG", 90);
                                        return bytes;
                                    }());
    QStringList files{first};
    for (int i = 1; i < 200; ++i) {
        const QString name = dir.file(QStringLiteral("big/p%1.jpg").arg(i, 3, 10, QLatin1Char('0')));
        // Each name is a link to the first file, or a copy where links cannot be made.
        ASSERT_TRUE(QFile::link(first, name) || QFile::copy(first, name));
        files << name;
    }
    MainWindow window({}, &notifier);
    window.show();
    window.addPictureFiles(files);
    auto* gauge = window.findChild<QProgressBar*>(QStringLiteral("gaugeAdd"));
    auto* cancel = window.findChild<QPushButton*>(QStringLiteral("btnCancelAdd"));
    ASSERT_TRUE(gauge && cancel);
    // The test waits until at least 8 files are done, so some are loaded before the cancel.
    ASSERT_TRUE(waitUntil([&] { return gauge->value() >= 8; }));
    EXPECT_TRUE(cancel->isVisible());
    cancel->click();
    ASSERT_TRUE(waitUntil([&] { return !window.project().Opening; }));
    const int kept = window.project().pictures.size();
    // At least the 8 files already counted remain, and fewer than all 200.
    EXPECT_GE(kept, 8);
    EXPECT_LT(kept, 200);
    for (const model::TMyRec& item : window.project().pictures)
        EXPECT_EQ(item.ImageSizeW, 3000);
    EXPECT_FALSE(cancel->isVisible());
    // The files left unloaded are not reported as bad files.
    for (const auto& m : notifier.messages)
        EXPECT_NE(m.kind, platform::MessageKind::Error) << m.text.toStdString();

    // Results of the cancelled batch that were still on their way are not
    // taken for those of the next one.
    window.addPictureFiles({kSamples + "product-01.jpg"});
    ASSERT_TRUE(waitUntil([&] { return window.project().pictures.size() == kept + 1 && !window.project().Opening; }));
    // The extra wait gives late results of the cancelled batch time to arrive. The count must
    // still be exactly one more than before.
    spin(200);
    EXPECT_EQ(window.project().pictures.size(), kept + 1);
    // The newly added picture is 800 wide, so the item at index kept is the sample picture and not
    // a large picture from the old batch.
    EXPECT_EQ(window.project().pictures.at(kept)->ImageSizeW, 800);
}

} // namespace
} // namespace vexa::test
