/*
 * Reads the edit command's options into EditOptions, then plays them onto either an editor session
 * or a clip editor. readEditOption recognises one option per call and records it as an optional
 * value or a list entry, so an option that is not given stays unset and that setting keeps the
 * document's value. Names are matched case-insensitively through named, which prints the accepted
 * names on a miss. runEditOptions first refuses options the session's mode does not offer, then
 * applies the rest in a fixed order. runClipEditOptions refuses what a clip cannot take and maps
 * the rest to clip editor settings.
 */
#include "cli/edit_options.h"

#include <QFileInfo>
#include <cmath>
#include <cstdio>
#include <map>

#include "cli/option_reader.h"
#include "shell/clip_editor.h"
#include "cli/picture_input.h"
#include "platform/notifier.h"
#include "render/motion_list.h"
#include "transitions/effect.h"

namespace vexa::cli {

namespace {

template <class Value>
std::optional<Value> named(const char* option, const QString& given, const std::map<QString, Value>& names)
{
    // The given name is lowercased, so every key must be lowercase. On a miss the known names are
    // listed in map order, which is sorted by name.
    const auto found = names.find(given.toLower());
    if (found != names.end())
        return found->second;
    QStringList known;
    for (const auto& [name, value] : names)
        known << name;
    std::fprintf(stderr, "vexa-cli: %s: \"%s\" is not one of %s\n", option, qUtf8Printable(given),
                 qUtf8Printable(known.join(QStringLiteral(", "))));
    return std::nullopt;
}

std::optional<app::EditorMode> modeNamed(const QString& given)
{
    using M = app::EditorMode;
    return named<M>("--mode", given,
                    {{QStringLiteral("picture"), M::Picture}, {QStringLiteral("timed"), M::TimedTexts},
                     {QStringLiteral("edge"), M::VideoEdge}, {QStringLiteral("header"), M::Header},
                     {QStringLiteral("trailer"), M::Trailer}, {QStringLiteral("watermark"), M::Watermark}});
}

// The crop modes by name; "none" takes an applied crop away.
bool readCrop(const QString& given, EditOptions& options)
{
    using C = app::CropMode;
    // "none" is matched before the map, case-insensitively, and only sets uncrop.
    if (given.compare(QLatin1String("none"), Qt::CaseInsensitive) == 0) {
        options.uncrop = true;
        return true;
    }
    options.crop = named<C>("--crop", given,
                            {{QStringLiteral("output"), C::OutputAspect}, {QStringLiteral("picture"), C::PictureAspect},
                             {QStringLiteral("square"), C::Square}, {QStringLiteral("free"), C::Free}});
    // An unknown name stores no crop mode and returns false, which the caller turns into bad.
    return options.crop.has_value();
}

bool readGroups(const QString& given, model::ApplyGroups& groups)
{
    using G = model::ApplyGroup;
    const std::map<QString, G> names = {
        {QStringLiteral("transition"), G::Transition},      {QStringLiteral("display-mode"), G::DisplayMode},
        {QStringLiteral("display-time"), G::DisplayTime},   {QStringLiteral("transition-time"), G::TransitionTime},
        {QStringLiteral("texts"), G::Texts},                {QStringLiteral("stickers"), G::Stickers},
        {QStringLiteral("edge"), G::Edge},                  {QStringLiteral("mirror"), G::Mirror},
        {QStringLiteral("flip"), G::Flip},                  {QStringLiteral("rotation"), G::Rotation},
        {QStringLiteral("effect"), G::Effect}};
    // The list is split on commas, with empty parts dropped and each part trimmed. "all" sets
    // every group and later names add to it; for example, "texts, stickers" adds two groups. The
    // first unknown name returns false, and a list with no names, such as ",,", is refused by the
    // final any() check.
    for (const QString& part : given.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        if (part.trimmed().compare(QLatin1String("all"), Qt::CaseInsensitive) == 0) {
            groups = model::ApplyGroups::everything();
            continue;
        }
        const std::optional<G> group = named<G>("--apply-to-all", part.trimmed(), names);
        if (!group)
            return false;
        groups.add(*group);
    }
    return groups.any();
}

model::Micros micros(double seconds)
{
    // Seconds are scaled to model::Micros and rounded to the nearest whole unit, not truncated.
    return static_cast<model::Micros>(std::llround(seconds * model::kSecond));
}

bool refused(const std::optional<QString>& refusal, platform::Notifier& notifier)
{
    // A refusal is told through the notifier, and true is returned so that the caller can stop at
    // once.
    if (refusal)
        notifier.error(*refusal);
    return refusal.has_value();
}

void placeLayerAt(app::EditorTextLayers& texts, const QPoint& at)
{
    // Only left and top change; the other settings of the current controls are kept when they are
    // written back.
    model::TextLayer placed = texts.controls();
    placed.left = at.x();
    placed.top = at.y();
    texts.setControls(placed);
}

void placeLayerAt(app::EditorStickerLayers& stickers, const QPoint& at)
{
    model::StickerLayer placed = stickers.controls();
    placed.left = at.x();
    placed.top = at.y();
    stickers.setControls(placed);
}

bool offersSettings(app::EditorMode mode)
{
    // Among these three tables, only picture mode takes the picture settings. Stickers are refused
    // in timed-text and video-edge modes, and an edge is refused in timed-text and watermark
    // modes.
    return mode == app::EditorMode::Picture;
}

bool offersStickers(app::EditorMode mode)
{
    return mode != app::EditorMode::TimedTexts && mode != app::EditorMode::VideoEdge;
}

bool offersEdge(app::EditorMode mode)
{
    return mode != app::EditorMode::TimedTexts && mode != app::EditorMode::Watermark;
}

} // namespace

bool readEditOption(const QString& arg, OptionReader& reader, EditOptions& o, bool& bad)
{
    QString value;
    if (arg == QLatin1String("--item")) {
        // Items may be numbered from 1 to 1000000; positions past the end are caught when the
        // editor is opened.
        OptionReader::take(reader.wholeNumber("--item", 1, 1000000), o.item, bad);
    } else if (arg == QLatin1String("--mode")) {
        OptionReader::take(reader.text("--mode"), value, bad);
        // The name is looked up only when a value was read.
        if (!bad)
            OptionReader::take(modeNamed(value), o.mode, bad);
    } else if (arg == QLatin1String("--turn")) {
        std::optional<int> turn = reader.wholeNumber("--turn", 0, 270);
        // wholeNumber accepts the range 0..270, so 45 gets through it and is refused here. reset
        // leaves take with no value, the same as a number out of range.
        if (turn && *turn % 90 != 0) {
            std::fprintf(stderr, "vexa-cli: --turn: %d is not 0, 90, 180 or 270\n", *turn);
            turn.reset();
        }
        OptionReader::take(turn, o.turn, bad);
    } else if (arg == QLatin1String("--crop")) {
        OptionReader::take(reader.text("--crop"), value, bad);
        // An earlier failure keeps bad set; otherwise readCrop decides.
        bad = bad || !readCrop(value, o);
    } else if (arg == QLatin1String("--mirror") || arg == QLatin1String("--no-mirror")) {
        // Both flags store an explicit value, so --no-mirror clears a mirror the document already
        // has, and the last of the pair wins.
        o.mirror = arg == QLatin1String("--mirror");
    } else if (arg == QLatin1String("--flip") || arg == QLatin1String("--no-flip")) {
        o.flip = arg == QLatin1String("--flip");
    } else if (arg == QLatin1String("--effect")) {
        OptionReader::take(reader.wholeNumber("--effect", 0, 5), o.effect, bad);
    } else if (arg == QLatin1String("--edge")) {
        OptionReader::take(reader.text("--edge"), value, bad);
        // "none" is stored as an empty string, which differs from not giving --edge at all:
        // runEditOptions then clears the edge.
        o.edge = value.compare(QLatin1String("none"), Qt::CaseInsensitive) == 0 ? QString() : value;
    } else if (arg == QLatin1String("--transition")) {
        // Transitions count from 1 to kEffectCount; chooseTransition later receives the number
        // minus one.
        OptionReader::take(reader.wholeNumber("--transition", 1, transitions::kEffectCount), o.transition, bad);
    } else if (arg == QLatin1String("--motion")) {
        // Motion numbers start at 0, the still display, and end at kMotionEntryCount - 1.
        OptionReader::take(reader.wholeNumber("--motion", 0, render::kMotionEntryCount - 1), o.motion, bad);
    } else if (arg == QLatin1String("--display")) {
        OptionReader::take(reader.seconds("--display", 0.2, 1000), o.display, bad);
    } else if (arg == QLatin1String("--transition-time")) {
        OptionReader::take(reader.seconds("--transition-time", 0.2, 10), o.transitionTime, bad);
    } else if (arg == QLatin1String("--text-mode")) {
        OptionReader::take(reader.wholeNumber("--text-mode", 0, 3), o.textMode, bad);
    } else if (arg == QLatin1String("--add-text")) {
        OptionReader::take(reader.text("--add-text"), value, bad);
        // Each --add-text adds another entry, so repeated options add several layers in the order
        // given.
        o.texts.push_back(placedValue(value));
    } else if (arg == QLatin1String("--add-sticker")) {
        OptionReader::take(reader.text("--add-sticker"), value, bad);
        o.stickers.push_back(placedValue(value));
    } else if (arg == QLatin1String("--apply-to-all")) {
        OptionReader::take(reader.text("--apply-to-all"), value, bad);
        bad = bad || !readGroups(value, o.applyToAll);
    } else if (readClipSoundOption(arg, reader, o.clipSound, bad)) {
    } else if (arg == QLatin1String("--fade-in") || arg == QLatin1String("--no-fade-in")) {
        o.fadeIn = arg == QLatin1String("--fade-in");
    } else if (arg == QLatin1String("--preview")) {
        OptionReader::take(reader.text("--preview"), o.preview, bad);
    } else if (arg == QLatin1String("--panel")) {
        OptionReader::take(reader.size("--panel"), o.panel, bad);
    } else {
        // False tells the caller this is not an edit option, so the global and save readers get a
        // turn.
        return false;
    }
    return true;
}

bool runEditOptions(const EditOptions& o, app::EditorSession& session, platform::Notifier& notifier)
{
    const app::EditorMode mode = session.mode();
    // Only the picture settings are in this test; text mode, texts, stickers and the edge are
    // checked separately below.
    const bool settingsGiven = o.turn || o.crop || o.uncrop || o.mirror || o.flip || o.effect || o.transition ||
                               o.motion || o.display || o.transitionTime;
    // Every refusal happens before the session is changed, so a refused combination leaves the
    // session untouched.
    if (settingsGiven && !offersSettings(mode)) {
        notifier.error(QStringLiteral("--turn, --crop, --mirror, --flip, --effect, --transition, --motion, "
                                      "--display and --transition-time edit a picture (--mode picture)"));
        return false;
    }
    if (!o.stickers.empty() && !offersStickers(mode)) {
        notifier.error(QStringLiteral("--add-sticker: the timed texts and the video edge take no stickers"));
        return false;
    }
    if (o.edge && !offersEdge(mode)) {
        notifier.error(QStringLiteral("--edge: the timed texts and the watermark take no edge"));
        return false;
    }
    if (!o.texts.empty() && mode == app::EditorMode::VideoEdge) {
        notifier.error(QStringLiteral("--add-text: the video edge takes no texts (--mode watermark lays texts "
                                      "over every frame)"));
        return false;
    }
    if (o.turn)
        session.setTurn(*o.turn);
    // --crop none acts only when a crop is applied; otherwise it does nothing.
    if (o.uncrop && session.crop().applied())
        session.cancelCrop(o.panel, notifier);
    if (o.crop) {
        // A crop already applied is cancelled first. The new crop is then laid out over the whole
        // picture in the --panel area and applied.
        if (session.crop().applied())
            session.cancelCrop(o.panel, notifier);
        const app::PreviewLayout whole = app::layoutPreview(session.pictureSize(), o.panel);
        session.crop().setMode(*o.crop, session.pictureSize(), whole.bitmap, whole.rate);
        session.applyCrop(notifier);
    }
    if (o.mirror)
        session.setMirror(*o.mirror);
    if (o.flip)
        session.setFlip(*o.flip);
    if (o.effect)
        session.setEffect(*o.effect);
    if (o.edge) {
        // An empty edge skips the file check and clears the edge. Any other file is checked, then
        // stored as an absolute path so the document does not depend on the current folder.
        if (!o.edge->isEmpty() && !usablePicture(*o.edge, notifier))
            return false;
        session.setEdge(o.edge->isEmpty() ? QString() : QFileInfo(*o.edge).absoluteFilePath());
    }
    // The transition number is shifted to count from 0; the motion number is passed as given.
    if (o.transition && refused(session.chooseTransition(*o.transition - 1), notifier))
        return false;
    if (o.motion && refused(session.chooseDisplayMode(*o.motion), notifier))
        return false;
    if (o.display)
        session.setPictureDelay(micros(*o.display));
    if (o.transitionTime)
        session.setTransitionDelay(micros(*o.transitionTime));
    if (o.textMode) {
        // touch follows each change made through the layer objects directly, so the session
        // records it as edited.
        session.texts().setDisplayMode(*o.textMode);
        session.touch();
    }
    for (const PlacedValue& text : o.texts) {
        // A new layer each time: typing with a layer selected would rename it.
        session.texts().clearSelection();
        session.texts().setText(text.value);
        if (!session.texts().addText()) {
            notifier.error(QStringLiteral("--add-text: the text is empty"));
            return false;
        }
        if (text.at)
            placeLayerAt(session.texts(), *text.at);
        session.touch();
    }
    for (const PlacedValue& sticker : o.stickers) {
        if (!usablePicture(sticker.value, notifier))
            return false;
        // placeNewSticker comes before addSticker, so each file becomes a new sticker; the file is
        // added by its absolute path.
        session.stickers().placeNewSticker();
        session.stickers().addSticker(QFileInfo(sticker.value).absoluteFilePath(), app::StickerTab::Gallery);
        if (sticker.at)
            placeLayerAt(session.stickers(), *sticker.at);
        session.touch();
    }
    return true;
}

bool runClipEditOptions(const EditOptions& o, model::TMyRec& clip, double outputAspect, platform::Notifier& notifier)
{
    // Picture-shaped and square crops are refused on a clip; output and free crops map to the clip
    // editor's own crop modes.
    const bool pictureCrop = o.crop == app::CropMode::PictureAspect || o.crop == app::CropMode::Square;
    if (pictureCrop || o.mirror || o.flip || o.effect || o.edge || o.transition || o.motion || o.display ||
        o.transitionTime || o.textMode || !o.texts.empty() || !o.stickers.empty() || o.applyToAll.any() ||
        !o.preview.isEmpty()) {
        notifier.error(QStringLiteral("%1 is a clip: it takes --turn, --crop output|free|none, --clip-sound, "
                                      "--clip-volume, --music-volume-under-clips and --fade-in")
                           .arg(clip.Text));
        return false;
    }
    app::ClipEditor editor(clip, outputAspect);
    if (o.turn)
        editor.setRotateMode(*o.turn == 90 ? 1 : *o.turn == 270 ? 2 : *o.turn == 180 ? 3 : 0);
    // --crop none wins over a crop mode given with it.
    if (o.uncrop)
        editor.setCropMode(app::ClipCropMode::None);
    else if (o.crop)
        editor.setCropMode(*o.crop == app::CropMode::Free ? app::ClipCropMode::Free : app::ClipCropMode::OutputAspect);
    // Each sound setting changes the clip only when its option was given.
    if (o.clipSound.keep)
        editor.keepSound = *o.clipSound.keep;
    if (o.clipSound.volume)
        editor.volume = *o.clipSound.volume;
    if (o.clipSound.musicVolume)
        editor.musicVolume = *o.clipSound.musicVolume;
    if (o.fadeIn)
        editor.fadeIn = *o.fadeIn;
    // The settings are written into the project's own clip record, which the caller then saves.
    editor.storeInto(clip);
    return true;
}

QByteArray editOptionsHelp()
{
    return QByteArray(
        "  --item N              the picture to edit, counted from 1 (default 1)\n"
        "  --mode MODE           picture (default), timed (its timed texts), edge (the video\n"
        "                        edge), header, trailer or watermark\n"
        "  --turn DEGREES        0, 90, 180 or 270, clockwise\n"
        "  --crop MODE           output (the video's shape), picture (its own shape, 80 %),\n"
        "                        square, free (80 %), or none to take a crop away\n"
        "  --mirror, --no-mirror, --flip, --no-flip\n"
        "  --effect N            colour effect: 0 none, 1 black and white, 2 lighter, 3 darker,\n"
        "                        4 inverted, 5 high contrast\n"
        "  --edge FILE|none      an edge picture over the picture (see vexa-cli edges)\n"
        "  --transition N        the transition into the picture, 1..177\n"
        "  --motion N            the display mode 0..26 (0 still; see vexa-cli help render)\n"
        "  --display S           display time in seconds; --transition-time S\n"
        "  --text-mode N         timed texts: 0..3, together or one after another\n"
        "  --add-text TEXT[@X,Y] a text layer (a timed text in --mode timed, header, trailer)\n"
        "  --add-sticker FILE[@X,Y]  a sticker\n"
        "  --apply-to-all LIST   copy to every other picture: all or a comma list of transition,\n"
        "                        display-mode, display-time, transition-time, texts, stickers,\n"
        "                        edge, mirror, flip, rotation, effect\n"
        "  On a clip: --turn, --crop output|free|none, --fade-in / --no-fade-in and\n"
        "  --clip-sound keep|mute, --clip-volume P, --music-volume-under-clips P (its sound in the mix)\n"
        "  --preview PNG         write the editor's preview (crop marks included) as a picture;\n"
        "                        --panel WxH the preview area (default 700x500)\n");
}

} // namespace vexa::cli
