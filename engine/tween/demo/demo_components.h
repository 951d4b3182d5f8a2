#pragma once

#include <array>

#include "engine/core/component.h"
#include "engine/core/inspect.h"
#include "engine/core/math.h"
#include "engine/tween/demo/tween_demo.h"

namespace engine::demo {

// The colour a demo object would be drawn with, when no renderer colour is plugged in.
struct DemoTint : Behaviour<DemoTint> {
    Color color = Color::white();
    void inspect(Inspector& in) override { in.field("color", color); }
};

// A number for a text to show; counted up by a tween.
struct DemoCounter : Behaviour<DemoCounter> {
    int value = 0;
    void inspect(Inspector& in) override { in.field("value", value); }
};

// Spawns a drop every `spawnEvery` seconds from a routine; each falls with a bounce while it
// fades and is destroyed when it lands, or by the routine once more than `maxDrops` exist.
class DemoSpawner : public Behaviour<DemoSpawner> {
  public:
    TweenDemoOptions options;
    int spawned = 0;
    int destroyedByTimer = 0;

    void start() override;
    void inspect(Inspector& in) override;
    [[nodiscard]] int liveDrops() const;

  private:
    Routine spawnLoop();
    void spawnOne();
    void forget(GameObject* drop);

    static constexpr int kRing = 32;
    std::array<GameObject*, kRing> drops_{};  // oldest first, in spawn order
    int head_ = 0, count_ = 0;
    std::uint32_t seed_ = 12345;
};

// Holds the time scale at 0 for two seconds out of every eight, on unscaled time.
struct DemoPauser : Behaviour<DemoPauser> {
    int pauses = 0;
    void start() override;
    void inspect(Inspector& in) override { in.field("pauses", pauses); }
};

}  // namespace engine::demo
