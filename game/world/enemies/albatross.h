#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/random/random.h"
#include "game/world/enemies/free_moving_character.h"

namespace framework {
class PoolableObject;
}

namespace zoomaloo {

// A bobbing albatross in the scenery: y = start y + Amplitude × sin(Frequency × (time + phase)),
// with a random phase in [0, 100] so that a flock does not bob in step. A pooled one bobs about
// the place its spawner put it each time (it listens to its poolable part's spawn-complete).
class AlbatrossNPC : public engine::Behaviour<AlbatrossNPC> {
  public:
    float Amplitude = 2;
    float Frequency = 2;
    engine::Vec3 _newPosition;
    engine::Vec3 _startPosition;
    float _randomPhase = 0;

    void onCreate() override;
    void start() override;
    void onEnable() override;
    void onDisable() override;
    void update() override;
    void remapReferences(const engine::CloneMap& map) override;
    void inspect(engine::Inspector& inspector) override;

    void HandleAlbatrossMovement();

  private:
    framework::PoolableObject* poolable_ = nullptr;
};

// The albatross the player can fly: steered left and right, bobbing by one unit, its body
// tilting into the turn.
class AlbatrossController : public engine::Behaviour<AlbatrossController, FreeMovingCharacter> {
  public:
    engine::GameObject* AlbatrossBody = nullptr;
    float MaximumAlbatrossRotation = 45;
    float Frequency = 2;
    engine::Vec3 _startPosition;
    float _randomPhase = 0;

    AlbatrossController();
    void start() override;
    void update() override;
    void remapReferences(const engine::CloneMap& map) override;
    void inspect(engine::Inspector& inspector) override;

    void HandleAlbatrossMovement();
};

// A phase in [0, 100] from the scene's random source.
float albatrossPhase(engine::World& world);

}  // namespace zoomaloo
