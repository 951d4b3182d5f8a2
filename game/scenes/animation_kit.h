#pragma once

// Small builders for the sprite animations of scene templates.
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/animation_clip.h"
#include "engine/animation/animator_controller.h"

namespace zoomaloo::scene {

engine::AnimationClip clip(std::string name, std::vector<std::string> frames, float fps, bool loop);

// A controller with one looping state.
std::shared_ptr<const engine::AnimatorController> loopController(std::string name,
                                                                 std::vector<std::string> frames,
                                                                 float fps);

// The four frames of the shared explosion burst.
std::vector<std::string> explosionFrames();

}  // namespace zoomaloo::scene
