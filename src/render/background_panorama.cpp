/*
 * Scales each background picture to the output height once, then plays a scroll-and-cross-fade
 * sequence over them that depends only on their widths. advance moves a State one call forward.
 * stepAt replays from a fresh State when an earlier step is asked for, and keeps the last Step so
 * a repeated step costs nothing. draw turns a Step into pixels through copyWindow and FadeOverAt,
 * reusing window_ and nextWindow_ as buffers.
 */
#include "render/background_panorama.h"

#include <QPainter>
#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/resample.h"
#include "transitions/transition_step.h"

namespace vexa::render {

using platform::Bitmap;

BackgroundPanorama::BackgroundPanorama(const std::vector<Bitmap>& pictures, Bitmap background, QSize output,
                                       int changeFrames, QRect fadeArea)
    : background_(std::move(background)), output_(output), changeFrames_(std::max(1, changeFrames)),
      fadeArea_(fadeArea)
{
    const int h = std::max(1, output.height());
    for (const Bitmap& p : pictures) {
        if (p.isNull() || p.height() <= 0)
            continue;   // an unreadable entry is left out of the list
        // Rounds half up while keeping the aspect: 1600x900 on a 720-high output gives
        // 1600*720/900 + 0.5 = 1280.5, truncated to 1280.
        const int w = std::max(1, static_cast<int>(std::trunc(double(p.width()) * h / p.height() + 0.5)));
        Bitmap s(w, h);
        if (s.isNull())
            continue;
        platform::resampleBicubic(p, QRectF(p.rect()), s, QRectF(s.rect()));
        scaled_.push_back(std::move(s));
    }
    // A change counter above changeFrames_ means no change is running, so the first call scrolls.
    state_.change = changeFrames_ + 1;
    window_ = Bitmap(output);
    nextWindow_ = Bitmap(output);
}

BackgroundPanorama::Step BackgroundPanorama::advance(State& st) const
{
    using Kind = Step::Kind;
    ++st.calls;
    if (scaled_.empty())
        return {};
    const int r = changeFrames_;
    const int count = static_cast<int>(scaled_.size());
    // With changeFrames_ = 25, change 0 gives ChangeStart, 1 to 24 give Fade and 25 gives
    // ChangeEnd; change then becomes 26 and scrolling resumes.
    if (st.change <= r) {
        Step step;
        if (st.change == 0) {
            // The next index cycles through the list by counter, so a single picture fades into
            // itself.
            st.next = (st.counter + 1) % count;
            ++st.counter;
            step = {Kind::ChangeStart, st.current, st.next, st.offset, 0};
        } else if (st.change < r) {
            ++st.offset;
            step = {Kind::Fade, st.current, st.next, st.offset, st.change};
        } else {
            st.current = st.next;
            // The new picture goes on from just past its last fade position, so its scroll does
            // not jump back.
            st.offset = st.change + 1;
            step = {Kind::ChangeEnd, st.current, st.next, st.offset, st.change};
        }
        ++st.change;
        return step;
    }
    const Step step{Kind::Scroll, st.current, st.next, st.offset, 0};
    const int room = scaled_[static_cast<std::size_t>(st.current)].width() - output_.width();
    // room is how far the window can move inside the picture. The change is triggered r pixels
    // before that limit, and it starts at once when room - r is already reached.
    if (st.offset >= room - r)
        st.change = 0;   // the change starts with the next call
    else
        ++st.offset;
    return step;
}

BackgroundPanorama::Step BackgroundPanorama::stepAt(std::int64_t step)
{
    if (step == state_.calls - 1)
        return last_;   // the same frame again
    // Replaying from a fresh State gives the same steps again, because the state follows from the
    // picture widths alone.
    if (step < state_.calls) {
        state_ = State{};
        state_.change = changeFrames_ + 1;
    }
    while (state_.calls <= step)
        last_ = advance(state_);
    return last_;
}

void BackgroundPanorama::copyWindow(Bitmap& into, int index, int x) const
{
    const Bitmap& from = scaled_[static_cast<std::size_t>(index)];
    into.fill(platform::kOpaqueBlack);
    const int w = std::min(output_.width(), from.width());
    // The clamp keeps the window inside the picture; with a narrower picture, w is its width, left
    // is 0 and the rest stays black.
    const int left = std::clamp(x, 0, from.width() - w);
    const int h = std::min(output_.height(), from.height());
    for (int y = 0; y < h; ++y)
        std::memcpy(into.row(y), from.row(y) + left, static_cast<std::size_t>(w) * sizeof(std::uint32_t));
}

void BackgroundPanorama::draw(Bitmap& canvas, std::int64_t step)
{
    const Step s = stepAt(step);
    QPainter painter(&canvas.image());
    if (s.kind == Step::Kind::Still) {
        if (!background_.isNull())
            painter.drawImage(0, 0, background_.image());
        return;
    }
    copyWindow(window_, s.current, s.offset);
    if (s.kind != Step::Kind::Fade) {
        painter.drawImage(0, 0, window_.image());
        return;
    }
    // The painter is finished before FadeOverAt writes the canvas itself.
    painter.end();
    copyWindow(nextWindow_, s.next, s.fade);
    // The fade weight is fade / changeFrames_; for example 10 / 25 = 0.4.
    transitions::FadeOverAt(canvas, window_, nextWindow_, fadeArea_.x(), fadeArea_.y(), fadeArea_.width(),
                            fadeArea_.height(), double(s.fade) / changeFrames_);
}

} // namespace vexa::render
