#pragma once

// The power-up upgrade tables and the stored upgrade record. Index 0 is the magnet, 1 the fly,
// 2 the shield, everywhere.

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/json/json_text.h"
#include "engine/json/result.h"

namespace zoomaloo::powerups {

inline constexpr int kPowerUpCount = 3;
// The level counts the panels declare (magnet, fly, shield); each row has that many marks.
inline constexpr std::array<int, kPowerUpCount> kDeclaredLevels{11, 8, 11};
inline constexpr int kMaxLevels = 11;

// One level of a power-up: the berries it costs to reach it and the seconds it then lasts.
struct PowerUpgrades {
    std::int32_t cost = 0;
    std::int32_t upgrade = 0;

    bool operator==(const PowerUpgrades&) const = default;
    template <class V>
    void fields(V& v) {
        v("cost", cost);
        v("upgrade", upgrade);
    }
};

// One power-up's table. Entry 0 is the starting level, its cost never charged; the power-up is
// at its maximum on the last entry.
struct PowerUpData {
    std::string powerName;  // also the analytics parameter name
    std::vector<PowerUpgrades> upgrades;

    [[nodiscard]] int lastLevel() const { return static_cast<int>(upgrades.size()) - 1; }

    bool operator==(const PowerUpData&) const = default;
    template <class V>
    void fields(V& v) {
        v("powerName", powerName);
        v("upgrades", upgrades);
    }
};

// The file assets/data/powerups.json: the three tables in order, and the designer's notes.
struct PowerUpTable {
    std::string notes;
    std::vector<PowerUpData> powerUpsData;

    bool operator==(const PowerUpTable&) const = default;
    template <class V>
    void fields(V& v) {
        v("notes", notes);
        v("powerUpsData", powerUpsData);
    }
};

// One entry of the stored record. `powerData` names the table it came from; it has no meaning
// when read back (the controller re-attaches its own table by index).
struct PowerUp {
    std::string pName;
    std::int32_t level = 0;
    engine::json::Json powerData = engine::json::Json::object();

    template <class V>
    void fields(V& v) {
        v("pName", pName);
        v("level", level);
        v("powerData", powerData);
    }
};

// The record stored under "PowerUp".
struct PowerUps {
    std::vector<PowerUp> powerUps;

    template <class V>
    void fields(V& v) {
        v("powerUps", powerUps);
    }
};

[[nodiscard]] std::filesystem::path powerUpTablePath();
// The tables built into the game, the same as the shipped file; used when the file is bad.
[[nodiscard]] PowerUpTable defaultPowerUpTable();
// Reads and checks a table file: three power-ups with the declared level counts, durations of
// at least a second and prices that never fall.
[[nodiscard]] engine::json::Result<PowerUpTable> loadPowerUpTable(
    const std::filesystem::path& path);
// The shipped table, or the built-in one after one error line. Read once per process.
[[nodiscard]] const PowerUpTable& powerUpTable();

}  // namespace zoomaloo::powerups
