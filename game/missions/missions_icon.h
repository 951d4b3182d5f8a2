/*
 * Links mission type numbers to sprite names. The names are plain string members with defaults,
 * and forType picks one of them for a type and returns its address instead of a copy. Such a
 * pointer therefore shows later changes to the member and must not outlive the MissionsIcon it
 * came from.
 */
#pragma once

#include <string>

#include "game/missions/mission_types.h"

namespace zoomaloo {

// The sprites of the mission icons. Several types share a picture (1 to 3 show Berries, 4 shows
// ShootFireball, 6 shows Distance) although each has its own field.
struct MissionsIcon {
    std::string Berries = "ui/icon_berry";
    std::string BerriesWhileFlying = "ui/icon_berry";
    std::string BerriesWithMagnet = "ui/icon_berry";
    // No mission type stands for a checkpoint, so forType never returns this one; it has to be
    // read by its member name.
    std::string Checkpoint = "pickups/checkpoint_flag_1";
    // forType answers this type with ShootFireball, so changing the string here does not change
    // what forType gives.
    std::string DestroyByFireball = "effects/fireball_1";
    std::string Distance = "ui/icon_distance";
    std::string DistanceWithShield = "ui/icon_distance";
    std::string DoubleJump = "characters/hoofling_00_double_jump";
    std::string FanCount = "ui/icon_fan";
    std::string FireballBreakingStones = "obstacles/normal_Stones";
    std::string FireballBreakingCasper = "obstacles/halloween_Casper";
    // The sprite name says CandyEye where the member and the mission type say EyeCandy; a search
    // for one spelling misses the other.
    std::string FireballBreakingEyeCandy = "obstacles/halloween_CandyEye";
    std::string FireballBreakingInsect = "obstacles/normal_Insect";
    std::string FireballBreakingScareBox = "obstacles/halloween_ScareBox";
    std::string FireballBreakingSpider = "obstacles/night_Spider";
    std::string Fly = "pickups/powerup_fly";
    std::string Magnet = "pickups/powerup_magnet";
    std::string Revive = "ui/icon_heart";
    std::string Shield = "pickups/powerup_shield";
    std::string ShootFireball = "effects/fireball_1";
    std::string SingleJump = "characters/hoofling_00_jump";

    // The icon shown for a type (the shared pictures above); empty for None and unknown values.
    [[nodiscard]] const std::string* forType(int type) const {
        using T = MissionData::MissionTypes;
        // The enum has int as its fixed underlying type, so casting any int is well defined, and a
        // number without an enumerator simply falls to the default. Type 3 yields the address of
        // Berries, type 21 yields null.
        switch (static_cast<T>(type)) {
            case T::Berries:
            case T::BerriesWhileFlying:
            case T::BerriesWithMagnet:
                return &Berries;
            case T::DestroyByFireball:
            case T::ShootFireball:
                return &ShootFireball;
            case T::Distance:
            case T::DistanceWithShield:
                return &Distance;
            case T::DoubleJump:
                return &DoubleJump;
            case T::FanCount:
                return &FanCount;
            case T::FireballBreakingStones:
                return &FireballBreakingStones;
            case T::FireballBreakingCasper:
                return &FireballBreakingCasper;
            case T::FireballBreakingEyeCandy:
                return &FireballBreakingEyeCandy;
            case T::FireballBreakingInsect:
                return &FireballBreakingInsect;
            case T::FireballBreakingScareBox:
                return &FireballBreakingScareBox;
            case T::FireballBreakingSpider:
                return &FireballBreakingSpider;
            case T::Fly:
                return &Fly;
            case T::Magnet:
                return &Magnet;
            case T::Revive:
                return &Revive;
            case T::Shield:
                return &Shield;
            case T::SingleJump:
                return &SingleJump;
            // Reached by None (0), negative numbers and numbers above 20. Callers must test for
            // null before using the result, and a newly added mission type has no icon until it
            // gets a case above.
            default:
                return nullptr;
        }
    }
};

}  // namespace zoomaloo
