#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/random/random.h"

namespace engine {
class GameObject;
}

namespace framework {

// Hands out inactive copies of templates made in advance, so that a run creates no objects.
// The copies live under a holder object named after the pool; a handed-out object is still
// inactive: the caller places and activates it.
class ObjectPooler : public engine::Behaviour<ObjectPooler> {
  public:
    // Creates the pool's objects when the pooler starts (or at once with fill()).
    void start() override;
    void onDestroy() override;

    // An inactive object from the pool, or null when every object is in use and the pool may
    // not grow.
    virtual engine::GameObject* GetPooledGameObject() { return nullptr; }
    // Builds the pool now (idempotent): scene builders call it so the first frame has it ready.
    void fill();
    [[nodiscard]] engine::GameObject* holder() const { return holder_; }
    [[nodiscard]] const std::vector<engine::GameObject*>& pooled() const { return pooled_; }

    void remapReferences(const engine::CloneMap& map) override;

  protected:
    virtual void fillObjectPool() {}
    engine::GameObject& addToPool(const engine::GameObject& objectTemplate);
    // A copy made after filling, when every copy is out: the pool is too small for its scene.
    engine::GameObject& grow(const engine::GameObject& objectTemplate);
    engine::Random& random();

    std::vector<engine::GameObject*> pooled_;
    engine::GameObject* holder_ = nullptr;
    std::uint64_t holderId_ = 0;
    bool filled_ = false;
    engine::Random ownRandom_{0x9001};
};

// One template, PoolSize copies.
class SimpleObjectPooler : public engine::Behaviour<SimpleObjectPooler, ObjectPooler> {
  public:
    const engine::GameObject* GameObjectToPool = nullptr;
    int PoolSize = 20;
    bool PoolCanExpand = true;

    engine::GameObject* GetPooledGameObject() override;
    void inspect(engine::Inspector& inspector) override;

  protected:
    void fillObjectPool() override;
};

// Several templates, each with its own count; hands them out in order or at random.
class MultipleObjectPooler : public engine::Behaviour<MultipleObjectPooler, ObjectPooler> {
  public:
    enum class PoolingMethods { OriginalOrder, Random };
    struct PoolEntry {
        const engine::GameObject* GameObjectToPool = nullptr;
        int PoolSize = 5;
        bool PoolCanExpand = false;
        bool Enabled = true;
    };

    std::vector<PoolEntry> Pool;
    PoolingMethods PoolingMethod = PoolingMethods::Random;

    engine::GameObject* GetPooledGameObject() override;
    void inspect(engine::Inspector& inspector) override;

  protected:
    void fillObjectPool() override;

  private:
    engine::GameObject* inactiveCopyOf(const engine::GameObject* objectTemplate);
    std::size_t next_ = 0;
};

}  // namespace framework
