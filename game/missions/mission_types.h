#pragma once

#include <string>
#include <utility>

namespace zoomaloo {

// Mission kinds, as stored in mission tables and statistics. Values are part of the save format.
struct MissionData {
    enum class MissionTypes : int {
        None = 0,
        Berries = 1,
        BerriesWhileFlying = 2,
        BerriesWithMagnet = 3,
        DestroyByFireball = 4,
        Distance = 5,
        DistanceWithShield = 6,
        DoubleJump = 7,
        FanCount = 8,
        FireballBreakingStones = 9,
        FireballBreakingCasper = 10,
        FireballBreakingEyeCandy = 11,
        FireballBreakingInsect = 12,
        FireballBreakingScareBox = 13,
        FireballBreakingSpider = 14,
        Fly = 15,
        Magnet = 16,
        Revive = 17,
        Shield = 18,
        ShootFireball = 19,
        SingleJump = 20,
    };

    std::string missionDesc;
    MissionTypes missionType = MissionTypes::None;
    int target = 0;
    bool carryForward = false;  // progress accumulates over runs

    MissionData() = default;
    MissionData(std::string desc, MissionTypes type, int target, bool carryForward)
        : missionDesc(std::move(desc)),
          missionType(type),
          target(target),
          carryForward(carryForward) {}

    bool operator==(const MissionData&) const = default;

    template <class V>
    void fields(V& v) {
        v("missionDesc", missionDesc);
        v("missionType", missionType);
        v("target", target);
        v("carryForward", carryForward);
    }
};

// The number of mission types, None included (values 0 to 20).
inline constexpr int kMissionTypeCount = 21;

// One of the three live missions of the current level.
struct MissionInfo {
    int missionType = 0;
    std::string missionDesc;
    float target = 0;
    float progress = 0;
    bool done = false;
    bool isCarryForward = false;
};

}  // namespace zoomaloo
