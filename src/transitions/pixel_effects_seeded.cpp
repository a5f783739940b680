// Nos. 169-172: random patterns that stay fixed for one transition. Each step
// draws the same sequence from a generator of its own seeded with the
// transition's seed, so whatever is new at one percentage stays new at
// every later one. The process-wide generator is never touched: reseeding it
// here would disturb other threads drawing from it.
#include <QRect>
#include <cstdint>
#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/arith.h"
#include "platform/random.h"
#include "transitions/effect_blocks.h"
#include "transitions/pixel_effects.h"
#include "transitions/pixel_mix.h"

namespace vexa::transitions {

using platform::Bitmap;
using platform::RandomGenerator;

namespace {

// Draws for every pixel of a row, 0..99 each: a SplitMix64 sequence started
// from one draw of the transition's generator. A draw of that generator per
// pixel would cost several times the frame budget at full HD.
class RowDraws {
public:
    explicit RowDraws(RandomGenerator& random)
        : state_(static_cast<std::uint64_t>(random.between(0, 0x7FFFFFFF)) << 32 |
                 static_cast<std::uint32_t>(random.between(0, 0x7FFFFFFF)))
    {
    }
    int below100()
    {
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        z ^= z >> 31;
        return static_cast<int>(((z >> 32) * 100) >> 32);
    }

private:
    std::uint64_t state_;
};

// 169: each pixel is taken from the new picture when its draw is below P;
// pixels are visited bottom row first, left to right.
void dissolve(Bitmap& display, const Bitmap& picture, const StepContext& step)
{
    const int w = step.w, h = step.h, progress = step.progress;
    const Bitmap image = picture;
    const QRect frame = stepFrame(display, image, w, h);
    RandomGenerator random = step.generator();
    for (int y = frame.height() - 1; y >= 0; --y) {
        std::uint32_t* out = display.row(y);
        const std::uint32_t* in = image.row(y);
        RowDraws draws(random);
        for (int x = 0; x < frame.width(); ++x) {
            // A select instead of a branch: half the pixels go each way at random.
            const std::uint32_t take = 0u - static_cast<std::uint32_t>(draws.below100() < progress);
            out[x] = (in[x] & take) | (out[x] & ~take);
        }
    }
}

// 170: whole rows, one draw per row, bottom row first.
void randomRows(Bitmap& display, const Bitmap& picture, const StepContext& step)
{
    const int w = step.w, h = step.h, progress = step.progress;
    const Bitmap image = picture;
    const QRect frame = stepFrame(display, image, w, h);
    RandomGenerator random = step.generator();
    for (int y = frame.height() - 1; y >= 0; --y)
        if (random.below(100) < progress)
            std::memcpy(display.row(y), image.row(y), static_cast<std::size_t>(frame.width()) * 4);
}

// 171: whole columns, one draw per column, left to right.
void randomColumns(Bitmap& display, const Bitmap& picture, const StepContext& step)
{
    const int w = step.w, h = step.h, progress = step.progress;
    const Bitmap image = picture;
    const QRect frame = stepFrame(display, image, w, h);
    if (frame.isEmpty())
        return;
    RandomGenerator random = step.generator();
    std::vector<int> taken;
    for (int x = 0; x < frame.width(); ++x)
        if (random.below(100) < progress)
            taken.push_back(x);
    for (int y = 0; y < frame.height(); ++y) {
        std::uint32_t* out = display.row(y);
        const std::uint32_t* in = image.row(y);
        for (const int x : taken)
            out[x] = in[x];
    }
}

// The colour bytes of a pixel: blue 0, green 1, red 2.
constexpr int laneShift(int channel)
{
    return 8 * channel;
}

// A premultiplied colour byte never exceeds alpha; channels taken from a
// picture of different alpha are held to the old alpha, which stays.
std::uint32_t keepPremultiplied(std::uint32_t p)
{
    const std::uint32_t a = p >> 24;
    std::uint32_t out = p & 0xFF000000u;
    for (int shift = 0; shift < 24; shift += 8)
        out |= std::min((p >> shift) & 0xFFu, a) << shift;
    return out;
}

// 172: the three colour channels cross over one after the other, in an order
// drawn once per transition: c1 in the first third, c2 in the second, c3 in
// the last. Alpha is untouched.
void colourChannels(Bitmap& display, const Bitmap& picture, const StepContext& step)
{
    const int w = step.w, h = step.h, progress = step.progress;
    const Bitmap image = picture;
    const QRect frame = stepFrame(display, image, w, h);
    RandomGenerator random = step.generator();
    const int c1 = random.below(3);
    int c2 = random.below(3);
    while (c2 == c1)
        c2 = random.below(3);
    const int c3 = 3 - c1 - c2;

    // Channels already across are copied (weight 256); one moves by the fade rule.
    std::uint32_t copied = 0;
    int moving = c1;
    int start = 0;
    if (progress > 66) {
        copied = 0xFFu << laneShift(c1) | 0xFFu << laneShift(c2);
        moving = c3;
        start = 66;
    } else if (progress > 33) {
        copied = 0xFFu << laneShift(c1);
        moving = c2;
        start = 33;
    }
    const int a = static_cast<int>(platform::MulDiv(256, progress - start, 33));
    const int shift = laneShift(moving);
    for (int y = 0; y < frame.height(); ++y) {
        std::uint32_t* out = display.row(y);
        const std::uint32_t* in = image.row(y);
        for (int x = 0; x < frame.width(); ++x) {
            const std::uint32_t crossed = (out[x] & ~copied) | (in[x] & copied);
            const std::uint32_t p = mixLane(crossed, in[x], a, shift);
            out[x] = (p >> 24) == 0xFFu ? p : keepPremultiplied(p);
        }
    }
}

} // namespace

void addSeededEffects(ProcTable& procs)
{
    setProc(procs, 169, dissolve);
    setProc(procs, 170, randomRows);
    setProc(procs, 171, randomColumns);
    setProc(procs, 172, colourChannels);
}

} // namespace vexa::transitions
