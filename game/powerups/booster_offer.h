#pragma once

// Offers the booster panel as the player starts a run from the menu: the panel comes up, and the
// run starts when the player goes on or by itself after a few seconds (a purchase starts the
// wait again). Offered only to a player past the tutorial who can afford at least one upgrade:
// the panel is a chance to spend berries before running, not a gate before every run.

#include <functional>

#include "engine/core/component.h"
#include "engine/core/world_instance.h"

namespace engine {
class GameObject;
class Image;
}  // namespace engine

namespace zoomaloo {

class BoosterOffer : public engine::Behaviour<BoosterOffer> {
  public:
    static inline engine::WorldInstance<BoosterOffer> Instance;
    static constexpr float kWaitSeconds = 6.0f;

    engine::GameObject* panel = nullptr;  // the booster panel's root (dim, panel, rows)
    engine::Image* waitFill = nullptr;    // the bar that empties while the run waits

    void onCreate() override { Instance.claim(*this); }
    void start() override;  // a balance refresh (a purchase) while open restarts the wait
    void onDestroy() override;
    void update() override;  // the wait, on unscaled time
    void inspect(engine::Inspector& inspector) override;

    // True when some power-up below its maximum costs no more than the berry total.
    [[nodiscard]] static bool AnyUpgradeAffordable();
    // Shows the panel and keeps `play` for when the player goes on; false (and `play` dropped)
    // when no offer is due or one is already up.
    bool Offer(std::function<void()> play);
    // Hides the panel (a short shrink) and starts the kept run.
    void Close();
    // A purchase on the panel: the wait starts again.
    void RestartWait() { waitLeft_ = kWaitSeconds; }
    [[nodiscard]] bool isOpen() const { return static_cast<bool>(play_); }

  private:
    std::function<void()> play_;
    float waitLeft_ = 0;
    bool closing_ = false;  // the shrink is on its way; the run starts when it ends
};

// The menu's play: through the booster offer when one is due, at once otherwise; nothing while
// an offer is up.
void playWithBoosterOffer(const std::function<void()>& play);

}  // namespace zoomaloo
