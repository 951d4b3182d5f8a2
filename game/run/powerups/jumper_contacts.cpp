// The character's contact table: obstacles, berries, checkpoints with their texts, portals,
// letters, the power-up and special-shot pick-ups and the tutorial stop.
#include <string>
#include <vector>

#include "engine/animation/animator.h"
#include "engine/core/world.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite_renderer.h"
#include "engine/store/settings.h"
#include "engine/tween/tween.h"
#include "engine/ui/text.h"
#include "engine/ui/world_text.h"
#include "game/env/environment_switch.h"
#include "game/env/level_handler.h"
#include "game/run/constants.h"
#include "game/run/jumper.h"
#include "game/run/level_manager.h"
#include "game/run/powerups/explosion_pool.h"
#include "game/run/powerups/powerup_support.h"
#include "game/shell/audio_manager.h"
#include "game/ui_access.h"
#include "game/wordhunt/word_hunt_details.h"
#include "game/world/distance_spawner.h"

namespace zoomaloo {

using powerups::play;
using powerups::report;
using MT = MissionData::MissionTypes;

// The tag alone picks the handler, and other tags are ignored. Each handler does its own null
// checks and decides whether the touched object is hidden.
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
    } else if (tag == "Letter") {
        collectLetter(other);
    } else if (tag == "Fly") {
        FlyPowerUp(other);
    } else if (tag == "Shield") {
        ShieldPowerUp(other);
    } else if (tag == "Magnet") {
        MagnetPowerUp(other);
    } else if (tag == "SpecialPowerObj") {
        collectSpecialPower(other);
    } else if (tag == "TutorialCollider") {
        reachTutorialCollider();
    }
}

void Jumper::showExplosion(engine::Vec3 at) {
    if (explosions_ && explosionPrefab) explosions_->show(*explosionPrefab, at);
}

namespace {
// Small captures only: the accessor's functions and the completion stay inside std::function's
// own room, so a hit allocates nothing.
engine::ColorAccessor colorOf(engine::SpriteRenderer* r, const engine::Component* owner) {
    // The renderer is handed over as the last entry too; it is the same object that tintRed names
    // when it kills a running tint.
    return {[r] { return r->color(); }, [r](const engine::Color& c) { r->setColor(c); }, nullptr,
            owner, r};
}
}  // namespace

void Jumper::tintRed() {
    if (!renderer_) return;
    engine::SpriteRenderer* r = renderer_;
    // A second hit during a tint ends the first one, so two tweens don't pull the colour in
    // different directions.
    engine::tween::kill(world(), r);
    engine::tween::colorTo(world(), colorOf(r, this), engine::Color{1, 0, 0, 1}, 0.1f)
        .setDelay(0.1f)
        .setOwner(*this)
        .onComplete([this, r] {
            // The way back starts when red is reached. The whole blink takes 0.3 s: 0.1 s delay,
            // 0.1 s to red and 0.1 s to white.
            engine::tween::colorTo(world(), colorOf(r, this), engine::Color::white(), 0.1f)
                .setOwner(*this);
        });
}

void Jumper::hitObstacle(engine::GameObject& obstacle) {
    // Flying ignores the obstacle completely: it neither breaks nor costs a life.
    if (IsFlying) return;
    if (AudioManager::instance) AudioManager::instance->PlayVibration();
    LevelManager* lm = LevelManager::Instance;
    // Obstacles with this text in their name run their own explosion and stay active for it. The
    // others are hidden at once, with a pooled explosion shown in their place.
    if (obstacle.name().find("Obstacles") != std::string::npos) {
        if (auto* a = obstacle.getComponent<engine::Animator>()) a->setTrigger("canExplode");
    } else {
        showExplosion(obstacle.transform().position());
        obstacle.setActive(false);
    }
    // The shield lets the obstacle break but returns before the speed, the streak and the lives
    // are touched.
    if (isShieldOn) {
        play(AudioManager::ClipType::vo_speed);
        return;
    }
    play(AudioManager::ClipType::vo_obs);
    if (lm) {
        lm->ResetSpeed();
        lm->obstacleBreakStreak = 0;
    }
    // The new count doubles as the index of the heart to empty, so the subtraction must come
    // first: going from 3 lives to 2 empties hearts[2], the third one.
    --livesRemaining;
    if (lm) lm->UpdateLivesUI(livesRemaining);
    if (livesRemaining > 0) {
        play(AudioManager::ClipType::crash);
        play(AudioManager::ClipType::bump);
        tintRed();
        return;
    }
    // The last life is gone. The obstacle is hidden even if it had stayed for its own animation,
    // and the explosion comes from the scene's pool, so it can outlast the character.
    obstacle.setActive(false);
    showExplosion(transform().position());
    destroyFireBalls();
    if (lm) lm->KillCharacter(this);
    play(AudioManager::ClipType::obstacledie);
}

