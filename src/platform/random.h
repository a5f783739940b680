#pragma once

#include <cstdint>
#include <mutex>
#include <random>

namespace vexa::platform {

// A uniform generator with a seed of its own. The process-wide one below is an
// instance; effects that must draw the same sequence every time own another.
class RandomGenerator {
public:
    explicit RandomGenerator(std::uint64_t seed = 0) : engine_(seed) {}
    void seed(std::uint64_t s) { engine_.seed(s); }
    // Uniform in lo..hi, both included; an empty range (hi < lo) gives 0.
    int between(int lo, int hi);
    // Uniform in 0..n-1 like Pascal's Random(n); Random(0) and below give 0.
    int below(int n) { return n <= 0 ? 0 : between(0, n - 1); }

private:
    std::mt19937_64 engine_;
};

// The process-wide generator: seeded once (from the clock at start, or fixed by
// --seed and by tests), safe to call from several threads.
void seedRandom(std::uint64_t seed);
void seedRandomFromClock();
int randomBetween(int lo, int hi);
int randomBelow(int n);

} // namespace vexa::platform
