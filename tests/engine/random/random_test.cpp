/*
 * Pins down the random generators: the raw number sequence, the ranges drawn from it, shuffling,
 * picking, named streams and the shared global generator. Some tests compare exact values for a
 * fixed seed, others count many draws and allow a tolerance. Since the seeds are fixed, the
 * statistical tests give the same result on each run. The order of draws matters throughout,
 * because each draw moves the generator's state on.
 */
#include "engine/random/random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <numeric>
#include <vector>

namespace {

using engine::Pcg32;
using engine::Random;

TEST(Pcg32, MatchesTheReferenceSequence) {
    // pcg32_srandom_r(&rng, 42, 54) of the reference implementation.
    Pcg32 gen(42, 54);
    const std::array<std::uint32_t, 6> expected = {0xa15c02b7, 0x7b47f409, 0xba1d3330,
                                                   0x83d2f293, 0xbfa4784b, 0xcbed606e};
    for (std::uint32_t e : expected)
        EXPECT_EQ(gen.next(), e);
}

TEST(Random, WholeNumbersStayInHalfOpenRange) {
    struct Case {
        int min, max;
    };
    // The last case spans 2^32 - 1 values, more than an int can hold, so a width computed in int
    // would overflow.
    const Case cases[] = {{0, 1},
                          {0, 2},
                          {1, 36},
                          {1, 101},
                          {-5, 5},
                          {10, 21},
                          {std::numeric_limits<int>::min(), std::numeric_limits<int>::max()}};
    Random rng(7);
    for (const Case& c : cases) {
        // Both trackers start at the opposite end of the range, so the first draw replaces them
        // unless it already equals that end.
        int lowest = c.max, highest = c.min;
        for (int i = 0; i < 20000; ++i) {
            const int v = rng.range(c.min, c.max);
            ASSERT_GE(v, c.min) << c.min << ".." << c.max;
            ASSERT_LT(v, c.max) << c.min << ".." << c.max;
            lowest = std::min(lowest, v);
            highest = std::max(highest, v);
        }
        // The width is taken in 64 bits because the last case overflows int. Only narrow ranges
        // are checked for reaching both ends: at width 100, 20000 draws give each value about 200
        // hits, while the full int range would almost surely miss its ends.
        if (static_cast<std::int64_t>(c.max) - c.min <= 100) {
            EXPECT_EQ(lowest, c.min) << "min is reachable";
            EXPECT_EQ(highest, c.max - 1) << "max - 1 is reachable, max is not";
        }
    }
}

// Here max is not above min, so no whole number fits the half-open range. The result is then min
// itself: range(5, 2) gives 5, not something between 2 and 5.
TEST(Random, EmptyOrInvertedWholeRangeGivesMin) {
    Random rng(1);
    EXPECT_EQ(rng.range(5, 5), 5);
    EXPECT_EQ(rng.range(5, 2), 5);
    EXPECT_EQ(rng.range(-3, -4), -3);
}

TEST(Random, FractionsStayInClosedRange) {
    struct Case {
        float min, max;
    };
    // Besides ordinary ranges these cover a single point, bounds sixty orders of magnitude apart
    // and an inverted pair.
    const Case cases[] = {{0.0f, 1.0f}, {0.1f, 0.3f},    {-2.5f, 2.5f},
                          {3.0f, 3.0f}, {1e-30f, 1e30f}, {5.0f, 1.0f}};
    Random rng(99);
    for (const Case& c : cases) {
        // Inverted fractional bounds still describe an interval, so {5, 1} is checked against
        // 1..5. This differs from whole numbers, where an inverted range collapses to min.
        const float lo = std::min(c.min, c.max), hi = std::max(c.min, c.max);
        for (int i = 0; i < 20000; ++i) {
            const float v = rng.range(c.min, c.max);
            ASSERT_GE(v, lo) << c.min << ".." << c.max;
            ASSERT_LE(v, hi) << c.min << ".." << c.max;
        }
    }
}

TEST(Random, FractionsCoverTheRangeEvenly) {
    Random rng(3);
    std::array<int, 10> buckets{};
    const int draws = 100000;
    for (int i = 0; i < draws; ++i) {
        const float v = rng.value();
        // A value of exactly 1.0 would give index 10, one past the array, so it is counted in the
        // last bucket.
        buckets[std::min(9, static_cast<int>(v * 10))]++;
    }
    for (int count : buckets) {
        // 10000 hits are expected per bucket with 1000 allowed either way, about ten standard
        // deviations, so a failure points to a skewed generator rather than bad luck.
        EXPECT_NEAR(count, draws / 10, draws / 100) << "each tenth holds about 10 %";
    }
}

TEST(Random, WholeNumbersAreUnbiased) {
    Random rng(11);
    std::array<int, 3> counts{};
    const int draws = 90000;
    for (int i = 0; i < draws; ++i)
        counts[static_cast<std::size_t>(rng.range(0, 3))]++;
    // Each of 0, 1 and 2 should come up 30000 times, give or take 900.
    for (int c : counts)
        EXPECT_NEAR(c, draws / 3, draws / 100);
}

// The exact numbers for a seed are part of the contract: replays and scripted scenarios depend
// on them. A change here breaks every recorded replay.
TEST(Random, SameSeedGivesTheSameNumbersEverywhere) {
    Random rng(2024);
    std::vector<int> whole;
    std::vector<float> fractions;
    for (int i = 0; i < 5; ++i)
        whole.push_back(rng.range(0, 100));
    for (int i = 0; i < 3; ++i)
        fractions.push_back(rng.range(0.0f, 10.0f));

    // The second generator must repeat the calls in the same order, whole numbers first and then
    // fractions, because both kinds draw from one state.
    Random again(2024);
    for (int w : whole)
        EXPECT_EQ(again.range(0, 100), w);
    for (float f : fractions)
        EXPECT_EQ(again.range(0.0f, 10.0f), f);

    // Comparing two generators alone would still pass if the algorithm changed for both; these
    // literals catch that. The fractions below are compared exactly too, without a tolerance.
    EXPECT_EQ(whole, (std::vector<int>{80, 22, 25, 21, 13}));
    EXPECT_EQ(fractions, (std::vector<float>{9.63513565f, 6.53077888f, 7.81432438f}));
}

TEST(Random, ReseedRestartsTheSequence) {
    Random rng(5);
    const std::uint32_t first = rng.nextU32();
    // A second draw moves the state further on, so the check below passes only if reseeding really
    // rewinds to the start.
    rng.nextU32();
    rng.reseed(5);
    EXPECT_EQ(rng.nextU32(), first);
    EXPECT_EQ(rng.seed(), 5u);
}

TEST(Random, DifferentSeedsAndStreamsAreIndependent) {
    // The five sources differ by seed, by stream number or by stream name; the first has the same
    // seed as base, so the named streams must also differ from their parent.
    const Random base(100);
    const Random sources[] = {Random(100), Random(101), Random(100, 1), base.stream("platforms"),
                              base.stream("scenery")};
    std::vector<std::vector<std::uint32_t>> seqs;
    // Each source is copied, as the array is const and drawing changes the generator.
    for (Random r : sources) {
        std::vector<std::uint32_t> s;
        for (int i = 0; i < 1000; ++i)
            s.push_back(r.nextU32());
        seqs.push_back(s);
    }
    for (std::size_t a = 0; a < seqs.size(); ++a) {
        for (std::size_t b = a + 1; b < seqs.size(); ++b) {
            int same = 0;
            for (std::size_t i = 0; i < seqs[a].size(); ++i)
                same += seqs[a][i] == seqs[b][i];
            // Unrelated 32-bit sequences agree at a given position about once in 2^32 draws, so
            // one match in 1000 is tolerated as chance and two are not.
            EXPECT_LE(same, 1) << "sources " << a << " and " << b;
        }
    }
}

TEST(Random, NamedStreamDependsOnSeedAndNameNotPosition) {
    Random a(8), b(8);
    // Only b is moved on before the streams are made. Equal streams afterwards show that the name
    // is combined with the seed, not with the current position.
    b.nextU32();
    b.nextU32();
    Random sa = a.stream("spawn"), sb = b.stream("spawn");
    EXPECT_EQ(sa.nextU32(), sb.nextU32());
    EXPECT_NE(Random(8).stream("spawn").nextU32(), Random(9).stream("spawn").nextU32());
}

TEST(Random, ShuffleIsAPermutationAndDeterministic) {
    std::vector<int> v(9);
    std::iota(v.begin(), v.end(), 0);
    std::vector<int> w = v;
    Random r1(77), r2(77);
    r1.shuffle(v);
    r2.shuffle(w);
    EXPECT_EQ(v, w);
    // Two equal shuffles prove repeatability; this literal also fixes which order seed 77 gives,
    // so a different shuffle algorithm fails here.
    EXPECT_EQ(v, (std::vector<int>{1, 8, 3, 0, 6, 5, 7, 2, 4}))
        << "fixed for the seed, like range()";
    std::vector<int> sorted = v;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8}));
}

