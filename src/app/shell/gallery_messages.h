#pragma once

#include <QString>

#include "shell/imported_edges.h"
#include "shell/picture_gallery.h"

// What the sticker and edge galleries say.
namespace vexa::app {

// The titles of the edge galleries.
QString edgeGalleryTitle(EdgeGallery gallery);
// The caption of the leading "no edge" item.
QString noEdgeCaption();

// The context menu of the imported edges.
QString importEdgesCaption();
QString deleteEdgeCaption();
// The question before an imported edge is deleted; `caption` is the item's.
QString deleteEdgeQuestion(const QString& caption);

// A gallery file that was left out, naming it.
QString unreadableGalleryFileText(const UnreadableGalleryFile& file);
// A chosen file that was not imported, naming it and saying why.
QString skippedImportText(const SkippedImport& skipped);
// The outcome of deleting an imported edge, naming the file; empty for Deleted.
QString edgeDeletionText(EdgeDeletion outcome, const QString& path, const QString& detail = {});

} // namespace vexa::app
