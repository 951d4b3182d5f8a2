#pragma once

#include <vector>

#include "engine/core/component.h"

namespace engine {
class World;
}

namespace framework {
class PlayableCharacter;
}

namespace zoomaloo {

namespace scene {

// A scene with every creature and physics toy in view, to see and touch them: the dragon flaps
// on each tap and blows up on the ground, the albatross steers towards a pointer held near it,
// the rope is cut by holding the pointer on a link, the shark bursts when the dragon dives into
// the water, penguins stand and hang from their sky band, albatrosses bob in the sky.
inline constexpr const char* kCreatureShowcaseScene = "CreatureShowcase";

void buildCreatureShowcase(engine::World& world);

}  // namespace scene

// Keeps the showcase going: steers the albatross, and brings back what was used up (the
// dragon after its explosion, the shark after its burst, the rope once its weight has landed),
// as a pool would in a run.
class CreatureShowcase : public engine::Behaviour<CreatureShowcase> {
  public:
    const engine::GameObject* DragonTemplate = nullptr;
    const engine::GameObject* RopeTemplate = nullptr;
    engine::Vec3 DragonStart;
    engine::Vec3 RopeStart;
    engine::GameObject* dragon = nullptr;
    engine::GameObject* rider = nullptr;
    engine::GameObject* shark = nullptr;
    engine::GameObject* rope = nullptr;
    // The characters the main action goes to (the dragon).
    std::vector<framework::PlayableCharacter*> characters;
    float SteerReach = 2.5f;  // how near the albatross (vertically) a held pointer steers it
    float RestoreAfter = 2.0f;

    void update() override;
    void inspect(engine::Inspector& inspector) override;

    void SpawnDragon();
    void SpawnRope();

  private:
    void steer();
    float dragonDownFor_ = 0;
    float sharkGoneFor_ = 0;
    float ropeDownFor_ = 0;
    int steering_ = 0;
};

}  // namespace zoomaloo
