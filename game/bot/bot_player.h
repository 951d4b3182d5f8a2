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
    // How far ahead it looks for trouble while running, in seconds of travel.
    float LookAheadSeconds = 0.4f;

    // From now on every load of the game scene gets a bot (the app's --bot).
    static void enable(engine::World& world);

    void start() override;
    void update() override;
    void inspect(engine::Inspector& inspector) override;

    // The longest run so far, in metres, and how many runs ended.
    [[nodiscard]] float bestDistance() const { return bestDistance_; }

  private:
    // One way through the next second or two: jump now or not, how long to hold, and when (if
    // at all) the second jump comes and how long it is held; times are seconds from now.
    struct Plan {
        bool jumpNow = false;
        float hold = 0;
        float second = -1;
        float secondHold = 0;
    };
    // Where a plan ends: survived (landed, with a safe stretch after) or not, and when.
    struct Outcome {
        bool ok = false;
        bool safeAfter = false;
        float time = 0;
        float run = 0;  // seconds of clear running after the landing
    };
    struct State {
        float x, y, vy;
        bool holding;    // the press of a jump in progress is still held
        float holdLeft;  // seconds until that press is released
    };

    void press(float holdSeconds);
    void release();
    void releaseIfDue();
    void follow(const Plan& plan);
    [[nodiscard]] Outcome simulate(const State& from, const Plan& plan) const;
    [[nodiscard]] float clearRunTime(float x, float y, float seconds) const;
    [[nodiscard]] bool blocked(float x, float feetY, bool& obstacle) const;
    [[nodiscard]] bool landingAt(float x, float fromY, float toY, float& surfaceY) const;

    double menuSince_ = -1;
    bool holding_ = false;
    double releaseAt_ = 0;
    double secondAt_ = -1;
    float secondHold_ = 0;
    int jumpsLeft_ = 2;
    int previousOk_ = 0;
    unsigned airFrames_ = 0;
    float speed_ = 20;
    int groundMask_ = 0;
    float bestDistance_ = 0;
    static float bestEver_;
};

}  // namespace zoomaloo
