/*
 * Exercises GalleryView's grid geometry and its click, selection and delete-menu behaviour on
 * galleries built in memory. The gallery helper gives each item a gray thumbnail of the kind's
 * size and a path /e/rim2/edgeN.png, and click sends only a left-button press, which these tests
 * show is enough to pick an entry.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMouseEvent>

#include "window/gallery_view.h"

using namespace vexa::app;

namespace {

PictureGallery gallery(GalleryKind kind, int count)
{
    PictureGallery g;
    g.kind = kind;
    for (int i = 0; i < count; ++i) {
        QImage thumbnail(galleryThumbnailSize(kind), QImage::Format_ARGB32_Premultiplied);
        thumbnail.fill(Qt::gray);
        g.items.push_back({QStringLiteral("/e/rim2/edge%1.png").arg(i), QStringLiteral("edge%1").arg(i), thumbnail});
    }
    return g;
}

void click(QWidget& widget, QPoint at)
{
    QMouseEvent press(QEvent::MouseButtonPress, at, widget.mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(&widget, &press);
}

} // namespace

// Stickers stand on the 50-pixel grid: (width - 10) div 50 columns, at least one.
TEST(GalleryView, StickersStandOnTheFiftyPixelGrid)
{
    GalleryView view;
    view.setGallery(gallery(GalleryKind::Sticker, 9));
    view.resize(215, 200);
    // At width 215, (215 - 10) div 50 gives 4 columns, so entry 5 sits in row 1, column 1, at 10 +
    // 50 = 60 on both axes.
    EXPECT_EQ(view.columnCount(), 4);
    EXPECT_EQ(view.entryRect(5), QRect(60, 60, 46, 46));
    view.resize(30, 200);
    EXPECT_EQ(view.columnCount(), 1);
    // Width 30 would give zero columns, so one is kept, and entry 2 lands in the third row at y =
    // 10 + 2 * 50 = 110.
    EXPECT_EQ(view.entryRect(2).topLeft(), QPoint(10, 110));
}

// A click picks the item under it ("无" gives an empty path); the imported
// gallery offers delete only while an imported edge is chosen.
TEST(GalleryView, ClickPicksAndTheMenuActsOnTheChosenEdge)
{
    GalleryView view;
    view.setGallery(gallery(GalleryKind::Edge, 2), true, true);
    view.resize(400, 300);
    QStringList picked, deleted;
    QObject::connect(&view, &GalleryView::picked, [&](const QString& path) { picked << path; });
    QObject::connect(&view, &GalleryView::deleteRequested, [&](const QString& path) { deleted << path; });
    auto* deleteAction = view.findChild<QAction*>(QStringLiteral("deleteEdgeAction"));
    ASSERT_NE(deleteAction, nullptr);
    EXPECT_FALSE(deleteAction->isEnabled());

    // Entry 0 picks an empty path, so clicking entry 2 yields the second item, edge1.
    click(view, view.entryRect(2).center());
    click(view, view.entryRect(0).center());
    EXPECT_EQ(picked, QStringList({"/e/rim2/edge1.png", ""}));
    EXPECT_FALSE(deleteAction->isEnabled());

    // Matching ignores case, and the stored spelling is reported back.
    EXPECT_TRUE(view.selectPath(QStringLiteral("/E/RIM2/EDGE0.PNG")));
    EXPECT_EQ(view.selectedPath(), QStringLiteral("/e/rim2/edge0.png"));
    ASSERT_TRUE(deleteAction->isEnabled());
    deleteAction->trigger();
    EXPECT_EQ(deleted, QStringList({"/e/rim2/edge0.png"}));
    EXPECT_FALSE(view.selectPath(QStringLiteral("/e/rim/other.png")));
    EXPECT_FALSE(view.hasSelection());
}
