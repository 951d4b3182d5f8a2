/*
 * Turns lists of sprite names into animation clips and single-state controllers for the scene
 * templates. loopController builds on clip, and its result is shared and read-only, so many
 * animators can use one controller.
 */
#include "game/scenes/animation_kit.h"

#include <utility>

namespace zoomaloo::scene {

engine::AnimationClip clip(std::string name, std::vector<std::string> frames, float fps,
                           bool loop) {
    engine::AnimationClip c;
    c.name = std::move(name);
    c.frames = std::move(frames);
    c.frameRate = fps;
    c.loop = loop;
    return c;
}

std::shared_ptr<const engine::AnimatorController> loopController(std::string name,
                                                                 std::vector<std::string> frames,
                                                                 float fps) {
    auto c = std::make_shared<engine::AnimatorController>();
    // name serves as both the state's and the clip's name, so it is copied; moving it into one
    // argument could leave the other empty.
    c->addState(name, clip(name, std::move(frames), fps, true));
    return c;
}

std::vector<std::string> explosionFrames() {
    return {"effects/explosion_1", "effects/explosion_2", "effects/explosion_3",
            "effects/explosion_4"};
}

}  // namespace zoomaloo::scene
