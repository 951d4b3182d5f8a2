#include "game/bot/bot_player.h"

#include <spdlog/spdlog.h>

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

engine::Input* inputOf(engine::World& world) {
    if (auto* i = world.system<engine::Input>()) return i;
    return engine::findService<engine::Input>(world);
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
}

void BotPlayer::press(float holdSeconds) {
    engine::Input* input = inputOf(world());
    if (!input) return;
    if (holding_) input->inject(engine::Action::MainAction, false);
    input->inject(engine::Action::MainAction, true);
    holding_ = true;
    releaseAt_ = time().time() + holdSeconds;
}

void BotPlayer::releaseIfDue() {
    if (!holding_ || time().time() < releaseAt_) return;
    if (engine::Input* input = inputOf(world())) input->inject(engine::Action::MainAction, false);
    holding_ = false;
}

bool BotPlayer::groundBelow(float x, float fromY, float depth) const {
    auto* physics = world().system<engine::PhysicsWorld>();
    const int ground = world().layers().index("Ground");
    if (!physics || ground < 0) return true;
    return physics->raycast({x, fromY}, {0, -1}, depth, 1u << ground).has_value();
}

bool BotPlayer::obstacleAhead(float fromX, float feetY, float length) const {
    auto* physics = world().system<engine::PhysicsWorld>();
    if (!physics) return false;
    static thread_local std::vector<engine::Collider*> hits;
    physics->overlapBoxAll({fromX + length * 0.5f, feetY + 0.8f}, {length, 1.4f}, 0, hits,
                           engine::kAllLayers, engine::QueryTriggers::Collide);
    for (engine::Collider* c : hits) {
        for (const engine::GameObject* o = &c->gameObject(); o; o = o->parent())
            if (o->compareTag("Obstacles")) return true;
    }
    return false;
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
    const engine::Vec3 p = me->transform().position();
    const float lookAhead = lm->Speed * LookAheadSeconds + 0.6f;
    const bool grounded = me->grounded();
    if (grounded && !wasGrounded_) airJumps_ = 0;
    wasGrounded_ = grounded;

    if (grounded) {
        const bool gap = !groundBelow(p.x + lookAhead, p.y + 0.5f, 3.0f);
        const bool obstacle = obstacleAhead(p.x + 0.5f, p.y, lookAhead);
        if ((gap || obstacle) && !holding_) press(gap ? 0.28f : 0.12f);
        return;
    }
    // In the air and falling towards a hole: the second jump.
    const float vy = me->body() ? me->body()->velocity().y : 0.0f;
    if (vy < 0 && airJumps_ == 0 && !groundBelow(p.x + 1.0f, p.y, 6.0f)) {
        ++airJumps_;
        press(0.3f);
    }
}

void BotPlayer::inspect(engine::Inspector& in) {
    in.field("MenuDelay", MenuDelay);
    in.field("LookAheadSeconds", LookAheadSeconds);
    in.field("bestDistance", bestDistance_);
}

}  // namespace zoomaloo
