/*
 * Implements the render command. parse reads the arguments into RenderOptions and checks that
 * exactly one output form was chosen; runRender builds the project, then either encodes a video or
 * hands over to writeFrames. writeFrames sets up a frame plan with the video's profile, size and
 * rate, reports its notes, turns the requested times into FrameTarget entries and checks every
 * output file before drawing. Only the frames needed are drawn, with a FramePainter. Every result
 * after parsing passes through endWithSummary with the files that were left out.
 */
#include <QDir>
#include <QFileInfo>
#include <algorithm>
#include <cstdio>
#include <optional>

#include "cli/argument_names.h"
#include "cli/cli_command.h"
#include "cli/cli_notifier.h"
#include "cli/exit_status.h"
#include "cli/frame_setup.h"
#include "cli/global_options.h"
#include "cli/option_reader.h"
#include "cli/output_checks.h"
#include "cli/project_options.h"
#include "cli/video_output.h"
#include "encode/conversion_run.h"
#include "encode/run_plan.h"
#include "model/project.h"
#include "model/run_length.h"
#include "platform/notifier.h"
#include "platform/output_file.h"
#include "render/frame_painter.h"
#include "shell/bake_messages.h"
#include "shell/decoration_messages.h"
#include "shell/length_messages.h"
#include "shell/layout_messages.h"
#include "shell/template_messages.h"

namespace vexa::cli {

namespace {

// At most one of frameAt, framesAt and framesDir is set after parse; output is the video file, the
// PNG of frameAt or the folder of framesAt.
struct RenderOptions {
    ProjectOptions project;
    VideoOptions video;
    bool listProfiles = false;
    std::optional<double> frameAt;
    std::vector<double> framesAt;
    QString output;
    QString framesDir;

