/*
 * Checks that readGameData gives a fan count only for a JSON object whose fanCount is a
 * non-negative whole number that fits an int, and nothing for other input.
 */
#include "game/online/game_data_reader.h"

#include <gtest/gtest.h>

namespace zoomaloo {
namespace {

TEST(GameDataReader, ReadsOnlyAWholeFanCountThatFits) {
    struct Case {
        const char* text;
        std::optional<int> fans;
    };
    // 2147483647 is the largest 32-bit int; one more must be rejected, not wrapped or clamped.
    const Case cases[] = {
        {"{\"fanCount\":1250}", 1250},
        {"{\"fanCount\":0,\"extra\":true}", 0},
        {"{\"fanCount\":2147483647}", 2147483647},
        {"{\"fanCount\":2147483648}", std::nullopt},
        {"{\"fanCount\":99999999999999999999}", std::nullopt},
        {"{\"fanCount\":-5}", std::nullopt},
        {"{\"fanCount\":12.5}", std::nullopt},
        {"{\"fanCount\":\"12\"}", std::nullopt},
        {"{\"other\":1}", std::nullopt},
        {"[1,2]", std::nullopt},
        {"12", std::nullopt},
        {"", std::nullopt},
        {"{fanCount:1", std::nullopt},
    };
    for (const Case& c : cases) {
        const auto read = readGameData(c.text);
        // Must stop the test on a mismatch, because c.fans is dereferenced below on the strength
        // of read alone.
        ASSERT_EQ(read.has_value(), c.fans.has_value()) << c.text;
        if (read) {
            EXPECT_EQ(read->fanCount, *c.fans) << c.text;
        }
    }
}

}  // namespace
}  // namespace zoomaloo
