#pragma once

#include "engine/core/component.h"

namespace engine {
class Settings;
class World;
}  // namespace engine

namespace zoomaloo {

// The comfort settings, stored like the volumes and applied at once: reduced motion (no camera
// shake, no pop-in or pulsing of the shell's screens), larger touch buttons in runs, and a
// frame-rate cap.
struct ComfortSettings {
    static constexpr const char* kReducedMotion = "ReducedMotion";
    static constexpr const char* kLargeButtons = "LargeButtons";
    static constexpr const char* kFrameRateCap = "FrameRateCap";
    // The caps offered, in order: 60 (the game's own rate), 30 and unlimited (0) frames per
    // second.
    static constexpr int kCaps[] = {60, 30, 0};
    static constexpr int kGameDefault = 60;

    bool reducedMotion = false;
    bool largeButtons = false;
    int frameRateCap = kGameDefault;

    // Unknown stored values fall back to the defaults.
    [[nodiscard]] static ComfortSettings read(const engine::Settings& store);
    void write(engine::Settings& store) const;
    // The cap after `frameRateCap` in kCaps (wrapping).
    [[nodiscard]] int nextCap() const;
};

// The touch buttons' scale with the larger-buttons setting.
inline constexpr float kLargeButtonScale = 1.35f;

// Applies the settings to the world now: the frame-rate cap and the run's touch buttons
// (the fire, special-fire and pause buttons on the run canvas).
void applyComfort(engine::World& world, const ComfortSettings& settings);

// Applies the stored settings once the scene has started.
class ComfortApplier : public engine::Behaviour<ComfortApplier> {
  public:
    void start() override;
};

}  // namespace zoomaloo