// One berry can count for up to three missions. It is not hidden here; its animator is told to
// burst.
void Jumper::collectBerry(engine::GameObject& berry) {
    LevelManager* lm = LevelManager::Instance;
    if (lm && lm->isMagnetTimerOn) report(MT::BerriesWithMagnet, 1);
    if (IsFlying) report(MT::BerriesWhileFlying, 1);
    report(MT::Berries, 1);
    play(AudioManager::ClipType::cherryCollect);
    // The first state machine of the berry's tree (its burst), the berry's own included.
    if (auto* a = berry.getComponentInChildren<engine::Animator>(true)) a->setTrigger("explosion");
    if (lm) {
        // This count is what EndOfRun::BankRun later adds to the player's total.
        ++lm->collectablesCount;
        ui::setText(lm->collectablesText, ui::formatN0(lm->collectablesCount));
    }
}

void Jumper::passCheckpoint(engine::GameObject& checkpoint) {
    LevelManager* lm = LevelManager::Instance;
    if (!lm) return;
    Constants& c = Constants::Instance();
    // Step 9 is what the gap lesson in LevelManager::CalculateDistance and reachTutorialCollider
    // wait for.
    if (!c.IsTutorialDone() && lm->tutorialStep == 8) {
        lm->tutorialStep = 9;
        ui::setText(lm->fansCounterText, "50");
    }
    if (lm->fanStarParticles) lm->fanStarParticles->play();
    if (lm->flashGO) {
        lm->flashGO->setActive(true);
        // Scheduled on the level manager, the object the lambda uses, and not on the character.
        lm->invoke("HideFlash", 0.9f, [lm] { ui::show(lm->flashGO, false); });
    }
    // Each checkpoint is worth 100 fans per mission number: 300 at MissionNumber 3, nothing at 0.
    const float bonus = static_cast<float>(c.record().MissionNumber * 100);
    lm->fansCounter += bonus;
    report(MT::FanCount, bonus);
    play(AudioManager::ClipType::flash_click);
    play(AudioManager::ClipType::screaming);
    play(AudioManager::ClipType::small_click);
    const auto env = c.currentEnvironment();
    if (env == Constants::environments::normal) {
        lm->RotateBird();
        // Indices 0 to 4 are the normal world's five backgrounds.
        if (++lm->bgIndex >= 5) lm->bgIndex = 0;
        // bgIndex has already moved on when the themes change. EndOfRun keeps the same order after
        // a portal unlock.
        for (levelHandler* h : AllLevelHandler)
            if (h) h->ChangeTheme();
    } else if (env == Constants::environments::halloween && lm->halloweenCheckpointParticles) {
        lm->halloweenCheckpointParticles->play();
    }
    std::vector<engine::Animator*> fans;
    for (engine::GameObject* child : checkpoint.children())
        child->getComponentsInChildren(fans, true);
    for (engine::Animator* a : fans)
        a->setTrigger("excitement");
    play(AudioManager::ClipType::vo_check);
    // SaveHighestFans stands first so that it runs at every checkpoint, whatever the later
    // conditions say. passedHighscore is 0 before the record falls, 1 when it has fallen and 2
    // once that was announced.
    if (c.SaveHighestFans(lm->fansCounter) && c.IsTutorialDone() && lm->passedHighscore != 2)
        lm->passedHighscore = 1;
    // In flight no text appears. A record beaten then stays at 1 and is announced at a later
    // checkpoint passed without flying.
    if (!IsFlying) ShowDialogText();
}

