#pragma once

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
    // The caps offered, in order: unlimited (0), 60 and 30 frames per second.
    static constexpr int kCaps[] = {0, 60, 30};

    bool reducedMotion = false;
    bool largeButtons = false;
    int frameRateCap = 0;

    // Unknown stored values fall back to the defaults.
    [[nodiscard]] static ComfortSettings read(const engine::Settings& store);
    void write(engine::Settings& store) const;
    // The cap after `frameRateCap` in kCaps (wrapping).
    [[nodiscard]] int nextCap() const;
};

// The touch buttons' scale with the larger-buttons setting.
inline constexpr float kLargeButtonScale = 1.35f;

// Applies the settings to the world now: the frame-rate cap and the run's touch buttons
// ("FireButton", "SpecialFireButton", "PauseButton").
void applyComfort(engine::World& world, const ComfortSettings& settings);

}  // namespace zoomaloo
