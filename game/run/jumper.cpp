#include "game/run/jumper.h"

#include <cmath>

#include "engine/core/inspect.h"
#include "engine/core/world.h"
#include "engine/physics/rigidbody2d.h"
#include "framework/core/game_events.h"
#include "framework/core/game_manager.h"
#include "game/missions/mission_manager.h"
#include "game/run/constants.h"
#include "game/run/level_manager.h"
#include "game/shell/audio_manager.h"
#include "game/ui_access.h"

namespace zoomaloo {

namespace {
using framework::GameStatus;
using MT = MissionData::MissionTypes;

GameStatus status() {
    auto* gm = framework::GameManager::instance();
    return gm ? gm->status() : GameStatus::None;
}

void report(MT type, float value) {
    if (MissionManager::instance) MissionManager::instance->checkAchievementProgress(type, value);
}

void play(AudioManager::ClipType type) {
    if (AudioManager::instance) AudioManager::instance->PlaySound(type);
}
}  // namespace

float Jumper::now() const {
    return static_cast<float>(time().time());
}

void Jumper::start() {
    PlayableCharacter::start();
    _lastJumpTime = now();
    _numberOfJumpsLeft = NumberOfJumpsAllowed;
    IsFlying = false;
    isShieldOn = false;
}

void Jumper::update() {
    LevelManager* lm = LevelManager::Instance;
    ComputeDistanceToTheGround();
    _grounded = (lm && lm->isDashTimerOn) ? false : DetermineIfGroudedConditionsAreMet();
    if (UseDefaultAnimationUpdate) UpdateAnimator();
    ResetPosition();
    CheckDeathConditions();
    if (_grounded && !_jumping && now() - _lastJumpTime > MinimalDelayBetweenJumps)
        _numberOfJumpsLeft = NumberOfJumpsAllowed;
    if (slowing_) JumpSlow();
}

void Jumper::UpdateAnimationParameters() {
    // The animation state machine joins with the character art; parameters it lacks are skipped.
}

void Jumper::ResetPosition() {
    if (status() == GameStatus::MainMenu || !ShouldResetPosition || !rigidbody_) return;
    if (LevelManager* lm = LevelManager::Instance;
        lm && lm->deathEffect && lm->deathEffect->activeSelf())
        lm->deathEffect->setActive(false);
    const engine::Vec2 v = rigidbody_->velocity();
    rigidbody_->setVelocity(
        {ResetPositionSpeed * (_initialPosition.x - transform().position().x), v.y});
}

void Jumper::CheckDeathConditions() {
    LevelManager* lm = LevelManager::Instance;
    if (!lm || !lm->CheckDeathCondition(GetPlayableCharacterBounds())) return;
    lm->KillCharacter(this);
}

void Jumper::MainActionStart() {
    if (IsFlying) return;  // the fly manoeuvre joins with the power-ups
    Jump();
}

void Jumper::MainActionEnd() {
    if (JumpProportionalToPress) slowing_ = true;
}

void Jumper::JumpSlow() {
    // Every frame while the body still rises: take JumpReleaseSpeed per second off the rise.
    if (!rigidbody_) {
        slowing_ = false;
        return;
    }
    const engine::Vec2 v = rigidbody_->velocity();
    if (v.y <= 0) {
        slowing_ = false;
        return;
    }
    rigidbody_->setVelocity({v.x, std::max(0.0f, v.y - JumpReleaseSpeed * time().deltaTime())});
}

bool Jumper::EvaluateJumpConditions() {
    if (JumpsAllowedWhenGroundedOnly && !_grounded) return false;
    if (_numberOfJumpsLeft <= 0) return false;
    if (now() - _lastJumpTime < CooldownBetweenJumps && _numberOfJumpsLeft != NumberOfJumpsAllowed)
        return false;
    LevelManager* lm = LevelManager::Instance;
    if (status() == GameStatus::BeforeGameStart && lm && lm->tutorialStep < 2) return false;
    return !_jumping;
}

void Jumper::Jump() {
    if (!EvaluateJumpConditions()) return;
    _jumping = true;
    invoke("JumpingFlag", 0.1f, [this] { _jumping = false; });
    if (!Constants::Instance().IsTutorialDone()) {
        if (LevelManager* lm = LevelManager::Instance) {
            int& step = lm->tutorialStep;
            if (step == 2 || step == 4 || step == 6 || step == 9) ++step;
        }
    }
    PerformJump();
}

void Jumper::PerformJump() {
    _lastJumpTime = now();
    --_numberOfJumpsLeft;
    slowing_ = false;
    if (_numberOfJumpsLeft == 0) {
        LevelManager* lm = LevelManager::Instance;
        if (status() == GameStatus::BeforeGameStart && lm && lm->tutorialStep < 6) return;
        report(MT::DoubleJump, 1);
    } else if (_numberOfJumpsLeft == NumberOfJumpsAllowed - 1) {
        report(MT::SingleJump, 1);
    }
    if (rigidbody_ && rigidbody_->velocity().y < 0) rigidbody_->setVelocity({0, 0});
    ApplyJumpForce();
    framework::GameEvents::trigger(world(), "Jump");
    _lastJumpTime = now();
}

void Jumper::ApplyJumpForce() {
    // An instant push: with the character's unit mass, JumpForce is the upward speed it gains.
    if (rigidbody_) rigidbody_->addForce({0, JumpForce}, engine::ForceMode2D::Impulse);
    play(AudioManager::ClipType::jump);
}

void Jumper::TriggerEnter(engine::GameObject& other) {
    const std::string& tag = other.tag();
    if (tag == "Obstacles") {
        hitObstacle(other);
    } else if (tag == "Collectable") {
        collectBerry(other);
    } else if (tag == "CheckPoint") {
        passCheckpoint(other);
    } else if (tag == "Portal") {
        enterPortal(other);
    }
}

void Jumper::hitObstacle(engine::GameObject& obstacle) {
    if (IsFlying) return;
    if (AudioManager::instance) AudioManager::instance->PlayVibration();
    LevelManager* lm = LevelManager::Instance;
    if (obstacle.name().find("Obstacles") == std::string::npos) {
        if (explosionPrefab) world().instantiate(*explosionPrefab, obstacle.transform().position());
        obstacle.setActive(false);
    }
    if (isShieldOn) {
        play(AudioManager::ClipType::vo_speed);
        return;
    }
    play(AudioManager::ClipType::vo_obs);
    if (lm) {
        lm->ResetSpeed();
        lm->obstacleBreakStreak = 0;
    }
    --livesRemaining;
    if (lm) lm->UpdateLivesUI(livesRemaining);
    if (livesRemaining > 0) {
        play(AudioManager::ClipType::crash);
        play(AudioManager::ClipType::bump);
        return;
    }
    obstacle.setActive(false);
    if (explosionPrefab) world().instantiate(*explosionPrefab, transform().position());
    if (lm) lm->KillCharacter(this);
    play(AudioManager::ClipType::obstacledie);
}

void Jumper::collectBerry(engine::GameObject& berry) {
    (void)berry;
    report(MT::Berries, 1);
    play(AudioManager::ClipType::cherryCollect);
    if (LevelManager* lm = LevelManager::Instance) {
        ++lm->collectablesCount;
        ui::setText(lm->collectablesText, ui::formatN0(lm->collectablesCount));
    }
}

void Jumper::passCheckpoint(engine::GameObject& checkpoint) {
    (void)checkpoint;
    LevelManager* lm = LevelManager::Instance;
    if (!lm) return;
    const float bonus = static_cast<float>(Constants::Instance().record().MissionNumber * 100);
    lm->fansCounter += bonus;
    report(MT::FanCount, bonus);
    play(AudioManager::ClipType::flash_click);
    play(AudioManager::ClipType::screaming);
    play(AudioManager::ClipType::small_click);
    play(AudioManager::ClipType::vo_check);
    if (Constants::Instance().SaveHighestFans(lm->fansCounter) &&
        Constants::Instance().IsTutorialDone() && lm->passedHighscore != 2)
        lm->passedHighscore = 1;
    if (!IsFlying) ShowDialogText();
}

void Jumper::ShowDialogText() {
    LevelManager* lm = LevelManager::Instance;
    if (!lm) return;
    if (lm->passedHighscore == 0) {
        play(AudioManager::ClipType::highscore);
    } else if (lm->passedHighscore == 1) {
        lm->passedHighscore = 2;
    }
}

void Jumper::enterPortal(engine::GameObject& portal) {
    struct PortalRow {
        const char* name;
        Constants::environments env;
        int bgIndex;
        int sound;  // -1: none
    };
    static constexpr PortalRow kPortals[] = {
        {"Portal_Normal", Constants::environments::normal, 0, -1},
        {"Portal_Night", Constants::environments::night, 5, 0},
        {"Portal_Snow", Constants::environments::snow, 6, 1},
        {"Portal_Halloween", Constants::environments::halloween, 7, 2},
        {"Portal_Christmas", Constants::environments::christmas, 8, 3},
    };
    LevelManager* lm = LevelManager::Instance;
    if (lm && lm->flashGO) lm->flashGO->setActive(true);
    for (const auto& row : kPortals) {
        if (portal.name() != row.name) continue;
        Constants::Instance().SetCurrentEnvironment(row.env);
        if (lm) lm->bgIndex = row.bgIndex;
        if (row.sound >= 0 && AudioManager::instance)
            AudioManager::instance->PlayPortalEnterSound(row.sound);
    }
    if (AudioManager::instance) {
        const auto env = portal.name() == "Portal_Halloween"   ? Constants::environments::halloween
                         : portal.name() == "Portal_Christmas" ? Constants::environments::christmas
                                                               : Constants::environments::normal;
        AudioManager::instance->PlayBGSound(AudioManager::ClipType::clipsBG, env);
    }
    portal.setActive(false);
}

void Jumper::ResetCollider() {
    EnableCollisions();
}

void Jumper::inspect(engine::Inspector& in) {
    PlayableCharacter::inspect(in);
    in.field("JumpForce", JumpForce);
    in.field("NumberOfJumpsAllowed", NumberOfJumpsAllowed);
    in.field("CooldownBetweenJumps", CooldownBetweenJumps);
    in.field("JumpsAllowedWhenGroundedOnly", JumpsAllowedWhenGroundedOnly);
    in.field("JumpReleaseSpeed", JumpReleaseSpeed);
    in.field("JumpProportionalToPress", JumpProportionalToPress);
    in.field("MinimalDelayBetweenJumps", MinimalDelayBetweenJumps);
    in.field("_numberOfJumpsLeft", _numberOfJumpsLeft);
    in.field("_jumping", _jumping);
    in.field("IsFlying", IsFlying);
    in.field("isShieldOn", isShieldOn);
    in.field("totalLives", totalLives);
    in.field("livesRemaining", livesRemaining);
    in.op("Jump", [this] { Jump(); });
}

}  // namespace zoomaloo
