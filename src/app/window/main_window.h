#pragma once

#include <QMainWindow>
#include <QPointer>
#include <memory>
#include <optional>

#include <atomic>

#include "encode/profile_table.h"
#include "model/edit_history.h"
#include "model/layout_questions.h"
#include "model/list_file.h"
#include "model/media_intake.h"
#include "model/preset_apply.h"
#include "model/project.h"
#include "model/recovery_writer.h"
#include "model/thumbnail_loader.h"
#include "shell/editor_opening.h"
#include "shell/intake_messages.h"
#include "shell/picture_row_edits.h"
#include "shell/settings_store.h"
#include "templates/scene_state.h"
#include "window/qt_notifier.h"

class QAction;
class QActionGroup;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QTimer;
class QWidget;

namespace vexa::encode { class ConversionRun; enum class RunOutcome; }

namespace vexa::app {

class DesktopServices;
class EditorWindow;
struct EditorHost;
class AddProgressPanel;
class PictureListView;
class MusicListView;
class ProgressWindow;

// The main window: it holds the project and the settings in force, offers
// the commands, and hands the work to the core (intake, fitting, the
// conversion run). It never runs an algorithm of its own.
class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    // `documentArgument` is the file named on the command line, if any.
    // Messages go to message boxes unless another notifier is given.
    explicit MainWindow(QString documentArgument = {}, platform::Notifier* notifier = nullptr,
                        QWidget* parent = nullptr);
    ~MainWindow() override;

    model::Project& project() { return project_; }
    const Settings& settings() const { return settings_; }

    // A second instance asked for the window / handed over a document /
    // handed over pictures, clips and music. What cannot be taken at once
    // (a run, a dialog or an add is going) waits until the window is idle.
    void raiseFromHandOver();
    void openHandedOver(const QString& path);
    void addHandedOver(const QStringList& files);

    // Where the finished video is played and folders are shown.
    void useDesktop(DesktopServices& desktop) { desktop_ = &desktop; }

    // Commands, public so that drops, the hand-over and tests reach them
    // the way the menus do.
    void addPictureFiles(const QStringList& files);
    void addClipFiles(const QStringList& files);
    void addMusicFiles(const QStringList& files);
    // Pictures, clips and music by their kind, as a drop on the window adds them;
    // other files are left out.
    void addMediaFiles(const QStringList& files);
    // Starts a run into `folder`/`fileName` without asking (the output dialog
    // has already answered); false when it did not start.
    bool startRun(const QString& folder, const QString& fileName);
    bool isConverting() const { return project_.Converting; }
    bool isPaused() const;

    // `EditImages`: the picture editor on the item at `position` (below
    // 999999), on the video edge (999999 up to 9999998) or on the timed texts
    // of item Id - 9999999; `activeId` chooses the tabs of the picture mode.
    void EditImages(int Id, int activeId);
    // `EditVideo`: the clip editor for the clip at `position`.
    void editClip(int position);
    // The editor open now, if any.
    EditorWindow* editor() const;
    // `vexa --edit PICTURE`: the picture is added and its editor opened.
    void addAndEdit(const QString& picture);
    // `vexa --edit DOCUMENT`: its first picture opens in the editor.
    void editFirstPictureWhenOpened() { editFirstPicture_ = true; }

    // `UpdateStatus`: status bar, duration labels, welcome panel, enabling.
    void UpdateStatus(int Mode = 0);
    // `SetFormEnabled`: the controls long operations switch off together.
    void SetFormEnabled(bool enabled);

signals:
    // A run ended (finished, stopped or failed); the window is idle again.
    void runEnded();

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    // Creation, in the order the window is built.
    void buildMenus();
    void buildCentre();
    void buildBottomPanel();
    void buildStatusBar();
    void applyLanguage();
    void Init();
    void firstActivation();

    // Documents (main_window_documents.cpp).
    model::DocumentOptions documentOptions() const;
    bool saveDocumentCommand(bool full, bool withDialog);
    // The save question before the project is replaced; false to stay.
    bool askToSaveBeforeReplacing();
    void openDocumentCommand();
    bool openDocumentFile(const QString& path);
    void applyDocumentOptions(const model::DocumentOptions& options);
    void writeRecoveryCopy();
    void restoreRecovery(bool fromCopy);

    // Commands.
    void chooseAndAddPictures();
    void chooseAndAddMusic();
    void addClipsCommand();
    void removeSelectedPictures();
    void removeSelectedMusic();
    void clearAllCommand(int which);
    void replacePictureCommand();
    void chooseTemplate(int presetTag, model::PresetTimes times = model::PresetTimes::Keep);
    // "模版设置": the preset, its standard times and the scene template.
    void templateDialogCommand();
    // "视频装饰": the decorations of the video, opened on `page` (the first
    // page shown when none is named) over `over` (the window itself when null).
    void decorationsCommand(int page, QWidget* over = nullptr);
    // The size the video is made at with the profile and pictures in force.
    QSize outputFrameSize() const;
    // The scene of the current template at that size.
    templates::SceneState currentScene() const;
    void fitLengthCommand(int seconds);
    void toggleLimitCommand();
    void optionsCommand();
    void settingsCommand();
    void browseOutputFolder();
    void openOutputFolder();
    void openFileLocation();
    void clearCacheCommand();
    void startCommand();
    void stopCommand();
    void pauseCommand(bool pause);
    void aboutCommand();
    // "效果预览": the video made into memory and played while it is made.
    void previewCommand();
    void editSelectedPicture();
    void refreshEditCommands();

