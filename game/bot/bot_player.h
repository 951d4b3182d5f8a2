#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/world_instance.h"
#include "game/bot/bot_planner.h"
#include "game/bot/bot_view.h"

namespace engine {
class World;
}

namespace zoomaloo {

// Plays the game by itself for demos, soak tests and benchmarks. It sees what a player sees:
// the character, the platforms, hazards and pick-ups inside the camera's view, its hearts and
// the fire button; and it acts as a player does, through the main action of the input and the
// on-screen fire button. It reads no hidden state: beyond the view's edge it only expects the
// ground chain to go on as its pieces and holes always do.
class BotPlayer : public engine::Behaviour<BotPlayer> {
  public:
    // Seconds the bot waits on the menu before pressing play.
    float MenuDelay = 1.0f;
    // How far ahead a hole or an obstacle must be before the bot starts weighing jumps, in
    // seconds of running.
    float LookAheadSeconds = 0.4f;

    // From now on every load of the game scene gets a bot (the app's --bot).
    static void enable(engine::World& world);

    void start() override;
    void lateUpdate() override;
    void inspect(engine::Inspector& inspector) override;

    // The longest run so far, in metres.
    [[nodiscard]] float bestDistance() const { return bestDistance_; }
    // Frames of arc simulated since the bot started: its planning work.
    [[nodiscard]] std::uint64_t simulatedSteps() const { return planner_.steps; }
    // The last frame's choice, for tuning: the score of the best plan (or NaN when the bot did
    // not plan) and what it did: '-' nothing, 'J' jump, 'R' release, 'F' fire.
    struct Decision {
        float score;
        char action;
        float landIn = -1;  // seconds until the plan lands (-1: it does not)
        float nextVy = 0;   // the model's rise speed after the next frame (NaN: not flying)
        int hits = 0;       // hazards the chosen plan meets
        bot::Plan plan{};   // the chosen plan and what the planner expects of it
        bot::Outcome outcome{};
    };
    [[nodiscard]] Decision lastDecision() const { return decision_; }
    [[nodiscard]] const bot::BotView& view() const { return view_; }
    // How far the physics clock is thought to lag the frame clock.
    [[nodiscard]] float physicsLag() const { return physicsLag_; }

  private:
    void press(float holdSeconds);
    void release();
    void advancePhysicsLag();
    void settleSlowdowns();
    void trackPhysicsLag(float y, float vy, bool grounded);
    struct Choice {
        bot::Plan plan;
        bot::Outcome outcome;
        float score = -1e30f;
        int delay = 0;  // frames to wait before it starts
        float landIn = -1;
        bool fire = false;  // it counts on a fireball shot now
    };
    static constexpr std::size_t kShortlist = 3;
    // A landing from which every next jump tried fails is a trap.
    static constexpr float kTrap = -500.0f;
    static constexpr float kTrapCost = 200.0f;
    // A shot spent now is not there for what comes within the next second.
    static constexpr float kShotCost = 3.0f;
    void shortlist(const bot::Plan& p, const bot::Outcome& o, float score, int delay, bool fire);
    // Simulates a plan (with a shot on the way when that breaks what it meets) and shortlists it.
    void weigh(const bot::Start& s, const bot::Plan& p, float bonus, int delay);
    void fire();
    Choice bestOfShortlist(const bot::Start& s);
    void ringIfCornered(const bot::Start& s, const bot::Outcome& o);
    void planOnGround(const bot::Start& s);
    void planInAir(const bot::Start& s);
    void fireWhenLinedUp(const bot::Start& s);
    [[nodiscard]] bool onMyWay(const bot::Start& s, const bot::Hazard& h) const;
    [[nodiscard]] bool fireReady() const;
    [[nodiscard]] bool risingNow() const;

    bot::BotView view_;
    std::vector<Choice> shortlist_;
    std::uint64_t threats_ = 0;  // hazards the chosen plan meets
    bot::BotPlanner planner_{view_};
    Decision decision_{0, '-'};
    double menuSince_ = -1;
    bool holding_ = false;
    double releaseAt_ = 0;   // planned end of the press held now
    double lastPress_ = -1;  // time of the last jump press
    int jumpsLeft_ = 2;
    int slowdowns_ = 0;  // release routines that resume in the next frame
    float endVy_ = 0;    // the rise the bot's actions left at the end of the last frame
    int groundMask_ = 0;
    double lag_ = 0.01;
    int stepsThisFrame_ = 0;
    float physicsLag_ = 0.01f;
    float lastY_ = 0;
    bool wasGrounded_ = true;
    float bestDistance_ = 0;
    // The best distance of this world's runs (each run is a fresh scene).
    static inline engine::WorldValue<float, struct BotBestEverTag> bestEver_;
};

}  // namespace zoomaloo
