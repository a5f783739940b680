#pragma once

#include <QWidget>
#include <vector>

#include "shell/picture_gallery.h"

class QTabWidget;

namespace vexa::platform { class Notifier; }

namespace vexa::app {

class EditorSession;
class GalleryView;

// "加边框" (and "视频边框"): the three edge galleries. A click chooses the
// edge of the picture (or of the video); the imported gallery also imports
// and deletes the user's own edges.
class EditorEdgeTab : public QWidget {
    Q_OBJECT
public:
    EditorEdgeTab(EditorSession& session, platform::Notifier& notifier, QWidget* parent = nullptr);

signals:
    void changed();

private:
    void loadGalleries();
    void showStoredEdge();
    void picked(const QString& path);
    void importEdges();
    void deleteEdge(const QString& path);

    EditorSession& session_;
    platform::Notifier& notifier_;
    QTabWidget* pages_ = nullptr;
    std::vector<GalleryView*> views_;
    std::vector<PictureGallery> galleries_;
};

// The sticker gallery of the data folder; a click adds the sticker.
GalleryView* stickerGalleryView(QWidget* parent, platform::Notifier& notifier);

} // namespace vexa::app
