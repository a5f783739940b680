/*
 * Builds what a run renders from a project. runLengthsOf derives the run's lengths, and
 * renderSetupFor turns the frames, the request's picture options, an optional template and the
 * decorations into a render set-up. runPlanFor bakes the pictures, builds the schedule over that
 * set-up, adds scene overlays and shares the result read-only. A process-wide atomic carries the
 * last photo angle from one collage run into the next, so runs made one after another depend on
 * their order.
 */
#include "encode/run_plan.h"

#include <atomic>

#include "encode/conversion_run.h"
#include "encode/run_collage.h"
#include "model/project.h"
#include "platform/app_paths.h"
#include "platform/random.h"
#include "render/bake_cache.h"
#include "render/decoration_setup.h"
#include "render/scene_overlay_plan.h"
#include "render/template_scene.h"
#include "templates/scene_state.h"

namespace vexa::encode {

model::RunLengths runLengthsOf(const model::Project& project)
{
    const model::Decorations& d = project.decorations;
    // The header and trailer enter as segment lengths of the decorations, so the timeline and the
    // length limit are weighed against them in one call.
    return model::runLengths(project.timeline, project.lengthLimit, model::SegmentLength::of(d.header),
                             model::SegmentLength::of(d.trailer));
}

render::RenderSetup renderSetupFor(const model::Project& project, const RunFrames& frames, const RunRequest& request,
                                   const model::RunLengths& lengths,
                                   std::vector<templates::TemplateNote>* templateNotes,
                                   std::vector<render::DecorationNote>* decorationNotes)
{
    render::RenderSetup setup;
    // The picture area starts as the whole output frame; applyTemplate and applyDecorations
    // receive the set-up afterwards and may change it.
    setup.outputFrame = setup.pictureArea = frames.frame;
    setup.OutFrameRate = frames.OutFrameRate;
    setup.frameInputRate = frames.frameInputRate;
    setup.autoCutImage = request.autoCutImage;
    setup.keepFullSize = !request.speedMode;
    setup.enlargeSmall = request.enlargeSmall;
    setup.timeLength = lengths.TimeLength;
    const Fraction rate = frames.rate();
    setup.clock = render::FrameClock{rate.num, rate.den};
    // A fresh seed is drawn on each call, from 0 to 0x7FFFFFFF, so it fits the unsigned 32 bits
    // and two runs of one project can differ.
    setup.seed = static_cast<std::uint32_t>(platform::randomBetween(0, 0x7FFFFFFF));
    if (!request.templateName.isEmpty()) {
        const templates::CurrentTemplate current =
            templates::SetCurTemplate(request.templateName, templates::TemplateFolders::installed(), frames.frame);
        std::vector<templates::TemplateNote> notes = render::applyTemplate(setup, current);
        if (templateNotes)
            *templateNotes = std::move(notes);
        // The collage is built only here, after applyTemplate has set showMode and showStyle, with
        // the seed just drawn and the template's still background.
        if (setup.showMode == 2)
            setup.collage = runCollage(project, frames.frame, setup.showStyle, current.scene.stillBackground, setup.seed);
    }
    std::vector<render::DecorationNote> notes = render::applyDecorations(setup, project.decorations);
    if (decorationNotes)
        *decorationNotes = std::move(notes);
    // Header and trailer show as long as the run's lengths allow.
    setup.header.duration = lengths.headerDuration;
    // Set after applyDecorations, so these lengths replace whatever durations it left.
    setup.trailer.duration = lengths.trailerDuration;
    return setup;
}

std::shared_ptr<const render::Schedule> runPlanFor(const model::Project& project, const RunFrames& frames,
                                                   const RunRequest& request, const model::RunLengths& lengths,
                                                   std::vector<templates::TemplateNote>* templateNotes,
                                                   std::vector<render::DecorationNote>* decorationNotes,
                                                   std::vector<render::BakeNote>* bakeNotes)
{
    // A copy of the project's pictures, which the bake step may change and buildSchedule then
    // consumes.
    std::vector<model::TMyRec> pictures(project.pictures.begin(), project.pictures.end());
    // Before the set-up, whose collage reads the baked pictures too.
    render::useBakedPictures(pictures, render::BakeCache::user(), bakeNotes);
    render::RenderSetup setup = renderSetupFor(project, frames, request, lengths, templateNotes, decorationNotes);
    // The first photo of a run never lies at the last angle of the run before.
    static std::atomic<int> lastPhotoAngle{0};
    // Read before the schedule is built; every run in the process shares this one value.
    setup.previousPhotoAngle = lastPhotoAngle;
    render::Schedule schedule = render::buildSchedule(std::move(pictures), std::move(setup));
    render::addSceneOverlays(schedule, platform::AppPaths::current().dataDir());
    auto plan = std::make_shared<const render::Schedule>(std::move(schedule));
    // The stored angle moves only when showMode is 2: it ends as the pose angle of the last
    // non-clip item, for the next run to read.
    for (const render::ScheduledItem& item : plan->items)
        if (!item.isClip && plan->setup.showMode == 2)
            lastPhotoAngle = item.photoPose.angle;
    return plan;
}

} // namespace vexa::encode
