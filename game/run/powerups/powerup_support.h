#pragma once

#include "framework/core/game_manager.h"
#include "game/missions/mission_manager.h"
#include "game/shell/audio_manager.h"

// Small null-safe helpers shared by the character and the power-ups: the scene singletons may
// be missing in a stripped scene or a test.
namespace zoomaloo::powerups {

[[nodiscard]] inline framework::GameStatus status() {
    auto* gm = framework::GameManager::instance();
    return gm ? gm->status() : framework::GameStatus::None;
}

inline void report(MissionData::MissionTypes type, float value) {
    if (MissionManager::instance) MissionManager::instance->checkAchievementProgress(type, value);
}

inline void play(AudioManager::ClipType type) {
    if (AudioManager::instance) AudioManager::instance->PlaySound(type);
}

}  // namespace zoomaloo::powerups
