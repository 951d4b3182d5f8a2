#pragma once

// The mission level table: 40 levels of three missions each. The game ships one as a data asset
// (assets/data/missions.json); after a login the backend's title data may replace it, in the
// wire form NewMissions. Every table is checked before it is used: a table the run cannot play
// (wrong counts, unknown types, a type twice in a level, a target of 0 or less) is refused.

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/json/result.h"
#include "game/missions/mission_types.h"

namespace zoomaloo {

inline constexpr int kMissionLevels = 40;
inline constexpr int kMissionsPerLevel = 3;

// One level as authored: "Mission N" and its three missions in display order.
struct Missions {
    std::string missionNumber;
    std::vector<MissionData> MissionInfo;

    bool operator==(const Missions&) const = default;
    template <class V>
    void fields(V& v) {
        v("missionNumber", missionNumber);
        v("MissionInfo", MissionInfo);
    }
};

// The table asset. MissionFileCSV is kept for the asset's shape; nothing reads it.
struct MissionSets {
    std::string MissionFileCSV;
    std::vector<Missions> MissionSet;  // element k is level k + 1

    bool operator==(const MissionSets&) const = default;
    template <class V>
    void fields(V& v) {
        v("MissionFileCSV", MissionFileCSV);
        v("MissionSet", MissionSet);
    }
};

// One level of the backend's wire form: a non-zero member asks for a mission of its type with
// that target; the "_1R" members ask for one to be done within one run.
struct NewMission {
    std::int32_t FanCount = 0, FanCount_1R = 0, Distance = 0, Distance_1R = 0, DoubleJump = 0,
                 DoubleJump_1R = 0, Magnet = 0, Magnet_1R = 0, StoneBreak = 0, StoneBreak_1R = 0,
                 Berries = 0, Berries_1R = 0, Revive = 0, SingleJump = 0, SingleJump_1R = 0,
                 FireShoot = 0, FireShoot_1R = 0, Fly = 0, Shield = 0, FlyBerries = 0,
                 MagnetBerries = 0, FireSpider = 0, FireGhost = 0, FireCandyEye = 0, FireInsect = 0,
                 FireScaryPop = 0, ShieldDist = 0;

    template <class V>
    void fields(V& v) {
        v("FanCount", FanCount);
        v("FanCount_1R", FanCount_1R);
        v("Distance", Distance);
        v("Distance_1R", Distance_1R);
        v("DoubleJump", DoubleJump);
        v("DoubleJump_1R", DoubleJump_1R);
        v("Magnet", Magnet);
        v("Magnet_1R", Magnet_1R);
        v("StoneBreak", StoneBreak);
        v("StoneBreak_1R", StoneBreak_1R);
        v("Berries", Berries);
        v("Berries_1R", Berries_1R);
        v("Revive", Revive);
        v("SingleJump", SingleJump);
        v("SingleJump_1R", SingleJump_1R);
        v("FireShoot", FireShoot);
        v("FireShoot_1R", FireShoot_1R);
        v("Fly", Fly);
        v("Shield", Shield);
        v("FlyBerries", FlyBerries);
        v("MagnetBerries", MagnetBerries);
        v("FireSpider", FireSpider);
        v("FireGhost", FireGhost);
        v("FireCandyEye", FireCandyEye);
        v("FireInsect", FireInsect);
        v("FireScaryPop", FireScaryPop);
        v("ShieldDist", ShieldDist);
    }
};

struct NewMissions {
    std::vector<NewMission> Missions;
    template <class V>
    void fields(V& v) {
        v("Missions", Missions);
    }
};

// The description templates ("{0}" stands for the target). The manager holds one set; a scene
// may override any of them.
struct MissionTexts {
    std::string BerriesText = "Collect {0} berries";
    std::string FlyBerriesText = "Fly and collect {0} berries";
    std::string magnetBerriesText = "Collect {0} berries with Magnet";
    std::string distanceText = "Travel {0}m distance";
    std::string shieldDistanceText = "Travel {0} meter with Shield";
    std::string doubleJumpText = "Double Jump {0} times";
    std::string fanText = "Make {0} fan count";
    std::string BreakStonesText = "Break {0} stones";
    std::string destroyCasperText = "Destroy {0} Casper";
    std::string destroyEyeCandyText = "Destroy {0} Eye Candy";
    std::string destroyInsectText = "Destroy {0} Insect";
    std::string destroyScareBoxText = "Destroy {0} ScareBox";
    std::string destroySpiderText = "Destroy {0} Spider";
    std::string flyText = "Use {0} times fly power";
    std::string magnetText = "Use {0} times Magnet power";
    std::string reviveText = "Use berries to revive {0} times";
    std::string shieldText = "Use {0} shield power";
    std::string shootFireballText = "Shoot {0} fireballs";
    std::string singleJumpText = "{0} Single jump";

    // The template of a type; empty for None, DestroyByFireball and unknown values.
    [[nodiscard]] const std::string& forType(MissionData::MissionTypes type) const;
};

// "{0}" in `templ` replaced by the target (plain digits, no separators).
[[nodiscard]] std::string formatMission(std::string_view templ, int target);
// "XX" in a description replaced by the target's digits, as the panel and the banner show it.
[[nodiscard]] std::string fillTarget(std::string_view desc, float target);

// Level `index` (0-based) from a wire row, missions in the fixed column order. The row may ask
// for any number of missions; checkTable says whether the result can be played.
[[nodiscard]] Missions levelFromRow(int index, const NewMission& row, const MissionTexts& texts);

// The first reason the table cannot be played, or empty.
[[nodiscard]] std::string checkTable(const MissionSets& table);

// The whole table from the wire form ("mission_data"); an error names the first problem.
[[nodiscard]] engine::json::Result<MissionSets> tableFromWire(std::string_view json,
                                                              const MissionTexts& texts);

// The shipped asset: <assets>/data/missions.json.
[[nodiscard]] std::filesystem::path missionTablePath();
// The table built into the game, the same as the shipped asset; used when the asset is bad.
[[nodiscard]] const MissionSets& defaultMissionTable();
// Reads and checks a table file; errors name the file and the first problem.
[[nodiscard]] engine::json::Result<MissionSets> loadMissionTable(const std::filesystem::path& path);
// The table of `path`, or the built-in one after one error line.
[[nodiscard]] MissionSets loadMissionTableOrDefaults(
    const std::filesystem::path& path = missionTablePath());

}  // namespace zoomaloo
