/*
 * Builds and drives the picture editor dialog. buildFrame lays out the tab column, the preview
 * view, the picture strip and the button row once; loadSession then replaces the EditorSession and
 * rebuilds the mode-dependent tabs each time a picture is opened or skipped to. Tab edits reach
 * changed(), which marks the session touched, enables Apply and redraws. Preview gestures become
 * layer moves and resizes on the session and then refresh the matching tab. Each redraw renders
 * the session's picture at the view's size and then re-derives the crop bands from that drawn
 * layout.
 */
#include "window/editor_window.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

#include "platform/notifier.h"
#include "shell/text_table.h"
#include "window/editor_edge_tab.h"
#include "window/editor_picture_tabs.h"
#include "window/editor_preview_view.h"
#include "window/editor_sticker_tab.h"
#include "window/editor_text_tab.h"
#include "window/gallery_view.h"
#include "window/once_notifier.h"
#include "window/picture_strip.h"

namespace vexa::app {

namespace {

// Smallest size the dialog may shrink to; the constructor's 1200x720 starts above it.
constexpr QSize kSmallest{600, 400};

// Empty page with a 4-pixel-margin vertical layout for the sticker tab to show itself on; its
// object name is what offeredOnTab matches to pick the apply-to-all items.
QWidget* pageWithLayout(QWidget* parent, const char* name)
{
    auto* page = new QWidget(parent);
    page->setObjectName(QLatin1String(name));
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(4, 4, 4, 4);
    return page;
}

} // namespace

// drawingNotifier_ wraps the shared notifier for preview drawing and the sticker gallery; it is
// declared after notifier_, so it is initialised after it.
EditorWindow::EditorWindow(EditorOpening opening, platform::Bitmap surface, EditorHost host,
                           platform::Notifier& notifier, QWidget* parent)
    : QDialog(parent), host_(std::move(host)), notifier_(notifier),
      drawingNotifier_(std::make_unique<OnceNotifier>(notifier))
{
    setObjectName(QStringLiteral("frmEdit"));
    setMinimumSize(kSmallest);
    resize(1200, 720);
    // Order matters: loadSession reads tabs_->currentIndex() and writes to resolution_, strip_ and
    // the buttons, all of which buildFrame creates.
    buildFrame();
    loadSession(std::move(opening), std::move(surface));
}

// Defined here rather than in the header so the std::unique_ptr members are destroyed where
// OnceNotifier is a complete type; the header only forward-declares it.
EditorWindow::~EditorWindow() = default;

void EditorWindow::buildFrame()
{
    auto* outer = new QVBoxLayout(this);
    auto* middle = new QHBoxLayout;
    tabs_ = new QTabWidget(this);
    tabs_->setObjectName(QStringLiteral("PageControl1"));
    tabs_->setFixedWidth(470);
    view_ = new EditorPreviewView(this);
    strip_ = new PictureStrip(this);
    strip_->setObjectName(QStringLiteral("lstPictures"));
    strip_->setSelectionMode(QAbstractItemView::SingleSelection);
    strip_->setFixedWidth(PictureStrip::kThumbnailSide + 80);
    middle->addWidget(tabs_);
    // Stretch factor 1 gives the preview all the width that the fixed-width tab column and strip
    // leave.
    middle->addWidget(view_, 1);
    middle->addWidget(strip_);
    outer->addLayout(middle, 1);

    auto* bottom = new QHBoxLayout;
    resolution_ = new QLabel(this);
    resolution_->setObjectName(QStringLiteral("lblResolution"));
    waiting_ = new QLabel(QStringLiteral("正在应用到所有文件，请稍候......"), this);
    waiting_->setObjectName(QStringLiteral("lblWaiting"));
    gauge_ = new QProgressBar(this);
    gauge_->setObjectName(QStringLiteral("gauge"));
    // The waiting label and the gauge show only while apply-to-all runs; setBusy toggles them.
    waiting_->hide();
    gauge_->hide();
    applyToAll_ = new QPushButton(langText("Editfrm", "ApplyToAll"), this);
    applyToAll_->setObjectName(QStringLiteral("btnApplyToAll"));
    ok_ = new QPushButton(QStringLiteral("确定"), this);
    ok_->setObjectName(QStringLiteral("btnOK"));
    apply_ = new QPushButton(QStringLiteral("应用(&A)"), this);
    apply_->setObjectName(QStringLiteral("btnApplication"));
    cancel_ = new QPushButton(QStringLiteral("取消"), this);
    cancel_->setObjectName(QStringLiteral("btnCancel"));
    bottom->addWidget(resolution_);
    bottom->addWidget(waiting_);
    bottom->addWidget(gauge_, 1);
    bottom->addStretch();
    for (QPushButton* b : {applyToAll_, ok_, apply_, cancel_})
        bottom->addWidget(b);
    outer->addLayout(bottom);

    connect(ok_, &QPushButton::clicked, this, &EditorWindow::okPressed);
    connect(apply_, &QPushButton::clicked, this, &EditorWindow::applyChanges);
    // QDialog::reject is virtual, so Cancel reaches the override and does nothing while busy_.
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
    connect(tabs_, &QTabWidget::currentChanged, this, &EditorWindow::tabChanged);
    // A lift redraws with either the text or the sticker marked as lifted, chosen by the frame the
    // view reports.
    connect(view_, &EditorPreviewView::liftRequested, this, [this](EditorPreviewView::Frame frame) {
        redraw(frame == EditorPreviewView::Frame::Text, frame == EditorPreviewView::Frame::Sticker);
    });
    connect(view_, &EditorPreviewView::textDropped, this, &EditorWindow::textDropped);
    connect(view_, &EditorPreviewView::stickerMoved, this, &EditorWindow::stickerMoved);
    connect(view_, &EditorPreviewView::stickerResized, this, &EditorWindow::stickerResized);
    // Crop edits skip a full redraw: they only mark the session touched, enable Apply and
    // recompute the bands.
    connect(view_, &EditorPreviewView::cropChanged, this, [this] {
        session_->touch();
        apply_->setEnabled(true);
        updateBands();
    });
    // redraw is skipped while the view plays, so finishing an effect needs this redraw to bring
    // the picture back.
    connect(view_, &EditorPreviewView::effectFinished, this, [this] { redraw(); });
    connect(strip_, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        skipToImage(strip_->row(item));
    });
    // The menu's actions are filled per session by buildApplyToAllMenu.
    applyToAllMenu_ = new QMenu(this);
    applyToAll_->setMenu(applyToAllMenu_);
}

