#pragma once

#include <string>

#include "engine/core/component.h"

namespace engine {
class World;
}

namespace zoomaloo {

// Plays the game by itself for demos, soak tests and benchmarks. It sees what a player sees: the
// character, the platforms and obstacles ahead (by looking along rays), the menu's play button;
// and it acts as a player does, through the main action of the input. It reads no hidden state.
class BotPlayer : public engine::Behaviour<BotPlayer> {
  public:
    // Seconds the bot waits on the menu before pressing play.
    float MenuDelay = 1.0f;
    // How far ahead it looks, in seconds of travel at the current scroll speed.
    float LookAheadSeconds = 0.22f;

    // From now on every load of the game scene gets a bot (the app's --bot).
    static void enable(engine::World& world);

    void start() override;
    void update() override;
    void inspect(engine::Inspector& inspector) override;

    // The longest run so far, in metres, and how many runs ended.
    [[nodiscard]] float bestDistance() const { return bestDistance_; }

  private:
    void press(float holdSeconds);
    void releaseIfDue();
    [[nodiscard]] bool groundBelow(float x, float fromY, float depth) const;
    [[nodiscard]] bool obstacleAhead(float fromX, float feetY, float length) const;

    double menuSince_ = -1;
    bool holding_ = false;
    double releaseAt_ = 0;
    int airJumps_ = 0;
    bool wasGrounded_ = true;
    float bestDistance_ = 0;
    static float bestEver_;
};

}  // namespace zoomaloo
