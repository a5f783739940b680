#include "encode/run_plan.h"

#include "encode/conversion_run.h"
#include "model/project.h"
#include "platform/random.h"

namespace vexa::encode {

render::RenderSetup renderSetupFor(const RunFrames& frames, const RunRequest& request, model::Micros timeLength)
{
    render::RenderSetup setup;
    setup.outputFrame = setup.pictureArea = frames.frame;
    setup.OutFrameRate = frames.OutFrameRate;
    setup.frameInputRate = frames.frameInputRate;
    setup.autoCutImage = request.autoCutImage;
    setup.keepFullSize = !request.speedMode;
    setup.enlargeSmall = request.enlargeSmall;
    setup.backgroundColour = request.backgroundColour;
    setup.timeLength = timeLength;
    const Fraction rate = frames.rate();
    setup.clock = render::FrameClock{rate.num, rate.den};
    setup.seed = static_cast<std::uint32_t>(platform::randomBetween(0, 0x7FFFFFFF));
    return setup;
}

std::shared_ptr<const render::Schedule> runPlanFor(const model::Project& project, const RunFrames& frames,
                                                   const RunRequest& request, model::Micros timeLength)
{
    std::vector<model::TMyRec> pictures(project.pictures.begin(), project.pictures.end());
    return std::make_shared<const render::Schedule>(
        render::buildSchedule(std::move(pictures), renderSetupFor(frames, request, timeLength)));
}

} // namespace vexa::encode