// Every mode except Picture has a fixed caption; Picture takes its caption from the language
// table, with its own entry when only the transition tab is offered.
QString EditorWindow::windowCaption() const
{
    switch (session_->mode()) {
    case EditorMode::TimedTexts:
        return QStringLiteral("设置动态文字");
    case EditorMode::VideoEdge:
        return QStringLiteral("设置视频边框");
    case EditorMode::Header:
        return QStringLiteral("片头图片编辑");
    case EditorMode::Trailer:
        return QStringLiteral("片尾图片编辑");
    case EditorMode::Watermark:
        return QStringLiteral("水印设置");
    case EditorMode::Picture:
        break;
    }
    if (session_->opening().tabs == PictureTabs::TransitionOnly)
        return langText("List", "Columns03");
    return langText("Editfrm", "Caption");
}

// `current` is read before the tabs go, so buildTabs can keep the same index in front. Apply
// starts disabled because the new session holds nothing unstored. tabChanged is called by hand at
// the end because buildTabs blocks the tab widget's signals.
void EditorWindow::loadSession(EditorOpening opening, platform::Bitmap surface)
{
    const int current = tabs_->currentIndex();
    removeTabs();
    session_ = std::make_unique<EditorSession>(std::move(opening), std::move(surface));
    setWindowTitle(windowCaption());
    const EditorMode mode = session_->mode();
    const QSize frame = session_->opening().outputFrame;
    resolution_->setText(QStringLiteral("当前输出视频分辨率：%1 x %2").arg(frame.width()).arg(frame.height()));
    // The resolution line shows only for timed texts and the video edge, the strip only in picture
    // mode, and apply-to-all in picture and timed-text modes.
    resolution_->setVisible(mode == EditorMode::TimedTexts || mode == EditorMode::VideoEdge);
    strip_->setVisible(mode == EditorMode::Picture);
    applyToAll_->setVisible(mode == EditorMode::Picture || mode == EditorMode::TimedTexts);
    buildTabs(current);
    buildApplyToAllMenu();
    fillStrip();
    apply_->setEnabled(false);
    tabChanged();
}

