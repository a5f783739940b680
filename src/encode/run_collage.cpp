/*
 * Builds the backdrop collage of a show-mode-2 run from the project's pictures with one builder
 * shared by the process. startRunCollage sends a request only when needsBuild says the mode, style
 * and frame call for one. runCollage goes through the same start step and then waits, so a build
 * started earlier is the one awaited.
 */
#include "encode/run_collage.h"

#include "model/project.h"
#include "render/collage_builder.h"

namespace vexa::encode {

namespace {

// This is the show mode passed to needsBuild, since this backdrop belongs to show mode 2 only.
constexpr int kShowModeWithBackdrop = 2;

render::CollageBuilder& processBuilder()
{
    // Being a function-local static, the builder is made on first use and outlives every call, so
    // a build started by one call can be awaited by a later one.
    static render::CollageBuilder builder;
    return builder;
}

} // namespace

void startRunCollage(const model::Project& project, QSize outputFrame, int showStyle,
                     const QString& backgroundPicture, std::uint64_t seed)
{
    render::CollageBuilder& builder = processBuilder();
    if (builder.needsBuild(kShowModeWithBackdrop, showStyle, outputFrame)) {
        render::CollageRequest request;
        request.outputFrame = outputFrame;
        request.showStyle = showStyle;
        request.backgroundPicture = backgroundPicture;
        request.seed = seed;
        for (const model::TMyRec& item : project.pictures)
            request.pictures.push_back(render::CollageSource::of(item));
        builder.start(std::move(request));
    }
}

std::shared_ptr<const render::Collage> runCollage(const model::Project& project, QSize outputFrame, int showStyle,
                                                  const QString& backgroundPicture, std::uint64_t seed)
{
    startRunCollage(project, outputFrame, showStyle, backgroundPicture, seed);
    return processBuilder().wait();
}

} // namespace vexa::encode
