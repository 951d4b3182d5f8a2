/*
 * Reads the gift tables from JSON, checks them and keeps one shared set for the whole process.
 * loadRewardTables turns a failed read or the first broken rule into an error that names the file.
 * rewardTables logs such an error and falls back to tables computed here, so its callers have no
 * failure to handle.
 */
#include "game/shop/reward_table.h"

#include <spdlog/spdlog.h>

#include "game/assets.h"
#include "game/data_asset.h"

namespace zoomaloo::shop {

namespace {

std::string checkRows(const std::vector<Mistery>& rows, const char* name) {
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const Mistery& m = rows[i];
        if (m.Berries < 0 || m.Stickers < 0 || m.Power < 0)
            return std::string(name) + "[" + std::to_string(i) + "] has a negative amount";
    }
    return {};
}

std::string firstProblem(const RewardTables& t) {
    // Extra rows pass; only a table shorter than 41 is refused, since box indexes run from 0 to
    // 40.
    if (static_cast<int>(t.misterys.size()) < kLevelBoxRows)
        return "misterys has " + std::to_string(t.misterys.size()) + " rows, fewer than " +
               std::to_string(kLevelBoxRows);
    if (t.wordHuntGifts.empty()) return "wordHuntGifts is empty";
    if (t.minBerries < 0 || t.maxBerries < t.minBerries)
        return "minBerries..maxBerries " + std::to_string(t.minBerries) + ".." +
               std::to_string(t.maxBerries) + " is not a range";
    if (std::string p = checkRows(t.misterys, "misterys"); !p.empty()) return p;
    return checkRows(t.wordHuntGifts, "wordHuntGifts");
}

RewardTables builtIn() {
    // The same rule as the shipped file.
    RewardTables t;
    // Berries gain an extra 100 every fifth row and stickers an extra 5 every tenth: row 12 is 150
    // + 600 + 200 = 950 berries, 5 + 24 + 5 = 34 stickers and power 2.
    for (int n = 0; n < kLevelBoxRows; ++n)
        t.misterys.push_back({150 + 50 * n + (n / 5) * 100, 5 + 2 * n + (n / 10) * 5, 1 + n / 10});
    // The amounts repeat every ten rows: rows 7, 17 and 27 each give 425 berries and 17 stickers.
    for (int n = 0; n < 30; ++n)
        t.wordHuntGifts.push_back({250 + 25 * (n % 10), 10 + n % 10, 1});
    return t;
}

}  // namespace

std::filesystem::path rewardTablesPath() {
    return assetsDir() / "data" / "rewards.json";
}

engine::json::Result<RewardTables> loadRewardTables(const std::filesystem::path& path) {
    auto read = readDataAsset<RewardTables>(path);
    if (!read) return read;
    if (std::string problem = firstProblem(*read); !problem.empty())
        return engine::json::Error{path.string() + ": " + problem};
    return read;
}

const RewardTables& rewardTables() {
    static const RewardTables tables = [] {
        auto loaded = loadRewardTables(rewardTablesPath());
        if (loaded) return std::move(loaded).value();
        spdlog::error("reward tables: {}; playing with the built-in tables",
                      loaded.error().message);
        return builtIn();
    }();
    return tables;
}

}  // namespace zoomaloo::shop
