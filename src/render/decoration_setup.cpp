/*
 * Turns the model's decorations into the render set-up of a run, loading every picture now so that
 * failures come back as notes. segmentSetup handles header and trailer alike, splitting clips,
 * whose file is only checked, from pictures, which are composed with stickers and edge.
 * applyDecorations then sets the fill colour, the edge and background when there is no scene, and
 * the watermark. setup.outputFrame must already be set, since pictures are sized to it.
 */
#include "render/decoration_setup.h"

#include "overlay/colour_ref.h"
#include "platform/media_file.h"

namespace vexa::render {

namespace {

SegmentSetup segmentSetup(const model::SegmentDecoration& d, bool showEdge, bool showLogo, QSize outputFrame,
                          std::vector<DecorationNote>& notes)
{
    SegmentSetup segment;
    // A disabled segment comes back as a default SegmentSetup, with no notes.
    if (!d.enabled)
        return segment;
    segment.enabled = true;
    segment.isVideo = d.isClip();
    segment.duration = d.duration;
    segment.showEdge = showEdge;
    segment.showLogo = showLogo;
    if (segment.isVideo) {
        // A clip that is not there leaves its time to the fill colour.
        if (platform::isMediaFile(d.file))
            segment.clipFile = d.file;
        else
            notes.push_back({DecorationNote::Kind::ClipMissing, d.file, platform::DecodeStatus::Missing, {}});
        segment.clipAspect = d.clipAspect;
        // For a clip, the sound is kept only when soundFlag is off and the clip file was found.
        segment.soundKept = !d.soundFlag && !segment.clipFile.isEmpty();
        return segment;
    }
    // A picture that cannot be read keeps its time: the fill colour shows
    // under its texts.
    segment.picture = LoadHeaderTrailerImage(d, outputFrame, notes);
    segment.timedLayers = model::shownTextLayers(d.texts);
    // For a picture segment the same soundFlag sets musicFromStart instead.
    segment.musicFromStart = d.soundFlag;
    return segment;
}

} // namespace

std::vector<DecorationNote> applyDecorations(RenderSetup& setup, const model::Decorations& d)
{
    std::vector<DecorationNote> notes;
    setup.backgroundColour = overlay::colourOf(d.backgroundColour, 255).rgba();
    setup.header = segmentSetup(d.header, d.showEdgeInHeader, d.showWatermarkInHeader, setup.outputFrame, notes);
    setup.trailer =
        segmentSetup(d.trailer, d.showEdgeInTrailer, d.showWatermarkInTrailer, setup.outputFrame, notes);
    setup.trailer.musicFromStart = false;   // only the header moves the music

    // A scene brings its own edge and background.
    if (setup.sceneMode == 0) {
        if (d.videoEdgeEnabled && !d.videoEdgeFile.isEmpty()) {
            platform::Bitmap edge = LoadEdgeImage(d.videoEdgeFile, notes);
            if (!edge.isNull()) {
                // The edge is used only when it loaded, and it then covers the whole frame from
                // the top-left.
                setup.edges = {std::move(edge)};
                setup.edgePosition = {0, 0};
                setup.edgeSize = setup.outputFrame;
                setup.edgeActive = true;
            }
        }
        if (d.backgroundEnabled) {
            setup.backgroundPicture = LoadBGImage(d.backgroundFile, setup.outputFrame, notes);
            // The background stays off when its file could not be read, so no null picture is
            // drawn.
            setup.backgroundEnabled = !setup.backgroundPicture.isNull();
        }
    }

    if (d.hasWatermark()) {
        setup.watermark = DrawWatermark(d.watermarkTexts, d.watermarkStickers, setup.outputFrame, notes);
        setup.hasWatermark = true;
    }
    return notes;
}

} // namespace vexa::render
