/*
 * Supplies the upgrade tables that levels are looked up in. powerUpTable loads the data file once
 * through loadPowerUpTable, which parses it and lets firstProblem compare it with the declared
 * shape; on failure the error is logged and defaultPowerUpTable takes over. The built-in table
 * does not pass through those checks, so an edit to it has to keep the same rules by hand.
 */
#include "game/powerups/power_up_data.h"

#include <spdlog/spdlog.h>

#include "game/assets.h"
#include "game/data_asset.h"

namespace zoomaloo::powerups {

namespace {

// Each pair is cost first, then seconds. Both are plain ints, so a swapped pair would still
// compile.
PowerUpData table(const char* name, std::vector<std::pair<int, int>> levels) {
    PowerUpData d;
    d.powerName = name;
    for (auto [cost, seconds] : levels)
        d.upgrades.push_back({cost, seconds});
    return d;
}

// The first reason the tables cannot be played as written, or empty.
std::string firstProblem(const PowerUpTable& t) {
    // Has to come first: the loop below indexes three entries without a bounds check of its own.
    if (t.powerUpsData.size() != static_cast<std::size_t>(kPowerUpCount))
        return "powerUpsData has " + std::to_string(t.powerUpsData.size()) + " entries, not 3";
    for (int i = 0; i < kPowerUpCount; ++i) {
        const PowerUpData& d = t.powerUpsData[static_cast<std::size_t>(i)];
        const std::string at = "powerUpsData[" + std::to_string(i) + "]";
        if (d.powerName.empty()) return at + ".powerName is empty";
        // The count must match exactly, 11, 8 and 11 by index, since a row has one mark for each
        // level.
        const int want = kDeclaredLevels[static_cast<std::size_t>(i)];
        if (static_cast<int>(d.upgrades.size()) != want)
            return at + " has " + std::to_string(d.upgrades.size()) + " levels, not " +
                   std::to_string(want);
        for (std::size_t n = 0; n < d.upgrades.size(); ++n) {
            const PowerUpgrades& u = d.upgrades[n];
            const std::string lt = at + ".upgrades[" + std::to_string(n) + "]";
            // A duration of 0 would end the power-up on the frame it starts.
            if (u.upgrade < 1 || u.upgrade > 600) return lt + ".upgrade is outside 1..600";
            // A purchase subtracts the cost from the berries, so a negative one would pay the
            // player.
            if (u.cost < 0) return lt + ".cost is negative";
            // Equal neighbours pass: 300 after 300 is accepted, 299 after 300 is reported against
            // the later entry.
            if (n > 0 && u.cost < d.upgrades[n - 1].cost) return lt + ".cost is below the last";
        }
    }
    return {};
}

}  // namespace

std::filesystem::path powerUpTablePath() {
    return assetsDir() / "data" / "powerups.json";
}

// The order of the three tables is their index, and publishDurations assigns the timers by that
// index, so they cannot be rearranged. Entry 0 is the level a player starts with, hence its zero
// cost. The seconds do not rise evenly: magnet level 6 lasts 14 and level 7 lasts 16.
PowerUpTable defaultPowerUpTable() {
    PowerUpTable t;
    t.powerUpsData.push_back(table("Magnet", {{0, 8},
                                              {300, 9},
                                              {600, 10},
                                              {1000, 11},
                                              {1500, 12},
                                              {2100, 13},
                                              {2800, 14},
                                              {3600, 16},
                                              {4500, 18},
                                              {5500, 20},
                                              {7000, 22}}));
    t.powerUpsData.push_back(table("Fly", {{0, 8},
                                           {500, 9},
                                           {1000, 10},
                                           {1700, 11},
                                           {2600, 12},
                                           {3700, 13},
                                           {5000, 14},
                                           {6500, 16}}));
    t.powerUpsData.push_back(table("Shield", {{0, 6},
                                              {300, 7},
                                              {600, 8},
                                              {1000, 9},
                                              {1500, 10},
                                              {2100, 11},
                                              {2800, 12},
                                              {3600, 13},
                                              {4500, 14},
                                              {5500, 15},
                                              {7000, 16}}));
    return t;
}

// A read error is returned as it came, while a table that parses but breaks a rule gets an error
// made of the path and the first problem found.
engine::json::Result<PowerUpTable> loadPowerUpTable(const std::filesystem::path& path) {
    auto read = readDataAsset<PowerUpTable>(path);
    if (!read) return read;
    if (std::string problem = firstProblem(*read); !problem.empty())
        return engine::json::Error{path.string() + ": " + problem};
    return read;
}

// The reference stays valid until the program's statics are destroyed, and an edited file takes
// effect only at the next start. A controller copies the table into its own powerUpsData, so
// changing that copy does not alter this one.
const PowerUpTable& powerUpTable() {
    // A constant asset, the same for every world: read once.
    static const PowerUpTable table = [] {
        auto loaded = loadPowerUpTable(powerUpTablePath());
        if (loaded) return std::move(loaded).value();
        spdlog::error("power-up table: {}; playing with the built-in table",
                      loaded.error().message);
        return defaultPowerUpTable();
    }();
    return table;
}

}  // namespace zoomaloo::powerups
