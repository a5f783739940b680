/*
 * Checks that the vector row kernels give exactly the scalar kernel's output. It covers the
 * horizontal pass over random spans and the vertical pass over rows that the horizontal pass
 * produced. Spans come from randomSpan, axes from bicubicAxis and tap indices from packTapPairs.
 * Each kernel the processor can run is compared with RowKernels::Scalar on identical input. Fixed
 * seeds make every failing trial repeatable.
 */
#include "platform/resample_rows.h"

#include <gtest/gtest.h>
#include <random>
#include <string>
#include <vector>

namespace vexa::platform {
namespace {

// The vector paths this machine runs; each must give the scalar path's bits.
std::vector<RowKernels> vectorKernels()
{
    // Only kernels that canRun accepts are returned, so on a processor with neither one the list
    // is empty.
    std::vector<RowKernels> kernels;
    for (RowKernels k : {RowKernels::Sse2, RowKernels::Avx2})
        if (canRun(k))
            kernels.push_back(k);
    return kernels;
}

std::string nameOf(RowKernels kernels)
{
    return kernels == RowKernels::Avx2 ? "AVX2" : kernels == RowKernels::Sse2 ? "SSE2" : "scalar";
}

// A random span: reductions up to 20x (many taps), enlargements, windows
// reaching past the source, fractional starts and lengths, tiny sources.
ResampleSpan randomSpan(std::mt19937& random)
{
    std::uniform_int_distribution<int> size(1, 400);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    ResampleSpan span;
    span.sourceSize = size(random);
    span.destinationSize = size(random);
    // Starts range from 20% before the source to 80% into it, and lengths from 5% to 125% of it,
    // so windows often reach past either end; the target is drawn the same way over the
    // destination.
    span.sourceStart = (unit(random) - 0.2) * span.sourceSize;
    span.sourceLength = (0.05 + unit(random) * 1.2) * span.sourceSize;
    span.targetStart = (unit(random) - 0.1) * span.destinationSize;
    span.targetLength = (0.05 + unit(random) * 1.1) * span.destinationSize;
    // One span in four becomes the whole source mapped onto the whole destination.
    if (random() % 4 == 0) // a whole-number fit, as most frames are
        span = {0, double(span.sourceSize), span.sourceSize, 0, double(span.destinationSize), span.destinationSize};
    return span;
}

// Any bytes: colours above alpha and odd alphas reach the clamps too.
std::vector<std::uint32_t> randomRow(std::mt19937& random, int pixels)
{
    // Raw 32-bit values, so colour bytes may exceed alpha.
    std::vector<std::uint32_t> row(static_cast<std::size_t>(pixels));
    for (auto& p : row)
        p = static_cast<std::uint32_t>(random());
    return row;
}

std::vector<std::int16_t> horizontal(const std::vector<std::uint32_t>& source, const ResampleAxis& axis,
                                     const std::vector<std::int32_t>& pairs, RowKernels kernels)
{
    // Filled with a marker, so that padding left unwritten would show.
    std::vector<std::int16_t> out(4 * static_cast<std::size_t>(paddedRowPixels(axis.count())), 0x5A5A);
    // The whole vector is compared, padding included, so a vector kernel must leave the padding
    // just as the scalar one does.
    filterRowHorizontal(source.data(), axis, pairs.data(), out.data(), kernels);
    return out;
}

TEST(ResampleRows, VectorPathsMatchTheScalarPathOnRandomRows)
{
    // With a fixed seed, a failing trial reproduces from the trial number in the message.
    std::mt19937 random(20261214);
    int compared = 0;
    for (int trial = 0; trial < 400; ++trial) {
        const ResampleSpan span = randomSpan(random);
        const ResampleAxis x = bicubicAxis(span, 4);
        // An empty axis has no pixels to compare and is skipped.
        if (x.empty())
            continue;
        const std::vector<std::int32_t> pairs = packTapPairs(x);
        const std::vector<std::uint32_t> source = randomRow(random, span.sourceSize);
        const std::vector<std::int16_t> reference = horizontal(source, x, pairs, RowKernels::Scalar);
        for (RowKernels kernels : vectorKernels()) {
            ASSERT_EQ(horizontal(source, x, pairs, kernels), reference)
                << nameOf(kernels) << " horizontal, trial " << trial << ", " << x.taps << " taps, " << x.count()
                << " pixels";
            ++compared;
        }
    }
    // The skip comes after the loop, so the scalar path still runs on every trial on a processor
    // with no vector path.
    if (vectorKernels().empty())
        GTEST_SKIP() << "no vector path on this processor";
    // compared grows once per runnable vector kernel per non-empty trial; more than 100 shows that
    // enough spans produced pixels.
    EXPECT_GT(compared, 100);
}

TEST(ResampleRows, VerticalVectorPathsMatchTheScalarPathOnRandomRows)
{
    std::mt19937 random(7);
    std::uniform_int_distribution<int> width(1, 300);
    for (int trial = 0; trial < 200; ++trial) {
        const ResampleSpan span = randomSpan(random);
        const ResampleAxis y = bicubicAxis(span, 2);
        if (y.empty())
            continue;
        const int pixels = width(random);
        // An identity x axis over a random width of 1 to 300 gives the rows the layout the
        // horizontal pass really leaves.
        const ResampleAxis x = bicubicAxis({0, double(pixels), pixels, 0, double(pixels), pixels}, 4);
        const std::vector<std::int32_t> xPairs = packTapPairs(x);
        // Rows as the horizontal pass leaves them, overshoot included.
        std::vector<std::vector<std::int16_t>> filtered;
        // One horizontally filtered row per vertical tap, since the vertical kernel reads exactly
        // y.taps rows.
        for (int k = 0; k < y.taps; ++k)
            filtered.push_back(horizontal(randomRow(random, pixels), x, xPairs, RowKernels::Scalar));
        std::vector<const std::int16_t*> rows;
        for (const auto& row : filtered)
            rows.push_back(row.data());
        const std::vector<std::int32_t> yPairs = packTapPairs(y);
        const auto padded = static_cast<std::size_t>(paddedRowPixels(pixels));
        // Steps by 1 + count / 8, so about eight rows are checked per trial; with 100 output rows
        // n runs 0, 13, 26 and so on up to 91.
        for (int n = 0; n < y.count(); n += 1 + y.count() / 8) {
            // The weights hold y.taps entries per output row and the packed pairs two per tap,
            // hence the offsets at and 2 * at.
            const std::size_t at = static_cast<std::size_t>(n) * static_cast<std::size_t>(y.taps);
            const auto vertical = [&](RowKernels kernels) {
                std::vector<std::uint32_t> out(padded, 0xA5A5A5A5u);
                filterRowsVertical(rows.data(), y.taps, y.weights.data() + at, yPairs.data() + 2 * at, pixels,
                                   out.data(), kernels);
                out.resize(static_cast<std::size_t>(pixels)); // the padding is scratch
                return out;
            };
            const std::vector<std::uint32_t> reference = vertical(RowKernels::Scalar);
            for (RowKernels kernels : vectorKernels())
                ASSERT_EQ(vertical(kernels), reference) << nameOf(kernels) << " vertical, trial " << trial << ", "
                                                        << y.taps << " taps, " << pixels << " pixels, row " << n;
        }
    }
}

TEST(ResampleRows, TheFastestPathIsOneThisProcessorRuns)
{
    // fastestRowKernels must pick a kernel that canRun accepts, and the scalar kernel must run
    // everywhere.
    EXPECT_TRUE(canRun(fastestRowKernels()));
    EXPECT_TRUE(canRun(RowKernels::Scalar));
}

} // namespace
} // namespace vexa::platform
