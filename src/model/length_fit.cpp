/*
 * Fits the picture list into a target length. fitToLength takes the target from an explicit choice
 * or from the stored limit, and subtracts clip lengths from it. planFit then splits what remains
 * into a display time and a transition time per picture, in 0.2 s steps, and any leftover steps
 * are spread over pictures from the top. autoRefit reruns the fit silently when automatic
 * adjustment is on; toggleLengthLimit flips the limit and fits to the first menu length. Messages
 * go to the notifier only for an explicit choice.
 */
#include "model/length_fit.h"

#include "model/project.h"
#include "platform/notifier.h"
#include "platform/text_format.h"

namespace vexa::model {

namespace {

constexpr Micros kStep = 200000;       // all fitted times are multiples of 0.2 s
constexpr Micros kMinPerPicture = 400000;

// The usual split with transition `tr`.
FitPlan usualSplit(Micros r, Micros n, Micros tr, bool firstIsClip)
{
    FitPlan p;
    p.transition = tr;
    if (firstIsClip) {
        // Integer division takes the largest whole number of steps per picture. With a clip first,
        // r = 10 s, n = 4 and tr = 0.4 s, 8.4 s / 0.8 s gives 10 steps: 2.0 s each, with 0.4 s
        // left over. Otherwise the first entry takes kFirstEntry in place of one transition.
        p.display = kStep * ((r - n * tr) / (n * kStep));
        p.leftover = r - n * p.display - n * tr;
    } else {
        p.display = kStep * ((r - (n - 1) * tr - kFirstEntry) / (n * kStep));
        p.leftover = r - n * p.display - (n - 1) * tr - kFirstEntry;
    }
    return p;
}

FitPlan tightSplit(Micros r, Micros n)
{
    // Every picture gets 0.2 s display and 0.2 s transition; for r = 3 s and n = 6, that leaves
    // 0.6 s over, which is three extra steps.
    return FitPlan{kStep, kStep, r - n * kStep - n * kStep};
}

} // namespace

FitPlan planFit(Micros available, int count, int targetSeconds, bool firstIsClip)
{
    const Micros r = available;
    const Micros n = count;
    // When the budget per picture is above 0.4 s but below the tight band's upper bound, the tight
    // split is used directly.
    if (n * kMinPerPicture < r && r < n * 600000 - kStep)
        return tightSplit(r, n);
    // The transition is one second only when the target gives at least 2 s per picture; a target
    // of 30 s with 20 pictures gives 1.5, so 0.4 s is used.
    const Micros tr = static_cast<double>(targetSeconds) / static_cast<double>(n) >= 2 ? kSecond
                                                                                        : kMinPerPicture;
    FitPlan p = usualSplit(r, n, tr, firstIsClip);
    // If the display time would fall below one step, the shorter transition is tried next, then
    // the tight split.
    if (p.display < kStep && tr != kMinPerPicture)
        p = usualSplit(r, n, kMinPerPicture, firstIsClip);
    if (p.display < kStep)
        p = tightSplit(r, n);
    return p;
}

QString lengthItemCaption(int seconds)
{
    return platform::formatText(QStringLiteral("调整时长为 %d 秒"), {seconds});
}

FitOutcome fitToLength(Project& project, std::optional<int> chosenSeconds,
                       platform::Notifier* notifier)
{
    LengthLimit& limit = project.lengthLimit;
    const bool explicitChoice = chosenSeconds.has_value();
    platform::Notifier* tell = explicitChoice ? notifier : nullptr;

    int target = 0;
    if (explicitChoice) {
        limit.ZPVLengthLimited = true;
        // The choice is kept as the checked length only when automatic adjustment is on, so later
        // automatic refits use it; otherwise it is reset to 0.
        limit.checkedSeconds = limit.AutoModifyTime ? *chosenSeconds : 0;
        target = *chosenSeconds;
    } else {
        if (!limit.ZPVLengthLimited)
            return FitOutcome::NotLimited;
        target = limit.checkedSeconds;
        // A checked length of 0 means none is recorded, so the first menu length is used.
        if (target == 0) {
            target = LengthLimit::kMenuSeconds.front();
            if (limit.AutoModifyTime)
                limit.checkedSeconds = target;
        }
    }

    // Status is refreshed first so that the timeline's picture count is current.
    project.updateStatus(); // counts as of now
    Micros r = static_cast<Micros>(target) * kSecond;
    const int n = project.timeline.pictureCount();
    if (n <= 0) {
        if (tell)
            tell->inform(QStringLiteral("当前列表中没有图片文件，无法调整时长！"));
        return FitOutcome::NoPictures;
    }

    bool firstIsClip = false;
    for (int i = 0; i < project.pictures.size(); ++i) {
        TMyRec& item = *project.pictures.at(i);
        // Clips keep their own length, which comes off the budget, and get no transition.
        if (item.isVideo) {
            if (i == 0)
                firstIsClip = true;
            item.TransitionDelay = 0;
            r -= item.PictureDelay;
        }
        // The check runs after each item, so the fit fails as soon as the remainder drops below
        // 0.4 s, even before later clips are counted.
        if (r < kMinPerPicture) {
            if (tell)
                tell->warn(QStringLiteral("时长调整失败：因视频文件总时间过长，图片已无更多的显示时间，"
                                          "请删除图片，或者更换视频文件！"));
            project.updateStatus();
            return FitOutcome::ClipsTooLong;
        }
    }

    // Every picture needs at least 0.4 s, one step of display and one of transition.
    if (r < n * kMinPerPicture) {
        if (tell) {
            tell->warn(QStringLiteral("时长调整失败：当前列表中图片文件过多，无法") +
                       lengthItemCaption(target) + QStringLiteral("，请移除一些图片后再试。"));
        }
        // An explicit choice that cannot be met is not kept as the checked length.
        if (explicitChoice && limit.checkedSeconds == target)
            limit.checkedSeconds = 0;
        project.updateStatus();
        return FitOutcome::TooManyPictures;
    }

    FitPlan plan = planFit(r, n, target, firstIsClip);
    for (int i = 0; i < project.pictures.size(); ++i) {
        TMyRec& item = *project.pictures.at(i);
        if (item.isVideo)
            continue;
        item.PictureDelay = plan.display;
        // The top item, when it is a picture, takes kFirstEntry as its transition instead of the
        // plan's value.
        item.TransitionDelay = i == 0 ? kFirstEntry : plan.transition;
    }
    // Leftover steps go one each to pictures from the top, in a single pass, until less than one
    // step remains.
    for (TMyRec& item : project.pictures) {
        if (plan.leftover < kStep)
            break;
        if (item.isVideo)
            continue;
        item.PictureDelay += kStep;
        plan.leftover -= kStep;
    }
    for (int i = 0; i < project.pictures.size(); ++i)
        project.pictures.touch(i);
    project.ProjectModified = true;
    project.updateStatus();
    return FitOutcome::Fitted;
}

void autoRefit(Project& project)
{
    // Refits only when both the limit and automatic adjustment are on, passing no notifier, so
    // failures stay silent.
    if (project.lengthLimit.ZPVLengthLimited && project.lengthLimit.AutoModifyTime)
        fitToLength(project, std::nullopt, nullptr);
}

void toggleLengthLimit(Project& project, platform::Notifier* notifier)
{
    LengthLimit& limit = project.lengthLimit;
    // Toggling always forgets the checked length. Turning the limit on fits as an explicit choice,
    // so failures are reported through the notifier.
    limit.checkedSeconds = 0;
    limit.ZPVLengthLimited = !limit.ZPVLengthLimited;
    if (limit.ZPVLengthLimited)
        fitToLength(project, LengthLimit::kMenuSeconds.front(), notifier);
    else
        project.updateStatus();
}

} // namespace vexa::model
