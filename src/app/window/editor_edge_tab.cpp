/*
 * Builds the edge tab as a tab widget of scrolled gallery views, one per edge gallery, and keeps
 * it in step with the session's edge. Loading rebuilds every page from freshly read galleries,
 * warning about each unreadable file, then reselects the stored edge. Picking sets the session's
 * edge; importing and deleting change the imported gallery on disk and reload. A free function
 * builds the sticker gallery view in the same way.
 */
#include "window/editor_edge_tab.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QScrollArea>
#include <QTabWidget>
#include <QVBoxLayout>

#include "platform/notifier.h"
#include "shell/editor_session.h"
#include "shell/gallery_messages.h"
#include "shell/imported_edges.h"
#include "window/gallery_view.h"

namespace vexa::app {

namespace {

// A gallery in a page that scrolls when it holds more than fits.
QWidget* scrolled(GalleryView* view, QWidget* parent)
{
    auto* area = new QScrollArea(parent);
    area->setWidgetResizable(true);
    area->setWidget(view);
    return area;
}

// Each file the gallery could not read becomes its own warning.
void tellSkipped(const PictureGallery& gallery, platform::Notifier& notifier)
{
    for (const UnreadableGalleryFile& file : gallery.skipped)
        notifier.warn(unreadableGalleryFileText(file));
}

} // namespace

EditorEdgeTab::EditorEdgeTab(EditorSession& session, platform::Notifier& notifier, QWidget* parent)
    : QWidget(parent), session_(session), notifier_(notifier)
{
    setObjectName(QStringLiteral("tabAddEdge"));
    auto* layout = new QVBoxLayout(this);
    pages_ = new QTabWidget(this);
    pages_->setObjectName(QStringLiteral("pcEdges"));
    layout->addWidget(pages_);
    loadGalleries();
}

void EditorEdgeTab::loadGalleries()
{
    // The current page is remembered before the tabs are torn down, so a reload after an import or
    // delete stays on that page while it is still visible.
    const int current = pages_->currentIndex();
    while (pages_->count() > 0) {
        QWidget* page = pages_->widget(0);
        pages_->removeTab(0);
        // deleteLater rather than delete: a reload can run from a signal of a view inside the page
        // being removed, and that view must outlive its own emit.
        page->deleteLater();
    }
    views_.clear();
    galleries_ = edgeGalleries();
    // views_, galleries_ and the tabs are filled in the same order, so index g names the same
    // gallery in all three; showStoredEdge and importEdges index by that.
    for (int g = 0; g < kEdgeGalleryCount; ++g) {
        const auto which = static_cast<EdgeGallery>(g);
        const bool imported = which == EdgeGallery::Imported;
        const PictureGallery& gallery = galleries_[static_cast<std::size_t>(g)];
        tellSkipped(gallery, notifier_);
        auto* view = new GalleryView(this);
        view->setObjectName(QStringLiteral("edgeGallery%1").arg(g));
        view->setGallery(gallery, true, imported);
        connect(view, &GalleryView::picked, this, &EditorEdgeTab::picked);
        if (imported) {
            connect(view, &GalleryView::importRequested, this, &EditorEdgeTab::importEdges);
            connect(view, &GalleryView::deleteRequested, this, &EditorEdgeTab::deleteEdge);
        }
        views_.push_back(view);
        // The imported gallery shows only while it holds an edge; it is
        // reached through its context menu otherwise.
        pages_->addTab(scrolled(view, pages_), edgeGalleryTitle(which));
        if (imported && gallery.items.empty())
            pages_->setTabVisible(g, false);
    }
    if (current >= 0 && current < pages_->count() && pages_->isTabVisible(current))
        pages_->setCurrentIndex(current);
    showStoredEdge();
}

void EditorEdgeTab::showStoredEdge()
{
    // Every view is cleared first, so at most one gallery shows the session's edge; when no
    // gallery holds it, none is selected and the page stays as it was.
    const GalleryPlace place = findEdge(galleries_, session_.edge());
    for (GalleryView* view : views_)
        view->selectPath(QString());
    if (place.found()) {
        views_[static_cast<std::size_t>(place.gallery)]->selectPath(session_.edge());
        pages_->setCurrentIndex(place.gallery);
    }
}

void EditorEdgeTab::picked(const QString& path)
{
    session_.setEdge(path);
    emit changed();
}

void EditorEdgeTab::importEdges()
{
    const QStringList files = QFileDialog::getOpenFileNames(this, importEdgesCaption(), QString(),
                                                            QStringLiteral("Portable Network Graphics (*.png)"));
    if (files.isEmpty())
        return;
    // The galleries reload before selecting so that the copied files are in the views; the last
    // added file becomes the edge, so importing three files picks the third.
    const EdgeImport result = app::importEdges(files);
    for (const SkippedImport& skipped : result.skipped)
        notifier_.warn(skippedImportText(skipped));
    loadGalleries();
    if (!result.added.isEmpty()) {
        // The imported gallery's number doubles as its tab and view index.
        const int imported = static_cast<int>(EdgeGallery::Imported);
        pages_->setTabVisible(imported, true);
        pages_->setCurrentIndex(imported);
        views_[static_cast<std::size_t>(imported)]->selectPath(result.added.last());
        picked(result.added.last());
    }
}

void EditorEdgeTab::deleteEdge(const QString& path)
{
    if (!notifier_.confirm(deleteEdgeQuestion(QFileInfo(path).completeBaseName())))
        return;
    QString detail;
    const EdgeDeletion outcome = deleteImportedEdge(path, &detail);
    if (outcome != EdgeDeletion::Deleted) {
        notifier_.warn(edgeDeletionText(outcome, path, detail));
        return;
    }
    // Deleting the edge in use first clears the session's edge, compared without case, and emits
    // changed before the pages reload.
    if (session_.edge().compare(path, Qt::CaseInsensitive) == 0)
        picked(QString());
    loadGalleries();
}

GalleryView* stickerGalleryView(QWidget* parent, platform::Notifier& notifier)
{
    // Read afresh on each call, so unreadable stickers are warned about each time a view is built.
    const PictureGallery gallery = stickerGallery();
    tellSkipped(gallery, notifier);
    auto* view = new GalleryView(parent);
    view->setObjectName(QStringLiteral("stickerGallery"));
    view->setGallery(gallery);
    return view;
}

} // namespace vexa::app
