/*
 * Turns stored levels into the levels, durations and upgrade record the game uses. levelOf is the
 * centre: it reads the player record, clamps the value to the table and repairs the record if
 * needed, and both durationOf and buildPowerUps go through it. Levels flow one way, from the
 * player record into the \"PowerUp\" record; a bad upgrade record is rebuilt from the levels and
 * does not change them.
 */
#include "game/powerups/power_up_levels.h"

#include <algorithm>

#include <spdlog/spdlog.h>

#include "engine/json/record.h"
#include "engine/store/settings.h"
#include "game/run/constants.h"

namespace zoomaloo::powerups {

namespace {

// Returns null for an unknown index and for a table without entries. The second case matters
// because lastLevel() would be -1, and std::clamp requires its upper bound not to be below the
// lower.
const PowerUpData* tableOf(const PowerUpTable& table, int index) {
    if (index < 0 || index >= static_cast<int>(table.powerUpsData.size())) return nullptr;
    const PowerUpData& d = table.powerUpsData[static_cast<std::size_t>(index)];
    return d.upgrades.empty() ? nullptr : &d;
}

// Why a stored record does not describe these tables, or empty.
std::string mismatch(const PowerUps& stored, const PowerUpTable& table) {
    // The counts are compared first because the loop uses the stored index on the table as well.
    if (stored.powerUps.size() != table.powerUpsData.size())
        return "it holds " + std::to_string(stored.powerUps.size()) + " power-ups, not " +
               std::to_string(table.powerUpsData.size());
    for (std::size_t i = 0; i < stored.powerUps.size(); ++i) {
        const PowerUp& p = stored.powerUps[i];
        const PowerUpData& d = table.powerUpsData[i];
        if (p.pName != d.powerName)
            return "entry " + std::to_string(i) + " is named \"" + p.pName + "\", not \"" +
                   d.powerName + "\"";
        if (p.level < 0 || p.level > d.lastLevel())
            return "entry " + std::to_string(i) + " has level " + std::to_string(p.level) +
                   ", outside 0.." + std::to_string(d.lastLevel());
    }
    return {};
}

}  // namespace

void savePlayerRecord() {
    // Every record setter stores the whole record; writing the berry total back unchanged is
    // the save without touching any other field.
    Constants& c = Constants::Instance();
    c.SetTotalBerries(c.TotalBerries());
}

int levelOf(Constants& c, const PowerUpTable& table, int index) {
    const PowerUpData* d = tableOf(table, index);
    if (!d) return 0;
    PlayerData& r = c.record();
    r.normalise();
    // A reference into the player record, so the assignment below repairs the record in place
    // before the save.
    int& stored = r.PowerupLevels[static_cast<std::size_t>(index)];
    // With the built-in fly table, whose last level is 7, a stored 9 becomes 7 and a stored -2
    // becomes 0. The next call finds the repaired value and neither logs nor saves.
    const int clamped = std::clamp(stored, 0, d->lastLevel());
    if (clamped != stored) {
        spdlog::error("power-up {} has stored level {}, outside 0..{}; using {}", d->powerName,
                      stored, d->lastLevel(), clamped);
        stored = clamped;
        savePlayerRecord();
    }
    return clamped;
}

int durationOf(Constants& c, const PowerUpTable& table, int index) {
    const PowerUpData* d = tableOf(table, index);
    if (!d) return 0;
    // The level is within the table by now, so the index is valid; fly at level 7 gives 16 seconds
    // in the built-in table. The call can also save the player record, when levelOf has to repair
    // a level.
    return d->upgrades[static_cast<std::size_t>(levelOf(c, table, index))].upgrade;
}

// The three indices are fixed, and a table missing one of them publishes 0 for its timer.
void publishDurations(Constants& c, const PowerUpTable& table) {
    c.magnetTimer = durationOf(c, table, 0);
    c.flyTimer = durationOf(c, table, 1);
    c.shieldTimer = durationOf(c, table, 2);
}

PowerUps buildPowerUps(Constants& c, const PowerUpTable& table) {
    PowerUps out;
    for (std::size_t i = 0; i < table.powerUpsData.size(); ++i) {
        PowerUp p;
        p.pName = table.powerUpsData[i].powerName;
        // The record mirrors the player's level, so that an old save's migration (which reads
        // these levels) and this record never disagree.
        p.level = levelOf(c, table, static_cast<int>(i));
        p.powerData = engine::json::Json{{"powerName", p.pName}};
        out.powerUps.push_back(std::move(p));
    }
    return out;
}

void storePowerUps(Constants& c, const PowerUps& record) {
    c.SetKPowerUps(engine::json::write(record));
}

PowerUps loadPowerUps(Constants& c, const PowerUpTable& table) {
    const std::string text = c.kPowerUps();
    // No text yet is the normal first run, so the record is built without logging an error.
    if (text.empty()) {
        PowerUps built = buildPowerUps(c, table);
        storePowerUps(c, built);
        return built;
    }
    engine::json::Warnings warnings;
    // A text that parses but raises a warning is treated as unreadable too. The checks against the
    // table run only after a clean read.
    auto read = engine::json::read<PowerUps>(text, warnings);
    std::string problem;
    if (!read)
        problem = read.error().message;
    else if (!warnings.empty())
        problem = warnings.front();
    else
        problem = mismatch(*read, table);
    if (problem.empty()) {
        // The stored asset references mean nothing here: re-attach the controller's own.
        for (std::size_t i = 0; i < read->powerUps.size(); ++i)
            read->powerUps[i].powerData =
                engine::json::Json{{"powerName", table.powerUpsData[i].powerName}};
        return std::move(read).value();
    }
    spdlog::error(
        "power-up record under \"PowerUp\" is unreadable ({}); kept under \"{}\" and "
        "rebuilt from the player's levels",
        problem, kUnreadablePowerUpKey);
    // The old text is put aside before storePowerUps writes the rebuilt record in its place; the
    // other way round, a failure between the two writes could lose it.
    c.store().setString(kUnreadablePowerUpKey, text);
    PowerUps built = buildPowerUps(c, table);
    storePowerUps(c, built);
    return built;
}

}  // namespace zoomaloo::powerups
