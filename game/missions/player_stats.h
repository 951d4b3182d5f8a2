#pragma once

#include <cstdint>

#include "game/missions/mission_types.h"

namespace zoomaloo {

// The mission statistics, stored as JSON under "MissionsData". Member names and order are the
// stored format. Counters advance only while an open mission of their type exists.
struct PlayerStats {
    float FanCount = 0;
    float DistanceCount = 0;
    float DistanceWithShieldCount = 0;
    float NoOfDoubleJumpCount = 0;
    float MagnetPowerUseCount = 0;
    float ShieldPowerUseCount = 0;
    float StoneBreakCount = 0;
    float CasperBreakCount = 0;
    float EyeCandyBreakCount = 0;
    float InsectBreakCount = 0;
    float ScareBoxBreakCount = 0;
    float SpiderBreakCount = 0;
    float BerriesCount = 0;
    float ReviveCount = 0;
    float NoOfSingleJumpCount = 0;
    float CheckpointPassed = 0;
    float BerriesWithMagnet = 0;
    float DestroyByFireball = 0;
    float FlyCount = 0;
    float FireballShootCount = 0;
    float BerriesWhileFlying = 0;
    // A level number kept by an earlier version of the record; -1 once moved to the player record.
    std::int32_t currentMissionSet = 0;
    bool IsMission1Completed = false;
    bool IsMission2Completed = false;
    bool IsMission3Completed = false;

    template <class V>
    void fields(V& v) {
        v("FanCount", FanCount);
        v("DistanceCount", DistanceCount);
        v("DistanceWithShieldCount", DistanceWithShieldCount);
        v("NoOfDoubleJumpCount", NoOfDoubleJumpCount);
        v("MagnetPowerUseCount", MagnetPowerUseCount);
        v("ShieldPowerUseCount", ShieldPowerUseCount);
        v("StoneBreakCount", StoneBreakCount);
        v("CasperBreakCount", CasperBreakCount);
        v("EyeCandyBreakCount", EyeCandyBreakCount);
        v("InsectBreakCount", InsectBreakCount);
        v("ScareBoxBreakCount", ScareBoxBreakCount);
        v("SpiderBreakCount", SpiderBreakCount);
        v("BerriesCount", BerriesCount);
        v("ReviveCount", ReviveCount);
        v("NoOfSingleJumpCount", NoOfSingleJumpCount);
        v("CheckpointPassed", CheckpointPassed);
        v("BerriesWithMagnet", BerriesWithMagnet);
        v("DestroyByFireball", DestroyByFireball);
        v("FlyCount", FlyCount);
        v("FireballShootCount", FireballShootCount);
        v("BerriesWhileFlying", BerriesWhileFlying);
        v("currentMissionSet", currentMissionSet);
        v("IsMission1Completed", IsMission1Completed);
        v("IsMission2Completed", IsMission2Completed);
        v("IsMission3Completed", IsMission3Completed);
    }

    // The counter a mission type advances, or null for None and values outside 1..20. A table
    // lookup: the progress report calls it several times per physics step.
    [[nodiscard]] float* counterFor(int type) noexcept {
        using C = float PlayerStats::*;
        static constexpr C kCounters[] = {
            nullptr,                                // None
            &PlayerStats::BerriesCount,             // Berries
            &PlayerStats::BerriesWhileFlying,       // BerriesWhileFlying
            &PlayerStats::BerriesWithMagnet,        // BerriesWithMagnet
            &PlayerStats::DestroyByFireball,        // DestroyByFireball
            &PlayerStats::DistanceCount,            // Distance
            &PlayerStats::DistanceWithShieldCount,  // DistanceWithShield
            &PlayerStats::NoOfDoubleJumpCount,      // DoubleJump
            &PlayerStats::FanCount,                 // FanCount
            &PlayerStats::StoneBreakCount,          // FireballBreakingStones
            &PlayerStats::CasperBreakCount,         // FireballBreakingCasper
            &PlayerStats::EyeCandyBreakCount,       // FireballBreakingEyeCandy
            &PlayerStats::InsectBreakCount,         // FireballBreakingInsect
            &PlayerStats::ScareBoxBreakCount,       // FireballBreakingScareBox
            &PlayerStats::SpiderBreakCount,         // FireballBreakingSpider
            &PlayerStats::FlyCount,                 // Fly
            &PlayerStats::MagnetPowerUseCount,      // Magnet
            &PlayerStats::ReviveCount,              // Revive
            &PlayerStats::ShieldPowerUseCount,      // Shield
            &PlayerStats::FireballShootCount,       // ShootFireball
            &PlayerStats::NoOfSingleJumpCount,      // SingleJump
        };
        if (type <= 0 || type >= static_cast<int>(std::size(kCounters))) return nullptr;
        return &(this->*kCounters[type]);
    }

    // Every counter (CheckpointPassed too) back to 0; `hard` also clears the completed flags.
    void resetCounters(bool hard) noexcept {
        const std::int32_t level = currentMissionSet;
        const bool done[3] = {IsMission1Completed, IsMission2Completed, IsMission3Completed};
        *this = PlayerStats{};
        currentMissionSet = level;
        if (!hard) {
            IsMission1Completed = done[0];
            IsMission2Completed = done[1];
            IsMission3Completed = done[2];
        }
    }

    [[nodiscard]] bool& completedFlag(int slot) noexcept {
        return slot == 1   ? IsMission1Completed
               : slot == 2 ? IsMission2Completed
                           : IsMission3Completed;
    }
};

}  // namespace zoomaloo
