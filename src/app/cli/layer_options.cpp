/*
 * Reads the text and sticker options and lays them on a project's pictures the way the picture
 * editor does. readLayerOption fills LayerOptions. applyLayerOptions first checks every file
 * named, then walks the list, skipping clips. It adds timed texts and sticker layers as serialized
 * layer lists, and lengthens a picture's display time when its timed texts need more. Lines of a
 * texts file are matched by picture count, not by list row, so clips take no line.
 */
#include "cli/layer_options.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <cstdio>

#include "cli/option_reader.h"
#include "cli/picture_input.h"
#include "cli/text_styles.h"
#include "model/layer_codec.h"
#include "model/project.h"
#include "model/timed_text_time.h"
#include "platform/notifier.h"
#include "platform/text_decoding.h"
#include "shell/layer_messages.h"

namespace vexa::cli {

namespace {

LayerOptions::Sticker stickerOf(const QString& value)
{
    // A sticker given without @X,Y keeps Sticker's default top-left corner of 10,10.
    const PlacedValue placed = placedValue(value);
    return placed.at ? LayerOptions::Sticker{placed.value, *placed.at} : LayerOptions::Sticker{placed.value};
}

// The lines of a texts file, or nothing when it cannot be read.
std::optional<QStringList> textLines(const QString& path)
{
    QFile file(path);
    // A folder and a file that cannot be opened both give nothing, which the caller reports as an
    // unreadable texts file.
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly))
        return std::nullopt;
    QString text = platform::decodeTextFile(file.readAll());
    // Carriage returns are dropped so a file with Windows line ends splits into the same lines as
    // one without.
    text.remove(QLatin1Char('\r'));
    QStringList lines = text.split(QLatin1Char('\n'));
    // A final newline leaves an empty last piece, which is removed: "a\nb\n" gives two lines, not
    // three.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

void addTimedText(model::TMyRec& item, const QString& text, const QString& style, QSize frame)
{
    // A blank or whitespace-only text adds no layer, which is how an empty line of a texts file
    // leaves its picture without a text.
    if (text.trimmed().isEmpty())
        return;
    // The layer is used without a test, so the style must be one that styledTextLayer knows;
    // readLayerOption checks a given style against textStyleNames.
    const std::optional<model::TextLayer> layer = styledTextLayer(style, text, frame);
    // Texts are appended to the picture's list, so a --text and a line from --texts both end up on
    // the same picture.
    item.VideoAddTexts += model::SerializeLayerList({model::textEntry(text, *layer)});
}

} // namespace

PlacedValue placedValue(const QString& value)
{
    static const QRegularExpression at(QStringLiteral("^(.+)@(-?\\d{1,6}),(-?\\d{1,6})$"));
    const QRegularExpressionMatch m = at.match(value);
    if (!m.hasMatch())
        return {value, std::nullopt};
    return {m.captured(1), QPoint(m.captured(2).toInt(), m.captured(3).toInt())};
}

bool readLayerOption(const QString& arg, OptionReader& reader, LayerOptions& o, bool& bad)
{
    if (arg == QLatin1String("--text")) {
        OptionReader::take(reader.text("--text"), o.text, bad);
    } else if (arg == QLatin1String("--texts")) {
        OptionReader::take(reader.text("--texts"), o.textsFile, bad);
    } else if (arg == QLatin1String("--text-style")) {
        const std::optional<QString> style = reader.text("--text-style");
        // An unknown style is refused, and the message lists the known styles.
        if (style && !textStyleNames().contains(*style)) {
            std::fprintf(stderr, "vexa-cli: --text-style: there is no style \"%s\"; the styles are %s\n",
                         qUtf8Printable(*style), qUtf8Printable(textStyleNames().join(QStringLiteral(", "))));
            bad = true;
        } else {
            OptionReader::take(style, o.textStyle, bad);
        }
    } else if (arg == QLatin1String("--sticker")) {
        // Each --sticker adds one more sticker; a missing value sets bad.
        if (const std::optional<QString> value = reader.text("--sticker"))
            o.stickers.push_back(stickerOf(*value));
        else
            bad = true;
    } else {
        return false;
    }
    return true;
}

QByteArray layerOptionsHelp()
{
    return "  --text TEXT           a timed text on every picture; it enters and leaves with the\n"
           "                        default effects (a picture is shown long enough for it)\n"
           "  --texts FILE          one timed text per picture from the lines of FILE, in list\n"
           "                        order (an empty line: none for that picture)\n"
           "  --text-style NAME     the look of those texts: " +
           textStyleNames().join(QStringLiteral(", ")).toUtf8() +
           " (default bottom)\n"
           "  --sticker FILE[@X,Y]  lay the picture FILE on every picture, its top-left corner at\n"
           "                        X,Y pixels of the picture (default 10,10); may be repeated\n";
}

bool applyLayerOptions(const LayerOptions& o, model::Project& project, QSize frame, platform::Notifier& notifier)
{
    std::optional<QStringList> lines;
    // The texts file is read before anything is changed, so an unreadable file leaves the project
    // as it was.
    if (o.textsFile) {
        lines = textLines(*o.textsFile);
        if (!lines) {
            notifier.error(app::unreadableTextsFileText(*o.textsFile));
            return false;
        }
    }
    // The stickers are copied so their paths can be made absolute. Each one is checked as a
    // picture before the first layer is laid, and a single unusable file stops everything with
    // nothing laid.
    std::vector<LayerOptions::Sticker> stickers = o.stickers;
    for (LayerOptions::Sticker& sticker : stickers) {
        sticker.file = QFileInfo(sticker.file).absoluteFilePath();
        if (!usablePicture(sticker.file, notifier))
            return false;
    }

    int picture = 0;
    std::vector<app::LengthenedPicture> lengthened;
    for (int i = 0; i < project.pictures.size(); ++i) {
        model::TMyRec& item = *project.pictures.at(i);
        if (item.isClip())
            continue;
        if (o.text)
            addTimedText(item, *o.text, o.textStyle, frame);
        // Pictures past the end of the file's lines get no line text.
        if (lines && picture < lines->size())
            addTimedText(item, lines->at(picture), o.textStyle, frame);
        ++picture;
        for (const LayerOptions::Sticker& sticker : stickers) {
            model::StickerLayer layer;
            layer.left = sticker.at.x();
            layer.top = sticker.at.y();
            item.AddImages += model::SerializeLayerList({model::stickerEntry(sticker.file, layer)});
        }
        // The picture is marked as holding added images and as edited once, however many stickers
        // it got.
        if (!stickers.empty())
            item.hasAddImage = item.beEdited = true;
        // The count is taken from the picture's whole text list, not just the texts added here.
        const int n = model::CountShownLayers(item.VideoAddTexts);
        // The display time changes only when lengthenedForTimedTexts gives a longer one; the
        // picture is then noted for the single message after the loop.
        if (const auto longer = model::lengthenedForTimedTexts(n, item.TextTransitionMode, item.PictureDelay)) {
            item.PictureDelay = *longer;
            lengthened.push_back({n, model::timedTextsNeed(n, item.TextTransitionMode)});
        }
    }
    // Lines left over once the pictures run out are warned about with both counts, for example
    // five lines for three pictures. Too few lines are not warned about.
    if (lines && lines->size() > picture)
        notifier.warn(app::extraTextLinesText(*o.textsFile, static_cast<int>(lines->size()), picture));
    app::tellLengthenedPictures(notifier, lengthened);
    return true;
}

} // namespace vexa::cli
