/*
 * Keeps one process-wide RandomGenerator behind a mutex, created on first use with a steady-clock
 * seed. Each free function holds the lock for the whole draw or reseed.
 */
#include "platform/random.h"

#include <chrono>

namespace vexa::platform {

int RandomGenerator::between(int lo, int hi)
{
    // Checked first because uniform_int_distribution requires lo <= hi.
    if (hi < lo)
        return 0;
    std::uniform_int_distribution<int> dist(lo, hi);
    return dist(engine_);
}

namespace {

struct SharedGenerator {
    std::mutex lock;
    RandomGenerator generator{static_cast<std::uint64_t>(
        std::chrono::steady_clock::now().time_since_epoch().count())};
};

SharedGenerator& shared()
{
    // A function-local static is built once, in a thread-safe way, on the first call.
    static SharedGenerator s;
    return s;
}

} // namespace

void seedRandom(std::uint64_t seed)
{
    std::lock_guard guard(shared().lock);
    shared().generator.seed(seed);
}

void seedRandomFromClock()
{
    seedRandom(static_cast<std::uint64_t>(
        std::chrono::system_clock::now().time_since_epoch().count()));
}

int randomBetween(int lo, int hi)
{
    std::lock_guard guard(shared().lock);
    return shared().generator.between(lo, hi);
}

int randomBelow(int n)
{
    std::lock_guard guard(shared().lock);
    return shared().generator.below(n);
}

} // namespace vexa::platform
