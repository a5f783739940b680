/*
 * Works out which file shows a picture item: its own file when it has no edits, or a baked file
 * that holds its edits. preparePicture does the core work. It looks up the cache's file name for
 * the item and accepts that file only if it probes as a readable, non-empty picture; otherwise it
 * bakes the picture now through showPreviewPic. The other functions apply that step to a copy, to
 * a whole project, to a run's copied list, or after the item's file is replaced. When the bake or
 * the cache hit succeeds, the item passed in is updated: its size, its edit marks and, in
 * useBakedPictures, its file names.
 */
#include "render/edited_pictures.h"

#include <QFileInfo>
#include <QStringList>

#include "model/layer_codec.h"
#include "model/media_intake.h"
#include "model/project.h"
#include "platform/bitmap.h"
#include "platform/notifier.h"
#include "platform/picture_probe.h"
#include "render/bake_cache.h"
#include "render/picture_bake.h"
#include "render/picture_geometry.h"

namespace vexa::render {

namespace {

// Keeps what a bake says, for a note instead of a message box.
class SaidCollector final : public platform::Notifier {
public:
    // Keeps the text and answers with the fallback at once, so a bake never waits on a user;
    // said() joins everything kept, one message per line.
    platform::Answer ask(platform::MessageKind, const QString& text, platform::Buttons,
                         platform::Answer fallback) override
    {
        said_ << text;
        return fallback;
    }
    QString said() const { return said_.join(QLatin1Char('\n')); }

private:
    QStringList said_;
};

// Whether the item's crop lies wholly inside a picture of `size` (the crop
// is kept in working-size pixels, possibly drawn on the turned picture).
bool cropFits(const model::TMyRec& item, QSize size)
{
    // An empty size, for example from a failed probe, counts as not fitting, so the caller resets
    // the crop.
    if (size.isEmpty())
        return false;
    const QSize working = workingSize(size).size;
    // The stored crop is first mapped back onto the unturned picture, so it can be compared
    // against the working size directly.
    const QRectF crop = unturnedCrop(QRectF(item.CutX, item.CutY, item.CutWidth, item.CutHeight), item.CutRotateMode,
                                     item.Rotate, working);
    // Half a pixel of slack for crops stored with rounding.
    const QRectF inside = QRectF(QPointF(0, 0), QSizeF(working)).adjusted(-0.5, -0.5, 0.5, 0.5);
    // With the slack, a crop running to x = 100.3 still fits a working width of 100; a crop
    // narrower or shorter than one pixel never fits.
    return crop.width() >= 1 && crop.height() >= 1 && inside.contains(crop);
}

void resetCrop(model::TMyRec& item)
{
    // A CutImageMode of -1 is what hasPictureEdits reads as having no crop.
    item.CutImageMode = -1;
    item.CutRotateMode = 0;
    item.CutX = item.CutY = item.CutWidth = item.CutHeight = 0;
}

} // namespace

bool hasPictureEdits(const model::TMyRec& item)
{
    // A clip never counts as an edited picture, whatever its fields hold.
    if (item.isClip())
        return false;
    return item.beEdited || item.CutImageMode >= 0 || item.Rotate != 0 || item.FlipHorizontal ||
           item.FlipVertical || item.pictureEffect != 0 || !item.AddEdgeImage.isEmpty() ||
           model::HasShownLayers(item.AddImages) || model::HasShownLayers(item.AddTexts);
}

ShownPicture preparePicture(model::TMyRec& item, const BakeCache& cache, platform::Notifier& notifier)
{
    // There is nothing to bake, so this case is reported as ok.
    if (!hasPictureEdits(item))
        return {item.ownFile(), true};
    const QString name = cache.fileFor(item);
    if (cache.find(name)) {
        // A file that does not read as a picture is baked again.
        const platform::PictureProbe probe = platform::probePicture(name);
        // A cached file that fails the probe or has an empty size falls through to the bake below,
        // which makes it again.
        if (probe.status == platform::PictureStatus::Ok && !probe.size.isEmpty()) {
            item.ImageSizeW = probe.size.width();
            item.ImageSizeH = probe.size.height();
            item.beEdited = true;
            item.hasAddImage = model::HasShownLayers(item.AddImages);
            return {name, true};
        }
    }
    platform::Bitmap source;
    // The bake starts from an empty bitmap. Its stored flag decides both the file returned and ok,
    // so a failed bake shows the own file.
    const BakeOutcome baked = showPreviewPic(item, source, true, cache, notifier);
    return {baked.stored ? baked.file : item.ownFile(), baked.stored};
}

QString shownPictureFile(const model::TMyRec& item, const BakeCache& cache, platform::Notifier& notifier)
{
    // Works on a copy, so the caller's item keeps its size and edit marks unchanged.
    model::TMyRec shown = item;
    return preparePicture(shown, cache, notifier).file;
}

QString shownPictureName(const model::TMyRec& item, const BakeCache& cache)
{
    // Nothing is checked on disk here; an unedited item gives ImageFileName rather than ownFile().
    return hasPictureEdits(item) ? cache.fileFor(item) : item.ImageFileName;
}

QString shownPictureIfBaked(const model::TMyRec& item, const BakeCache& cache)
{
    if (!hasPictureEdits(item))
        return item.ImageFileName;
    const QString name = cache.fileFor(item);
    // The cached file is not probed here, so a file that is present but unreadable is still
    // returned.
    return cache.find(name) ? name : item.ownFile();
}

int bakeEditedPictures(model::Project& project, const BakeCache& cache, platform::Notifier& notifier)
{
    int baked = 0;
    for (int i = 0; i < project.pictures.size(); ++i) {
        model::TMyRec& item = *project.pictures.at(i);
        // Cache hits count as well as fresh bakes; items without edits are never counted.
        if (hasPictureEdits(item) && preparePicture(item, cache, notifier).ok)
            ++baked;
    }
    return baked;
}

void useBakedPictures(std::vector<model::TMyRec>& pictures, const BakeCache& cache, std::vector<BakeNote>* notes)
{
    for (model::TMyRec& item : pictures) {
        const QString own = item.ownFile();
        // A missing file is the painter's to report, once, as for any picture.
        if (!hasPictureEdits(item) || !QFileInfo(own).isFile())
            continue;
        // The source file is kept before ImageFileName is pointed at the baked file.
        item.OriginalImageFileName = own;
        // A new collector for each item, so a note carries only that picture's messages.
        SaidCollector said;
        const ShownPicture shown = preparePicture(item, cache, said);
        item.ImageFileName = shown.file;
        if (!shown.ok && notes)
            notes->push_back({own, said.said()});
    }
}

bool replaceEditedPicture(model::Project& project, int position, const QString& path,
                          const std::optional<QString>& sizeEntry, const BakeCache& cache,
                          platform::Notifier& notifier)
{
    // If the replacement fails, nothing else happens and the item stays as replacePicture left it.
    if (!model::replacePicture(project, position, path, sizeEntry, notifier))
        return false;
    model::TMyRec& item = *project.itemAt(position);
    if (!hasPictureEdits(item))
        return true;
    // The new file is probed only when a crop is set; every other edit is kept as it is.
    if (item.CutImageMode >= 0 && !cropFits(item, platform::probePicture(path).size))
        resetCrop(item);
    // The result is ignored: a failed bake has already been reported through the notifier, and the
    // item then shows its own file.
    preparePicture(item, cache, notifier);
    project.pictures.touch(position);
    return true;
}

} // namespace vexa::render
