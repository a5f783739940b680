// OK, Apply, apply-to-all, the effect previews and the thumbnail strip of the
// picture editor.
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPainter>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QThread>
#include <thread>

#include "model/apply_to_all_timed_texts.h"
#include "overlay/text_painter.h"
#include "platform/notifier.h"
#include "platform/picture_decoder.h"
#include "render/bake_cache.h"
#include "render/edited_pictures.h"
#include "shell/apply_to_all_messages.h"
#include "shell/apply_to_all_run.h"
#include "shell/editor_messages.h"
#include "shell/layer_messages.h"
#include "shell/text_table.h"
#include "window/editor_picture_tabs.h"
#include "window/editor_preview_view.h"
#include "window/editor_text_tab.h"
#include "window/editor_window.h"
#include "window/picture_strip.h"
#include "window/thumbnail_cache.h"

namespace vexa::app {

namespace {

// The menu's items in order, and the groups each stands for ("everything"
// first; the colour effect has no text of its own in the language file).
struct ApplyToAllItem {
    // Language-file key for the caption; null only for the effect item, which gets a fixed
    // caption.
    const char* key;
    // Empty only for the first item, which stands for every group.
    std::optional<model::ApplyGroup> group;
};
// applyToAllItems_ gets one action per entry in this order, so index i of both always matches;
// index 0 is "everything", so loops over groups start at 1.
constexpr ApplyToAllItem kApplyToAllItems[] = {
    {"ApplyToAll0", std::nullopt},
    {"ApplyToAll1", model::ApplyGroup::Transition},
    {"ApplyToAll2", model::ApplyGroup::DisplayMode},
    {"ApplyToAll3", model::ApplyGroup::DisplayTime},
    {"ApplyToAll4", model::ApplyGroup::TransitionTime},
    {"ApplyToAll5", model::ApplyGroup::Texts},
    {"ApplyToAll6", model::ApplyGroup::Stickers},
    {"ApplyToAll7", model::ApplyGroup::Edge},
    {"ApplyToAll8", model::ApplyGroup::Mirror},
    {"ApplyToAll9", model::ApplyGroup::Flip},
    {"ApplyToAll10", model::ApplyGroup::Rotation},
    {nullptr, model::ApplyGroup::Effect},
};

QString applyToAllCaption(const ApplyToAllItem& item)
{
    return item.key ? langText("Editfrm", item.key) : QStringLiteral("应用滤镜效果到所有图片");
}

// Which groups the menu offers on each tab.
bool offeredOnTab(model::ApplyGroup group, const QString& tab)
{
    using G = model::ApplyGroup;
    // Tabs are told apart by object name. An unknown or empty name offers no group, which hides
    // every item except the always-visible first one.
    if (tab == QLatin1String("TabSheetEffect"))
        return group == G::Transition || group == G::DisplayMode || group == G::DisplayTime ||
               group == G::TransitionTime;
    if (tab == QLatin1String("tabAddText"))
        return group == G::Texts;
    if (tab == QLatin1String("tabAddImage") || tab == QLatin1String("TabPicInPic"))
        return group == G::Stickers;
    if (tab == QLatin1String("tabRotationFlip"))
        return group == G::Mirror || group == G::Flip || group == G::Rotation || group == G::Effect;
    if (tab == QLatin1String("tabAddEdge"))
        return group == G::Edge;
    return false;
}

} // namespace

// Rebuilt for each session, and pending state is reset so a new picture starts with no group
// chosen. Timed-text mode gets three command actions and leaves applyToAllItems_ empty; every
// other mode gets one checkable action per kApplyToAllItems entry.
void EditorWindow::buildApplyToAllMenu()
{
    applyToAllMenu_->clear();
    applyToAllItems_.clear();
    applyPending_ = false;
    if (session_->mode() == EditorMode::TimedTexts) {
        using P = model::TimedTextPart;
        for (P part : {P::AllParameters, P::EnterEffect, P::ExitEffect})
            applyToAllMenu_->addAction(timedTextCommandCaption(part), this,
                                       [this, part] { runTimedTextCommand(static_cast<int>(part)); });
    } else {
        for (const ApplyToAllItem& item : kApplyToAllItems) {
            QAction* action = applyToAllMenu_->addAction(applyToAllCaption(item));
            action->setCheckable(true);
            // Checking "everything" checks every action, and each check re-enters this handler.
            // The groups are rebuilt from scratch from the checked actions after the first, so the
            // result does not depend on which action fired. Example: Transition and Edge checked
            // give {Transition, Edge}, applyPending_ true and Apply enabled. Clearing all leaves
            // Apply as it was.
            connect(action, &QAction::toggled, this, [this, everything = !item.group](bool on) {
                if (everything)
                    for (QAction* a : applyToAllItems_)
                        a->setChecked(on);
                model::ApplyGroups groups;
                for (std::size_t i = 1; i < applyToAllItems_.size(); ++i)
                    if (applyToAllItems_[i]->isChecked())
                        groups.add(*kApplyToAllItems[i].group);
                session_->applyGroups() = groups;
                applyPending_ = groups.any();
                if (applyPending_)
                    apply_->setEnabled(true);
            });
            applyToAllItems_.push_back(action);
        }
    }
    // The button is enabled only when the host lists more than one picture.
    const bool several = host_.pictures && host_.pictures().size() > 1;
    applyToAll_->setEnabled(several);
}

void EditorWindow::refreshApplyToAllMenu()
{
    const QString tab = tabs_->currentWidget() ? tabs_->currentWidget()->objectName() : QString();
    // Hides the groups the front tab does not offer; item 0 is never touched.
    for (std::size_t i = 1; i < applyToAllItems_.size(); ++i)
        applyToAllItems_[i]->setVisible(offeredOnTab(*kApplyToAllItems[i].group, tab));
}

// Does nothing while apply-to-all runs. The lengthened-picture message is left out when
// apply-to-all is pending. The stored item's thumbnail is forgotten so fillStrip draws it anew.
// Apply-to-all then starts without closing the dialog.
void EditorWindow::applyChanges()
{
    if (busy_)
        return;
    const EditorStored result = session_->store(host_.bakeFolder, notifier_);
    apply_->setEnabled(false);
    if (result.lengthened && !applyPending_)
        tellLengthenedPictures(notifier_, {*result.lengthened});
    emit stored(result);
    strip_->forgetThumbnail(ThumbnailCache::keyOf(result.item));
    fillStrip();
    if (applyPending_ && session_->mode() == EditorMode::Picture)
        startApplyToAll(false);
}

// With Apply disabled there is nothing to store, so the dialog just closes. toAll is read before
// storing; when it holds, the dialog closes only once apply-to-all finishes.
void EditorWindow::okPressed()
{
    if (busy_)
        return;
    if (!apply_->isEnabled()) {
        accept();
        return;
    }
    const bool toAll = applyPending_ && session_->mode() == EditorMode::Picture;
    const EditorStored result = session_->store(host_.bakeFolder, notifier_);
    apply_->setEnabled(false);
    if (result.lengthened && !applyPending_)
        tellLengthenedPictures(notifier_, {*result.lengthened});
    emit stored(result);
    if (toAll)
        startApplyToAll(true);
    else
        accept();
}

// Apply is disabled when going busy but not re-enabled afterwards; the store before each run has
// already disabled it.
void EditorWindow::setBusy(bool busy)
{
    busy_ = busy;
    waiting_->setVisible(busy);
    gauge_->setVisible(busy);
    for (QWidget* w : {static_cast<QWidget*>(tabs_), static_cast<QWidget*>(strip_), static_cast<QWidget*>(ok_),
                       static_cast<QWidget*>(cancel_), static_cast<QWidget*>(applyToAll_)})
        w->setEnabled(!busy);
    if (busy)
        apply_->setEnabled(false);
}

// Nothing runs without a picture source.
void EditorWindow::startApplyToAll(bool closeWhenDone)
{
    if (!host_.pictures)
        return;
    std::vector<model::TMyRec> snapshot = host_.pictures();
    const int position = session_->opening().position;
    if (model::layersLandElsewhere(snapshot, position, session_->applyGroups()))
        notifier_.warn(layersOnOtherSizesText());
    setBusy(true);
    // Gauge range is 0..count-1, e.g. 0..4 for five pictures; std::max keeps it at 0..0 for an
    // empty snapshot.
    gauge_->setRange(0, std::max(0, static_cast<int>(snapshot.size()) - 1));
    gauge_->setValue(0);
    model::ApplyToAllRequest request;
    request.groups = session_->applyGroups();
    // The worker sees copies only and hands its results to this thread; the
    // messages it raises go through the notifier, which answers on the
    // window's thread.
    QPointer<EditorWindow> self(this);
    // The thread is detached, so nothing waits for it. The QPointer lets the queued callbacks skip
    // work once the window is gone.
    std::thread([self, snapshot = std::move(snapshot), position, request, folder = host_.bakeFolder,
                 &notifier = notifier_, closeWhenDone] {
        const model::ApplyToAllResult result =
            runApplyToAll(snapshot, position, request, folder, notifier, [self](int done, int) {
                // Progress is queued to the application object's thread, and the gauge is set only
                // if the window still exists.
                QMetaObject::invokeMethod(qApp, [self, done] {
                    if (self)
                        self->gauge_->setValue(done);
                });
            });
        QMetaObject::invokeMethod(qApp, [self, result, closeWhenDone] {
            if (self)
                self->applyToAllFinished(result, closeWhenDone);
        });
    }).detach();
}

// Unchecking the actions re-enters their toggled handler, which empties the session's groups. The
// dialog closes here only when OK started the run.
void EditorWindow::applyToAllFinished(const model::ApplyToAllResult& result, bool closeWhenDone)
{
    emit appliedToAll(result.items);
    if (host_.list && session_->mode() == EditorMode::Picture)
        strip_->refreshThumbnails(*host_.list);
    for (QAction* a : applyToAllItems_)
        a->setChecked(false);
    applyPending_ = false;
    setBusy(false);
    if (result.keptTimeForTimedTexts)
        notifier_.inform(keptTimeForTimedTextsText());
    if (closeWhenDone)
        accept();
}

// Asks first. applyChanges stores the current picture before the host's pictures are rewritten.
// skipToImage with the same position asks nothing and reloads the picture with its rewritten
// texts.
void EditorWindow::runTimedTextCommand(int partNumber)
{
    const auto part = static_cast<model::TimedTextPart>(partNumber);
    if (!notifier_.confirm(timedTextApplyQuestion(part)))
        return;
    applyChanges();
    std::vector<model::AppliedItem> changed =
        model::applyTimedTextToAll(host_.pictures(), part, session_->texts().controls());
    emit appliedToAll(changed);
    // The current picture shows its rewritten texts.
    skipToImage(session_->opening().position);
    notifier_.inform(timedTextAppliedText());
}

// Nothing plays without a selected text or a drawn preview. A black bitmap of the preview's size
// and a copy with the selected text drawn at preview scale become the effect's start and end
// frames.
void EditorWindow::previewTextEffect(bool exit)
{
    const EditorPreview& p = view_->preview();
    const int selected = session_->texts().selected();
    if (selected < 0 || p.image.isNull())
        return;
    platform::Bitmap black(p.layout.bitmap);
    black.fill(platform::kOpaqueBlack);
    platform::Bitmap withText = black;
    {
        QPainter painter(&withText.image());
        overlay::TextDrawOptions options;
        options.scale = p.layout.rate;
        options.surface = p.picture;
        options.outside = overlay::OutsideRule::Timed;
        overlay::drawTextLayer(painter, session_->texts().text(), session_->texts().controls(), options);
    }
    const model::TextLayer& layer = session_->texts().controls();
    view_->playEffect(black, withText, exit ? layer.exitEffect : layer.enterEffect, exit);
}

// The start frame stays black when there is no earlier picture or it fails to decode.
void EditorWindow::previewTransition()
{
    const EditorPreview& p = view_->preview();
    if (p.image.isNull())
        return;
    platform::Bitmap from(p.layout.bitmap);
    from.fill(platform::kOpaqueBlack);
    // The picture before this one (clips skipped) is what the transition leaves.
    const std::vector<model::TMyRec> pictures = host_.pictures ? host_.pictures() : std::vector<model::TMyRec>{};
    // Walks back from the picture before this one, skips clips and decodes only the first other
    // picture, breaking even when decoding fails; `i < size` covers a position past the snapshot.
    for (int i = session_->opening().position - 1; i >= 0 && i < static_cast<int>(pictures.size()); --i) {
        if (pictures[static_cast<std::size_t>(i)].isClip())
            continue;
        // Decoded no larger than the preview needs.
        const platform::DecodedPicture previous =
            platform::decodePicture(render::shownPictureIfBaked(pictures[std::size_t(i)], render::BakeCache::user()),
                                    {p.layout.bitmap});
        if (previous.ok()) {
            QPainter painter(&from.image());
            painter.setRenderHint(QPainter::SmoothPixmapTransform);
            painter.drawImage(from.rect(), previous.bitmap.image());
        }
        break;
    }
    view_->playEffect(from, platform::Bitmap(p.image), session_->transitionPosition() + 1, false);
}

// The strip is used only in picture mode with a list, and the session's picture is selected in it.
void EditorWindow::fillStrip()
{
    if (!host_.list || session_->mode() != EditorMode::Picture)
        return;
    strip_->showItems(*host_.list);
    strip_->setCurrentRow(session_->opening().position);
}

// Ignored while busy or without openingAt. The save question comes only when Apply is enabled and
// another picture is chosen, with No as the default answer. A clip warns and puts the strip's
// selection back; otherwise the host's surface, or a newly prepared one, opens the new session.
void EditorWindow::skipToImage(int position)
{
    if (busy_ || !host_.openingAt)
        return;
    if (apply_->isEnabled() && position != session_->opening().position &&
        notifier_.confirm(langText("Dialog", "SaveChanged"), platform::Answer::No))
        applyChanges();
    const std::optional<EditorOpening> opening = host_.openingAt(position);
    if (!opening) {
        // A clip: nothing here can change it.
        notifier_.warn(session_->mode() == EditorMode::TimedTexts ? clipHasNoTimedTextsText()
                                                                  : clipNotEditableText());
        strip_->setCurrentRow(session_->opening().position);
        return;
    }
    loadSession(*opening, host_.surfaceFor ? host_.surfaceFor(*opening) : prepareEditorSurface(*opening, notifier_));
}

} // namespace vexa::app
