/*
 * Implements the scene-videos command, which reads the effect-video list and the alpha-video
 * settings from the data folder and prints one tab-separated line per video. usabilityOf first
 * checks the file reference, then opens the video to count its frames; a count of zero means it
 * cannot be decoded. An empty effect list is reported on stderr but the alpha line still follows.
 * An alpha file whose reference is Empty ends the command with only a note, while other problems
 * still print a line with their state.
 */
#include <cstdio>

#include "cli/cli_command.h"
#include "cli/exit_status.h"
#include "cli/global_options.h"
#include "platform/app_paths.h"
#include "render/overlay_video_settings.h"
#include "render/overlay_video_source.h"

namespace vexa::cli {

namespace {

// "ok" with the video's frames and size, or why it cannot be used.
struct Usability {
    // The frames and size columns stay "-" whenever the video cannot be used, so every line keeps
    // all its columns.
    QString state = QStringLiteral("ok");
    QString frames = QStringLiteral("-");
    QString size = QStringLiteral("-");
};

Usability usabilityOf(const render::DataFileReference& file)
{
    Usability u;
    if (!file.usable()) {
        u.state = render::dataFileProblemText(file);
        return u;
    }
    render::OverlayVideoSource source(file.path, false);
    const int frames = source.frameCount();
    // Zero frames is taken as a failed decode, and the source's problem text goes into the state
    // column.
    if (frames == 0) {
        u.state = QStringLiteral("cannot be decoded: ") + source.problem();
        return u;
    }
    u.frames = QString::number(frames);
    u.size = QStringLiteral("%1x%2").arg(source.frameSize().width()).arg(source.frameSize().height());
    return u;
}

// One line per effect video of "Effects.ini" and one for the video of
// "Alpha.ini": what the files say and whether the video can be used.
int runSceneVideos(const QStringList& args)
{
    if (!onlyGlobalOptions(args, "scene-videos"))
        return kExitUsage;
    const QString data = platform::AppPaths::current().dataDir();
    std::printf("# kind\tkey\tstart\tmode\tframes\tsize\tfile\tstate\n");
    // The data folder is passed along with the list file, as the videos named must lie inside it.
    const auto effects = render::readEffectVideos(render::effectVideosFile(data), data);
    for (const render::EffectVideoEntry& e : effects) {
        const Usability u = usabilityOf(e.file);
        std::printf("effect\t%s\t%d\t%d\t%s\t%s\t%s\t%s\n", qUtf8Printable(e.key), e.startOffset, e.blendMode,
                    qUtf8Printable(u.frames), qUtf8Printable(u.size),
                    qUtf8Printable(e.file.usable() ? e.file.path : e.file.given), qUtf8Printable(u.state));
    }
    if (effects.empty())
        std::fprintf(stderr, "vexa-cli: no effect videos in %s\n", qUtf8Printable(render::effectVideosFile(data)));

    const render::AlphaVideoSettings alpha = render::readAlphaVideo(render::alphaVideoFile(data), data);
    // Only an Empty reference ends early; a reference with any other problem still gets a line
    // whose state says why.
    if (alpha.file.problem == render::DataFileReference::Problem::Empty) {
        std::fprintf(stderr, "vexa-cli: no alpha video in %s\n", qUtf8Printable(render::alphaVideoFile(data)));
        return kExitDone;
    }
    const Usability u = usabilityOf(alpha.file);
    // The alpha video's "mode" column: 0 its own alpha, else the blend mode
    // (and "stretched" when it is laid over the whole output).
    const QString mode = alpha.mode == 0 ? QStringLiteral("alpha")
                                         : QStringLiteral("%1%2").arg(alpha.blendMode).arg(
                                               alpha.stretch ? QStringLiteral(" stretched") : QString());
    // With mode 2, blend mode 3 and stretch set, the mode column reads "3 stretched"; mode 0 reads
    // "alpha".
    std::printf("alpha\t-\t-\t%s\t%s\t%s\t%s\t%s\n", qUtf8Printable(mode), qUtf8Printable(u.frames),
                qUtf8Printable(u.size), qUtf8Printable(alpha.file.usable() ? alpha.file.path : alpha.file.given),
                qUtf8Printable(u.state));
    // The command succeeds even when videos cannot be used; their problems show only in the state
    // column.
    return kExitDone;
}

} // namespace

Command sceneVideosCommand()
{
    return {"scene-videos", "list the effect and alpha videos of Effects.ini and Alpha.ini",
            "scene-videos\n\nPrints one line per effect video of Effects.ini (laid over the frames around\n"
            "each transition) and one for the video of Alpha.ini (laid over every frame): its key,\n"
            "start offset in frames before a display phase ends, blend mode, frames, size, file\n"
            "and whether it can be used (\"ok\", or why not). Both files are read from the data\n"
            "folder; the videos they name must lie inside it.\n",
            runSceneVideos};
}

} // namespace vexa::cli