// State 0 gives the ordinary texts, state 1 gives the record texts once and becomes 2, and state 2
// shows nothing more.
void Jumper::ShowDialogText() {
    LevelManager* lm = LevelManager::Instance;
    if (!lm) return;
    if (lm->passedHighscore == 0) {
        if (lm->highscoreParticles) lm->highscoreParticles->play();
        play(AudioManager::ClipType::highscore);
        lm->PlayDialogTexts(false);
    } else if (lm->passedHighscore == 1) {
        lm->passedHighscore = 2;
        lm->PlayDialogTexts(true);
    }
}

void Jumper::enterPortal(engine::GameObject& portal) {
    using E = Constants::environments;
    struct PortalRow {
        const char* name;
        E environment;
    };
    static constexpr PortalRow kPortals[] = {
        {"Portal_Normal", E::normal},       {"Portal_Night", E::night},
        {"Portal_Snow", E::snow},           {"Portal_Halloween", E::halloween},
        {"Portal_Christmas", E::christmas},
    };
    LevelManager* lm = LevelManager::Instance;
    if (lm && lm->flashGO) {
        lm->flashGO->setActive(true);
        // Nothing else hides the flash after a portal; it goes the way the checkpoint's does.
        lm->invoke("HideFlash", 0.9f, [lm] { ui::show(lm->flashGO, false); });
    }
    portal.setActive(false);
    // The object's name must equal a row exactly. With another name the portal still flashes and
    // disappears, but the environment stays.
    for (const auto& row : kPortals) {
        if (portal.name() != row.name) continue;
        // The same switch the portal screen's "use" makes: sound, music, meteors and theme.
        SwitchEnvironment(world(), row.environment, AllLevelHandler);
        return;
    }
}

void Jumper::collectLetter(engine::GameObject& letter) {
    // Looked up at the first letter and kept for the later ones.
    if (!wordHuntDetails) wordHuntDetails = &WordHuntDetails::of(world());
    auto* shown = letter.getComponentInChildren<engine::WorldText>(true);
    if (!shown) return;
    const auto result =
        wordHuntDetails->CollectLetter(shown->text(), Constants::Instance().store());
    // An ignored letter keeps its text and stays on screen.
    if (result == WordHuntDetails::LetterResult::Ignored) return;
    // Emptied after CollectLetter has read it; clearing it earlier would hand over an empty
    // letter.
    shown->setText("");
    ui::show(wordHuntDetails->spawnedLetter, false);
    // The word-hunt pop-up and its completion screen join with the word-hunt screens.
}

void Jumper::collectSpecialPower(engine::GameObject& pickup) {
    play(AudioManager::ClipType::vo_powerup);
    engine::Settings& s = Constants::Instance().store();
    // A missing entry counts as 0, so the first pick-up stores 1. The count is written before the
    // level manager is checked, so the shot is kept even without one.
    const int count = s.getInt("SpecialFireCountDB", 0) + 1;
    s.setInt("SpecialFireCountDB", count);
    pickup.setActive(false);
    LevelManager* lm = LevelManager::Instance;
    if (!lm) return;
    ui::setInteractable(lm->SpecialFireButton, true);
    ui::setText(lm->SpecialFireCountText, std::to_string(count));
    // Back to one of its parking places, off the route (the run controller shows it again).
    lm->OffSpecialPowerObject();
}

void Jumper::reachTutorialCollider() {
    LevelManager* lm = LevelManager::Instance;
    // Outside step 9 the collider does nothing, so ordinary runs pass through it.
    if (!lm || lm->tutorialStep != 9) return;
    if (lm->platformSpawner) lm->platformSpawner->Spawning = true;
    // Stops the run for the lesson. It holds while the status is BeforeGameStart; during
    // GameInProgress, LevelManager::fixedUpdate would add acceleration again.
    lm->Speed = 0;
    ShouldPauseAnimation(true);
    if (lm->handAnimator) {
        lm->handAnimator->gameObject().setActive(true);
        lm->handAnimator->setInt("anim", 1);
    }
    lm->ShowTutorialText("Avoid to Fall, Tap to Jump");
}

}  // namespace zoomaloo
