// The clip editor "视频参数设置" opened from the picture list: a double click
// on a clip opens it, and OK stores what its controls say.
#include <QMouseEvent>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QSpinBox>

#include "main_window_fixture.h"
#include "support/clip_fixtures.h"
#include "window/picture_list_view.h"

using namespace vexa;
using vexa::test::MainWindowTest;

TEST_F(MainWindowTest, ADoubleClickOnAClipOpensTheClipEditor)
{
    // A real clip is needed, so the test is skipped rather than failed where ffmpeg cannot be
    // found.
    if (test::ffmpegProgram().isEmpty())
        GTEST_SKIP() << "ffmpeg is not installed";
    const QString clip = dir.file("clip.mp4");
    // The output path is appended as the last argument to the list that clipArgs builds.
    ASSERT_TRUE(test::runFfmpeg(test::clipArgs("25", true) << clip));
    app::MainWindow window({}, &notifier);
    window.show();
    window.addMediaFiles({clip});
    // Adding media finishes later. The wait holds until the one picture is in the project and
    // Opening is false, so that row 0 exists for the double click.
    ASSERT_TRUE(waitUntil([&] { return window.project().pictures.size() == 1 && !window.project().Opening; }));

    bool previewShown = false;
    // The handler is registered before the double click because the editor is modal. sendEvent
    // below does not return until OK closes the editor, and the handler sets the controls and
    // presses OK from inside it.
    whenModalShows(QStringLiteral("frmEditVideo"), [&](QWidget* dialog) {
        previewShown = !dialog->findChild<QLabel*>(QStringLiteral("imgPreview"))->pixmap().isNull();
        dialog->findChild<QSpinBox*>(QStringLiteral("spSkinSpinEdit1"))->setValue(30);
        dialog->findChild<QCheckBox*>(QStringLiteral("chbAddEffect"))->setChecked(true);
        auto* mode = dialog->findChild<QComboBox*>(QStringLiteral("cboCutMode"));
        mode->setCurrentIndex(1);
        // setCurrentIndex does not emit activated, which Qt raises only for a user's pick, so the
        // signal is emitted by hand to run the dialog's reaction to a choice.
        emit mode->activated(1);
        auto* turn = dialog->findChild<QComboBox*>(QStringLiteral("cboRotate"));
        turn->setCurrentIndex(1);
        emit turn->activated(1);
        dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
    });
    // A double click on the clip's thumbnail.
    auto* list = window.findChild<app::PictureListView*>(QStringLiteral("PanelShowImage"));
    ASSERT_TRUE(list);
    // The offset (30, 20) from row 0's origin lands inside the first thumbnail. The point is
    // converted from list to viewport coordinates because the event goes to the viewport.
    const QPoint at = list->listToViewport(list->rowOrigin(0) + QPoint(30, 20));
    QMouseEvent twice(QEvent::MouseButtonDblClick, at, list->viewport()->mapToGlobal(at), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(list->viewport(), &twice);

    // This is read after sendEvent has returned, so OK has already written the controls into the
    // clip.
    const model::TMyRec& stored = *window.project().pictures.at(0);
    EXPECT_TRUE(previewShown);
    EXPECT_EQ(stored.Volume, 30);
    // The ticked effect box is stored as the value 151.
    EXPECT_EQ(stored.VideoAddEffect, 151);
    EXPECT_EQ(stored.VideoRotateMode, 1);
    EXPECT_EQ(stored.CutImageMode, 1);
    // Turned a quarter, the kept area is the output's shape on its side.
    EXPECT_LT(stored.CutWidth, stored.CutHeight);
    EXPECT_TRUE(window.project().ProjectModified);
    EXPECT_TRUE(notifier.messages.empty());
}
