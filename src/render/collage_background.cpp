/*
 * Builds the show-mode-2 backdrop from a snapshot of the picture list. Show style 1 only makes a
 * transparent square and loads the template's background picture. Otherwise each existing item,
 * found through ExistingItems, is loaded by itemPicture, placed by collageSticker and drawn onto a
 * silver square, which is then turned black-and-white and blurred. The cursor passed in is worked
 * on as a copy and written back only when the build ends without being cancelled. Every file that
 * cannot be shown is added to the collage's problems and the build goes on.
 */
#include "render/collage_background.h"

#include <QFileInfo>
#include <QPainter>
#include <algorithm>

#include "overlay/sticker_painter.h"
#include "platform/random.h"
#include "platform/video_decoder.h"
#include "render/bake_cache.h"
#include "render/collage_layout.h"
#include "render/decoration_pictures.h"
#include "render/edited_pictures.h"
#include "render/gaussian_blur.h"
#include "render/image_effect.h"
#include "render/picture_loader.h"

namespace vexa::render {

namespace {

constexpr std::uint32_t kSilver = 0xFFC0C0C0u;
constexpr int kSkippedItems = 3;
constexpr int kBlackAndWhite = 1;
constexpr int kBlurRadius = 6;
constexpr double kBlurSigma = 3.0;

// The items whose file exists, looked up once per build.
class ExistingItems {
public:
    // Each file is checked once up front, so the many next() calls of a build do not touch the
    // disk again; an empty file name counts as missing.
    explicit ExistingItems(const std::vector<CollageSource>& pictures)
    {
        exists_.reserve(pictures.size());
        for (const CollageSource& p : pictures)
            exists_.push_back(!p.file.isEmpty() && QFileInfo(p.file).isFile());
    }

    // The first existing item from `from` on, wrapping from the last to the
    // first; nothing after a whole pass that finds none.
    std::optional<int> next(int from) const
    {
        // With no items n is 0, the loop does not run and nothing is returned, so the modulo below
        // never sees zero. With items 0 and 2 existing out of 4, next(3) tries 3, wraps to 0 and
        // returns 0.
        const int n = static_cast<int>(exists_.size());
        for (int step = 0; step < n; ++step) {
            const int i = (from + step) % n;
            if (exists_[static_cast<size_t>(i)])
                return i;
        }
        return std::nullopt;
    }

