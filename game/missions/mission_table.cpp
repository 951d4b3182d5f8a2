/*
 * Builds level tables from the shipped asset or from the backend's rows and decides whether they
 * can be played. Backend rows are parsed, turned into levels one by one and then checked as a
 * whole; the asset is read and put through the same check. A bad backend table comes back as an
 * error, while a bad asset can fall back to the built-in table. The text helpers put target
 * numbers into mission descriptions. Nothing here changes shared state: the results are returned
 * to the caller.
 */
#include "game/missions/mission_table.h"

#include <spdlog/spdlog.h>

#include <cmath>

#include "engine/json/record.h"
#include "game/assets.h"
#include "game/data_asset.h"

namespace zoomaloo {

namespace {

using engine::json::Error;
using T = MissionData::MissionTypes;

// Uses the 0-based index, so a message points at the element in the data: level 3 is reported as
// MissionSet[2].
std::string level(int i) {
    return "MissionSet[" + std::to_string(i) + "]";
}

}  // namespace

const std::string& MissionTexts::forType(T type) const {
    // Static because the function returns a reference, which must outlive the call.
    static const std::string kNone;
    switch (type) {
        case T::Berries:
            return BerriesText;
        case T::BerriesWhileFlying:
            return FlyBerriesText;
        case T::BerriesWithMagnet:
            return magnetBerriesText;
        case T::Distance:
            return distanceText;
        case T::DistanceWithShield:
            return shieldDistanceText;
        case T::DoubleJump:
            return doubleJumpText;
        case T::FanCount:
            return fanText;
        case T::FireballBreakingStones:
            return BreakStonesText;
        case T::FireballBreakingCasper:
            return destroyCasperText;
        case T::FireballBreakingEyeCandy:
            return destroyEyeCandyText;
        case T::FireballBreakingInsect:
            return destroyInsectText;
        case T::FireballBreakingScareBox:
            return destroyScareBoxText;
        case T::FireballBreakingSpider:
            return destroySpiderText;
        case T::Fly:
            return flyText;
        case T::Magnet:
            return magnetText;
        case T::Revive:
            return reviveText;
        case T::Shield:
            return shieldText;
        case T::ShootFireball:
            return shootFireballText;
        case T::SingleJump:
            return singleJumpText;
        default:
            return kNone;
    }
}

// Replaces every placeholder, resuming the search behind the digits just written. "Collect {0}
// berries" with 50 gives "Collect 50 berries"; a template without a placeholder comes back
// unchanged.
std::string formatMission(std::string_view templ, int target) {
    std::string out(templ);
    const std::string digits = std::to_string(target);
    for (auto pos = out.find("{0}"); pos != std::string::npos;
         pos = out.find("{0}", pos + digits.size()))
        out.replace(pos, 3, digits);
    return out;
}

// Rounds to the nearest whole number, halves away from zero, so 49.5 is shown as 50.
std::string fillTarget(std::string_view desc, float target) {
    std::string out(desc);
    const std::string digits = std::to_string(static_cast<long long>(std::lround(target)));
    for (auto pos = out.find("XX"); pos != std::string::npos;
         pos = out.find("XX", pos + digits.size()))
        out.replace(pos, 2, digits);
    return out;
}

// Turns each requested column into one mission and judges nothing. A row with two or five requests
// gives a level of two or five missions, which checkTable refuses later.
Missions levelFromRow(int index, const NewMission& row, const MissionTexts& texts) {
    Missions out;
    out.missionNumber = "Mission " + std::to_string(index + 1);
    auto add = [&](T type, int target, bool cumulative) {
        out.MissionInfo.emplace_back(formatMission(texts.forType(type), target), type, target,
                                     cumulative);
    };
    // A pair asks for a mission when either member is set; the plain member wins the target
    // and makes the mission cumulative.
    auto pair = [&](T type, int all, int oneRun) {
        // With 1000 and 200 the mission is cumulative with target 1000 and the one-run value is
        // ignored; with 0 and 200 it is a one-run mission with target 200. A negative plain member
        // falls back to the one-run target but still counts as cumulative.
        if (all != 0 || oneRun != 0) add(type, all > 0 ? all : oneRun, all != 0);
    };
    // These types have no one-run column, so they always accumulate across runs. A negative value
    // is passed on, and checkTable refuses it by its target.
    auto single = [&](T type, int value) {
        if (value != 0) add(type, value, true);
    };
    // The display order is this fixed column order, not the row's member order.
    pair(T::FanCount, row.FanCount, row.FanCount_1R);
    pair(T::Distance, row.Distance, row.Distance_1R);
    pair(T::DoubleJump, row.DoubleJump, row.DoubleJump_1R);
    pair(T::FireballBreakingStones, row.StoneBreak, row.StoneBreak_1R);
    single(T::BerriesWhileFlying, row.FlyBerries);
    single(T::BerriesWithMagnet, row.MagnetBerries);
    pair(T::Berries, row.Berries, row.Berries_1R);
    pair(T::Magnet, row.Magnet, row.Magnet_1R);
    single(T::Revive, row.Revive);
    pair(T::SingleJump, row.SingleJump, row.SingleJump_1R);
    pair(T::ShootFireball, row.FireShoot, row.FireShoot_1R);
    single(T::Fly, row.Fly);
    single(T::DistanceWithShield, row.ShieldDist);
    single(T::Shield, row.Shield);
    single(T::FireballBreakingCasper, row.FireGhost);
    single(T::FireballBreakingEyeCandy, row.FireCandyEye);
    single(T::FireballBreakingInsect, row.FireInsect);
    single(T::FireballBreakingScareBox, row.FireScaryPop);
    single(T::FireballBreakingSpider, row.FireSpider);
    return out;
}

// Stops at the first problem. The counts are tested before the elements are indexed, so the fixed
// loop bounds stay inside the vectors.
std::string checkTable(const MissionSets& table) {
    if (table.MissionSet.size() != static_cast<std::size_t>(kMissionLevels))
        return "MissionSet has " + std::to_string(table.MissionSet.size()) + " levels, not " +
               std::to_string(kMissionLevels);
    for (int i = 0; i < kMissionLevels; ++i) {
        const auto& missions = table.MissionSet[static_cast<std::size_t>(i)].MissionInfo;
        if (missions.size() != static_cast<std::size_t>(kMissionsPerLevel))
            return level(i) + " has " + std::to_string(missions.size()) + " missions, not " +
                   std::to_string(kMissionsPerLevel);
        for (int n = 0; n < kMissionsPerLevel; ++n) {
            const MissionData& m = missions[static_cast<std::size_t>(n)];
            const std::string at = level(i) + ".MissionInfo[" + std::to_string(n) + "]";
            const int type = static_cast<int>(m.missionType);
            if (type < 1 || type >= kMissionTypeCount)
                return at + ".missionType " + std::to_string(type) + " is not a mission type";
            // A target of 0 would be met the moment the level loads, since a slot completes when
            // its target is at most its progress.
            if (m.target <= 0)
                return at + ".target " + std::to_string(m.target) + " is not above 0";
            // Compares with the earlier missions of the same level only. Progress goes to the
            // first slot of a type, so a second slot with that type could never advance and the
            // level could never be finished.
            for (int k = 0; k < n; ++k)
                if (missions[static_cast<std::size_t>(k)].missionType == m.missionType)
                    return at + " repeats the type " + std::to_string(type) + " of the level";
        }
    }
    // Empty text means the table passed; callers test for that.
    return {};
}

// All or nothing: one bad row refuses the whole table. Row order sets the level, so the first row
// becomes level 1.
engine::json::Result<MissionSets> tableFromWire(std::string_view json, const MissionTexts& texts) {
    engine::json::Warnings warnings;
    auto rows = engine::json::read<NewMissions>(json, warnings);
    if (!rows) return Error{"mission_data: " + rows.error().message};
    // A mistyped member would silently read as "no mission": refuse rather than guess.
    if (!warnings.empty()) return Error{"mission_data: " + warnings.front()};
    MissionSets table;
    table.MissionSet.reserve(rows->Missions.size());
    for (std::size_t i = 0; i < rows->Missions.size(); ++i)
        table.MissionSet.push_back(levelFromRow(static_cast<int>(i), rows->Missions[i], texts));
    if (std::string problem = checkTable(table); !problem.empty())
        return Error{"mission_data: " + problem};
    return table;
}

std::filesystem::path missionTablePath() {
    return assetsDir() / "data" / "missions.json";
}

// A read error is handed on as it is; a table that reads well but fails the check gets an error
// that starts with the path.
engine::json::Result<MissionSets> loadMissionTable(const std::filesystem::path& path) {
    auto read = readDataAsset<MissionSets>(path);
    if (!read) return read;
    if (std::string problem = checkTable(*read); !problem.empty())
        return Error{path.string() + ": " + problem};
    return read;
}

// Gives the caller a table in either case, so startup needs no error path of its own. The built-in
// table is returned as a copy, which the caller may change freely.
MissionSets loadMissionTableOrDefaults(const std::filesystem::path& path) {
    auto loaded = loadMissionTable(path);
    if (loaded) return std::move(loaded).value();
    spdlog::error("mission table: {}; playing with the built-in table", loaded.error().message);
    return defaultMissionTable();
}

}  // namespace zoomaloo
