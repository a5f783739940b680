#include <QDir>
#include <QFileInfo>
#include <cmath>
#include <cstdio>
#include <optional>

#include "cli/cli_command.h"
#include "cli/option_reader.h"
#include "cli/project_options.h"
#include "model/project.h"
#include "model/run_length.h"
#include "platform/notifier.h"
#include "render/frame_renderer.h"

namespace vexa::cli {

namespace {

struct RenderOptions {
    ProjectOptions project;
    int fps = 25;
    QSize size{1280, 720};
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
        if (readProjectOption(a, reader, o.project, bad))
            continue;
        auto take = [&bad](auto value, auto& into) {
            if (!value)
                bad = true;
            else
                into = *value;
        };
        if (a == QLatin1String("--fps"))
            take(reader.wholeNumber("--fps", 1, 120), o.fps);
        else if (a == QLatin1String("--size"))
            take(reader.size("--size"), o.size);
        else if (a == QLatin1String("--frame-at"))
            take(reader.seconds("--frame-at", 0, 86400), o.frameAt);
        else if (a == QLatin1String("-o"))
            take(reader.text("-o"), o.output);
        else if (a == QLatin1String("--frames"))
            take(reader.text("--frames"), o.framesDir);
        else if (a.startsWith(QLatin1Char('-')) && a.size() > 1) {
            std::fprintf(stderr, "vexa-cli: unknown option %s (see vexa-cli help render)\n", qUtf8Printable(a));
            bad = true;
        } else
            o.project.files << a;
    }
    if (bad)
        return std::nullopt;
    if (o.project.files.isEmpty()) {
        std::fprintf(stderr, "vexa-cli: render needs at least one picture\n");
        return std::nullopt;
    }
    if (o.frameAt.has_value() == !o.framesDir.isEmpty()) {
        std::fprintf(stderr, "vexa-cli: render needs either --frame-at SECONDS -o FILE.png or --frames DIR\n");
        return std::nullopt;
    }
    if (o.frameAt && !o.output.endsWith(QLatin1String(".png"), Qt::CaseInsensitive)) {
        std::fprintf(stderr, "vexa-cli: --frame-at writes a PNG file: give -o FILE.png\n");
        return std::nullopt;
    }
    return o;
}

render::RenderSetup renderSetup(const RenderOptions& o, const model::RunLengths& lengths)
{
    render::RenderSetup s;
    s.outputFrame = s.pictureArea = o.size;
    s.OutFrameRate = o.fps;
    s.frameInputRate = o.fps;
    s.timeLength = lengths.TimeLength;
    return s;
}

bool savePng(const platform::Bitmap& frame, const QString& path)
{
    if (frame.image().save(path, "PNG"))
        return true;
    std::fprintf(stderr, "vexa-cli: cannot write %s\n", qUtf8Printable(path));
    return false;
}

int runRender(const QStringList& args)
{
    const std::optional<RenderOptions> o = parse(args);
    if (!o)
        return 2;
    platform::ConsoleNotifier notifier;
    model::Project project;
    if (!buildProject(o->project, project, notifier))
        return 1;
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
    platform::Bitmap canvas(o->size);
    canvas.fill(platform::kOpaqueBlack);
    const std::int64_t wanted = o->frameAt ? std::llround(*o->frameAt * o->fps) : -1;
    const std::int64_t expected = std::llround(static_cast<double>(lengths.TimeLength) / model::kSecond * o->fps);
    for (std::int64_t f = 0;; ++f) {
        const model::Micros t = f * model::kSecond / o->fps;
        if (renderer.readFrame(canvas, t, f) == render::FrameRenderer::Result::End) {
            if (o->frameAt) {
                std::fprintf(stderr, "vexa-cli: the video ends at %.2f s, before %.2f s\n",
                             static_cast<double>(f) / o->fps, *o->frameAt);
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

} // namespace

Command renderCommand()
{
    static const QByteArray usage =
        QByteArray("render [options] PICTURE...\n\n"
                   "Makes the frames of the video from pictures, in the order given.\n"
                   "  --frame-at SECONDS -o FILE.png   write the frame shown at that time\n"
                   "  --frames DIR                     write every frame as DIR/frame-NNNNN.png\n"
                   "  --fps N                          frames per second (default 25)\n"
                   "  --size WxH                       frame size (default 1280x720)\n") +
        projectOptionsHelp();
    return {"render", "make the frames of a video from pictures", usage.constData(), runRender};
}

} // namespace vexa::cli
