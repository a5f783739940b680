/*
 * Plays one catalogue entry frame by frame between two pictures. setPictures scales both to one
 * size, draws a fresh seed and rewinds. Each call to next draws the frame at the current percent
 * through TransitionStep, passing the new picture before the old. It then advances percent by the
 * step, clamped so the run ends exactly at 100, or at 0 when reversed. setReverse and rewind reset
 * the position but keep the pictures and the seed.
 */
#include "transitions/effect_player.h"

#include <QRectF>
#include <algorithm>
#include <atomic>

#include "platform/resample.h"
#include "transitions/effect.h"
#include "transitions/transition_identity.h"
#include "transitions/transition_step.h"

namespace vexa::transitions {

using platform::Bitmap;

namespace {

Bitmap scaledTo(const Bitmap& picture, QSize size)
{
    if (picture.isNull() || picture.size() == size)
        return picture;
    Bitmap scaled(size);
    if (!scaled.isNull())
        platform::resampleBicubic(picture, QRectF(picture.rect()), scaled, QRectF(QPointF(0, 0), QSizeF(size)));
    return scaled;
}

// Each pair of pictures is a transition of its own, so seeded entries draw a
// fresh pattern for it (forward and reversed plays of one pair share it).
std::uint32_t nextSeed(const Bitmap& picture)
{
    static std::atomic<std::uint32_t> plays{0};
    // The play counter gives two plays of the same picture different seeds; a result of zero is
    // replaced by 1.
    const std::uint32_t seed = pictureIdentity(picture) ^ (++plays * 0x9E3779B9u);
    return seed == 0 ? 1u : seed;
}

} // namespace

void EffectPlayer::setStyle(int number)
{
    if (number >= 1 && number <= kEffectCount)
        style_ = number;
}

void EffectPlayer::setStep(int percentPerFrame)
{
    step_ = std::max(1, percentPerFrame);
}

void EffectPlayer::setReverse(bool reverse)
{
    reverse_ = reverse;
    rewind();
}

void EffectPlayer::setPictures(const Bitmap& old, const Bitmap& next, QSize size)
{
    if (size.isEmpty())
        size = next.size();
    old_ = scaledTo(old, size);
    new_ = scaledTo(next, size);
    seed_ = nextSeed(new_);
    rewind();
}

void EffectPlayer::rewind()
{
    percent_ = reverse_ ? 100 : 0;
    finished_ = false;
}

bool EffectPlayer::next(Bitmap& out)
{
    if (finished_ || old_.isNull() || new_.isNull())
        return false;
    TransitionStep(out, new_, old_, percent_, style_, background_, seed_);
    const int last = reverse_ ? 0 : 100;
    // Example with step 6, playing forward: frames 0, 6, …, 96, then 100, which sets finished_;
    // the call after that returns false.
    if (percent_ == last)
        finished_ = true;
    else
        percent_ = reverse_ ? std::max(0, percent_ - step_) : std::min(100, percent_ + step_);
    return true;
}

} // namespace vexa::transitions
