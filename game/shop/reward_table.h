#pragma once

// The gift tables (assets/data/rewards.json): the level reward box's rows, the word hunt's gift
// rows and the range of the store's free berry gift.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/json/result.h"

namespace zoomaloo::shop {

// What a gift row pays for each kind.
struct Mistery {
    std::int32_t Berries = 0;
    std::int32_t Stickers = 0;
    std::int32_t Power = 0;

    bool operator==(const Mistery&) const = default;
    template <class V>
    void fields(V& v) {
        v("Berries", Berries);
        v("Stickers", Stickers);
        v("Power", Power);
    }
};

// The level reward box's table, indexed by "MisteryCount".
struct RewardBoxInfo {
    std::vector<Mistery> misterys;
};

struct RewardTables {
    std::string notes;
    std::int32_t minBerries = 50;
    std::int32_t maxBerries = 150;
    std::vector<Mistery> misterys;
    std::vector<Mistery> wordHuntGifts;

    template <class V>
    void fields(V& v) {
        v("notes", notes);
        v("minBerries", minBerries);
        v("maxBerries", maxBerries);
        v("misterys", misterys);
        v("wordHuntGifts", wordHuntGifts);
    }
};

// Level boxes are earned from level 2 to 41: 40 boxes, rows 1 to 40, and row 0 for a store box
// before any level box.
inline constexpr int kLevelBoxRows = 41;

[[nodiscard]] std::filesystem::path rewardTablesPath();
// Reads and checks the file: a row for every reachable box, amounts that are not negative, a
// free gift range with min <= max.
[[nodiscard]] engine::json::Result<RewardTables> loadRewardTables(
    const std::filesystem::path& path);
// The shipped tables, or built-in ones after one error line. Read once per process.
[[nodiscard]] const RewardTables& rewardTables();

}  // namespace zoomaloo::shop
