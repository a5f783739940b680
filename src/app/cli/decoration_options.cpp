/*
 * Parses the decoration options into optionals and applies them to a project's decorations. Each
 * file given is made absolute and checked: a header or trailer is probed as a clip or a picture,
 * and the others are checked as pictures. Texts and the watermark become serialised layer lists
 * sized for the frame. applyDecorationOptions works in a fixed order and stops at the first
 * unusable file after telling the notifier; steps done before it stay applied, and ProjectModified
 * is set only when every step succeeded.
 */
#include "cli/decoration_options.h"

#include <QColor>
#include <QFileInfo>
#include <cstdio>

#include "cli/option_reader.h"
#include "cli/picture_input.h"
#include "cli/text_styles.h"
#include "model/clip_probe.h"
#include "model/project.h"
#include "platform/notifier.h"
#include "platform/picture_probe.h"
#include "shell/media_file_kinds.h"

namespace vexa::cli {

namespace {

// A header or trailer from a picture or a clip file, as the dialog stores it.
bool setSegment(model::SegmentDecoration& segment, const QString& given, std::optional<double> seconds,
                platform::Notifier& notifier)
{
    // The segment is pointed at the file and enabled before the file is checked.
    const QString path = QFileInfo(given).absoluteFilePath();
    segment.file = path;
    segment.enabled = true;
    if (app::isClipFileName(path)) {
        model::TMyRec clip;
        if (!model::probeClip(clip, path, notifier)) {
            notifier.error(platform::unreadableFileMessage(path));
            return false;
        }
        segment.kind = model::SegmentDecoration::Clip;
        // A clip's length comes from the probe, so any --header-length or --trailer-length is
        // ignored for it.
        segment.duration = clip.PictureDelay;   // a clip keeps its own length
        segment.clipRate = static_cast<double>(clip.VideoFrameRate);
        segment.clipAspect = clip.AspectRatio;
        // soundFlag is set when the clip has no audio.
        segment.soundFlag = !clip.hasAudio;
        return true;
    }
    if (!usablePicture(path, notifier))
        return false;
    segment.kind = model::SegmentDecoration::Picture;
    // Seconds times kSecond, rounded to the nearest unit; 5 seconds unless a length was given.
    segment.duration = static_cast<model::Micros>(seconds.value_or(5.0) * model::kSecond + 0.5);
    return true;
}

void addSegmentText(model::SegmentDecoration& segment, const QString& text, QSize frame)
{
    const std::optional<model::TextLayer> layer = styledTextLayer(QStringLiteral("centre"), text, frame);
    // Appended to any texts the segment already has.
    segment.texts += model::SerializeLayerList({model::textEntry(text, *layer)});
}

// The watermark picture in the bottom-right corner, at most a sixth of the
// frame's height.
QString watermarkSticker(const QString& path, QSize picture, QSize frame)
{
    model::StickerLayer layer;
    // Only a picture taller than a sixth of the frame is shrunk, to that height: in a frame 720
    // high, a picture 240 high exceeds 120, so percent = 720*100/6/240 = 50, kept within 1..100.
    const int percent = std::clamp(picture.height() > frame.height() / 6
                                       ? frame.height() * 100 / 6 / std::max(1, picture.height())
                                       : 100,
                                   1, 100);
    layer.widthScale = layer.heightScale = percent;
    // The margin is a thirtieth of the frame height, 24 for 720. With that picture 400 wide in a
    // 1280x720 frame, left = 1280-24-200 = 1056 and top = 720-24-120 = 576.
    const int margin = frame.height() / 30;
    layer.left = frame.width() - margin - picture.width() * percent / 100;
    layer.top = frame.height() - margin - picture.height() * percent / 100;
    return model::SerializeLayerList({model::stickerEntry(path, layer)});
}

// The watermark text: small, white and half see-through, bottom right.
QString watermarkText(const QString& text, QSize frame)
{
    model::TextLayer layer = *styledTextLayer(QStringLiteral("bottom"), text, frame);
    // The text size is a 24th of the frame height but at least 12: 30 for a height of 720, and 12
    // for a height of 240.
    layer.size = std::max(12, frame.height() / 24);
    layer.stroke = 1;
    layer.opacity = 60;
    layer.form = model::TextForm::Full;
    const int margin = frame.height() / 30;
    // Puts the text's right edge a margin from the frame's right edge, or at 0 when the text is
    // wider than that room; top is set to the margin.
    layer.left = std::max(0, frame.width() - margin - textLayerSize(text, layer).width());
    layer.top = margin;
    return model::SerializeLayerList({model::textEntry(text, layer)});
}

// "#RRGGBB" as a Windows colour value (red in the low byte).
std::optional<model::ColourRef> colourOf(const QString& text)
{
    // Only # followed by six hex digits passes; "#RGB" and named colours give nullopt.
    if (!text.startsWith(QLatin1Char('#')) || text.size() != 7 || !QColor::isValidColorName(text))
        return std::nullopt;
    const QColor c = QColor::fromString(text);
    // Red goes in the low byte, then green, then blue: #FF8000 packs to 0x0080FF.
    return static_cast<model::ColourRef>(c.red() | (c.green() << 8) | (c.blue() << 16));
}

} // namespace

bool readDecorationOption(const QString& arg, OptionReader& reader, DecorationOptions& o, bool& bad)
{
    const auto text = [&](const char* name, std::optional<QString>& into) {
        OptionReader::take(reader.text(name), into, bad);
    };
    if (arg == QLatin1String("--header"))
        text("--header", o.header);
    else if (arg == QLatin1String("--trailer"))
        text("--trailer", o.trailer);
    else if (arg == QLatin1String("--header-length"))
        OptionReader::take(reader.seconds("--header-length", 2, 100), o.headerLength, bad);
    else if (arg == QLatin1String("--trailer-length"))
        OptionReader::take(reader.seconds("--trailer-length", 2, 100), o.trailerLength, bad);
    else if (arg == QLatin1String("--header-text"))
        text("--header-text", o.headerText);
    else if (arg == QLatin1String("--trailer-text"))
        text("--trailer-text", o.trailerText);
    else if (arg == QLatin1String("--edge"))
        text("--edge", o.edge);
    else if (arg == QLatin1String("--background")) {
        text("--background", o.background);
        // Only a value starting with # is checked here; any other value is taken as a picture file
        // when the options are applied.
        if (o.background && o.background->startsWith(QLatin1Char('#')) && !colourOf(*o.background)) {
            std::fprintf(stderr, "vexa-cli: --background: \"%s\" is not a colour of the form #RRGGBB\n",
                         qUtf8Printable(*o.background));
            bad = true;
        }
    } else if (arg == QLatin1String("--watermark"))
        text("--watermark", o.watermark);
    else if (arg == QLatin1String("--watermark-text"))
        text("--watermark-text", o.watermarkText);
    else
        return false;
    // True for every recognised option, bad or not; false lets the caller try its other readers.
    return true;
}

QByteArray decorationOptionsHelp()
{
    return "  --header FILE         a picture or clip shown before the pictures (a clip keeps its\n"
           "                        own length); --header-length S for a picture (2..100, default 5)\n"
           "  --trailer FILE        the same after the pictures; --trailer-length S\n"
           "  --header-text TEXT    a text entering and leaving over the header (--trailer-text too)\n"
           "  --edge FILE           a frame picture with a transparent centre over every frame\n"
           "  --background FILE|#RRGGBB  the picture or colour around fitted pictures (default white)\n"
           "  --watermark FILE      a picture in the bottom-right corner of every frame\n"
           "  --watermark-text TEXT a half see-through text at the top right of every frame\n";
}

bool applyDecorationOptions(const DecorationOptions& o, model::Project& project, QSize frame,
                            platform::Notifier& notifier)
{
    model::Decorations& d = project.decorations;
    // Header and trailer are set before their texts, so a text goes onto the segment just set.
    if (o.header && !setSegment(d.header, *o.header, o.headerLength, notifier))
        return false;
    if (o.trailer && !setSegment(d.trailer, *o.trailer, o.trailerLength, notifier))
        return false;
    if (o.headerText)
        addSegmentText(d.header, *o.headerText, frame);
    if (o.trailerText)
        addSegmentText(d.trailer, *o.trailerText, frame);
    if (o.edge) {
        const QString path = QFileInfo(*o.edge).absoluteFilePath();
        if (!usablePicture(path, notifier))
            return false;
        d.videoEdgeFile = path;
        d.videoEdgeEnabled = true;
    }
    if (o.background) {
        // A valid colour wins; any other value is tried as a picture file.
        if (const std::optional<model::ColourRef> colour = colourOf(*o.background)) {
            d.backgroundColour = *colour;
        } else {
            const QString path = QFileInfo(*o.background).absoluteFilePath();
            if (!usablePicture(path, notifier))
                return false;
            d.backgroundFile = path;
            d.backgroundEnabled = true;
        }
    }
    if (o.watermark) {
        const QString path = QFileInfo(*o.watermark).absoluteFilePath();
        // The size returned by the check is what scales and places the watermark.
        const std::optional<QSize> size = usablePicture(path, notifier);
        if (!size)
            return false;
        // Appended, so existing watermark stickers stay.
        d.watermarkStickers += watermarkSticker(path, *size, frame);
    }
    if (o.watermarkText)
        d.watermarkTexts += watermarkText(*o.watermarkText, frame);
    // Reached only when every file given was usable.
    project.ProjectModified = true;
    return true;
}

} // namespace vexa::cli
