#include "game/bot/bot_player.h"

#include <algorithm>
#include <vector>

#include "engine/core/inspect.h"
#include "engine/core/service_registry.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/ui/button.h"
#include "framework/core/game_manager.h"
#include "game/run/constants.h"
#include "game/run/jumper.h"
#include "game/run/level_manager.h"

namespace zoomaloo {

float BotPlayer::bestEver_ = 0;

namespace {
using framework::GameStatus;

// The jump as the character performs it: an upward push, four times gravity, and a faster
// slow-down of the rise once the press is released.
constexpr float kJumpSpeed = 20.0f;
constexpr float kGravity = 9.81f * 4.0f;
constexpr float kReleaseSlow = 50.0f;
constexpr float kStep = 1.0f / 60.0f;  // one frame: landings on platform ends are not missed
constexpr float kHorizon = 1.6f;       // a full double jump lasts about this long
constexpr float kRunAfter = 0.5f;      // seconds of clear running wanted after a landing
constexpr float kLowest = -7.0f;       // below the ground chain: fallen into a hole
// The character's body, a little smaller than its capsule so grazes do not count.
constexpr float kHalfWidth = 0.38f;
constexpr float kBodyBottom = 0.12f;
constexpr float kBodyTop = 1.28f;

engine::Input* inputOf(engine::World& world) {
    if (auto* i = world.system<engine::Input>()) return i;
    return engine::findService<engine::Input>(world);
}

bool isObstacle(const engine::Collider& c) {
    for (const engine::GameObject* o = &c.gameObject(); o; o = o->parent())
        if (o->compareTag("Obstacles")) return true;
    return false;
}

// The choices tried from the ground, cheapest first: hops, full jumps, double jumps.
constexpr float kHolds[] = {0.04f, 0.1f, 0.18f, 0.3f};
struct Second {
    float at, hold;
};
constexpr Second kSeconds[] = {
    {0.25f, 0.3f}, {0.4f, 0.3f}, {0.55f, 0.3f}, {0.4f, 0.1f}, {0.7f, 0.3f}};
}  // namespace

void BotPlayer::enable(engine::World& world) {
    world.scenes().onLoaded([&world](const std::string& scene) {
        if (scene == "Game") world.createObject("Bot").addComponent<BotPlayer>();
    });
}

void BotPlayer::start() {
    // The bot skips the first-run tutorial as the skip button would: it plays real runs.
    if (!Constants::Instance().IsTutorialDone()) Constants::Instance().SetIsTutorialDone(true);
    bestDistance_ = bestEver_;
    const int ground = world().layers().index("Ground");
    groundMask_ = ground < 0 ? 0 : static_cast<int>(1u << ground);
}

void BotPlayer::press(float holdSeconds) {
    engine::Input* input = inputOf(world());
    if (!input) return;
    if (holding_) input->inject(engine::Action::MainAction, false);
    input->inject(engine::Action::MainAction, true);
    holding_ = true;
    releaseAt_ = time().time() + holdSeconds;
    --jumpsLeft_;
}

void BotPlayer::release() {
    if (!holding_) return;
    if (engine::Input* input = inputOf(world())) input->inject(engine::Action::MainAction, false);
    holding_ = false;
}

void BotPlayer::releaseIfDue() {
    if (holding_ && time().time() >= releaseAt_) release();
    if (secondAt_ >= 0 && time().time() >= secondAt_ && jumpsLeft_ > 0) {
        secondAt_ = -1;
        press(secondHold_);
    }
}

void BotPlayer::follow(const Plan& plan) {
    if (plan.jumpNow) press(plan.hold);
    if (plan.second >= 0) {
        secondAt_ = time().time() + plan.second;
        secondHold_ = plan.secondHold;
    } else {
        secondAt_ = -1;
    }
}

bool BotPlayer::blocked(float x, float feetY, bool& obstacle) const {
    auto* physics = world().system<engine::PhysicsWorld>();
    obstacle = false;
    if (!physics) return false;
    static thread_local std::vector<engine::Collider*> hits;
    physics->overlapBoxAll({x, feetY + (kBodyBottom + kBodyTop) * 0.5f},
                           {kHalfWidth * 2, kBodyTop - kBodyBottom}, 0, hits, engine::kAllLayers,
                           engine::QueryTriggers::Collide);
    bool wall = false;
    for (engine::Collider* c : hits) {
        if (isObstacle(*c)) {
            obstacle = true;
            return true;
        }
        if (!c->isTrigger() && ((1 << c->gameObject().layer()) & groundMask_)) wall = true;
    }
    return wall;
}

bool BotPlayer::landingAt(float x, float fromY, float toY, float& surfaceY) const {
    auto* physics = world().system<engine::PhysicsWorld>();
    if (!physics || groundMask_ == 0) return false;
    const float length = fromY - toY + 0.15f;
    bool found = false;
    for (float dx : {-kHalfWidth, kHalfWidth}) {
        auto hit = physics->raycast({x + dx, fromY + 0.1f}, {0, -1}, length,
                                    static_cast<std::uint32_t>(groundMask_));
        if (hit && hit->normal.y > 0.5f && (!found || hit->point.y > surfaceY)) {
            surfaceY = hit->point.y;
            found = true;
        }
    }
    return found;
}

float BotPlayer::clearRunTime(float x, float y, float seconds) const {
    // Running on: how long until a hole or an obstacle is reached.
    for (float t = 0; t <= seconds; t += kStep) {
        const float ax = x + speed_ * t;
        float surface = 0;
        if (!landingAt(ax, y + 0.3f, y - 0.5f, surface)) return t;
        bool obstacle = false;
        if (blocked(ax, std::max(y, surface) + 0.05f, obstacle)) return t;
    }
    return seconds + kStep;
}

BotPlayer::Outcome BotPlayer::simulate(const State& from, const Plan& plan) const {
    float y = from.y, vy = from.vy;
    bool holding = from.holding;
    float releaseAt = from.holding ? from.holdLeft : 0;
    bool slowing = !from.holding && vy > 0;
    if (plan.jumpNow) {
        vy = std::max(vy, 0.0f) + kJumpSpeed;
        holding = true;
        releaseAt = plan.hold;
        slowing = false;
    }
    bool secondDone = plan.second < 0;
    for (float t = kStep; t <= kHorizon; t += kStep) {
        if (!secondDone && t >= plan.second) {
            secondDone = true;
            vy = std::max(vy, 0.0f) + kJumpSpeed;
            holding = true;
            releaseAt = plan.second + plan.secondHold;
            slowing = false;
        }
        if (holding && t >= releaseAt) {
            holding = false;
            slowing = true;
        }
        vy -= kGravity * kStep;
        if (slowing && vy > 0) vy = std::max(0.0f, vy - kReleaseSlow * kStep);
        const float ny = y + vy * kStep;
        const float x = from.x + speed_ * t;
        float surface = 0;
        if (vy <= 0 && landingAt(x, y, ny, surface)) {
            bool obstacle = false;
            if (blocked(x, surface + 0.05f, obstacle)) return {false, false, t};
            const float run = clearRunTime(x, surface, kRunAfter);
            return {true, run > 0.25f, t, run};
        }
        y = ny;
        if (y < kLowest) return {false, false, t};
        bool obstacle = false;
        if (blocked(x, y, obstacle)) return {false, false, t};
    }
    return {false, false, kHorizon};
}

void BotPlayer::update() {
    releaseIfDue();
    LevelManager* lm = LevelManager::Instance;
    auto* gm = framework::GameManager::instance();
    if (!lm || !gm) return;
    const GameStatus status = gm->status();
    if (lm->DistanceTraveled > bestDistance_) bestDistance_ = bestEver_ = lm->DistanceTraveled;

    if (status == GameStatus::MainMenu) {
        if (menuSince_ < 0) menuSince_ = time().time();
        if (time().time() - menuSince_ < MenuDelay) return;
        menuSince_ = -1;
        if (engine::GameObject* play = world().find("PlayButton"))
            if (auto* button = play->getComponent<engine::Button>();
                button && button->isInteractable())
                button->press();
        return;
    }
    if (status != GameStatus::GameInProgress && status != GameStatus::BeforeGameStart) return;

    Jumper* me = lm->playerReference;
    if (!me || me->IsFlying) return;
    speed_ = lm->Speed;
    const engine::Vec3 p = me->transform().position();
    const float vy = me->body() ? me->body()->velocity().y : 0.0f;
    const bool grounded = me->grounded() && vy <= 0.5f;
    const double now = time().time();

    if (grounded) {
        jumpsLeft_ = 2;
        secondAt_ = -1;
        release();
        const float clear = clearRunTime(p.x, p.y, LookAheadSeconds);
        if (clear > LookAheadSeconds) {
            previousOk_ = 0;
            return;
        }
        // Trouble ahead: try every jump, keep the best that ends on safe footing.
        const State s{p.x, p.y, 0, false, 0};
        Plan best;
        Outcome bestOut;
        float bestScore = 1e9f;
        int ok = 0;
        auto consider = [&](const Plan& plan, float penalty) {
            const Outcome o = simulate(s, plan);
            if (!o.ok) return;
            ++ok;
            const float score = o.time + penalty - o.run + (o.safeAfter ? 0.0f : 2.0f);
            if (score < bestScore) {
                bestScore = score;
                best = plan;
                bestOut = o;
            }
        };
        for (float h : kHolds)
            consider({true, h, -1, 0}, 0);
        for (const Second& sc : kSeconds)
            consider({true, 0.3f, sc.at, sc.hold}, 0.5f);
        // Jump at the last moment that still has choices: earlier leaps fall short of far
        // edges; later ones have fewer ways over.
        const bool urgent = clear < 3 * kStep;
        if (ok > 0 && (urgent || ok < previousOk_)) {
            follow(best);
            previousOk_ = 0;
            return;
        }
        if (ok == 0 && urgent) press(0.3f);  // nothing works: the highest jump at least
        previousOk_ = ok;
        return;
    }

    // In the air: keep to the plan while it still ends well, else find a second jump that does.
    // Every other frame is soon enough to notice a plan gone wrong, and halves the cost.
    if (jumpsLeft_ <= 0 || (++airFrames_ & 1)) return;
    const State s{p.x, p.y, vy, holding_, holding_ ? static_cast<float>(releaseAt_ - now) : 0};
    const Plan current{false, 0, secondAt_ >= 0 ? static_cast<float>(secondAt_ - now) : -1,
                       secondHold_};
    const Outcome o = simulate(s, current);
    if (o.ok) return;
    Plan best = current;
    float bestScore = o.ok ? o.time + 2.0f : 1e9f;
    for (float at : {0.0f, 0.05f, 0.1f, 0.2f, 0.3f, 0.4f}) {
        for (float h : {0.05f, 0.15f, 0.3f}) {
            const Plan plan = at == 0 ? Plan{true, h, -1, 0} : Plan{false, 0, at, h};
            const Outcome r = simulate(s, plan);
            if (!r.ok) continue;
            const float score = r.time + at - r.run + (r.safeAfter ? 0.0f : 2.0f);
            if (score < bestScore) {
                bestScore = score;
                best = plan;
            }
        }
    }
    if (bestScore >= 1e9f && vy < 0 && p.y < -5.5f) best = {true, 0.3f, -1, 0};
    follow(best);
}

void BotPlayer::inspect(engine::Inspector& in) {
    in.field("MenuDelay", MenuDelay);
    in.field("LookAheadSeconds", LookAheadSeconds);
    in.field("bestDistance", bestDistance_);
}

}  // namespace zoomaloo
