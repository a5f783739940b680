/*
 * Makes the blurred collage backdrop PNG from pictures and clips: parse checks the options,
 * outputAllowed checks the target, then a CollageBuilder with a random seed is started and waited
 * on. Inputs the collage could not show are warned about. With --strict they stop the run before
 * writing; otherwise the PNG is written and a tab-separated line names it, gives its size and
 * counts the placed pictures.
 */
#include <QFileInfo>
#include <climits>
#include <cstdio>
#include <optional>

#include "cli/cli_command.h"
#include "cli/cli_notifier.h"
#include "cli/exit_status.h"
#include "cli/global_options.h"
#include "cli/option_reader.h"
#include "cli/output_checks.h"
#include "platform/picture_probe.h"
#include "platform/random.h"
#include "render/collage_builder.h"
#include "render/picture_loader.h"

namespace vexa::cli {

namespace {

// The parsed options; size stays 1280x720 unless --size is given.
struct CollageOptions {
    QStringList files;
    QString output;
    QSize size{1280, 720};
    bool overwrite = false;
    bool strict = false;
};

std::optional<CollageOptions> parse(const QStringList& args)
{
    CollageOptions o;
    OptionReader reader(args);
    bool bad = false;
    // Reading stops at the first bad argument; file arguments and global options are tried before
    // the command's own options.
    while (!reader.atEnd() && !bad) {
        const QString a = reader.next();
        if (reader.takeFile(a, o.files) || readGlobalOption(a, reader, bad))
            continue;
        if (a == QLatin1String("-o"))
            OptionReader::take(reader.text("-o"), o.output, bad);
        else if (a == QLatin1String("--size"))
            OptionReader::take(reader.size("--size"), o.size, bad);
        else if (a == QLatin1String("-y") || a == QLatin1String("--overwrite"))
            o.overwrite = true;
        else if (a == QLatin1String("--strict"))
            o.strict = true;
        else {
            std::fprintf(stderr, "vexa-cli: unknown option %s (see vexa-cli help collage)\n", qUtf8Printable(a));
            bad = true;
        }
    }
    if (bad)
        return std::nullopt;
    if (o.files.isEmpty()) {
        std::fprintf(stderr, "vexa-cli: collage needs at least one picture or clip\n");
        return std::nullopt;
    }
    // An absent -o leaves output empty, so this test also catches a missing output.
    if (!o.output.endsWith(QLatin1String(".png"), Qt::CaseInsensitive)) {
        std::fprintf(stderr, "vexa-cli: collage writes a PNG file: give -o FILE.png\n");
        return std::nullopt;
    }
    return o;
}

// The files as picture-list items: a picture by its extension, else a clip.
std::vector<render::CollageSource> sourcesOf(const QStringList& files)
{
    std::vector<render::CollageSource> sources;
    for (const QString& file : files) {
        render::CollageSource s;
        // Absolute paths, because leftOutInputs matches them against the collage's problem
        // reports.
        s.file = QFileInfo(file).absoluteFilePath();
        // Any name not recognised as a picture, whatever its extension, is treated as a clip.
        s.isClip = !render::IsPictureFileName(file);
        sources.push_back(s);
    }
    return sources;
}

// Each input the collage could not show, named once with why.
QStringList leftOutInputs(const QStringList& files, const render::Collage& collage, platform::Notifier& notifier)
{
    QStringList leftOut;
    for (const QString& file : files) {
        const QString path = QFileInfo(file).absoluteFilePath();
        std::optional<platform::DecodeStatus> problem;
        // A file that is not there counts as Missing; a problem the collage reported for the same
        // path replaces that.
        if (!QFileInfo(path).isFile())
            problem = platform::DecodeStatus::Missing;
        for (const render::CollageProblem& p : collage.problems)
            if (p.file == path)
                problem = p.status;
        // An input given twice is warned about and listed once.
        if (problem && !leftOut.contains(file)) {
            notifier.warn(platform::pictureProblemMessage(*problem, file));
            leftOut << file;
        }
    }
    return leftOut;
}

int runCollage(const QStringList& args)
{
    const std::optional<CollageOptions> o = parse(args);
    if (!o)
        return kExitUsage;
    // The target is refused before any building work starts.
    if (!outputAllowed(o->output, o->overwrite, o->files))
        return kExitFailed;

    render::CollageRequest request;
    request.outputFrame = o->size;
    request.pictures = sourcesOf(o->files);
    // A fresh seed on each run, so collages differ between runs.
    request.seed = static_cast<std::uint64_t>(platform::randomBetween(0, INT_MAX));
    render::CollageBuilder builder;
    builder.start(std::move(request));
    // wait blocks until the builder is done; a null result means the build failed.
    const std::shared_ptr<const render::Collage> collage = builder.wait();
    if (!collage)
        return kExitFailed;

    CliNotifier notifier;
    const QStringList leftOut = leftOutInputs(o->files, *collage, notifier);
    // No placed pictures means nothing can be shown, so the command fails without writing.
    if (collage->stickers.empty()) {
        std::fprintf(stderr, "vexa-cli: none of the inputs can be shown; nothing was written\n");
        return kExitFailed;
    }
    // With --strict, any left-out input stops the run before the PNG is written, with its own exit
    // status.
    if (o->strict && !leftOut.isEmpty())
        return endWithSummary(leftOut, kExitInputsLeftOut);
    if (!writePng(collage->backdrop, o->output, o->overwrite))
        return kExitFailed;
    std::printf("%s\t%dx%d\t%d pictures\n", qUtf8Printable(o->output), collage->backdrop.width(),
                collage->backdrop.height(), static_cast<int>(collage->stickers.size()));
    // Left-out inputs are still summarised when the PNG was written.
    return endWithSummary(leftOut, kExitDone);
}

} // namespace

Command collageCommand()
{
    return {"collage", "write the blurred collage backdrop that show mode 2 lays photos on",
            "collage PICTURE|CLIP... -o FILE.png [--size WxH] [-y] [--strict]\n\n"
            "Scatters the pictures (a clip gives its first frame) over 13 places of a square\n"
            "whose side is the diagonal of the output frame (--size, 1280x720 unless given),\n"
            "turns it grey and blurs it, as a show-mode-2 template's backdrop. Few pictures\n"
            "are repeated until all 13 places are taken. --seed N repeats one collage.\n"
            "  -y, --overwrite  replace FILE.png when it exists\n",
            runCollage};
}

} // namespace vexa::cli
