#pragma once

// The few outside calls every hazard makes: the game status, sounds and mission reports. Each
// tolerates a missing manager (menus, tools and tests build scenes without them).
#include "framework/core/game_manager.h"
#include "game/missions/mission_manager.h"
#include "game/shell/audio_manager.h"

namespace zoomaloo::hazard {

[[nodiscard]] inline framework::GameStatus status() {
    auto* gm = framework::GameManager::instance();
    return gm ? gm->status() : framework::GameStatus::None;
}

inline void play(AudioManager::ClipType type) {
    if (AudioManager::instance) AudioManager::instance->PlaySound(type);
}

inline void report(MissionData::MissionTypes type, float value) {
    if (MissionManager::instance) MissionManager::instance->checkAchievementProgress(type, value);
}

}  // namespace zoomaloo::hazard
