#include "render/edited_pictures.h"

#include "model/layer_codec.h"
#include "model/project.h"
#include "platform/bitmap.h"
#include "render/picture_bake.h"

namespace vexa::render {

bool hasPictureEdits(const model::TMyRec& item)
{
    if (item.isClip())
        return false;
    return item.beEdited || item.CutImageMode >= 0 || item.Rotate != 0 || item.FlipHorizontal ||
           item.FlipVertical || item.pictureEffect != 0 || !item.AddEdgeImage.isEmpty() ||
           model::HasShownLayers(item.AddImages) || model::HasShownLayers(item.AddTexts);
}

int bakeEditedPictures(model::Project& project, const QString& bakeFolder, platform::Notifier& notifier)
{
    int baked = 0;
    for (int i = 0; i < project.pictures.size(); ++i) {
        model::TMyRec& item = *project.pictures.at(i);
        if (!hasPictureEdits(item))
            continue;
        platform::Bitmap source;
        if (showPreviewPic(item, source, true, bakeFolder, notifier).stored)
            ++baked;
    }
    return baked;
}

} // namespace vexa::render