void EditorWindow::removeTabs()
{
    // The pages refer to the session: they go before it does, and taking
    // them out must not bring one to the front (tabChanged would use it).
    const QSignalBlocker quiet(tabs_);
    // Always removes index 0 until none are left, and deletes each page after taking it out of the
    // widget.
    while (tabs_->count() > 0) {
        QWidget* page = tabs_->widget(0);
        tabs_->removeTab(0);
        delete page;
    }
}

void EditorWindow::buildTabs(int current)
{
    // The caller shows the new front page once all are built.
    const QSignalBlocker quiet(tabs_);
    // The old pages were deleted by removeTabs; tabChanged and redraw compare against these
    // pointers, so none may survive into a mode without that tab.
    cropTab_ = nullptr;
    turnTab_ = nullptr;
    textTab_ = nullptr;
    stickerTab_ = nullptr;
    stickerPage_ = pictureInPicturePage_ = nullptr;
    edgeTab_ = nullptr;
    transitionTab_ = nullptr;

    EditorSession& s = *session_;
    const EditorMode mode = s.mode();
    const bool picture = mode == EditorMode::Picture;
    const bool transitionOnly = picture && s.opening().tabs == PictureTabs::TransitionOnly;
    // Generic lambda: remove_pointer_t gives the tab's own class, so any tab's `changed` signal
    // can be connected to EditorWindow::changed.
    const auto connectChange = [this](auto* tab) {
        connect(tab, &std::remove_pointer_t<decltype(tab)>::changed, this, &EditorWindow::changed);
    };

    // Crop and turn tabs exist only in picture mode when more than the transition is offered.
    if (picture && !transitionOnly) {
        cropTab_ = new EditorCropTab(s, tabs_);
        connect(cropTab_, &EditorCropTab::modeChosen, this, [this](int mode) {
            const EditorPreview& p = view_->preview();
            // The crop mode is fitted to the preview as last drawn (picture, bitmap, rate), so it
            // depends on that preview being current.
            session_->crop().setMode(static_cast<CropMode>(mode), p.picture, p.layout.bitmap, p.layout.rate);
            updateBands();
        });
        connect(cropTab_, &EditorCropTab::applyPressed, this, [this] {
            session_->applyCrop(notifier_);
            cropTab_->refresh();
            changed();
        });
        connect(cropTab_, &EditorCropTab::cancelPressed, this, [this] {
            session_->cancelCrop(view_->size(), notifier_);
            cropTab_->refresh();
            changed();
        });
        tabs_->addTab(cropTab_, QStringLiteral("裁剪"));
        turnTab_ = new EditorTurnTab(s, tabs_);
        connectChange(turnTab_);
        tabs_->addTab(turnTab_, QStringLiteral("旋转翻转"));
    }
    // Text tab in every mode but video edge and transition-only. Timed texts get enter/exit
    // effects plus display mode, header and trailer get enter/exit only, picture and watermark get
    // no effects.
    if (!transitionOnly && mode != EditorMode::VideoEdge) {
        const EditorTextTab::Effects effects = mode == EditorMode::TimedTexts ? EditorTextTab::Effects::EnterExitAndMode
                                               : (mode == EditorMode::Header || mode == EditorMode::Trailer)
                                                   ? EditorTextTab::Effects::EnterExit
                                                   : EditorTextTab::Effects::None;
        textTab_ = new EditorTextTab(s.texts(), effects, tabs_);
        connectChange(textTab_);
        connect(textTab_, &EditorTextTab::selectionChanged, this, [this] { redraw(); });
        connect(textTab_, &EditorTextTab::effectPreviewRequested, this, &EditorWindow::previewTextEffect);
        const QString caption = mode == EditorMode::TimedTexts  ? QStringLiteral("动态文字")
                                : mode == EditorMode::Watermark ? QStringLiteral("文字水印")
                                                                : QStringLiteral("添加文字");
        tabs_->addTab(textTab_, caption);
    }
    // The sticker page exists in picture, header, trailer and watermark modes; the
    // picture-in-picture page exists in all of these but watermark. Both pages share the single
    // stickerTab_, which tabChanged shows on whichever is in front.
    if (!transitionOnly && mode != EditorMode::VideoEdge && mode != EditorMode::TimedTexts) {
        stickerPage_ = pageWithLayout(tabs_, "tabAddImage");
        // stickerCropStart is handed over as a callback, so it reads the preview as it is when the
        // sticker tab calls it.
        stickerTab_ = new EditorStickerTab(
            s.stickers(), [this] { return stickerCropStart(); }, host_.chooseStickerFile, notifier_, stickerPage_);
        GalleryView* gallery = stickerGalleryView(stickerTab_, *drawingNotifier_);
        connect(gallery, &GalleryView::picked, stickerTab_, &EditorStickerTab::addFromGallery);
        stickerTab_->setGallery(gallery);
        connectChange(stickerTab_);
        connect(stickerTab_, &EditorStickerTab::selectionChanged, this, [this] { redraw(); });
        stickerTab_->showOn(StickerTab::Gallery, stickerPage_);
        tabs_->addTab(stickerPage_, mode == EditorMode::Watermark ? QStringLiteral("图片水印")
                                                                  : langText("Editfrm", "AddImage"));
        if (mode != EditorMode::Watermark) {
            pictureInPicturePage_ = pageWithLayout(tabs_, "TabPicInPic");
            tabs_->addTab(pictureInPicturePage_, QStringLiteral("画中画"));
        }
    }
    // Edge tab in picture, header, trailer and video-edge modes.
    if (!transitionOnly && mode != EditorMode::TimedTexts && mode != EditorMode::Watermark) {
        edgeTab_ = new EditorEdgeTab(s, notifier_, tabs_);
        connectChange(edgeTab_);
        tabs_->addTab(edgeTab_, mode == EditorMode::VideoEdge ? QStringLiteral("视频边框") : QStringLiteral("加边框"));
    }
    // Transition tab in picture mode unless only the settings are offered; this also covers the
    // transition-only opening.
    if (picture && s.opening().tabs != PictureTabs::Settings) {
        transitionTab_ = new EditorTransitionTab(s, notifier_, tabs_);
        connectChange(transitionTab_);
        connect(transitionTab_, &EditorTransitionTab::previewRequested, this, &EditorWindow::previewTransition);
        tabs_->addTab(transitionTab_, QStringLiteral("过渡效果"));
    }
    // The picture mode opens on the crop tab, or the turn tab when the
    // transition is offered too; a picture switched to keeps the tab.
    int front = 0;
    // The first build finds an empty tab widget (index -1), so it falls to the defaults. Example:
    // the text tab was at index 2 and the new picture has 5 tabs, so index 2 stays in front; with
    // only 2 tabs it falls back to the turn tab or index 0.
    if (current >= 0 && current < tabs_->count())
        front = current;
    else if (picture && s.opening().tabs == PictureTabs::SettingsAndTransition && turnTab_)
        front = tabs_->indexOf(turnTab_);
    tabs_->setCurrentIndex(front);
}