    // The picture editor (main_window_editor.cpp).
    EditorContext editorContext() const;
    EditorHost editorHost(EditorMode mode, PictureTabs tabs);
    platform::Bitmap editorSurface(const EditorOpening& opening);
    void storeEdited(const EditorStored& result);
    void storeAppliedToAll(const std::vector<model::AppliedItem>& items);
    // The decoration settings' "编辑" buttons: the editor in the header,
    // trailer, video edge or watermark mode, modal over the settings.
    std::optional<model::Decorations> editDecorationOnPicture(int page, const model::Decorations& current);

    // The run.
    void runProgress();
    // Every end of a run (finished, failed, stopped) returns the window to
    // idle here; the after-done actions follow unless the window is closing.
    void endRun(bool afterDoneActions);
    void afterDone(encode::RunOutcome outcome, const QString& outputFile);
    void setRunningState(bool running);
    void showPaused(bool paused);
    // Says plainly when nothing on the desktop could open `path`.
    void tellIfUnopened(bool opened, const QString& path);

    // Hand-over from a second instance.
    bool readyForHandOver() const;
    void deliverHandOvers();
    // One message for the files of a drop or choice that could not be added.
    void reportBadFiles();

    // Views.
    void refreshMusicList();
    // Called after every change of the music list the window makes (add,
    // remove, drag, clear): the one place that sees them all.
    void musicListEdited();
    void removeMusicRow(int position);
    void moveMusicRows(const std::vector<int>& positions, int target, model::DropPosition where);
    void refreshLengthMenu();
    void ShowProfile(int row);
    void selectProfile(int row);
    void refreshFileMenu();
    void refreshRemovalMenus();
    // The list menu of the picture area or of the music list.
    void showListMenu(bool pictureArea, const QPoint& at);
    void setOutputFolder(const QString& folder);

    model::Project project_;
    SettingsStore store_;
    Settings settings_;
    std::optional<encode::ProfileTable> profiles_;
    int ProfileIndex = 1;
    QString Profile;
    QString documentPath_;
    QString documentArgument_;
    QtNotifier boxes_;
    platform::Notifier* notifier_;
    platform::Notifier& notifier() { return *notifier_; }
    bool firstShown_ = false;
    bool closingBusy_ = false;
    bool handOverReady_ = true;
    QString pendingHandOver_;
    QStringList pendingFiles_;
    QTimer* handOverTimer_ = nullptr;
    DesktopServices* desktop_ = nullptr;
    std::vector<BadFile> badFiles_;

    // Adding files: sizes load on the thumbnail workers, then the batch
    // becomes items on this thread.
    std::unique_ptr<model::ThumbnailLoader> loader_;
    model::MediaBatch batch_;
    QStringList batchPaths_;
    std::vector<QString> batchProblems_;   // why each new file of the batch failed, if it did
    std::atomic<bool> cancelAdd_{false};
    QStringList pendingClips_;
    void addToPictureList(const QStringList& files, bool isClip);
    void batchLoaded();
    // The thumbnail of one file of the batch arrived (or failed).
    void batchFileLoaded(const model::ThumbnailResult& result);
    // "取消" while a batch loads: the files loaded so far are added.
    void cancelAdding();
    int batchGeneration_ = 0;   // results of an earlier batch are dropped
    std::vector<bool> batchSkipped_;   // files a cancel left unloaded

    // The picture list (main_window_list.cpp).
    void buildPictureList(QWidget* parent);
    void buildUndoActions();
    void removePictureRow(int row);
    void movePicture(int from, int to);
    void editRow(int row, RowField field, double value);
    // Runs a list edit and keeps the lists as they were for undo when it
    // changed something (it returns true then).
    template <typename Edit>
    bool undoable(const QString& label, Edit edit, const QString& mergeKey = {});
    void undoCommand();
    void redoCommand();
    void refreshUndoActions();
    model::EditHistory history_;
    QAction* menuUndo_ = nullptr;
    QAction* menuRedo_ = nullptr;
    QAction* deleteRows_ = nullptr;

    std::unique_ptr<encode::ConversionRun> run_;
    QTimer* runTimer_ = nullptr;
    QPointer<ProgressWindow> progress_;
    bool pausedShown_ = false;
    int afterDoneIndex_ = 1;