    bool writesFrames() const { return frameAt || !framesAt.empty() || !framesDir.isEmpty(); }
};

// Upper bound in seconds for --frame-at and --frames-at, one day; times past the video's end are
// refused later by frameTargets.
constexpr double kLatestFrame = 86400;

std::optional<RenderOptions> parse(const QStringList& args)
{
    RenderOptions o;
    OptionReader reader(args);
    bool bad = false;
    // Parsing stops at the first bad value or unknown option; every argument that is not an option
    // is an input file.
    while (!reader.atEnd() && !bad) {
        const QString a = reader.next();
        if (reader.endsOptions(a))
            continue;
        if (!reader.isOption(a)) {
            o.project.files << a;
            continue;
        }
        // Project, video and global options are tried in turn before the render-only ones below.
        if (readProjectOption(a, reader, o.project, bad) || readVideoOption(a, reader, o.video, bad)
            || readGlobalOption(a, reader, bad))
            continue;
        if (a == QLatin1String("--list-profiles"))
            o.listProfiles = true;
        else if (a == QLatin1String("--frame-at"))
            OptionReader::take(reader.seconds("--frame-at", 0, kLatestFrame), o.frameAt, bad);
        else if (a == QLatin1String("--frames-at"))
            OptionReader::take(reader.secondsList("--frames-at", 0, kLatestFrame), o.framesAt, bad);
        else if (a == QLatin1String("-o"))
            OptionReader::take(reader.text("-o"), o.output, bad);
        else if (a == QLatin1String("--frames"))
            OptionReader::take(reader.text("--frames"), o.framesDir, bad);
        else {
            std::fprintf(stderr, "vexa-cli: unknown option %s (see vexa-cli help render; "
                                 "a file whose name starts with \"-\" goes after \"--\")\n",
                         qUtf8Printable(a));
            bad = true;
        }
    }
    if (bad)
        return std::nullopt;
    // --list-profiles skips every later check, so it needs no input files or output.
    if (o.listProfiles)
        return o;
    if (o.project.files.isEmpty()) {
        std::fprintf(stderr, "vexa-cli: render needs at least one picture\n");
        return std::nullopt;
    }
    // Each output form counts as 0 or 1: --frame-at 2 together with --frames DIR sums to 2 and is
    // refused.
    if (int(o.frameAt.has_value()) + int(!o.framesAt.empty()) + int(!o.framesDir.isEmpty()) > 1) {
        std::fprintf(stderr, "vexa-cli: give only one of --frame-at, --frames-at and --frames\n");
        return std::nullopt;
    }
    if (!o.writesFrames() && o.output.isEmpty()) {
        std::fprintf(stderr, "vexa-cli: render needs -o VIDEO, --frame-at SECONDS -o FILE.png, "
                             "--frames-at SECONDS,... -o FOLDER or --frames FOLDER\n");
        return std::nullopt;
    }
    // The extension test ignores case, so "shot.PNG" is accepted.
    if (o.frameAt && !o.output.endsWith(QLatin1String(".png"), Qt::CaseInsensitive)) {
        std::fprintf(stderr, "vexa-cli: --frame-at writes a PNG file: give -o FILE.png\n");
        return std::nullopt;
    }
    const QFileInfo folder(o.output);
    // For --frames-at, -o must name a folder: an empty name, a .png name or an existing non-folder
    // is refused; a path that does not exist yet passes and is created in writeFrames.
    if (!o.framesAt.empty()
        && (o.output.isEmpty() || o.output.endsWith(QLatin1String(".png"), Qt::CaseInsensitive)
            || (folder.exists() && !folder.isDir()))) {
        std::fprintf(stderr, "vexa-cli: --frames-at writes one picture per time into a folder: give -o FOLDER "
                             "(it gets FOLDER/frame-at-SECONDS.png)\n");
        return std::nullopt;
    }
    return o;
}

QString frameFileName(std::int64_t frame)
{
    // Frames are numbered from 1 and padded to five digits: frame 0 gives frame-00001.png and
    // frame 12 gives frame-00013.png; numbers past 99999 just grow wider.
    return QStringLiteral("frame-%1.png").arg(frame + 1, 5, 10, QLatin1Char('0'));
}

// "frame-at-2.5.png": the time to the millisecond, without trailing zeros.
QString frameAtFileName(double seconds)
{
    // 2.5 gives "2.500", then "2.5"; 3.0 gives "3.000", "3." and finally "3", so times within a
    // millisecond of each other share a name.
    QString text = QString::number(seconds, 'f', 3);
    while (text.endsWith(QLatin1Char('0')))
        text.chop(1);
    if (text.endsWith(QLatin1Char('.')))
        text.chop(1);
    return QStringLiteral("frame-at-%1.png").arg(text);
}

// Earlier frames in the folder are replaced only with -y.
bool framesFolderUsable(const QString& folder, bool overwrite)
{
    if (!isExactName(folder)) {
        std::fprintf(stderr, "vexa-cli: the folder name \"%s\" is not valid UTF-8; choose another name\n",
                     qUtf8Printable(typedName(folder)));
        return false;
    }
    // The pattern frame-*.png also matches the frame-at-*.png names, so those files count as
    // earlier frames too.
    const QStringList earlier =
        QDir(folder).entryList({QStringLiteral("frame-*.png")}, QDir::Files | QDir::System, QDir::Name);
    if (!overwrite && !earlier.isEmpty()) {
        std::fprintf(stderr, "vexa-cli: %s already holds frames (%s); give -y to replace them\n",
                     qUtf8Printable(typedName(folder)), qUtf8Printable(earlier.first()));
        return false;
    }
    return true;
}

// A frame asked for by time, and the file it goes to.
struct FrameTarget {
    std::int64_t frame = 0;
    double seconds = 0;
    QString file;
};

// The frames --frame-at or --frames-at asks for, drawn in the order given
// (any order gives the same pixels); nothing, after naming the time, when one lies beyond the video.
std::optional<std::vector<FrameTarget>> frameTargets(const RenderOptions& o, const FrameSetup& setup)
{
    std::vector<FrameTarget> targets;
    // The --frame-at target goes straight to -o, which parse has already required to be a PNG
    // name.
    if (o.frameAt)
        targets.push_back({setup.frameAt(*o.frameAt), *o.frameAt, o.output});
    QStringList names;
    // Times that give the same file name, such as 2.5 and 2.5004, are drawn once, the first one
    // kept; names records every name, repeats included.
    for (const double seconds : o.framesAt) {
        const QString name = frameAtFileName(seconds);
        if (!names.contains(name))
            targets.push_back({setup.frameAt(seconds), seconds, QDir(o.output).filePath(name)});
        names << name;
    }
    // Checked after all targets are collected, so nothing is written when any time lies past the
    // last frame; the end time shown is the time of frame frameCount.
    for (const FrameTarget& t : targets)
        if (t.frame >= setup.frameCount()) {
            std::fprintf(stderr, "vexa-cli: the video ends at %.2f s: there is no frame at %g s\n",
                         setup.secondsOf(setup.frameCount()), t.seconds);
            return std::nullopt;
        }
    return targets;
}

// Writes the frames at --frame-at or --frames-at, or every frame into
// --frames, drawn with the video's profile, size and rate.
int writeFrames(const RenderOptions& o, const VideoOptions& video, model::Project& project,
                const QStringList& inputs, platform::Notifier& notifier)
{
    // A refused run length stops before any profile or frame setup is made.
    const model::RunLengths lengths = encode::runLengthsOf(project);
    if (lengths.refused) {
        notifier.error(lengths.refusal);
        return kExitFailed;
    }
    const std::optional<encode::OutputProfile> profile = runProfile(video);
    if (!profile)
        return kExitFailed;
    QString why;
    const std::optional<FrameSetup> setup = frameSetupFor(project, *profile, runRequestOf(video), &why);
    if (!setup) {
        std::fprintf(stderr, "vexa-cli: the output profile cannot be used: %s\n", qUtf8Printable(why));
        return kExitFailed;
    }
    // The notes are told before the output checks, so they appear even when writing then fails.
    app::tellTemplateNotes(notifier, setup->templateNotes);
    app::tellDecorationNotes(notifier, setup->decorationNotes);
    app::tellLengthChanges(notifier, setup->lengthChanges);
    app::tellBakeNotes(notifier, setup->bakeNotes);
    const std::optional<std::vector<FrameTarget>> targets = frameTargets(o, *setup);
    if (!targets)
        return kExitFailed;
    const bool everyFrame = !o.framesDir.isEmpty();
    // The folder to create: --frames' own folder, the parent of the --frame-at PNG, or -o for
    // --frames-at.
    const QString folder = everyFrame ? o.framesDir : o.frameAt ? QFileInfo(o.output).absolutePath() : o.output;
    if (everyFrame && !framesFolderUsable(o.framesDir, o.video.overwrite))
        return kExitFailed;
    // Every target file is checked before any is drawn, so a refused name stops the run with
    // nothing written.
    for (const FrameTarget& t : *targets)
        if (!outputAllowed(t.file, o.video.overwrite, inputs))
            return kExitFailed;
    if (!QDir().mkpath(folder)) {
        std::fprintf(stderr, "vexa-cli: cannot create the folder %s\n", qUtf8Printable(typedName(folder)));
        return kExitFailed;
    }
    // Leftover partial files in the folder are cleared before new frames are written there.
    platform::removeStalePartFiles(folder);

    // Only the frames asked for are drawn.
    render::FramePainter painter(setup->plan, notifier);
    platform::Bitmap canvas;
    // With --frames the target list is empty, so only the loop below draws; one canvas is reused
    // for every frame.
    for (const FrameTarget& t : *targets)
        if (!painter.frameAt(t.frame, canvas) || !writePng(canvas, t.file, o.video.overwrite))
            return kExitFailed;
    if (everyFrame) {
        const std::int64_t count = setup->frameCount();
        for (std::int64_t f = 0; f < count; ++f) {
            const QString file = QDir(o.framesDir).filePath(frameFileName(f));
            if (!outputAllowed(file, o.video.overwrite, inputs) || !painter.frameAt(f, canvas) ||
                !writePng(canvas, file, o.video.overwrite))
                return kExitFailed;
            // Progress goes to stderr every 25 frames, overwriting its line with "\r"; the closing
            // message overwrites it again.
            if (f % 25 == 0)
                std::fprintf(stderr, "\rvexa-cli: frame %lld of %lld", static_cast<long long>(f + 1),
                             static_cast<long long>(count));
        }
        std::fprintf(stderr, "\rvexa-cli: %lld frames written to %s\n", static_cast<long long>(count),
                     qUtf8Printable(typedName(o.framesDir)));
    }
    // For --frames-at the folder name is printed on stdout.
    if (!o.framesAt.empty())
        std::printf("%s\n", qUtf8Printable(typedName(o.output)));
    return kExitDone;
}

} // namespace

int runRender(const QStringList& args)
{
    const std::optional<RenderOptions> o = parse(args);
    if (!o)
        return kExitUsage;
    if (o->listProfiles)
        return listProfiles();
    CliNotifier notifier;
    model::Project project;
    BuiltProject built;
    // The layout frame is taken from the video options merged with the opened document's settings,
    // so texts are laid out at the size the output will have.
    const auto frameOf = [&](const model::Project& p, const BuiltProject& b) {
        return outputFrameOf(withDocument(o->video, b), p);
    };
    if (!buildProject(o->project, project, notifier, built, frameOf))
        return endWithSummary(built.leftOut, kExitFailed);
    // With --strict any left-out input fails the command after the project is built but before
    // anything is written.
    if (o->project.strict && !built.leftOut.isEmpty()) {
        std::fprintf(stderr, "vexa-cli: --strict: nothing was written\n");
        return endWithSummary(built.leftOut, kExitInputsLeftOut);
    }
    QStringList inputs = encode::inputFilesOf(project);
    // The opened document joins the inputs, so no output may replace it.
    if (!built.documentFile.isEmpty())
        inputs << built.documentFile;
    const VideoOptions video = withDocument(o->video, built);
    // Nobody is asked here: a layout made for another size is told and the
    // video is made all the same.
    if (const std::optional<QSize> frame = outputFrameOf(video, project))
        app::warnLayoutQuestions(notifier, model::layoutQuestions(project, layoutRecordsOf(built), *frame));
    // Without a frame option the whole video is encoded to -o.
    if (!o->writesFrames())
        return endWithSummary(built.leftOut, encodeProject(project, video, o->output, inputs));
    return endWithSummary(built.leftOut, writeFrames(*o, video, project, inputs, notifier));
}

Command renderCommand()
{
    static const QByteArray usage =
        QByteArray("render [options] [DOCUMENT] PICTURE|CLIP... [MUSIC...] -o VIDEO\n\n"
                   "Makes the video from pictures and video clips, in the order given, with the music\n"
                   "files as its sound and the output profile in force. A saved project (.pad or .padx)\n"
                   "named first brings its lists and settings; further files are added to it. When its\n"
                   "lyrics, watermark or timed texts were laid out for another output size, a warning\n"
                   "says so and the video is made all the same.\n"
                   "  -o VIDEO                         the video file (without an extension it gets the profile's)\n"
                   "  --frame-at SECONDS -o FILE.png   write only the frame shown at that time\n"
                   "  --frames-at S1,S2,... -o DIR     write the frames shown at those times as\n"
                   "                                   DIR/frame-at-S1.png, ... (e.g. frame-at-2.5.png)\n"
                   "  --frames DIR                     write every frame as DIR/frame-NNNNN.png\n"
                   "Frames are drawn with the profile, size and rate the video would have; a time\n"
                   "beyond the video's end is refused.\n"
                   "Every output is written under a temporary name and renamed when complete. An existing\n"
                   "file is replaced only with -y; an input is never replaced. Files whose names start\n"
                   "with \"-\" go after \"--\".\n") +
        videoOptionsHelp() + projectOptionsHelp() + globalOptionsHelp() + exitStatusHelp();
    return {"render", "make a video (or its frames) from pictures, clips and music", usage.constData(), runRender};
}

} // namespace vexa::cli
