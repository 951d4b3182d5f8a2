// The built-in mission table, the same as assets/data/missions.json (a test keeps them equal).
// Early levels teach the controls within one run; later ones add power-ups, fireball targets
// and long cumulative goals.
#include "game/missions/mission_table.h"

namespace zoomaloo {

namespace {

using T = MissionData::MissionTypes;

// One mission in compact form. build() turns it into a MissionData: {T::Berries, 50, C} gives type
// Berries, target 50 and carryForward true, so the 50 berries may be gathered over several runs.
struct Row {
    T type;
    int target;
    bool cumulative;
};

constexpr bool C = true;   // counted over runs
constexpr bool R = false;  // within one run

// The first index is the level, the second the mission slot, so the order of the rows is the order
// of play: the second row is "Mission 2" and asks for 10 double jumps in one run. Surplus rows
// fail to compile, but a missing row or entry compiles and is filled with zeros, that is type None
// with target 0, so change kMissionLevels or kMissionsPerLevel together with this table.
constexpr Row kLevels[kMissionLevels][kMissionsPerLevel] = {
    {{T::Berries, 50, C}, {T::SingleJump, 15, R}, {T::Distance, 500, C}},
    {{T::DoubleJump, 10, R}, {T::FanCount, 500, C}, {T::ShootFireball, 10, C}},
    {{T::Berries, 150, C}, {T::Distance, 400, R}, {T::Magnet, 1, C}},
    {{T::FireballBreakingStones, 5, C}, {T::SingleJump, 30, R}, {T::Shield, 1, C}},
    {{T::FanCount, 1500, C}, {T::DoubleJump, 20, C}, {T::Fly, 1, C}},
    {{T::Berries, 100, R}, {T::Distance, 2000, C}, {T::Revive, 1, C}},
    {{T::BerriesWithMagnet, 30, C}, {T::FireballBreakingSpider, 5, C}, {T::Distance, 700, R}},
    {{T::FanCount, 1000, R}, {T::ShootFireball, 40, C}, {T::Magnet, 3, C}},
    {{T::BerriesWhileFlying, 30, C}, {T::DoubleJump, 25, R}, {T::FireballBreakingInsect, 3, C}},
    {{T::Distance, 4000, C}, {T::Berries, 400, C}, {T::DistanceWithShield, 200, C}},
    {{T::FireballBreakingStones, 15, C}, {T::SingleJump, 50, R}, {T::Fly, 3, C}},
    {{T::FanCount, 5000, C}, {T::Berries, 150, R}, {T::Shield, 3, C}},
    {{T::DestroyByFireball, 25, C}, {T::Distance, 1000, R}, {T::DoubleJump, 60, C}},
    {{T::BerriesWithMagnet, 80, C}, {T::ShootFireball, 30, R}, {T::Revive, 2, C}},
    {{T::FanCount, 2000, R}, {T::FireballBreakingSpider, 12, C}, {T::Magnet, 5, C}},
    {{T::Distance, 7000, C}, {T::BerriesWhileFlying, 60, C}, {T::SingleJump, 80, R}},
    {{T::Berries, 800, C}, {T::DistanceWithShield, 500, C}, {T::FireballBreakingCasper, 3, C}},
    {{T::FanCount, 10000, C}, {T::DoubleJump, 40, R}, {T::Fly, 5, C}},
    {{T::FireballBreakingStones, 30, C}, {T::Berries, 250, R}, {T::Shield, 5, C}},
    {{T::Distance, 1500, R}, {T::FireballBreakingEyeCandy, 3, C}, {T::ShootFireball, 150, C}},
    {{T::FanCount, 3500, R}, {T::BerriesWithMagnet, 150, C}, {T::Revive, 3, C}},
    {{T::Distance, 10000, C}, {T::FireballBreakingInsect, 10, C}, {T::SingleJump, 120, R}},
    {{T::Berries, 1500, C}, {T::Magnet, 8, C}, {T::DoubleJump, 60, R}},
    {{T::FanCount, 20000, C}, {T::FireballBreakingScareBox, 3, C}, {T::Fly, 8, C}},
    {{T::Distance, 2000, R}, {T::BerriesWhileFlying, 120, C}, {T::FireballBreakingSpider, 25, C}},
    {{T::Berries, 350, R}, {T::DistanceWithShield, 1000, C}, {T::ShootFireball, 60, R}},
    {{T::FanCount, 5000, R}, {T::FireballBreakingStones, 50, C}, {T::Shield, 8, C}},
    {{T::Distance, 15000, C}, {T::DoubleJump, 150, C}, {T::FireballBreakingCasper, 8, C}},
    {{T::BerriesWithMagnet, 250, C}, {T::SingleJump, 200, R}, {T::Revive, 4, C}},
    {{T::FanCount, 35000, C}, {T::Berries, 2500, C}, {T::FireballBreakingEyeCandy, 8, C}},
    {{T::Distance, 2500, R}, {T::Fly, 12, C}, {T::FireballBreakingInsect, 20, C}},
    {{T::Berries, 450, R}, {T::Magnet, 12, C}, {T::DestroyByFireball, 100, C}},
    {{T::FanCount, 7000, R}, {T::BerriesWhileFlying, 200, C}, {T::FireballBreakingScareBox, 8, C}},
    {{T::Distance, 20000, C}, {T::DoubleJump, 100, R}, {T::Shield, 12, C}},
    {{T::ShootFireball, 400, C}, {T::DistanceWithShield, 2000, C}, {T::Revive, 5, C}},
    {{T::FanCount, 50000, C}, {T::Berries, 3500, C}, {T::SingleJump, 300, R}},
    {{T::Distance, 3000, R}, {T::BerriesWithMagnet, 400, C}, {T::FireballBreakingSpider, 50, C}},
    {{T::Berries, 600, R}, {T::FireballBreakingStones, 80, C}, {T::Fly, 15, C}},
    {{T::FanCount, 10000, R}, {T::Magnet, 15, C}, {T::DoubleJump, 300, C}},
    {{T::Distance, 30000, C}, {T::Berries, 5000, C}, {T::ShootFireball, 100, R}},
};

// Descriptions hold "XX" where the target goes; the panel and the banner fill it in.
std::string descriptionOf(T type) {
    // Answered before MissionTexts is asked, with "XX" already in place, so this type does not
    // depend on a "{0}" in its text.
    if (type == T::DestroyByFireball) return "Destroy XX obstacles with fireballs";
    const MissionTexts texts;
    std::string d = texts.forType(type);
    // Swaps the three characters of the first "{0}" for "XX"; a second one would stay. The text
    // must contain the marker: without it find() gives npos and replace() throws
    // std::out_of_range, so check this when giving a new type to a level.
    d.replace(d.find("{0}"), 3, "XX");
    return d;
}

// Walks kLevels in order and makes one Missions entry per row, with the descriptions worked out
// here so that the rows need only a type, a target and a flag.
MissionSets build() {
    MissionSets table;
    for (int i = 0; i < kMissionLevels; ++i) {
        Missions level;
        // Names count from 1 while the index counts from 0: MissionSet[0] is "Mission 1".
        level.missionNumber = "Mission " + std::to_string(i + 1);
        for (const Row& r : kLevels[i])
            level.MissionInfo.emplace_back(descriptionOf(r.type), r.type, r.target, r.cumulative);
        // The level is moved out, which is fine because the next pass declares a fresh one.
        table.MissionSet.push_back(std::move(level));
    }
    return table;
}

}  // namespace

// The table is built at the first call and shared by later ones, so callers may keep the reference
// while the program runs. Initialisation of a local static is thread-safe in C++; if build()
// throws, the next call tries again.
const MissionSets& defaultMissionTable() {
    static const MissionSets table = build();
    return table;
}

}  // namespace zoomaloo
