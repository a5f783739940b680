/*
 * Prepares the surface each editor mode edits and keeps the editor's working state between the
 * window's commands. prepareEditorSurface reads the surface once per opening: the cropped and
 * turned original in picture mode, the header or trailer file, or otherwise the item as the output
 * frame shows it. editorSurfaceKey names that surface so an equal key can reuse it. EditorSession
 * copies the item's settings into its own fields per mode, and each setter marks the session
 * changed. picture() packs the current state for the preview, and store() writes it back into the
 * session's copy of the item or decorations.
 */
#include "shell/editor_session.h"

#include <algorithm>
#include <cmath>

#include "model/timed_text_time.h"
#include "platform/notifier.h"
#include "platform/picture_probe.h"
#include "render/bake_cache.h"
#include "render/clip_reader.h"
#include "render/decoration_pictures.h"
#include "render/edited_pictures.h"
#include "render/motion_list.h"
#include "render/picture_bake.h"
#include "render/picture_loader.h"
#include "shell/editor_messages.h"
#include "shell/photo_preview.h"
#include "transitions/catalogue.h"
#include "transitions/effect.h"

namespace vexa::app {

namespace {

// Scene templates of this range show every picture with one transition.
constexpr int kFirstOneTransitionScene = 200;
constexpr int kLastOneTransitionScene = 299;
// Position of the single transition such scenes accept; the refusal text names it one-based, hence
// the +1 below.
constexpr int kSceneTransitionPosition = 118;

// Only timed texts, header and trailer get their own text modes; picture, video edge and watermark
// all fall to Plain.
EditorTextMode textModeOf(EditorMode mode)
{
    switch (mode) {
    case EditorMode::TimedTexts:
        return EditorTextMode::Timed;
    case EditorMode::Header:
    case EditorMode::Trailer:
        return EditorTextMode::HeaderTrailer;
    default:
        return EditorTextMode::Plain;
    }
}

// Null for every mode but Header and Trailer, so callers dereference it only inside those two
// branches.
const model::SegmentDecoration* segmentOf(const EditorOpening& opening)
{
    if (opening.mode == EditorMode::Header)
        return &opening.decorations.header;
    if (opening.mode == EditorMode::Trailer)
        return &opening.decorations.trailer;
    return nullptr;
}

// Fallback when an input cannot be read, so the editor still gets a surface of the requested size.
platform::Bitmap blackFrame(QSize size)
{
    platform::Bitmap frame(size);
    frame.fill(platform::kOpaqueBlack);
    return frame;
}

// A clip's first frame, or nothing when it cannot be read.
std::optional<platform::Bitmap> firstClipFrame(const QString& file)
{
    // Only the frame at time 0 is fetched; a failed open and a null frame both give nothing, so
    // callers treat them alike.
    render::ClipReader reader(file, model::kSecond, 1, 25, false);
    if (!reader.open())
        return std::nullopt;
    const platform::Bitmap* frame = reader.frameAt(0, 0);
    if (frame == nullptr || frame->isNull())
        return std::nullopt;
    return *frame;
}

// The item as the video shows it, at the output frame.
platform::Bitmap frameOfItem(const EditorOpening& opening, platform::Notifier& notifier)
{
    render::GetBitmapRequest rq;
    rq.mode = 1;
    // A clip is named by its own file; a picture goes through shownPictureFile with the user bake
    // cache.
    rq.fileName = opening.item.isClip() ? opening.item.ImageFileName
                                        : render::shownPictureFile(opening.item, render::BakeCache::user(), notifier);
    rq.autoCutImage = opening.coverFrame;
    rq.outputFrame = opening.outputFrame;
    // Declared in this scope because rq.videoFrame points into it and must stay valid until
    // GetBitmap below runs.
    std::optional<platform::Bitmap> clipFrame;
    if (opening.item.isClip()) {
        clipFrame = firstClipFrame(opening.item.ImageFileName);
        if (!clipFrame) {
            notifier.warn(platform::pictureProblemMessage(platform::DecodeStatus::Undecodable,
                                                          opening.item.ImageFileName));
            return blackFrame(opening.outputFrame);
        }
        rq.videoFrame = &*clipFrame;
    }
    // A photo show skips GetBitmap: the clip's first frame or the freshly loaded picture goes to
    // photoPreview on the backdrop instead.
    if (opening.photoBackdrop) {
        platform::Bitmap picture;
        if (clipFrame)
            picture = *clipFrame;
        else if (render::LoadPictureForFrame(picture, rq.fileName, opening.outputFrame, false) !=
                 platform::DecodeStatus::Ok) {
            notifier.warn(platform::unreadableFileMessage(rq.fileName));
            return blackFrame(opening.outputFrame);
        }
        return photoPreview(*opening.photoBackdrop, opening.showStyle, picture, opening.item.isClip(),
                            opening.outputFrame, opening.item.Id);
    }
    platform::Bitmap surface;
    // A failed GetBitmap gives a black output frame; no warning is issued here.
    if (!render::GetBitmap(surface, rq, notifier))
        return blackFrame(opening.outputFrame);
    return surface;
}

// An empty file gives black without a warning; a clip's first frame and a picture are both
// stretched to the frame ignoring aspect, and read failures warn before falling back to black.
platform::Bitmap segmentFrame(const model::SegmentDecoration& segment, QSize frame, platform::Notifier& notifier)
{
    if (segment.file.isEmpty())
        return blackFrame(frame);
    if (segment.isClip()) {
        std::optional<platform::Bitmap> first = firstClipFrame(segment.file);
        if (!first) {
            notifier.warn(platform::pictureProblemMessage(platform::DecodeStatus::Undecodable, segment.file));
            return blackFrame(frame);
        }
        QImage stretched = first->image().scaled(frame, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        return platform::Bitmap(std::move(stretched));
    }
    platform::DecodedPicture picture = render::stretchedPicture(segment.file, frame);
    if (!picture.ok()) {
        notifier.warn(platform::pictureProblemMessage(picture.status, segment.file));
        return blackFrame(frame);
    }
    return std::move(picture.bitmap);
}

// A negative CutImageMode turns the cut off, but the cut fields and rotation are still passed
// along. For example, mode -1 gives enableCut false with CutX..CutHeight unchanged.
render::GetBitmapRequest workingPictureRequest(const model::TMyRec& item)
{
    render::GetBitmapRequest rq;
    rq.fileName = item.OriginalImageFileName;
    rq.enableCut = item.CutImageMode >= 0;
    rq.cutRotateMode = item.CutRotateMode;
    rq.cut = QRectF(item.CutX, item.CutY, item.CutWidth, item.CutHeight);
    rq.rotated = item.Rotate;
    return rq;
}

} // namespace

platform::Bitmap prepareEditorSurface(const EditorOpening& opening, platform::Notifier& notifier)
{
    switch (opening.mode) {
    case EditorMode::Picture: {
        platform::Bitmap surface;
        // Black is used only when GetBitmap fails and leaves no bitmap; a failure that still
        // produced one keeps it.
        if (!render::GetBitmap(surface, workingPictureRequest(opening.item), notifier) && surface.isNull())
            return blackFrame(opening.outputFrame);
        return surface;
    }
    case EditorMode::Header:
    case EditorMode::Trailer:
        return segmentFrame(*segmentOf(opening), opening.outputFrame, notifier);
    default:
        return frameOfItem(opening, notifier);
    }
}

QString editorSurfaceKey(const EditorOpening& opening)
{
    // Keyed by the item itself, not its place in the list: a list changed
    // between two openings never hands one picture's surface to another.
    const model::TMyRec& item = opening.item;
    // Picture mode adds the original file and every crop and rotate field, so any change to them
    // asks for a new surface. The other modes add the segment or shown file, the frame size, the
    // cover flag and showStyle+1, so style 0 with a backdrop (1) differs from no backdrop (0).
    QString key = QString::number(static_cast<int>(opening.mode)) + QLatin1Char('|') + item.Id + QLatin1Char('|');
    if (opening.mode == EditorMode::Picture)
        return key + item.OriginalImageFileName +
               QStringLiteral("|%1|%2|%3,%4,%5,%6|%7")
                   .arg(item.CutImageMode)
                   .arg(item.CutRotateMode)
                   .arg(item.CutX)
                   .arg(item.CutY)
                   .arg(item.CutWidth)
                   .arg(item.CutHeight)
                   .arg(item.Rotate);
    if (const model::SegmentDecoration* segment = segmentOf(opening))
        key += segment->file;
    else
        key += render::shownPictureName(item, render::BakeCache::user());
    return key + QStringLiteral("|%1x%2|%3|%4")
                     .arg(opening.outputFrame.width())
                     .arg(opening.outputFrame.height())
                     .arg(opening.coverFrame)
                     .arg(opening.photoBackdrop ? opening.showStyle + 1 : 0);
}

// The layers are built on the unturned surface size. In picture mode, surfaceChanged runs after
// turn_ is set and before the layers load, so they load against the turned size.
EditorSession::EditorSession(EditorOpening opening, platform::Bitmap surface)
    : opening_(std::move(opening)),
      surface_(std::move(surface)),
      texts_(surface_.size(), textModeOf(opening_.mode)),
      stickers_(surface_.size(), StickerTab::Gallery),
      crop_(opening_.cropAspect)
{
    const model::TMyRec& item = opening_.item;
    pictureDelay_ = item.PictureDelay;
    transitionDelay_ = item.TransitionDelay;
    // TransitionID is one-based while the position is zero-based. An ID of 0 or below clamps to
    // position 0, and store writes position+1 back.
    transitionPosition_ = std::clamp(item.TransitionID - 1, 0, transitions::kEffectCount - 1);
    displayModePosition_ = render::motionEntryIndex(item);
    switch (opening_.mode) {
    case EditorMode::Picture:
        // Any other stored angle, for example 45 or 360, opens as 0.
        turn_ = (item.Rotate == 90 || item.Rotate == 180 || item.Rotate == 270) ? item.Rotate : 0;
        mirror_ = item.FlipHorizontal;
        flip_ = item.FlipVertical;
        effect_ = item.pictureEffect;
        edge_ = item.AddEdgeImage;
        crop_.load(item.CutImageMode, {item.CutX, item.CutY, static_cast<int>(item.CutWidth),
                                       static_cast<int>(item.CutHeight)},
                   item.CutRotateMode != 0);
        surfaceChanged();
        texts_.load(item.AddTexts);
        stickers_.load(item.AddImages);
        break;
    // Only the item's timed texts and their display mode are loaded; turn, effect and edge keep
    // their defaults.
    case EditorMode::TimedTexts:
        texts_.load(item.VideoAddTexts);
        texts_.setDisplayMode(item.TextTransitionMode);
        break;
    // No layers are loaded here; the watermark is only shown for reference, through picture().
    case EditorMode::VideoEdge:
        edge_ = opening_.decorations.videoEdgeFile;
        break;
    case EditorMode::Header:
    case EditorMode::Trailer: {
        const model::SegmentDecoration& segment = *segmentOf(opening_);
        texts_.load(segment.texts);
        stickers_.load(segment.stickers);
        edge_ = segment.edge;
        break;
    }
    case EditorMode::Watermark:
        texts_.load(opening_.decorations.watermarkTexts);
        stickers_.load(opening_.decorations.watermarkStickers);
        break;
    }
}

// Only picture mode turns the surface; the other modes report its size as read.
QSize EditorSession::pictureSize() const
{
    return opening_.mode == EditorMode::Picture ? turnedSize(surface_.size(), turn_) : surface_.size();
}

bool EditorSession::editsLayersOnly() const
{
    return opening_.mode == EditorMode::Header || opening_.mode == EditorMode::Trailer ||
           opening_.mode == EditorMode::Watermark;
}

void EditorSession::surfaceChanged()
{
    texts_.setSurface(pictureSize());
    stickers_.setSurface(pictureSize());
}

void EditorSession::setTurn(int degrees)
{
    // Same rule as at opening: 45 becomes 0. surfaceChanged then passes the exchanged sides to the
    // layers.
    turn_ = (degrees == 90 || degrees == 180 || degrees == 270) ? degrees : 0;
    surfaceChanged();
    touch();
}

void EditorSession::setMirror(bool on)
{
    mirror_ = on;
    touch();
}

void EditorSession::setFlip(bool on)
{
    flip_ = on;
    touch();
}

void EditorSession::setEffect(int effect)
{
    // Out-of-range effects are pinned, for example 7 becomes 5 and -1 becomes 0.
    effect_ = std::clamp(effect, 0, 5);
    touch();
}

void EditorSession::setEdge(const QString& file)
{
    edge_ = file;
    touch();
}

std::optional<QString> EditorSession::chooseTransition(int position)
{
    // An out-of-range position is dropped silently: no text, no change, no touch.
    if (position < 0 || position >= transitions::kEffectCount)
        return std::nullopt;
    const bool oneTransitionScene =
        opening_.sceneId >= kFirstOneTransitionScene && opening_.sceneId <= kLastOneTransitionScene;
    // In scenes 200..299 every position but 118 is refused with the text, and the earlier choice
    // stays.
    if (oneTransitionScene && position != kSceneTransitionPosition)
        return sceneTransitionOnlyText(opening_.templateName, transitionListText(kSceneTransitionPosition + 1));
    transitionPosition_ = position;
    touch();
    return std::nullopt;
}

std::optional<QString> EditorSession::chooseDisplayMode(int position)
{
    if (position < 0 || position >= render::kMotionEntryCount)
        return std::nullopt;
    const bool oneTransitionScene =
        opening_.sceneId >= kFirstOneTransitionScene && opening_.sceneId <= kLastOneTransitionScene;
    // Those scenes refuse display mode 0, the still display.
    if (oneTransitionScene && position == 0)
        return sceneNoStillDisplayText(opening_.templateName);
    displayModePosition_ = position;
    touch();
    return std::nullopt;
}

std::optional<QString> EditorSession::setPictureDelay(model::Micros delay)
{
    // The delay is kept and marked changed even when it is too short; the advice only accompanies
    // it.
    pictureDelay_ = delay;
    touch();
    if (delayAdviceGiven_)
        return std::nullopt;
    // Counts the timed texts stored on the item, not the layers being edited. After one piece of
    // advice, delayAdviceGiven_ stops all further checks for this session.
    const int shown = model::CountShownLayers(opening_.item.VideoAddTexts);
    if (shown == 0)
        return std::nullopt;
    const model::Micros need = model::timedTextsNeed(shown, opening_.item.TextTransitionMode);
    if (delay >= need)
        return std::nullopt;
    delayAdviceGiven_ = true;
    return displayTimeTooShortText(shown, need);
}

void EditorSession::setTransitionDelay(model::Micros delay)
{
    transitionDelay_ = delay;
    touch();
}

void EditorSession::reloadSurface(bool withCrop, platform::Notifier& notifier)
{
    model::TMyRec cut = opening_.item;
    // Without the crop the mode is -1, which disables the cut, yet the crop fields and the current
    // turn still go into the request.
    cut.CutImageMode = withCrop ? crop_.storedMode() : -1;
    cut.CutRotateMode = static_cast<std::uint8_t>(crop_.cutRotateMode());
    cut.CutX = crop_.fields().left;
    cut.CutY = crop_.fields().top;
    cut.CutWidth = crop_.fields().width;
    cut.CutHeight = crop_.fields().height;
    cut.Rotate = turn_;
    // Reads straight into surface_; surfaceChanged then hands the layers the new turned size.
    render::GetBitmap(surface_, workingPictureRequest(cut), notifier);
    surfaceChanged();
    touch();
}

void EditorSession::applyCrop(platform::Notifier& notifier)
{
    // The crop is told whether the picture is turned before the surface is read again with it.
    crop_.apply(turn_ > 0);
    reloadSurface(true, notifier);
}

void EditorSession::cancelCrop(QSize panel, platform::Notifier& notifier)
{
    // Reloading comes first so that pictureSize, and the layout built from it, describe the
    // uncropped picture the rectangle is laid out on.
    reloadSurface(false, notifier);
    const PreviewLayout layout = layoutPreview(pictureSize(), panel);
    crop_.cancel(pictureSize(), layout.bitmap, layout.rate);
}

EditorPicture EditorSession::picture() const
{
    EditorPicture picture;
    // Points at the session's own surface, so the returned picture must not outlive the session.
    picture.surface = &surface_;
    picture.texts = texts_.layerString();
    picture.timedTexts = opening_.mode == EditorMode::TimedTexts;
    switch (opening_.mode) {
    case EditorMode::Picture:
        picture.turn = turn_;
        picture.effect = effect_;
        picture.mirror = mirror_;
        picture.flip = flip_;
        picture.edge = edge_;
        picture.stickers = stickers_.layerString();
        break;
    // Timed texts show only their texts over the untransformed surface.
    case EditorMode::TimedTexts:
        break;
    case EditorMode::VideoEdge:
        // The video edge mode draws no editable texts; the watermark's layers are shown for
        // reference only.
        picture.texts.clear();
        picture.edge = edge_;
        picture.referenceTexts = opening_.decorations.watermarkTexts;
        picture.referenceStickers = opening_.decorations.watermarkStickers;
        break;
    case EditorMode::Header:
    case EditorMode::Trailer:
        picture.edge = edge_;
        picture.stickers = stickers_.layerString();
        break;
    case EditorMode::Watermark:
        picture.stickers = stickers_.layerString();
        break;
    }
    return picture;
}

EditorStored EditorSession::store(const QString& bakeFolder, platform::Notifier& notifier)
{
    EditorStored stored;
    // Edits go into the session's copy, so a later Apply or OK builds on what an earlier one
    // stored.
    model::TMyRec& item = opening_.item;
    model::Decorations& decorations = opening_.decorations;
    switch (opening_.mode) {
    case EditorMode::Picture: {
        item.TransitionID = transitionPosition_ + 1;
        render::applyMotionEntry(item, displayModePosition_);
        item.PictureDelay = pictureDelay_;
        item.TransitionDelay = transitionDelay_;
        item.AddTexts = texts_.layerString();
        item.AddImages = stickers_.layerString();
        // Set only when some sticker layer is shown, not merely when the layer string is
        // non-empty.
        item.hasAddImage = model::HasShownLayers(item.AddImages);
        item.AddEdgeImage = edge_;
        item.FlipHorizontal = mirror_;
        item.FlipVertical = flip_;
        item.Rotate = turn_;
        item.pictureEffect = static_cast<std::uint8_t>(effect_);
        item.CutImageMode = crop_.storedMode();
        item.CutRotateMode = static_cast<std::uint8_t>(crop_.cutRotateMode());
        item.CutX = crop_.fields().left;
        item.CutY = crop_.fields().top;
        item.CutWidth = crop_.fields().width;
        item.CutHeight = crop_.fields().height;
        // Bakes the picture from the current surface into the cache at bakeFolder; baked reports
        // what that call stored.
        stored.baked = render::showPreviewPic(item, surface_, false, render::BakeCache(bakeFolder), notifier).stored;
        break;
    }
    case EditorMode::TimedTexts: {
        const TimedTextsStore timed = texts_.storeTimed(item.PictureDelay);
        item.VideoAddTexts = timed.videoAddTexts;
        item.TextTransitionMode = timed.textTransitionMode;
        // The timed store may lengthen the display time, and both the item and pictureDelay_ take
        // the result.
        item.PictureDelay = pictureDelay_ = timed.pictureDelay;
        stored.lengthened = timed.lengthened;
        break;
    }
    case EditorMode::VideoEdge:
        decorations.videoEdgeFile = edge_;
        decorations.videoEdgeEnabled = !edge_.isEmpty();
        break;
    case EditorMode::Header:
    case EditorMode::Trailer: {
        model::SegmentDecoration& segment =
            opening_.mode == EditorMode::Header ? decorations.header : decorations.trailer;
        segment.texts = texts_.layerString();
        segment.stickers = stickers_.layerString();
        segment.edge = edge_;
        break;
    }
    case EditorMode::Watermark:
        decorations.watermarkTexts = texts_.layerString();
        decorations.watermarkStickers = stickers_.layerString();
        break;
    }
    // Every mode returns both the item and the decorations; the caller keeps the part its mode
    // edits.
    stored.item = item;
    stored.decorations = decorations;
    // Clearing the flag disables Apply until the next change.
    changed_ = false;
    return stored;
}

} // namespace vexa::app
