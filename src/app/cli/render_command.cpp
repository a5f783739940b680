#include <QDir>
#include <QFileInfo>
#include <cmath>
#include <cstdio>
#include <optional>

#include "cli/cli_command.h"
#include "cli/cli_settings.h"
#include "cli/option_reader.h"
#include "cli/project_options.h"
#include "cli/video_output.h"
#include "model/project.h"
#include "model/run_length.h"
#include "platform/notifier.h"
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
        if (readProjectOption(a, reader, o.project, bad) || readVideoOption(a, reader, o.video, bad))
            continue;
        if (a == QLatin1String("--list-profiles"))
            o.listProfiles = true;
        else if (a == QLatin1String("--frame-at"))
            OptionReader::take(reader.seconds("--frame-at", 0, 86400), o.frameAt, bad);
        else if (a == QLatin1String("-o"))
            OptionReader::take(reader.text("-o"), o.output, bad);
        else if (a == QLatin1String("--frames"))
            OptionReader::take(reader.text("--frames"), o.framesDir, bad);
        else if (a.startsWith(QLatin1Char('-')) && a.size() > 1) {
            std::fprintf(stderr, "vexa-cli: unknown option %s (see vexa-cli help render)\n", qUtf8Printable(a));
            bad = true;
        } else
            o.project.files << a;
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

bool savePng(const platform::Bitmap& frame, const QString& path)
{
    if (frame.image().save(path, "PNG"))
        return true;
    std::fprintf(stderr, "vexa-cli: cannot write %s\n", qUtf8Printable(path));
    return false;
}

} // namespace

int runRender(const QStringList& args)
{
    const std::optional<RenderOptions> o = parse(args);
    if (!o)
        return 2;
    if (o->listProfiles)
        return listProfiles();
    platform::ConsoleNotifier notifier;
    model::Project project;
    std::optional<model::DocumentOptions> document;
    if (!buildProject(o->project, project, notifier, &document))
        return 1;
    if (!o->frameAt && o->framesDir.isEmpty()) {
        VideoOptions video = o->video;
        if (document) {
            video.documentProfileKey = document->profileKey;
            video.documentProfileText = document->profileText;
        }
        return encodeProject(project, video, o->output);
    }
    const model::RunLengths lengths = model::runLengths(project.timeline, project.lengthLimit, 0, 0);
    if (lengths.refused) {
        notifier.error(lengths.refusal);
        return 1;
    }
    if (!o->framesDir.isEmpty() && !QDir().mkpath(o->framesDir)) {
        std::fprintf(stderr, "vexa-cli: cannot create the folder %s\n", qUtf8Printable(o->framesDir));
        return 1;
    }

    std::vector<model::TMyRec> items(project.pictures.begin(), project.pictures.end());
    render::FrameRenderer renderer(std::move(items), renderSetup(*o, lengths), notifier);
    platform::Bitmap canvas(frameSize(*o));
    canvas.fill(platform::kOpaqueBlack);
    const int fps = frameRate(*o);
    const std::int64_t wanted = o->frameAt ? std::llround(*o->frameAt * fps) : -1;
    const std::int64_t expected = std::llround(static_cast<double>(lengths.TimeLength) / model::kSecond * fps);
    for (std::int64_t f = 0;; ++f) {
        const model::Micros t = f * model::kSecond / fps;
        if (renderer.readFrame(canvas, t, f) == render::FrameRenderer::Result::End) {
            if (o->frameAt) {
                std::fprintf(stderr, "vexa-cli: the video ends at %.2f s, before %.2f s\n",
                             static_cast<double>(f) / fps, *o->frameAt);
                return 1;
            }
            std::fprintf(stderr, "\rvexa-cli: %lld frames written to %s\n", static_cast<long long>(f),
                         qUtf8Printable(o->framesDir));
            return 0;
        }
        if (f == wanted)
            return savePng(canvas, o->output) ? 0 : 1;
        if (!o->framesDir.isEmpty()) {
            const QString name = QStringLiteral("frame-%1.png").arg(f + 1, 5, 10, QLatin1Char('0'));
            if (!savePng(canvas, QDir(o->framesDir).filePath(name)))
                return 1;
            if (f % 25 == 0)
                std::fprintf(stderr, "\rvexa-cli: frame %lld of about %lld", static_cast<long long>(f + 1),
                             static_cast<long long>(expected));
        }
    }
}

Command renderCommand()
{
    static const QByteArray usage =
        QByteArray("render [options] [DOCUMENT] PICTURE|CLIP... [MUSIC...] -o VIDEO\n\n"
                   "Makes the video from pictures and video clips, in the order given, with the music\n"
                   "files as its sound and the output profile in force. A saved project (.pad or .padx)\n"
                   "named first brings its lists and settings; further files are added to it.\n"
                   "  -o VIDEO                         the video file (its extension should match the profile)\n"
                   "  --frame-at SECONDS -o FILE.png   write only the frame shown at that time\n"
                   "  --frames DIR                     write every frame as DIR/frame-NNNNN.png\n") +
        videoOptionsHelp() + projectOptionsHelp();
    return {"render", "make a video (or its frames) from pictures, clips and music", usage.constData(), runRender};
}

} // namespace vexa::cli
