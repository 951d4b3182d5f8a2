#include "game/bot/bot_player.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/inspect.h"
#include "engine/core/service_registry.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/ui/button.h"
#include "framework/core/game_manager.h"
#include "game/run/constants.h"
#include "game/run/jumper.h"
#include "game/run/level_manager.h"

namespace zoomaloo {

namespace {
using bot::Outcome;
using bot::Plan;
using bot::Start;
using framework::GameStatus;

constexpr float kFrame = 1.0f / 60.0f;
constexpr float kFullHold = 0.51f;  // held longer, a jump rises no higher
// Hold times tried for a jump, from a tap to a full press.
constexpr float kHolds[] = {kFrame, 0.05f, 0.1f, 0.15f, 0.2f, 0.27f, 0.35f, kFullHold};
constexpr float kFewHolds[] = {0.05f, 0.15f, 0.27f, kFullHold};
// A second jump planned from the ground: when after the first, and how long it is held.
struct Second {
    float at, hold;
};
constexpr Second kSeconds[] = {{-1, 0}, {0.3f, 0.2f}, {0.45f, kFullHold}, {0.6f, 0.1f}};
constexpr int kDelays[] = {0, 2, 4, 7, 10, 14, 19};  // frames to wait before jumping
// In the air: when to let go of the press, and when the second jump may come.
constexpr int kReleases[] = {0, 2, 5, 9, 14, -1};
constexpr int kSecondFrames[] = {0, 2, 4, 6, 9, 12, 16, 21, 27, 34, 42};
constexpr float kSecondHolds[] = {kFrame, 0.08f, 0.16f, 0.26f, 0.4f};
constexpr int kFewSecondFrames[] = {0, 6, 12, 21, 34};
constexpr float kFewSecondHolds[] = {0.08f, 0.26f};

engine::Input* inputOf(engine::World& world) {
    if (auto* i = world.system<engine::Input>()) return i;
    return engine::findService<engine::Input>(world);
}

engine::Button* buttonOf(engine::GameObject* o) {
    return o ? o->getComponent<engine::Button>() : nullptr;
}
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
    shortlist_.reserve(kShortlist + 1);
    const int ground = world().layers().index("Ground");
    groundMask_ = ground < 0 ? 0 : static_cast<int>(1u << ground);
}

void BotPlayer::press(float holdSeconds) {
    engine::Input* input = inputOf(world());
    if (!input) return;
    if (holding_) {
        input->inject(engine::Action::MainAction, false);
        if (risingNow()) ++slowdowns_;
    }
    input->inject(engine::Action::MainAction, true);
    holding_ = true;
    const double now = time().time();
    releaseAt_ = now + holdSeconds;
    // The character ignores a press this soon after its last jump.
    if (jumpsLeft_ > 0 && now - lastPress_ >= bot::JumpModel::kRepressDelay + 0.5f * kFrame) {
        --jumpsLeft_;
        lastPress_ = now;
    }
}

void BotPlayer::release() {
    if (!holding_) return;
    if (risingNow()) ++slowdowns_;
    if (engine::Input* input = inputOf(world())) input->inject(engine::Action::MainAction, false);
    holding_ = false;
}

bool BotPlayer::risingNow() const {
    const LevelManager* lm = LevelManager::Instance;
    const Jumper* me = lm ? lm->playerReference : nullptr;
    return me && me->body() && me->body()->velocity().y > 0;
}

bool BotPlayer::fireReady() const {
    const LevelManager* lm = LevelManager::Instance;
    const engine::Button* fire = lm ? buttonOf(lm->FireButton) : nullptr;
    return fire && fire->isInteractable();
}

bool BotPlayer::onMyWay(const Start& s, const bot::Hazard& h) const {
    // The platform under the character, and whether the hazard stands on it ahead.
    const float feet = s.y + 0.03f;
    for (const bot::Box& b : view_.solids) {
        if (b.x0 > s.x + 0.5f) break;
        if (b.x1 < s.x - 0.5f || std::abs(b.y1 - feet) > 0.15f) continue;
        return h.now.x0 < b.x1 + 0.3f && h.now.y0 < b.y1 + 1.3f && h.now.y1 > b.y1;
    }
    return false;
}

void BotPlayer::fireWhenLinedUp(const Start& s) {
    if (!s.fireReady || !fireReady()) return;
    // On the ground whatever stands in line is in the way; in the air only what the plan meets
    // (a shot wasted on a platform flown past is not there for the next obstacle).
    // The fireball leaves at the height of the character's mouth and flies straight ahead.
    // A margin inside the fireball's radius (0.3): a shot that may only graze is not taken.
    const float shotY = s.y + 0.8f, radius = 0.15f;
    const float reach = s.speed * 0.6f + 3.0f;
    for (std::size_t j = 0; j < view_.hazards.size(); ++j) {
        const bot::Hazard& h = view_.hazards[j];
        if (!h.burnable || h.doomed) continue;
        const bool threat = j < 56 && (threats_ >> j & 1u);
        if (!threat && !(s.grounded && onMyWay(s, h))) continue;
        if (h.now.x0 < s.x + 0.9f || h.now.x0 > view_.viewRight || h.now.x0 - s.x > reach) continue;
        // Where it will be when the shot gets there.
        const bot::Box b = h.bobs ? h.at((h.now.x0 - s.x - 0.9f) / (40.0f + s.speed)) : h.now;
        if (shotY + radius < b.y0 || shotY - radius > b.y1) continue;
        fire();
        return;
    }
}

void BotPlayer::advancePhysicsLag() {
    const double dt = time().deltaTime();
    const double step = bot::JumpModel::kPhysicsStep;
    lag_ += dt;
    stepsThisFrame_ = 0;
    while (lag_ + 1e-9 >= step) {
        lag_ -= step;
        ++stepsThisFrame_;
    }
    physicsLag_ = static_cast<float>(lag_);
}

void BotPlayer::trackPhysicsLag(float y, float vy, bool grounded) {
    // Physics runs in fixed steps, so a falling or rising body moves in some frames and not in
    // others. The lag is carried forward as the engine counts it and set by what the motion
    // shows: a frame in which a flying body did not move had no step, so the lag is at least
    // the frame's length; a frame in which it moved ended with less.
    const double dt = time().deltaTime();
    const int steps = stepsThisFrame_;
    if (!grounded && !wasGrounded_ && std::abs(vy) > 1.0f) {
        const bool moved = y != lastY_;
        if (!moved && steps > 0) lag_ = dt;
        if (moved && steps == 0) lag_ = dt * 0.5;
    }
    physicsLag_ = static_cast<float>(lag_);
    lastY_ = y;
    wasGrounded_ = grounded;
}

void BotPlayer::ringIfCornered(const Start& s, const Outcome& o) {
    // When even the best way on runs into a hazard that would take the last heart, the ring of
    // fire (a stored special shot) breaks what comes near for a second.
    if (s.shield || o.hits == 0 || o.hits < s.lives || o.time > 0.9f) return;
    const LevelManager* lm = LevelManager::Instance;
    engine::Button* ring = lm ? buttonOf(lm->SpecialFireButton) : nullptr;
    if (!ring || !ring->isInteractable()) return;
    ring->press();
    decision_.action = 'S';
}

void BotPlayer::fire() {
    const LevelManager* lm = LevelManager::Instance;
    if (engine::Button* button = lm ? buttonOf(lm->FireButton) : nullptr) button->press();
    if (decision_.action == '-') decision_.action = 'F';
}

void BotPlayer::weigh(const Start& s, const Plan& p, float bonus, int delay) {
    const Outcome o = planner_.simulateWithShot(s, p);
    const bool shot = o.shotMask != 0;
    shortlist(p, o, o.score + bonus - (shot ? kShotCost : 0.0f), delay,
              shot && o.shotAt < 0.5f * kFrame);
}

void BotPlayer::shortlist(const Plan& p, const Outcome& o, float score, int delay, bool fire) {
    // The few best plans so far, best first.
    Choice c{p, o, score, delay, o.dead ? -1.0f : o.time, fire};
    auto at = std::find_if(shortlist_.begin(), shortlist_.end(),
                           [&](const Choice& k) { return k.score < score; });
    if (at == shortlist_.end() && shortlist_.size() >= kShortlist) return;
    shortlist_.insert(at, c);
    if (shortlist_.size() > kShortlist) shortlist_.pop_back();
}

BotPlayer::Choice BotPlayer::bestOfShortlist(const Start& s) {
    // The best plans are weighed again by what their landing allows next: a footing from which
    // every next jump fails is a trap. Only traps count; a cost graded by how good the next
    // jump is would favour plans that land nowhere in view (those are not weighed).
    Choice best;
    best.score = -1e30f;
    for (Choice& c : shortlist_) {
        if (c.outcome.landed) {
            Start after = s;
            after.fireReady = s.fireReady && c.outcome.shotMask == 0;
            const float next = planner_.nextJumpValue(after, c.outcome);
            if (next < kTrap) c.score -= kTrapCost;
        }
        if (c.score > best.score) best = c;
    }
    return best;
}

void BotPlayer::planOnGround(const Start& s) {
    const float clear = planner_.clearRun(s, LookAheadSeconds);
    if (clear >= LookAheadSeconds) return;
    shortlist_.clear();
    for (int d : kDelays) {
        const float delay = static_cast<float>(d) * kFrame;
        if (d > 0 && delay > clear) break;
        const bool now = d == 0;
        const float* holds = now ? kHolds : kFewHolds;
        const std::size_t holdCount = now ? std::size(kHolds) : std::size(kFewHolds);
        for (std::size_t hi = 0; hi < holdCount; ++hi) {
            for (const Second& sc : kSeconds) {
                if (!now && sc.at >= 0 && sc.at != 0.45f) continue;
                Plan p;
                p.press[0] = delay;
                p.hold[0] = holds[hi];
                if (sc.at >= 0) {
                    p.press[1] = delay + sc.at;
                    p.hold[1] = sc.hold;
                }
                // Waiting a little is worth a point: later the view shows more.
                weigh(s, p, now ? 0.0f : 1.0f, d);
            }
        }
    }
    const Choice c = bestOfShortlist(s);
    threats_ = c.outcome.hitMask | c.outcome.shotMask;
    decision_.hits = c.outcome.hits;
    ringIfCornered(s, c.outcome);
    decision_.score = c.score;
    decision_.landIn = c.landIn;
    decision_.plan = c.plan;
    decision_.outcome = c.outcome;
    if (c.delay == 0) {
        press(c.plan.hold[0]);
        decision_.action = 'J';
    }
    if (c.fire) fire();
}

void BotPlayer::planInAir(const Start& s) {
    if (s.jumpsLeft <= 0 && !s.holding) {
        // Nothing left to choose; the outlook is still worth knowing, and what it meets is what
        // the fire button is for.
        const Outcome o = planner_.simulateWithShot(s, Plan{});
        if (o.shotMask != 0 && o.shotAt < 0.5f * kFrame) fire();
        decision_.score = o.score;
        decision_.hits = o.hits;
        threats_ = o.hitMask | o.shotMask;
        return;
    }
    const float earliest = std::max(0.0f, bot::JumpModel::kSafeRepressDelay - s.sinceLastPress);
    shortlist_.clear();
    const auto consider = [&](const Plan& p) { weigh(s, p, 0, 0); };
    // While a press is held the planner decides when it ends: now, a few frames on, or when it
    // was planned to.
    const float scheduled = std::max(0.0f, static_cast<float>(releaseAt_ - time().time()));
    const std::size_t releases = s.holding ? std::size(kReleases) : 1;
    for (std::size_t r = 0; r < releases; ++r) {
        Plan base;
        if (s.holding) {
            const int f = kReleases[r];
            base.release = f < 0 ? scheduled : static_cast<float>(f) * kFrame;
        }
        consider(base);
        if (s.jumpsLeft <= 0) continue;
        const bool few = s.holding;
        const int* frames = few ? kFewSecondFrames : kSecondFrames;
        const std::size_t frameCount = few ? std::size(kFewSecondFrames) : std::size(kSecondFrames);
        const float* holds = few ? kFewSecondHolds : kSecondHolds;
        const std::size_t holdCount = few ? std::size(kFewSecondHolds) : std::size(kSecondHolds);
        for (std::size_t fi = 0; fi < frameCount; ++fi) {
            const float at = static_cast<float>(frames[fi]) * kFrame;
            if (at + 1e-4f < earliest) continue;
            for (std::size_t hi = 0; hi < holdCount; ++hi) {
                Plan p = base;
                p.press[0] = at;
                p.hold[0] = holds[hi];
                consider(p);
            }
        }
    }
    const Choice c = bestOfShortlist(s);
    threats_ = c.outcome.hitMask | c.outcome.shotMask;
    decision_.hits = c.outcome.hits;
    ringIfCornered(s, c.outcome);
    const Plan& best = c.plan;
    decision_.score = c.score;
    decision_.landIn = c.landIn;
    decision_.plan = c.plan;
    decision_.outcome = c.outcome;
    if (s.holding && best.release >= 0 && best.release < kFrame * 0.5f) {
        release();
        decision_.action = 'R';
    } else if (s.holding && best.release >= 0) {
        releaseAt_ = time().time() + best.release;
    }
    if (best.press[0] >= 0 && best.press[0] < kFrame * 0.5f) {
        press(best.hold[0]);
        decision_.action = 'J';
    }
    if (c.fire) fire();
}

void BotPlayer::lateUpdate() {
    // The bot looks and acts at the end of the frame, when everything has moved: the platforms
    // (whose updates may come before or after the bot's) and the character's release routines.
    // The physics clock runs whatever the game shows; it is counted every frame.
    advancePhysicsLag();
    settleSlowdowns();
    // A frame in which the bot does not play (menus, flights, the end of a run) records nothing.
    decision_ = {std::numeric_limits<float>::quiet_NaN(), '-', -1,
                 std::numeric_limits<float>::quiet_NaN()};
    LevelManager* lm = LevelManager::Instance;
    auto* gm = framework::GameManager::instance();
    if (!lm || !gm) return;
    const double now = time().time();
    if (holding_ && now >= releaseAt_) release();
    const GameStatus status = gm->status();
    if (lm->DistanceTraveled > bestDistance_) bestDistance_ = bestEver_ = lm->DistanceTraveled;

    // Between runs the bot presses what a player would, after a moment's look: play on the
    // menu; on the end screens the unlock announcement's continue, then restart. The revive
    // screen it leaves to its timer.
    if (status == GameStatus::MainMenu || status == GameStatus::GameOver) {
        if (menuSince_ < 0) menuSince_ = now;
        if (now - menuSince_ < MenuDelay) return;
        const char* const order[] = {"PlayButton", "ContinueButton", "RestartButton"};
        for (const char* name : order) {
            if ((status == GameStatus::MainMenu) != (name == order[0])) continue;
            engine::GameObject* object = world().find(name);
            auto* button = object ? object->getComponent<engine::Button>() : nullptr;
            if (!button || !object->activeInHierarchy() || !button->isInteractable()) continue;
            button->press();
            menuSince_ = -1;
            break;
        }
        return;
    }
    menuSince_ = -1;
    if (status != GameStatus::GameInProgress && status != GameStatus::BeforeGameStart) return;

    Jumper* me = lm->playerReference;
    if (!me || me->IsFlying) return;
    const engine::Vec3 p = me->transform().position();
    const float vy = me->body() ? me->body()->velocity().y : 0.0f;
    const bool grounded = me->grounded() && vy <= 0.5f;
    if (grounded && now - lastPress_ > 0.12) jumpsLeft_ = 2;

    trackPhysicsLag(p.y, vy, grounded);
    view_.look(world(), *me, groundMask_, lm->Speed, lm->DistanceTraveled,
               std::max(time().deltaTime(), 1e-3f));
    Start s;
    s.x = p.x;
    s.y = p.y;
    s.vy = grounded ? 0.0f : vy;
    s.grounded = grounded;
    s.holding = holding_;
    s.slowdowns = slowdowns_;
    s.sinceLastPress = lastPress_ < 0 ? 1.0f : static_cast<float>(now - lastPress_);
    s.jumpsLeft = jumpsLeft_;
    s.lives = me->livesRemaining;
    s.shield = me->isShieldOn;
    s.fireReady = fireReady();
    s.speed = lm->Speed;
    s.physicsLag = physicsLag_;
    s.frame = std::max(time().deltaTime(), 1e-3f);

    decision_ = {std::numeric_limits<float>::quiet_NaN(), '-', -1,
                 std::numeric_limits<float>::quiet_NaN()};
    threats_ = 0;
    if (grounded && jumpsLeft_ == 2) {
        if (holding_) release();
        s.holding = false;
        planOnGround(s);
    } else {
        planInAir(s);
    }
    fireWhenLinedUp(s);
    endVy_ = me->body() ? me->body()->velocity().y : 0.0f;
    // What the model expects of the next frame, for checking it against the game.
    if (!grounded || decision_.action == 'J') {
        bot::JumpModel next{p.y, endVy_, slowdowns_, physicsLag_};
        next.physics(s.frame);
        next.routines(s.frame);
        decision_.nextVy = next.vy;
    }
}

void BotPlayer::settleSlowdowns() {
    // The release routines ran after this frame's physics, on the rise the bot's last actions
    // left; they end on finding the body no longer rising.
    const LevelManager* lm = LevelManager::Instance;
    const Jumper* me = lm ? lm->playerReference : nullptr;
    if (!me || !me->body()) {
        slowdowns_ = 0;
        return;
    }
    bot::JumpModel m{0, endVy_, slowdowns_, 0};
    m.vy -= bot::JumpModel::kGravity * bot::JumpModel::kPhysicsStep *
            static_cast<float>(stepsThisFrame_);
    m.routines(time().deltaTime());
    slowdowns_ = me->body()->velocity().y == 0 ? 0 : m.slowdowns;
    endVy_ = me->body()->velocity().y;
}

void BotPlayer::inspect(engine::Inspector& in) {
    in.field("MenuDelay", MenuDelay);
    in.field("LookAheadSeconds", LookAheadSeconds);
    in.field("bestDistance", bestDistance_);
}

}  // namespace zoomaloo