    int size() const { return static_cast<int>(exists_.size()); }

private:
    std::vector<bool> exists_;
};

// The picture a collage item shows: a picture file loaded near the size it is
// drawn at, or a clip's first frame in its display shape.
platform::Bitmap itemPicture(const CollageSource& source, int side, std::vector<CollageProblem>& problems)
{
    if (!source.isClip) {
        platform::Bitmap picture;
        const platform::DecodeStatus status =
            LoadPictureForFrame(picture, source.file, QSize(side / 2, side / 2), false);
        if (status != platform::DecodeStatus::Ok)
            problems.push_back({source.file, status});
        return picture;
    }
    platform::VideoDecoder decoder;
    if (decoder.open(source.file) && decoder.decode()) {
        platform::Bitmap frame;
        decoder.copyTo(frame);
        platform::Bitmap shown = shapedClipFrame(frame, source.look);
        if (!shown.isNull())
            return shown;
    }
    // A clip that gives no frame still takes its place, as a black frame of
    // its recorded size.
    if (source.itemSize.width() > 0 && source.itemSize.height() > 0) {
        platform::Bitmap black(source.itemSize);
        black.fill(platform::kOpaqueBlack);
        if (!black.isNull())
            return black;
    }
    // Only when neither a frame nor a usable recorded size is there does the clip count as a
    // problem; the null bitmap makes collageSticker skip it.
    problems.push_back({source.file, platform::DecodeStatus::Undecodable});
    return {};
}

void buildStyle1(Collage& collage, const CollageRequest& request, int side)
{
    // The backdrop exists even when no background picture is given, so the caller always gets a
    // side x side square.
    collage.backdrop = platform::Bitmap(side, side);  // transparent black
    if (request.backgroundPicture.isEmpty())
        return;
    platform::DecodedPicture picture = stretchedPicture(request.backgroundPicture, request.outputFrame);
    if (picture.ok())
        collage.background = std::move(picture.bitmap);
    else
        collage.problems.push_back({request.backgroundPicture, picture.status});
}

} // namespace

CollageSource CollageSource::of(const model::TMyRec& item)
{
    CollageSource s;
    s.file = item.isClip() ? item.ImageFileName : shownPictureIfBaked(item, BakeCache::user());
    s.isClip = item.isClip();
    s.itemSize = QSize(item.ImageSizeW, item.ImageSizeH);
    if (s.isClip)
        s.look = ClipLook::of(item);
    return s;
}

std::optional<Collage> BuildCollageBackground(const CollageRequest& request, CollageCursor& cursor,
                                              const std::atomic<bool>& cancel)
{
    Collage collage;
    collage.builtFor = request.outputFrame;
    collage.showStyle = request.showStyle;
    const int side = collageSide(request.outputFrame);
    // Without an output frame there is nothing to cover (an empty backdrop).
    if (side <= 0)
        return collage;
    if (request.showStyle == 1) {
        buildStyle1(collage, request, side);
        return collage;
    }

    collage.backdrop = platform::Bitmap(side, side);
    collage.backdrop.fill(kSilver);
    platform::RandomGenerator random(request.seed);
    // Worked on as a copy; the caller's cursor is overwritten only at the end, so a cancelled
    // build leaves it as it was.
    CollageCursor next = cursor;
    const ExistingItems existing(request.pictures);
    if (existing.size() > 0) {
        // Clamped because a cursor from an earlier, longer list may point past this one. Then
        // three existing items are stepped over before any is taken: with five existing items and
        // the cursor at 0, the first picture taken is item 3.
        next.item = std::clamp(next.item, 0, existing.size() - 1);
        for (int skipped = 0; skipped < kSkippedItems; ++skipped) {
            const std::optional<int> i = existing.next(next.item);
            if (!i)
                break;
            next.item = (*i + 1) % existing.size();
        }
    }

    QPainter painter(&collage.backdrop.image());
    for (int taken = 0; taken < kCollageSlots; ++taken) {
        if (cancel.load())
            return std::nullopt;
        // next() finds an item whenever any exists, so the loop fills all 13 slots even from a
        // shorter list by repeating items (five items give 3, 4, 0, 1, 2, 3, ...). It stops early
        // only when no file exists.
        const std::optional<int> i = existing.size() > 0 ? existing.next(next.item) : std::nullopt;
        if (!i)
            break;
        next.item = (*i + 1) % existing.size();
        // The slot comes from the running count, not the loop index, so a build goes on from the
        // slot after the previous build's last one. The count goes up even when the picture then
        // gets no sticker.
        const int slot = static_cast<int>(next.placed % kCollageSlots);
        ++next.placed;
        const CollageSource& source = request.pictures[static_cast<size_t>(*i)];
        const platform::Bitmap picture = itemPicture(source, side, collage.problems);
        const std::optional<model::StickerLayer> layer =
            collageSticker(picture.size(), side, slot, request.outputFrame, random);
        if (!layer)
            continue;
        overlay::drawSticker(painter, picture.image(), *layer);
        collage.stickers.push_back(model::stickerEntry(source.file, *layer));
    }
    // Painting ends before the effect and the blur work on the same bitmap.
    painter.end();

    // Each cancel check between the heavy steps returns nothing before the cursor is written back.
    if (cancel.load())
        return std::nullopt;
    ApplyImageEffect(collage.backdrop, collage.backdrop, kBlackAndWhite);
    if (cancel.load())
        return std::nullopt;
    GaussianBlur(collage.backdrop, kBlurRadius, kBlurSigma);
    if (cancel.load())
        return std::nullopt;
    cursor = next;
    return collage;
}

} // namespace vexa::render
