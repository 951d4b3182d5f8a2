#pragma once

#include <cstddef>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace zoomaloo {

// The copies of the characters' explosion, kept by the scene rather than by a character: a
// character that dies (its death shows one) or is swapped in the menu leaves them to the next,
// so neither a revive nor a character change adds copies. Copies are made when a character
// starts, never during play.
class ExplosionPool : public engine::Behaviour<ExplosionPool> {
  public:
    static constexpr const char* kObjectName = "HooflingExplosions";
    static constexpr std::size_t kCopiesPerEffect = 2;

    // The scene's pool, made on first use on an object of the scene (it goes with the scene).
    [[nodiscard]] static ExplosionPool& of(engine::World& world);

    // Makes the copies of `effect` unless they exist.
    void prepare(const engine::GameObject& effect);
    // Shows the next copy of `effect` at `at`; a copy still showing starts over. Nothing when
    // `effect` was not prepared.
    void show(const engine::GameObject& effect, engine::Vec3 at);
    [[nodiscard]] std::size_t copyCount() const;

  private:
    struct Copies {
        const engine::GameObject* effect = nullptr;
        std::vector<engine::GameObject*> objects;
        std::size_t next = 0;
    };
    std::vector<Copies> copies_;
};

}  // namespace zoomaloo
