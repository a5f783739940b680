/*
 * Turns the project options of a command line into a project. readProjectOption takes one argument
 * at a time and tries the clip-sound reader, then its own options, then the layer and decoration
 * readers. buildProject then opens an optional leading document and adds the given files in order.
 * It applies the options to every picture, lays out layers and decorations for an output frame,
 * bakes edited pictures and fits the length. layoutRecordsOf merges what a document recorded with
 * the frames this run laid out, and projectOptionsHelp builds the help text from the same option
 * groups.
 */
#include "cli/project_options.h"

#include <QFileInfo>
#include <QSet>
#include <cstdio>

#include "cli/archive_progress_line.h"
#include "cli/cli_notifier.h"
#include "cli/cli_settings.h"
#include "cli/option_reader.h"
#include "shell/media_file_kinds.h"
#include "encode/conversion_run.h"
#include "model/document.h"
#include "model/length_fit.h"
#include "model/music_intake.h"
#include "model/picture_intake.h"
#include "model/project.h"
#include "platform/notifier.h"
#include "render/bake_cache.h"
#include "render/edited_pictures.h"
#include "render/motion_list.h"
#include "shell/document_checks.h"
#include "shell/opened_document.h"
#include "transitions/effect.h"

namespace vexa::cli {

bool readProjectOption(const QString& arg, OptionReader& reader, ProjectOptions& o, bool& bad)
{
    // Clip-sound options are tried first, so an argument they claim never reaches the checks
    // below.
    if (readClipSoundOption(arg, reader, o.clipSound, bad))
        return true;
    // Each value is range-checked by the reader: --preset takes 0..kPresetCount-1, the transition
    // range starts at 1 rather than 0, and --display must be at least 0.04 seconds while
    // --transition-time may be 0.
    if (arg == QLatin1String("--preset"))
        OptionReader::take(reader.wholeNumber("--preset", 0, model::kPresetCount - 1), o.preset, bad);
    else if (arg == QLatin1String("--transition"))
        OptionReader::take(reader.wholeNumber("--transition", 1, transitions::kEffectCount), o.transition, bad);
    else if (arg == QLatin1String("--motion"))
        OptionReader::take(reader.wholeNumber("--motion", 0, render::kMotionEntryCount - 1), o.motion, bad);
    else if (arg == QLatin1String("--display"))
        OptionReader::take(reader.seconds("--display", 0.04, 3600), o.display, bad);
    else if (arg == QLatin1String("--transition-time"))
        OptionReader::take(reader.seconds("--transition-time", 0, 3600), o.transitionTime, bad);
    else if (arg == QLatin1String("--length"))
        OptionReader::take(reader.wholeNumber("--length", 1, 3600), o.length, bad);
    else if (arg == QLatin1String("--no-limit"))
        o.noLimit = true;
    else if (arg == QLatin1String("--strict"))
        o.strict = true;
    else
        return readLayerOption(arg, reader, o.layers, bad) || readDecorationOption(arg, reader, o.decorations, bad);
    // Reached only for options recognised above; any other argument has already returned what the
    // layer and decoration readers said, which is false when neither takes it, so the caller can
    // try other option groups.
    return true;
}

namespace {

// The presets as "0 静态随机   13 动态随机   ...", a few a line.
QByteArray presetListHelp()
{
    // Entries per help line: with 12 shown entries the lines hold 5, 5 and 2.
    constexpr int kPerLine = 5;
    QByteArray lines;
    int onLine = 0;
    // The menu order holds separator markers as well as presets; they are skipped so they take no
    // column.
    for (int tag : model::presetMenuOrder()) {
        if (tag == model::kPresetSeparator)
            continue;
        // The first entry of a line is indented to the help's description column, and later ones
        // are spaced by three blanks.
        lines += (onLine == 0 ? "                          " : "   ")
            + QByteArray::number(tag) + ' ' + model::presetCaption(tag);
        if (++onLine == kPerLine) {
            lines += '\n';
            onLine = 0;
        }
    }
    // A final partial line still needs its newline; a line that just filled was already ended
    // inside the loop.
    if (onLine > 0)
        lines += '\n';
    return lines;
}

} // namespace

QByteArray projectOptionsHelp()
{
    // The preset list is inserted directly under the --preset line, ahead of the remaining option
    // lines.
    return "  --preset N            template preset 0..13 for new pictures (default: the one in force):\n"
        + presetListHelp() +
           "  --transition N        transition 1..177 into every picture\n"
           "  --motion N            pan/zoom entry 0..26 for every picture (0: still)\n"
           "  --display SECONDS     display time of every picture (turns the automatic fit off)\n"
           "  --transition-time S   transition time of every picture (turns the automatic fit off)\n"
           "  --length SECONDS      fit all pictures to this length\n"
           "  --no-limit            lift the 60-second limit\n"
           + clipSoundOptionsHelp() +
           layerOptionsHelp() + decorationOptionsHelp();
}

bool isDocumentFileName(const QString& name)
{
    // The suffix is lower-cased, so "Show.PADX" counts; a name without a dot has an empty suffix
    // and is not a document.
    const QString suffix = QFileInfo(name).suffix().toLower();
    return suffix == QLatin1String("pad") || suffix == QLatin1String("padx");
}

bool buildProject(const ProjectOptions& o, model::Project& project, platform::Notifier& notifier,
                  BuiltProject& built, const OutputFrameOf& frameOf)
{
    const app::Settings& settings = cliSettings();
    // Without --preset the settings' Template applies; a document opened below can replace it only
    // in that case.
    project.CurrentPresetTag = o.preset.value_or(settings.Template);
    project.lengthLimit.AutoModifyTime = settings.AutoModifyTime;
    // Explicit times are the user's own: no automatic fit undoes them.
    if (o.display || o.transitionTime)
        project.lengthLimit.AutoModifyTime = false;
    if (o.noLimit)
        model::toggleLengthLimit(project, &notifier);

    QStringList files = o.files;
    // Only the first file is checked as a document; a document name later in the list goes through
    // the file loop like any other input.
    if (!files.isEmpty() && isDocumentFileName(files.first())) {
        built.documentFile = QFileInfo(files.takeFirst()).absoluteFilePath();
        // A failed room check, a failed open or a refused document ends the build with false
        // before any given file is added.
        if (!app::roomToOpen(built.documentFile, notifier))
            return false;
        const model::OpenedDocument opened = model::openDocument(
            built.documentFile, project, settings.DocumentPassword, notifier,
            archiveProgressLine(QStringLiteral("opening"), built.documentFile));
        if (!opened.ok || opened.refused)
            return false;
        app::dropUndecodableDocumentItems(project, notifier);
        // The document's preset wins over the settings only when it is positive and no --preset
        // was given, so the option always has the last word.
        if (opened.options && opened.options->presetTag > 0 && !o.preset)
            project.CurrentPresetTag = opened.options->presetTag;
        built.document = opened.options;
        if (opened.options)
            app::dropDecorationsUnderScene(project.decorations, opened.options->templateFile);
        app::tellMissingDocumentFonts(project, notifier);
    }

    // Pictures and clips keep the order given; music goes to its own list.
    ErrorsAsWarnings leavingOut(notifier);
    // Music files are kept by the names given, not absolute paths, so musicLeftOut below can be
    // matched against `files` directly.
    QStringList music;
    // Neighbouring files of one kind share a run: a.jpg b.jpg c.mp4 d.jpg give pictures [a, b],
    // clips [c], pictures [d], so the lists keep the given order while each add call gets a batch.
    QList<QPair<bool, QStringList>> runs;   // (clips?, files) in order
    for (const QString& f : files) {
        const QString path = QFileInfo(f).absoluteFilePath();
        if (app::isMusicFileName(f)) {
            music << f;
            continue;
        }
        const bool clip = app::isClipFileName(f);
        if (runs.isEmpty() || runs.back().first != clip)
            runs.append(qMakePair(clip, QStringList()));
        runs.back().second << path;
    }
    for (const auto& [clips, paths] : runs) {
        if (clips)
            model::addClipFiles(project, paths, leavingOut);
        else
            model::addPictureFiles(project, paths, leavingOut);
    }
    // Music one file at a time, so that one bad file leaves out only itself.
    QStringList musicLeftOut;
    // addMusicFiles returns how many files it added; anything but 1 marks this file as left out.
    for (const QString& f : music)
        if (model::addMusicFiles(project, {QFileInfo(f).absoluteFilePath()}, leavingOut) != 1)
            musicLeftOut << f;
    // Pictures and clips count as left out when their absolute path is absent from the project's
    // input files; music is judged by its own add result.
    const QStringList inLists = encode::inputFilesOf(project);
    const QSet<QString> listed(inLists.begin(), inLists.end());
    for (const QString& f : files)
        if (app::isMusicFileName(f) ? musicLeftOut.contains(f) : !listed.contains(QFileInfo(f).absoluteFilePath()))
            built.leftOut << f;
    // A document's own pictures satisfy this check even when every named file was left out.
    if (project.pictures.size() == 0) {
        notifier.error(QStringLiteral("没有可用的图片或视频：请给出至少一个可以读取的图片（JPG、PNG、GIF、BMP）或视频文件。"));
        return false;
    }
    for (int i = 0; i < project.pictures.size(); ++i) {
        model::TMyRec& item = *project.pictures.at(i);
        if (item.isClip()) {
            // A clip plays for its own length, with its own entry; only its
            // sound is set here.
            o.clipSound.applyTo(item);
            continue;
        }
        if (o.transition)
            item.TransitionID = *o.transition;
        if (o.motion)
            render::applyMotionEntry(item, *o.motion);
        if (o.display)
            item.PictureDelay = static_cast<model::Micros>(*o.display * model::kSecond + 0.5);
        if (o.transitionTime)
            item.TransitionDelay = static_cast<model::Micros>(*o.transitionTime * model::kSecond + 0.5);
    }
    if (o.layers.any() || o.decorations.any()) {
        // A frame is asked for only when layers or decorations need a layout; a frameOf that
        // returns nothing fails the build, and without frameOf 1280x720 is used.
        const std::optional<QSize> frame = frameOf ? frameOf(project, built) : QSize(1280, 720);
        if (!frame || !applyLayerOptions(o.layers, project, *frame, notifier) ||
            !applyDecorationOptions(o.decorations, project, *frame, notifier))
            return false;
        // The frame is recorded only for options that laid out texts or a watermark, so
        // layoutRecordsOf reports this run's size just for those.
        if (o.layers.text || o.layers.textsFile)
            built.layersFrame = frame;
        if (o.decorations.watermark || o.decorations.watermarkText)
            built.watermarkFrame = frame;
    }
    render::bakeEditedPictures(project, render::BakeCache::user(), notifier);
    // The status is refreshed after every change to the lists and before the fit, which fails the
    // build unless it returns Fitted.
    project.updateStatus();
    if (o.length && model::fitToLength(project, *o.length, &notifier) != model::FitOutcome::Fitted)
        return false;
    return true;
}

model::LayoutRecords layoutRecordsOf(const BuiltProject& built)
{
    // Starts from the two resolutions the document recorded; each is then replaced by the frame
    // this run laid out for, when one exists, and stays default when neither applies.
    model::LayoutRecords records;
    if (built.document)
        records = {built.document->watermarkResolution, built.document->layersResolution};
    if (built.watermarkFrame)
        records.watermarkResolution = model::resolutionText(*built.watermarkFrame);
    if (built.layersFrame)
        records.layersResolution = model::resolutionText(*built.layersFrame);
    return records;
}

} // namespace vexa::cli
