#include "game/scenes/background_birds.h"

#include <memory>

#include "engine/animation/animator.h"
#include "engine/core/world.h"
#include "engine/render/sprite_renderer.h"
#include "game/run/level_manager.h"
#include "game/scenes/scene_kit.h"

namespace zoomaloo::scene {

namespace {

std::shared_ptr<const engine::AnimatorController> flapping(float framesPerSecond) {
    auto c = std::make_shared<engine::AnimatorController>();
    engine::AnimationClip clip;
    clip.name = "flap";
    clip.frames = {"enemies/albatross_1", "enemies/albatross_2"};
    clip.frameRate = framesPerSecond;
    c->addState("Flap", std::move(clip));
    return c;
}

struct BirdPlace {
    const char* name;
    engine::Vec3 pivot;  // local to the backdrop
    float scale;
    float flapsPerSecond;  // two frames a flap
};

// High in the sky between the clouds, one on either side of the view's middle and not under
// the run display's badges; far away, so small and pale.
constexpr BirdPlace kBirds[2] = {
    {"Bird1", {-4.5f, 3.4f, 0}, 0.34f, 2.5f},
    {"Bird2", {5.0f, 4.2f, 0}, 0.28f, 3.0f},
};
constexpr float kLoopRadius = 0.9f;

}  // namespace

void makeBackgroundBirds(engine::World& world, LevelManager& level) {
    engine::GameObject* backdrop = world.find("Parallax");
    for (const BirdPlace& b : kBirds) {
        engine::GameObject& pivot = world.createObject(b.name, backdrop);
        pivot.transform().setLocalPosition(b.pivot);
        pivot.transform().setLocalEulerAngles({0, 0, 180});
        // Below the pivot once turned: a counter-clockwise loop starts forwards and up.
        engine::SpriteRenderer& picture =
            kit::makeSprite(world, &pivot, "Picture", "enemies/albatross_1", {0, kLoopRadius, 0},
                            "Background", 3, b.scale);
        picture.transform().setLocalEulerAngles({0, 0, 180});
        picture.setColor(engine::Color{0.86f, 0.92f, 1.0f, 0.9f});
        picture.gameObject().addComponent<engine::Animator>(flapping(2 * b.flapsPerSecond));
        level.birds.push_back(&pivot);
    }
}

}  // namespace zoomaloo::scene
