#pragma once

// The shop's and the power-ups' sounds: a clip through the scene's sound player, nothing in a
// scene without one.

#include "game/shell/audio_manager.h"

namespace zoomaloo::shop {

inline void playSound(AudioManager::ClipType clip) {
    if (AudioManager::instance) AudioManager::instance->PlaySound(clip);
}

}  // namespace zoomaloo::shop