void EditorWindow::tabChanged()
{
    // currentChanged is connected in buildFrame before any session exists.
    if (!session_)
        return;
    QWidget* page = tabs_->currentWidget();
    EditorPreviewView::Frame frame = EditorPreviewView::Frame::None;
    // Text tab gives the text frame; the sticker and picture-in-picture pages give the sticker
    // frame and move the shared sticker tab onto that page; the crop tab gives the crop frame; any
    // other page gives none.
    if (page != nullptr && page == textTab_)
        frame = EditorPreviewView::Frame::Text;
    if (page != nullptr && (page == stickerPage_ || page == pictureInPicturePage_)) {
        frame = EditorPreviewView::Frame::Sticker;
        stickerTab_->showOn(page == stickerPage_ ? StickerTab::Gallery : StickerTab::PictureInPicture, page);
    }
    if (page != nullptr && page == cropTab_)
        frame = EditorPreviewView::Frame::Crop;
    view_->setFrame(frame);
    view_->setCrop(frame == EditorPreviewView::Frame::Crop ? &session_->crop() : nullptr,
                   frame == EditorPreviewView::Frame::Crop);
    redraw();
    // The crop is laid out only after redraw, because it reads the layout of the preview that
    // redraw has just set.
    if (frame == EditorPreviewView::Frame::Crop) {
        const EditorPreview& p = view_->preview();
        session_->crop().layOut(p.picture, p.layout.bitmap, p.layout.rate);
        updateBands();
    }
    refreshApplyToAllMenu();
}

void EditorWindow::changed()
{
    session_->touch();
    apply_->setEnabled(true);
    redraw();
}

void EditorWindow::reject()
{
    if (!busy_)
        QDialog::reject();
}

bool EditorWindow::applyEnabled() const
{
    return apply_->isEnabled();
}

