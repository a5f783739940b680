/*
 * Checks the integer and rounding helpers and the random generators against fixed cases. The
 * arithmetic side covers MulDiv, half-up and half-even rounding, truncating division and frame
 * counts. The random side covers two same-seeded instances and the shared, reseedable generator
 * used from several threads at once.
 */
#include <gmock/gmock.h>

#include <set>
#include <thread>

#include "platform/arith.h"
#include "platform/random.h"

using namespace vexa::platform;

TEST(Arith, MulDivRoundsToNearestWithA64BitIntermediate)
{
    struct Case {
        std::int64_t a, b, c, expected;
    };
    // Each row is a, b, c and the expected rounded a*b/c. For example, 33*720 = 23760 and /100
    // gives 237.6, which rounds to 238. 3e9*3e9 = 9e18 fits a signed 64-bit value but no 32-bit
    // one, and /1e9 gives 9e9.
    const std::vector<Case> cases = {
        {50, 1280, 100, 640},
        {1, 3, 2, 2},    // 1.5 -> 2
        {-1, 3, 2, -2},  // halves away from zero
        {1, 1, 3, 0},
        {2, 1, 3, 1},
        {33, 720, 100, 238}, // 237.6
        {3000000000LL, 3000000000LL, 1000000000LL, 9000000000LL},
        {7, 5, 0, -1},   // no divisor
    };
    for (const Case& c : cases)
        EXPECT_EQ(MulDiv(c.a, c.b, c.c), c.expected) << c.a << "*" << c.b << "/" << c.c;
}

TEST(Arith, RoundingRulesAndFrameCounts)
{
    EXPECT_EQ(truncHalfUp(2.5), 3);
    EXPECT_EQ(truncHalfUp(2.49), 2);
    // Half-even sends ties to the even neighbour, so 2.5 and -2.5 go to 2 and -2 while 3.5 goes to
    // 4. Half-up sends 2.5 to 3.
    EXPECT_EQ(roundHalfEven(2.5), 2);
    EXPECT_EQ(roundHalfEven(3.5), 4);
    EXPECT_EQ(roundHalfEven(-2.5), -2);
    EXPECT_EQ(divTrunc(-7, 2), -3);
    EXPECT_EQ(divTrunc(7, 0), 0);
    // The cases imply durations in millionths of a second. 1000000 at 25 fps is 25 frames, and
    // 200000 at 29.97 is 5.994, which rounds to 6.
    EXPECT_EQ(framesForDuration(1000000, 25), 25);
    EXPECT_EQ(framesForDuration(200000, 29.97), 6);  // 5.994 -> 6
    EXPECT_EQ(framesForDuration(10000, 25), 1);      // never fewer than one
    EXPECT_EQ(framesForDuration(0, 25), 1);
}

TEST(Random, SeededGeneratorsRepeatAndStayInRange)
{
    RandomGenerator a(42), b(42);
    std::set<int> seen;
    for (int i = 0; i < 200; ++i) {
        const int v = a.between(1, 177);
        EXPECT_EQ(v, b.between(1, 177));
        EXPECT_GE(v, 1);
        EXPECT_LE(v, 177);
        seen.insert(v);
    }
    // More than 50 distinct values in 200 draws shows the generator does not repeat a few outputs.
    EXPECT_GT(seen.size(), 50u);
    EXPECT_EQ(a.between(5, 4), 0); // an empty range draws 0
    EXPECT_EQ(a.below(0), 0);
    EXPECT_EQ(a.below(1), 0);
}

TEST(Random, TheSharedGeneratorIsSeededOnceAndSafeAcrossThreads)
{
    // Reseeding with the same value restarts the shared sequence, so the first draw comes back.
    seedRandom(7);
    const int first = randomBetween(0, 1000000);
    seedRandom(7);
    EXPECT_EQ(randomBetween(0, 1000000), first);

    std::vector<std::thread> workers;
    std::atomic<int> outOfRange{0};
    for (int t = 0; t < 4; ++t)
        workers.emplace_back([&] {
            for (int i = 0; i < 10000; ++i) {
                const int v = randomBetween(1, 8);
                if (v < 1 || v > 8)
                    ++outOfRange;
            }
        });
    for (auto& w : workers)
        w.join();
    EXPECT_EQ(outOfRange, 0);
}
