/*
 * Builds an EditorOpening from a project, a list position, a mode and the video's context, or
 * returns nothing with a reason. It copies the decorations and frame settings and derives the crop
 * aspect. It then checks that the chosen item exists and, for item modes, is not a clip. For
 * photo-show templates it renders a collage backdrop. Nothing in the project is changed.
 */
#include "shell/editor_opening.h"

#include "encode/run_collage.h"
#include "model/project.h"
#include "platform/random.h"
#include "shell/editor_messages.h"

namespace vexa::app {

bool editsAnItem(EditorMode mode)
{
    return mode == EditorMode::Picture || mode == EditorMode::TimedTexts;
}

std::optional<EditorOpening> editorOpeningFor(const model::Project& project, int position, EditorMode mode,
                                              PictureTabs tabs, const EditorContext& context, QString* whyNot)
{
    EditorOpening opening;
    opening.mode = mode;
    opening.tabs = tabs;
    opening.decorations = project.decorations;
    opening.outputFrame = context.outputFrame;
    opening.coverFrame = context.autoCutImage;
    // The crop marks keep the shape of what shows the picture: the scene's
    // window, or the whole frame.
    const QSize area = context.sceneArea.isEmpty() ? context.outputFrame : context.sceneArea;
    // A 1280 × 720 area gives about 1.78; an area of height 0 falls back to 16 : 9.
    opening.cropAspect = area.height() > 0 ? double(area.width()) / area.height() : 16.0 / 9.0;
    opening.cropMarks = context.autoCutImage || !context.sceneArea.isEmpty();
    opening.sceneId = context.sceneId;
    opening.templateName = context.templateName;
    // Decoration modes always open on the first item, whatever position is passed.
    opening.position = editsAnItem(mode) ? position : 0;
    const model::TMyRec* item = project.pictures.at(opening.position);
    if (item == nullptr) {
        // The message counts from 1, so position 4 in a 3-item list reads item 5 of 3.
        if (whyNot)
            *whyNot = QStringLiteral("第 %1 项不存在：列表中共有 %2 项。")
                          .arg(opening.position + 1)
                          .arg(project.pictures.size());
        return std::nullopt;
    }
    if (editsAnItem(mode) && item->isClip()) {
        // `whyNot` may be null; the reason is then dropped.
        if (whyNot)
            *whyNot = mode == EditorMode::TimedTexts ? clipHasNoTimedTextsText() : clipNotEditableText();
        return std::nullopt;
    }
    opening.item = *item;
    // The modes that show the item as the video frame shows it.
    const bool showsTheFrame = mode != EditorMode::Picture && mode != EditorMode::Header && mode != EditorMode::Trailer;
    if (context.showMode == 2 && showsTheFrame) {
        // Each opening draws a fresh random seed for the collage, so the backdrop may differ
        // between openings.
        opening.photoBackdrop = encode::runCollage(project, context.outputFrame, context.showStyle,
                                                   context.backgroundPicture,
                                                   static_cast<std::uint64_t>(platform::randomBetween(0, 0x7FFFFFFF)));
        opening.showStyle = context.showStyle;
    }
    return opening;
}

} // namespace vexa::app
