/*
 * Copies groups of settings from the edited picture to the other pictures of a list snapshot.
 * ApplyGroups records the ticked groups as bits, and applyToAll walks the items and hands each
 * non-clip copy to applyGroups. applyGroups calls displayTimeForTarget last, so the timed texts it
 * just copied decide the display time. Results come back as changed copies with their positions,
 * never by writing into the input list.
 */
#include "model/apply_to_all.h"

#include "model/layer_codec.h"
#include "model/timed_text_time.h"

namespace vexa::model {

ApplyGroups::ApplyGroups(std::initializer_list<ApplyGroup> groups)
{
    for (ApplyGroup group : groups)
        add(group);
}

ApplyGroups ApplyGroups::everything()
{
    ApplyGroups all;
    all.bits_.set();
    return all;
}

ApplyGroups& ApplyGroups::add(ApplyGroup group)
{
    bits_.set(static_cast<std::size_t>(group));
    return *this;
}

bool ApplyGroups::isLight() const
{
    ApplyGroups timing{ApplyGroup::Transition, ApplyGroup::DisplayMode, ApplyGroup::DisplayTime,
                       ApplyGroup::TransitionTime};
    // Light means no bit outside the timing set, so an empty set is light too.
    return (bits_ & ~timing.bits_).none();
}

AppliedDisplayTime displayTimeForTarget(const TMyRec& target, Micros newTime)
{
    const int texts = CountShownLayers(target.VideoAddTexts);
    if (texts == 0)
        return {newTime, false};
    const Micros need = timedTextsNeed(texts, target.TextTransitionMode);
    // Past what the timed texts need, the new time always applies; at or below it, the note is
    // raised whichever time is chosen.
    if (newTime > need)
        return {newTime, false};
    const Micros own = target.PictureDelay;
    // With 6 s needed and 4 s applied: an own time of 8 s is kept; 5 s is kept because 4 s is
    // shorter; 3 s takes the 4 s.
    const bool keepsOwn = own >= need || newTime < own;
    return {keepsOwn ? own : newTime, true};
}

namespace {

// Copies the ticked groups from the edited item; the display
// time comes after the texts, so it sees the timed texts just copied.
bool applyGroups(const TMyRec& from, TMyRec& to, const ApplyToAllRequest& request, Micros newDisplayTime)
{
    const ApplyGroups& g = request.groups;
    if (g.has(ApplyGroup::Texts)) {
        if (request.timedTextMode) {
            to.VideoAddTexts = from.VideoAddTexts;
            to.TextTransitionMode = from.TextTransitionMode;
        } else {
            to.AddTexts = from.AddTexts;
        }
    }
    if (g.has(ApplyGroup::Stickers)) {
        to.AddImages = from.AddImages;
        to.hasAddImage = from.hasAddImage;
    }
    if (g.has(ApplyGroup::Mirror))
        to.FlipHorizontal = from.FlipHorizontal;
    if (g.has(ApplyGroup::Flip))
        to.FlipVertical = from.FlipVertical;
    if (g.has(ApplyGroup::Rotation))
        to.Rotate = from.Rotate;
    if (g.has(ApplyGroup::Transition))
        to.TransitionID = from.TransitionID;
    if (g.has(ApplyGroup::Effect))
        to.pictureEffect = from.pictureEffect;
    if (g.has(ApplyGroup::DisplayMode)) {
        to.motionKind = from.motionKind;
        to.motionDirection = from.motionDirection;
    }
    if (g.has(ApplyGroup::Edge))
        to.AddEdgeImage = from.AddEdgeImage;
    bool noted = false;
    if (g.has(ApplyGroup::DisplayTime)) {
        const AppliedDisplayTime time = displayTimeForTarget(to, newDisplayTime);
        to.PictureDelay = time.time;
        noted = time.noted;
    }
    if (g.has(ApplyGroup::TransitionTime))
        to.TransitionDelay = from.TransitionDelay;
    return noted;
}

} // namespace

ApplyToAllResult applyToAll(const std::vector<TMyRec>& items, int editedPosition, const ApplyToAllRequest& request)
{
    ApplyToAllResult result;
    if (editedPosition < 0 || editedPosition >= static_cast<int>(items.size()) || !request.groups.any())
        return result;
    const TMyRec& edited = items[static_cast<std::size_t>(editedPosition)];
    // Zero means no typed time, so the edited item's stored time is applied.
    const Micros newDisplayTime = request.changedDisplayTime != 0 ? request.changedDisplayTime : edited.PictureDelay;
    // Decided once for the request: any group beyond the timing ones asks for every changed
    // picture to be baked again.
    result.rebake = !request.groups.isLight();
    for (int i = 0; i < static_cast<int>(items.size()); ++i) {
        const TMyRec& target = items[static_cast<std::size_t>(i)];
        if (i == editedPosition || target.isClip())
            continue;
        // Every non-clip target is returned, whether or not its copy actually differs.
        AppliedItem applied{i, target};
        if (applyGroups(edited, applied.item, request, newDisplayTime))
            result.keptTimeForTimedTexts = true;
        result.items.push_back(std::move(applied));
    }
    return result;
}

bool layersLandElsewhere(const std::vector<TMyRec>& items, int editedPosition, const ApplyGroups& groups)
{
    if (editedPosition < 0 || editedPosition >= static_cast<int>(items.size()))
        return false;
    const TMyRec& edited = items[static_cast<std::size_t>(editedPosition)];
    // Only the static texts are checked here, not the timed texts.
    const bool texts = groups.has(ApplyGroup::Texts) && HasShownLayers(edited.AddTexts);
    const bool stickers = groups.has(ApplyGroup::Stickers) && HasShownLayers(edited.AddImages);
    if (!texts && !stickers)
        return false;
    // The edited item is in this loop but matches its own size, so only other pictures can return
    // true.
    for (const TMyRec& item : items)
        if (!item.isClip() && (item.ImageSizeW != edited.ImageSizeW || item.ImageSizeH != edited.ImageSizeH))
            return true;
    return false;
}

} // namespace vexa::model
