#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/world_system.h"
#include "engine/tween/tween_record.h"

namespace engine {

class World;
class TweenHandle;

// Runs every tween of a world in the frame pass (after delayed calls and routines). Scaled tweens
// advance by the frame's scaled step and stand still at time scale 0; unscaled ones advance by
// the real step. A tween advances by the steps of frames that began after it was made: one made
// in a hook or routine starts (start callback, start value shown) in that frame's pass without
// moving. Records are pooled and reused: no allocation per frame in a steady state.
class TweenSystem final : public WorldSystem {
  public:
    explicit TweenSystem(World& world, std::size_t reserve = 1024);
    TweenSystem(const TweenSystem&) = delete;
    TweenSystem& operator=(const TweenSystem&) = delete;
    ~TweenSystem() override;

    // The world's tween system, added on first use when the world has none.
    static TweenSystem& of(World& world);

    [[nodiscard]] World& world() const { return world_; }

    // Ease of tweens created from now on that do not set their own (OutQuad at first).
    void setDefaultEase(Ease ease) { defaultEase_ = ease; }
    [[nodiscard]] Ease defaultEase() const { return defaultEase_; }

    // A new tween of `kind` bound to `object` (may be null) and named by `key`. Filled in by the
    // tween functions (see tween.h); it starts running in this frame's pass.
    TweenHandle create(TweenKind kind, float duration, GameObject* object, const void* key);

    // Marks a tween dead; it receives no more callbacks. False when it had already ended.
    bool kill(TweenId id);
    // Every tween whose key is `key`; returns how many.
    std::size_t killKey(const void* key);
    // Every tween bound to `object` (transform tweens and owned colour and value tweens).
    std::size_t killObject(const GameObject* object);
    std::size_t killAll();
    // Jumps to the end value, runs the update and complete callbacks, and ends the tween
    // (a tween looping forever ends where its current cycle would).
    bool complete(TweenId id);

    [[nodiscard]] bool isTweeningKey(const void* key) const;
    [[nodiscard]] bool isTweeningObject(const GameObject* object) const;
    [[nodiscard]] bool alive(TweenId id) const;
    // Waiting or running tweens.
    [[nodiscard]] std::size_t activeCount() const;
    // Records ever made (the pool's size): stays flat in a steady state.
    [[nodiscard]] std::size_t poolSize() const { return blocks_.size() * kBlockSize; }

    // ---- WorldSystem ----
    void frame(float dt) override;
    void objectDestroyed(GameObject& object) override;
    void componentDestroyed(Component& component) override;
    // Tweens bound to no object or component end with the scene: their callbacks most likely
    // point into it. Bind a tween to a surviving object to keep it across loads.
    void sceneUnloaded() override;

    // The live record behind a handle (null once it ended), for the tween functions to fill in.
    [[nodiscard]] TweenRecord* recordOf(const TweenHandle& handle);

    // ---- For TweenHandle ----
    [[nodiscard]] TweenRecord* find(std::uint32_t index, TweenId id);
    [[nodiscard]] const TweenRecord* find(std::uint32_t index, TweenId id) const;
    // Writes the record's start value to its target now (setFrom shows it during the delay).
    void applyFrom(TweenRecord& r);
    // Drops the record with `component` when that is destroyed.
    void bindComponent(TweenRecord& r, const Component* component);
    void bindObject(TweenRecord& r, GameObject* object);

  private:
    static constexpr std::size_t kBlockSize = 256;
    struct Block {
        std::array<TweenRecord, kBlockSize> records;
    };

    [[nodiscard]] TweenRecord& at(std::uint32_t index) {
        return blocks_[index / kBlockSize]->records[index % kBlockSize];
    }
    [[nodiscard]] const TweenRecord& at(std::uint32_t index) const {
        return blocks_[index / kBlockSize]->records[index % kBlockSize];
    }
    void grow();
    void markDead(TweenRecord& r);
    void sweep();
    void advance(TweenRecord& r, float dt);
    void begin(TweenRecord& r);
    void capture(TweenRecord& r);
    void applyProgress(TweenRecord& r, float t);
    void finish(TweenRecord& r);
    struct Written {
        float value;  // what onUpdate receives
        int ivalue;   // what onUpdateInt receives
    };
    // Writes the value at eased progress e of the current cycle to the target (no callbacks).
    Written applyValue(TweenRecord& r, float e, float linear);
    // applyValue, then the update callback.
    void write(TweenRecord& r, float e, float linear);

    World& world_;
    std::vector<std::unique_ptr<Block>> blocks_;
    std::vector<std::uint32_t> active_;  // live records in creation order
    std::vector<std::uint32_t> free_;
    std::uint64_t nextId_ = 1;
    std::size_t componentBound_ = 0;  // live records bound to a component
    Ease defaultEase_ = Ease::OutQuad;
    bool inPass_ = false;
    bool dirty_ = false;  // some record died since the last sweep
};

}  // namespace engine
