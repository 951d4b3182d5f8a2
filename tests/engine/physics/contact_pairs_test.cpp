/*
 * Runs a long mix of inserts and erases on ContactPairs and on a std::map, then compares the
 * counts kept for each pair.
 */
#include "engine/physics/contact_pairs.h"

#include <gtest/gtest.h>

#include <map>
#include <random>

namespace {

using engine::ContactPairs;

// The table must agree with a plain map through inserts, erases and growth.
TEST(ContactPairs, AgreesWithAMapThroughChurnAndGrowth) {
    ContactPairs table(16);
    std::map<std::pair<std::uint64_t, std::uint64_t>, int> model;
    // The fixed seed makes a failure repeatable.
    std::mt19937 rng(7);
    std::uniform_int_distribution<std::uint64_t> key(0, 40);
    for (int step = 0; step < 20000; ++step) {
        // The ranges 0 to 40 and 100 to 140 give 1681 pairs, so 20000 steps revisit pairs often
        // and outgrow the initial 16.
        const std::uint64_t a = key(rng), b = key(rng) + 100;
        if (rng() % 3 == 0) {
            // The pair may be absent; erasing it must then change nothing.
            table.erase(a, b);
            model.erase({a, b});
        } else {
            bool inserted = false;
            ContactPairs::Entry& e = table.findOrInsert(a, b, inserted);
            EXPECT_EQ(inserted, model.count({a, b}) == 0);
            e.contacts += 1;
            model[{a, b}] += 1;
        }
        ASSERT_EQ(table.size(), model.size());
    }
    for (const auto& [k, count] : model) {
        const ContactPairs::Entry* e = table.find(k.first, k.second);
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->contacts, count);
    }
    EXPECT_EQ(table.find(1000, 1001), nullptr);
    table.clear();
    EXPECT_EQ(table.size(), 0u);
}

}  // namespace
