#include <QDir>
#include <QFileInfo>
#include <cmath>
#include <cstdio>
#include <optional>

#include "cli/argument_names.h"
#include "cli/cli_command.h"
#include "cli/cli_notifier.h"
#include "cli/cli_settings.h"
#include "cli/exit_status.h"
#include "cli/global_options.h"
#include "cli/option_reader.h"
#include "cli/output_checks.h"
#include "cli/project_options.h"
#include "cli/video_output.h"
#include "encode/conversion_run.h"
#include "model/project.h"
#include "model/run_length.h"
#include "platform/notifier.h"
#include "platform/output_file.h"
#include "render/frame_renderer.h"

namespace vexa::cli {

namespace {

struct RenderOptions {
    ProjectOptions project;
    VideoOptions video;
    bool listProfiles = false;
    std::optional<double> frameAt;
    QString output;
    QString framesDir;
};

std::optional<RenderOptions> parse(const QStringList& args)
{
    RenderOptions o;
    OptionReader reader(args);
    bool bad = false;
    while (!reader.atEnd() && !bad) {
        const QString a = reader.next();
        if (reader.endsOptions(a))
            continue;
        if (!reader.isOption(a)) {
            o.project.files << a;
            continue;
        }
        if (readProjectOption(a, reader, o.project, bad) || readVideoOption(a, reader, o.video, bad)
            || readGlobalOption(a, reader, bad))
            continue;
        if (a == QLatin1String("--list-profiles"))
            o.listProfiles = true;
        else if (a == QLatin1String("--frame-at"))
            OptionReader::take(reader.seconds("--frame-at", 0, 86400), o.frameAt, bad);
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
    if (o.listProfiles)
        return o;
    if (o.project.files.isEmpty()) {
        std::fprintf(stderr, "vexa-cli: render needs at least one picture\n");
        return std::nullopt;
    }
    if (o.frameAt && !o.framesDir.isEmpty()) {
        std::fprintf(stderr, "vexa-cli: give either --frame-at or --frames, not both\n");
        return std::nullopt;
    }
    if (!o.frameAt && o.framesDir.isEmpty() && o.output.isEmpty()) {
        std::fprintf(stderr, "vexa-cli: render needs -o VIDEO, --frame-at SECONDS -o FILE.png or --frames DIR\n");
        return std::nullopt;
    }
    if (o.frameAt && !o.output.endsWith(QLatin1String(".png"), Qt::CaseInsensitive)) {
        std::fprintf(stderr, "vexa-cli: --frame-at writes a PNG file: give -o FILE.png\n");
        return std::nullopt;
    }
    return o;
}

QSize frameSize(const RenderOptions& o) { return o.video.size.value_or(QSize(1280, 720)); }
int frameRate(const RenderOptions& o) { return o.video.fps.value_or(25); }

render::RenderSetup renderSetup(const RenderOptions& o, const model::RunLengths& lengths)
{
    render::RenderSetup s;
    s.outputFrame = s.pictureArea = frameSize(o);
    s.OutFrameRate = frameRate(o);
    s.frameInputRate = frameRate(o);
    s.timeLength = lengths.TimeLength;
    s.autoCutImage = cliSettings().AutoCutImage;
    s.keepFullSize = cliSettings().SpeedMode == 1;
    return s;
}

QString frameFileName(std::int64_t frame)
{
    return QStringLiteral("frame-%1.png").arg(frame + 1, 5, 10, QLatin1Char('0'));
}

// Earlier frames in the folder are replaced only with -y.
bool framesFolderUsable(const QString& folder, bool overwrite)
{
    if (!isExactName(folder)) {
        std::fprintf(stderr, "vexa-cli: the folder name \"%s\" is not valid UTF-8; choose another name\n",
                     qUtf8Printable(typedName(folder)));
        return false;
    }
    const QStringList earlier =
        QDir(folder).entryList({QStringLiteral("frame-*.png")}, QDir::Files | QDir::System, QDir::Name);
    if (!overwrite && !earlier.isEmpty()) {
        std::fprintf(stderr, "vexa-cli: %s already holds frames (%s); give -y to replace them\n",
                     qUtf8Printable(typedName(folder)), qUtf8Printable(earlier.first()));
        return false;
    }
    return true;
}

// Writes the frame at --frame-at, or every frame into --frames.
int writeFrames(const RenderOptions& o, model::Project& project, const QStringList& inputs,
                platform::Notifier& notifier)
{
    const model::RunLengths lengths = model::runLengths(project.timeline, project.lengthLimit, 0, 0);
    if (lengths.refused) {
        notifier.error(lengths.refusal);
        return kExitFailed;
    }
    const QString folder = o.frameAt ? QFileInfo(o.output).absolutePath() : o.framesDir;
    if (o.frameAt ? !outputAllowed(o.output, o.video.overwrite, inputs)
                  : !framesFolderUsable(o.framesDir, o.video.overwrite))
        return kExitFailed;
    if (!QDir().mkpath(folder)) {
        std::fprintf(stderr, "vexa-cli: cannot create the folder %s\n", qUtf8Printable(typedName(folder)));
        return kExitFailed;
    }
    platform::removeStalePartFiles(folder);

    std::vector<model::TMyRec> items(project.pictures.begin(), project.pictures.end());
    render::FrameRenderer renderer(std::move(items), renderSetup(o, lengths), notifier);
    platform::Bitmap canvas(frameSize(o));
    canvas.fill(platform::kOpaqueBlack);
    const int fps = frameRate(o);
    const std::int64_t wanted = o.frameAt ? std::llround(*o.frameAt * fps) : -1;
    const std::int64_t expected = std::llround(static_cast<double>(lengths.TimeLength) / model::kSecond * fps);
    for (std::int64_t f = 0;; ++f) {
        const model::Micros t = f * model::kSecond / fps;
        if (renderer.readFrame(canvas, t, f) == render::FrameRenderer::Result::End) {
            if (o.frameAt) {
                std::fprintf(stderr, "vexa-cli: the video ends at %.2f s, before %.2f s\n",
                             static_cast<double>(f) / fps, *o.frameAt);
                return kExitFailed;
            }
            std::fprintf(stderr, "\rvexa-cli: %lld frames written to %s\n", static_cast<long long>(f),
                         qUtf8Printable(typedName(o.framesDir)));
            return kExitDone;
        }
        if (f == wanted)
            return writePng(canvas, o.output, o.video.overwrite) ? kExitDone : kExitFailed;
        if (!o.framesDir.isEmpty()) {
            const QString file = QDir(o.framesDir).filePath(frameFileName(f));
            if (!outputAllowed(file, o.video.overwrite, inputs) || !writePng(canvas, file, o.video.overwrite))
                return kExitFailed;
            if (f % 25 == 0)
                std::fprintf(stderr, "\rvexa-cli: frame %lld of about %lld", static_cast<long long>(f + 1),
                             static_cast<long long>(expected));
        }
    }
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
    if (!buildProject(o->project, project, notifier, built))
        return endWithSummary(built.leftOut, kExitFailed);
    if (o->project.strict && !built.leftOut.isEmpty()) {
        std::fprintf(stderr, "vexa-cli: --strict: nothing was written\n");
        return endWithSummary(built.leftOut, kExitInputsLeftOut);
    }
    QStringList inputs = encode::inputFilesOf(project);
    if (!built.documentFile.isEmpty())
        inputs << built.documentFile;
    if (!o->frameAt && o->framesDir.isEmpty()) {
        VideoOptions video = o->video;
        if (built.document) {
            video.documentProfileKey = built.document->profileKey;
            video.documentProfileText = built.document->profileText;
        }
        return endWithSummary(built.leftOut, encodeProject(project, video, o->output, inputs));
    }
    return endWithSummary(built.leftOut, writeFrames(*o, project, inputs, notifier));
}

Command renderCommand()
{
    static const QByteArray usage =
        QByteArray("render [options] [DOCUMENT] PICTURE|CLIP... [MUSIC...] -o VIDEO\n\n"
                   "Makes the video from pictures and video clips, in the order given, with the music\n"
                   "files as its sound and the output profile in force. A saved project (.pad or .padx)\n"
                   "named first brings its lists and settings; further files are added to it.\n"
                   "  -o VIDEO                         the video file (without an extension it gets the profile's)\n"
                   "  --frame-at SECONDS -o FILE.png   write only the frame shown at that time\n"
                   "  --frames DIR                     write every frame as DIR/frame-NNNNN.png\n"
                   "Every output is written under a temporary name and renamed when complete. An existing\n"
                   "file is replaced only with -y; an input is never replaced. Files whose names start\n"
                   "with \"-\" go after \"--\".\n") +
        videoOptionsHelp() + projectOptionsHelp() + exitStatusHelp();
    return {"render", "make a video (or its frames) from pictures, clips and music", usage.constData(), runRender};
}

} // namespace vexa::cli