    // Controls.
    PictureListView* pictures_ = nullptr;
    AddProgressPanel* addProgress_ = nullptr;
    MusicListView* musicList_ = nullptr;
    QWidget* welcomePanel_ = nullptr;
    QLabel* lblInputImageTime_ = nullptr;
    QLabel* lblInputAudioTime_ = nullptr;
    QPushButton* btnLimitTime_ = nullptr;
    QMenu* lengthMenu_ = nullptr;
    QAction* lengthNotLimited_ = nullptr;
    QLabel* lblFormat_ = nullptr;
    QLabel* lblRe_ = nullptr;
    QPushButton* btnModifyFormat_ = nullptr;
    QLineEdit* edtOutput_ = nullptr;
    QPushButton* btnStartConvert_ = nullptr;
    QPushButton* btnStartPreview_ = nullptr;
    QPushButton* btnAddImageFile_ = nullptr;
    QPushButton* btnAddVideoFiles_ = nullptr;
    QPushButton* btnTemplate_ = nullptr;
    QPushButton* btnAddAudioFile_ = nullptr;
    QPushButton* btnRemoveSelected_ = nullptr;
    QPushButton* btnEditImage_ = nullptr;
    QAction* menuEditImage_ = nullptr;
    QPointer<EditorWindow> editor_;
    // The surface the editor last worked on, kept for opening it again.
    QString editorSurfaceKey_;
    platform::Bitmap editorSurface_;
    QString pendingEdit_;
    bool editFirstPicture_ = false;
    bool previewing_ = false;   // the run in progress is a preview
    // The output size ("W*H") the timed texts were last laid out at.
    QString layersResolution_;
    void checkTimedTextsResolution();
    QPushButton* btnOptions_ = nullptr;
    QPushButton* btnShare_ = nullptr;
    QWidget* panel2_ = nullptr;
    QMenu* removalMenu_ = nullptr;
    QAction* popupReplace_ = nullptr;
    QMenu* templateMenu_ = nullptr;
    QActionGroup* templateGroup_ = nullptr;

    QLabel* status1_ = nullptr;
    QLabel* statusPreset_ = nullptr;
    QLabel* statusScene_ = nullptr;
    // The "√" panels: header, trailer, edge, background, watermark.
    std::vector<QLabel*> decorationPanels_;
    QLabel* statusClips_ = nullptr;
    QLabel* statusPictures_ = nullptr;
    QLabel* statusMusic_ = nullptr;

    QAction* menuAddImageFile_ = nullptr;
    QAction* menuAddVideoFile_ = nullptr;
    QAction* menuAddAudioFile_ = nullptr;
    QAction* menuOpenDoc_ = nullptr;
    QAction* menuSaveDoc_ = nullptr;
    QAction* menuSaveDoc1_ = nullptr;
    QAction* menuOpenFileLocation_ = nullptr;
    QAction* menuOpenOutputFolder_ = nullptr;
    QAction* menuClearCache_ = nullptr;
    QAction* menuExit_ = nullptr;
    QAction* menuRemoveSelectedImage_ = nullptr;
    QAction* menuRemoveSelectedAudio_ = nullptr;
    QAction* menuClearAll_ = nullptr;
    QAction* menuClearAllImages_ = nullptr;
    QAction* menuClearAllAudios_ = nullptr;
    QAction* menuStartConverter_ = nullptr;
    QAction* menuStartPreview_ = nullptr;
    QAction* menuPause_ = nullptr;
    QAction* menuResume_ = nullptr;
    QAction* menuAbout_ = nullptr;
    QMenu* menuFile_ = nullptr;
    QMenu* menuEdit_ = nullptr;
    QMenu* menuActions_ = nullptr;
    QMenu* menuHelp_ = nullptr;

    // The output size ("W*H") the watermark was last laid out at.
    QString watermarkResolution_;
    model::LayoutRecords layoutRecords() const { return {watermarkResolution_, layersResolution_}; }

    // The recovery copy being written from the lists as the last run started.
    std::unique_ptr<model::RecoveryWriter> recoveryWriter_;
    void waitForRecoveryCopy();

    // Lyrics (main_window_lyrics.cpp): inert hidden commands and the
    // music list's entry that starts the lyrics editor.
    QAction* menuAddLRCFile_ = nullptr;
    QAction* popUpmenuLRC_ = nullptr;
    QAction* popmenuRevoruZizur_ = nullptr;
    void buildLyricsCommands();
    void addLyricsEntries(QMenu& menu);
    QString lyricsEditor() const;
    void lyricsEditorCommand();

    // The tutorial: shown by the welcome timer after start-up unless the
    // user asked not to see it again, and on request from the help menu.
    void tutorialCommand();
    void welcomeTimerFired();
    QTimer* welcomeTimer_ = nullptr;
    bool tutorialAsked_ = false;   // asked for from the menu
};

template <typename Edit>
bool MainWindow::undoable(const QString& label, Edit edit, const QString& mergeKey)
{
    model::EditHistory::Snapshot before = model::EditHistory::snapshot(project_);
    if (!edit())
        return false;
    history_.push(std::move(before), label, mergeKey);
    refreshUndoActions();
    return true;
}

} // namespace vexa::app
