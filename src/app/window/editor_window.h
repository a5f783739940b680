#pragma once

#include <QDialog>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "shell/editor_session.h"

class QAction;
class QLabel;
class QListWidget;
class QMenu;
class QProgressBar;
class QPushButton;
class QTabWidget;

namespace vexa::platform { class Notifier; }
namespace vexa::model { class MediaList; }

namespace vexa::app {

class EditorCropTab;
class EditorEdgeTab;
class EditorPreviewView;
class EditorStickerTab;
class EditorTextTab;
class EditorTransitionTab;
class EditorTurnTab;
class OnceNotifier;
class PictureStrip;

// What the editor needs from the window that opens it.
struct EditorHost {
    // A snapshot of the picture list (for apply-to-all and the strip).
    std::function<std::vector<model::TMyRec>()> pictures;
    // The opening for another picture of the list; nothing for a clip.
    std::function<std::optional<EditorOpening>(int position)> openingAt;
    // The prepared surface of an opening (the opener may keep it).
    std::function<platform::Bitmap(const EditorOpening&)> surfaceFor;
    // Asks for a sticker picture; empty when none was chosen.
    std::function<QString()> chooseStickerFile;
    QString bakeFolder;
    // The list the thumbnail strip shows (the picture mode switches with it).
    const model::MediaList* list = nullptr;
};

// "图片编辑": the picture editor window in its five modes. It shows the
// editor session and sends it the user's commands; OK and Apply hand what
// was stored to the opener (stored()), apply-to-all runs on a worker and
// hands its pictures back (appliedToAll()).
class EditorWindow : public QDialog {
    Q_OBJECT
public:
    EditorWindow(EditorOpening opening, platform::Bitmap surface, EditorHost host, platform::Notifier& notifier,
                 QWidget* parent = nullptr);
    ~EditorWindow() override;

    EditorSession& session() { return *session_; }
    EditorPreviewView* previewView() const { return view_; }
    bool applyEnabled() const;

    // `SkipToImage`: the editor turns to another picture of the list, asking
    // first whether to keep unstored changes.
    void skipToImage(int position);

    // OK and Apply, as the buttons do.
    void applyChanges();
    void okPressed();
    // Escape and the close box wait while apply-to-all runs: its pictures
    // are baked already and must reach the list.
    void reject() override;

signals:
    void stored(const vexa::app::EditorStored& result);
    void appliedToAll(const std::vector<vexa::model::AppliedItem>& items);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void buildFrame();
    void removeTabs();
    // `current`: the tab in front before, kept when the new picture has it.
    void buildTabs(int current);
    void buildApplyToAllMenu();
    void loadSession(EditorOpening opening, platform::Bitmap surface);
    QString windowCaption() const;
    void tabChanged();
    void changed();
    void redraw(bool liftText = false, bool liftSticker = false);
    void updateBands();
    void refreshApplyToAllMenu();
    void startApplyToAll(bool closeWhenDone);
    void applyToAllFinished(const model::ApplyToAllResult& result, bool closeWhenDone);
    void runTimedTextCommand(int part);
    void previewTextEffect(bool exit);
    void previewTransition();
    void fillStrip();
    std::optional<QPoint> stickerCropStart() const;
    void setBusy(bool busy);

    // Preview gestures.
    void textDropped(QPoint delta);
    void stickerMoved(QPoint delta);
    void stickerResized(const EdgeRect& frame, bool shift);

    EditorHost host_;
    platform::Notifier& notifier_;
    std::unique_ptr<OnceNotifier> drawingNotifier_;
    std::unique_ptr<EditorSession> session_;

    QTabWidget* tabs_ = nullptr;
    EditorPreviewView* view_ = nullptr;
    PictureStrip* strip_ = nullptr;
    QPushButton* applyToAll_ = nullptr;
    QMenu* applyToAllMenu_ = nullptr;
    std::vector<QAction*> applyToAllItems_;
    QPushButton* ok_ = nullptr;
    QPushButton* apply_ = nullptr;
    QPushButton* cancel_ = nullptr;
    QLabel* resolution_ = nullptr;
    QLabel* waiting_ = nullptr;
    QProgressBar* gauge_ = nullptr;

    EditorCropTab* cropTab_ = nullptr;
    EditorTurnTab* turnTab_ = nullptr;
    EditorTextTab* textTab_ = nullptr;
    EditorStickerTab* stickerTab_ = nullptr;
    QWidget* stickerPage_ = nullptr;
    QWidget* pictureInPicturePage_ = nullptr;
    EditorEdgeTab* edgeTab_ = nullptr;
    EditorTransitionTab* transitionTab_ = nullptr;
    bool applyPending_ = false;
    bool busy_ = false;
};

} // namespace vexa::app