// Returns while the view plays an effect so the animation is not replaced. The selected text and
// sticker go by shown index so the drawing can frame them; the lift flags are set only by
// liftRequested.
void EditorWindow::redraw(bool liftText, bool liftSticker)
{
    if (!session_ || view_->playing())
        return;
    PreviewSelection selection;
    selection.text = session_->texts().selectedShownIndex();
    selection.sticker = session_->stickers().selectedShownIndex();
    selection.textLifted = liftText;
    selection.stickerLifted = liftSticker;
    view_->setPreview(drawEditorPreview(session_->picture(), view_->size(), selection, *drawingNotifier_));
    // In the crop frame the crop follows the new bitmap size, e.g. after the view has been
    // resized.
    if (view_->frame() == EditorPreviewView::Frame::Crop)
        session_->crop().rescaleTo(view_->preview().layout.bitmap);
    updateBands();
}

// No bands outside picture mode or when the opening has no crop marks. Otherwise `cropping` is
// true only on the crop tab before the crop has been applied.
void EditorWindow::updateBands()
{
    const bool picture = session_->mode() == EditorMode::Picture;
    const bool onCropTab = view_->frame() == EditorPreviewView::Frame::Crop;
    if (!picture || !session_->opening().cropMarks) {
        view_->setBands({});
        return;
    }
    const bool cropping = onCropTab && !session_->crop().applied();
    view_->setBands(session_->crop().bands(view_->preview().layout.bitmap, cropping));
}

// Multiplying by rate turns preview pixels into the layer's units. Example: kept left 40 and top
// 10 at rate 2.0 give (80, 20).
std::optional<QPoint> EditorWindow::stickerCropStart() const
{
    if (session_->mode() != EditorMode::Picture || !session_->opening().cropMarks)
        return std::nullopt;
    // The sticker starts inside the part of the picture the video keeps.
    const EditorPreview& p = view_->preview();
    const QRect kept = keptByAspect(p.layout.bitmap, session_->opening().cropAspect);
    return QPoint(static_cast<int>(kept.left() * p.layout.rate), static_cast<int>(kept.top() * p.layout.rate));
}

// The stored position is divided by rate and rounded half up, then moved by the drag delta; a box
// the size of the drawn text is dropped there, and rate converts it back. Example: left 301 at
// rate 2.0 gives floor(150.5 + 0.5) = 151, and delta.x 10 gives 161.
void EditorWindow::textDropped(QPoint delta)
{
    const EditorPreview& p = view_->preview();
    if (!p.boxes.text || delta.isNull()) {
        redraw();  // a click without a move changes nothing
        return;
    }
    const double rate = p.layout.rate;
    const model::TextLayer& layer = session_->texts().controls();
    const int left = static_cast<int>(std::floor(layer.left / rate + 0.5)) + delta.x();
    const int top = static_cast<int>(std::floor(layer.top / rate + 0.5)) + delta.y();
    session_->texts().dropSelectedAt({left, top, left + p.boxes.text->width(), top + p.boxes.text->height()}, rate);
    // The tab is refreshed before changed() so its controls show the dropped position.
    textTab_->refresh();
    changed();
}

// The drawn sticker box is already in preview pixels, so it is only shifted and given as edges.
// Example: a 50x30 box at (10,20) moved by (5,-5) gives {15,15,65,45}.
void EditorWindow::stickerMoved(QPoint delta)
{
    const EditorPreview& p = view_->preview();
    if (!p.boxes.stickerOwn || delta.isNull()) {
        redraw();
        return;
    }
    const QRect own = p.boxes.stickerOwn->translated(delta);
    session_->stickers().dropSelectedAt({own.left(), own.top(), own.left() + own.width(), own.top() + own.height()},
                                        p.layout.rate);
    stickerTab_->refresh();
    changed();
}

void EditorWindow::stickerResized(const EdgeRect& frame, bool shift)
{
    const EditorPreview& p = view_->preview();
    EditorStickerLayers& stickers = session_->stickers();
    // Proportions are kept when the layers ask for it or when Shift is held during the resize.
    stickers.resizeSelectedTo(frame, p.boxes.stickerNatural, p.layout.rate, stickers.keepProportion() || shift);
    stickerTab_->refresh();
    changed();
}

void EditorWindow::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    // Deferred to the event loop so redraw reads view_->size() after this event has been handled.
    QTimer::singleShot(0, this, [this] { redraw(); });
}

void EditorWindow::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Deferred so the first frame choice and drawing happen after the dialog is shown.
    QTimer::singleShot(0, this, [this] { tabChanged(); });
}

} // namespace vexa::app