TEST(Random, ShuffleReachesEveryOrderEvenly) {
    // 3 elements: 6 orders, each about 1/6 of the time.
    std::array<int, 6> counts{};
    Random rng(4);
    const int rounds = 60000;
    for (int i = 0; i < rounds; ++i) {
        std::array<int, 3> a = {0, 1, 2};
        rng.shuffle(a);
        // Reads the order as a base-3 number, so each permutation gets its own code: 1, 2, 0
        // becomes 9 + 6 + 0 = 15, which is slot 3.
        const int code = a[0] * 9 + a[1] * 3 + a[2];
        const int codes[] = {5, 7, 11, 15, 19, 21};  // 012 021 102 120 201 210
        const int slot =
            static_cast<int>(std::find(std::begin(codes), std::end(codes), code) - codes);
        // An unknown code makes find return the end, which is slot 6; stopping here keeps the next
        // line from writing past counts.
        ASSERT_LT(slot, 6);
        counts[static_cast<std::size_t>(slot)]++;
    }
    for (int c : counts)
        EXPECT_NEAR(c, rounds / 6, rounds / 60);
}

TEST(Random, ShuffleHandlesTinyRangesAndProxies) {
    Random rng(1);
    std::vector<int> empty;
    rng.shuffle(empty);
    std::vector<int> one = {42};
    rng.shuffle(one);
    EXPECT_EQ(one, std::vector<int>{42});
    // vector<bool> hands out proxy objects instead of bool references, so the shuffle must be able
    // to swap through those. One true flag must remain whatever its new place.
    std::vector<bool> flags = {true, false, false, false};
    rng.shuffle(flags);
    EXPECT_EQ(std::count(flags.begin(), flags.end(), true), 1);
}

TEST(Random, PickReturnsAnElement) {
    Random rng(6);
    const std::vector<std::string> words = {"berry", "hoof", "fan"};
    for (int i = 0; i < 100; ++i) {
        const std::string& w = rng.pick(words);
        EXPECT_NE(std::find(words.begin(), words.end(), w), words.end());
    }
}

TEST(GlobalRandom, SeedingMakesItReproducible) {
    // The global generator is shared state, so the test seeds it first and does not depend on what
    // ran earlier.
    engine::seedGlobalRandom(1234);
    const int a = engine::globalRandom().range(0, 1000000);
    engine::seedGlobalRandom(1234);
    EXPECT_EQ(engine::globalRandom().range(0, 1000000), a);
    EXPECT_EQ(engine::globalRandom().seed(), 1234u);
}

}  // namespace
