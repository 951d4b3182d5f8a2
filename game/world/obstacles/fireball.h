#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "game/missions/mission_types.h"

namespace engine {
class SpriteRenderer;
}

namespace zoomaloo {

// The player's projectile. Launched by activation: it starts from its place under the character,
// flies right in world space and burns the first obstacle it touches (not enemy bullets). Burns
// count towards missions, the boss bee's three hits and the break streak. Special-power
// fireballs ride the ring of fire: they are placed and ended by it and only burn.
//
// Needs a kinematic Rigidbody2D and a trigger collider on its object, so that it meets the
// static obstacle triggers. Its effects are shown and hidden, never made during a run: inactive
// children named after `impactPrefab` and `explosionPrefab` (made with the character) move to
// the world at the first launch; a fireball without them copies the templates then, once.
class Fireball : public engine::Behaviour<Fireball> {
  public:
    engine::Vec3 startingPosition;
    engine::Vec3 startRotation;  // kept for the data's sake
    engine::GameObject* parentObject = nullptr;
    const engine::GameObject* impactPrefab = nullptr;
    const engine::GameObject* explosionPrefab = nullptr;
    float FireBallspeed = 40;
    bool stopShooting = false;
    bool visible = false;
    bool IsSpecialPower = false;
    engine::SpriteRenderer* renderer = nullptr;

    static constexpr float kRightEdge = 33;
    // Copies of each effect: a second burn while the first explosion shows gets its own.
    static constexpr std::size_t kEffectCopies = 2;
    // The streak sound plays on this many burns in a row without the player being hit.
    static constexpr int kStreakLength = 5;

    Fireball() = default;
    // Effect copies belong to one fireball and never travel to a clone.
    Fireball(const Fireball& other);

    void onCreate() override;
    void onEnable() override;
    void update() override;
    void onDestroy() override;
    void onTriggerEnter(engine::Collider& other) override;
    void remapReferences(const engine::CloneMap& map) override;
    void inspect(engine::Inspector& inspector) override;

    // The burn of one obstacle (what a trigger contact with an "Obstacles" object does).
    void HitObstacle(engine::GameObject& obstacle);

    // The mission kind a burnt obstacle counts for, by its name ("contains Stone" first, then
    // exact names); none for names outside the table.
    [[nodiscard]] static std::optional<MissionData::MissionTypes> BreakingMission(
        std::string_view obstacleName);

  private:
    struct Effects {
        const engine::GameObject* from = nullptr;
        std::vector<engine::GameObject*> copies;
        std::vector<std::uint64_t> ids;  // to tell a freed copy from a new object at its address
        std::size_t next = 0;
    };
    void prepareEffects();
    void showEffect(Effects& effects, engine::Vec3 at);

    Effects impacts_;
    Effects explosions_;
};

}  // namespace zoomaloo
