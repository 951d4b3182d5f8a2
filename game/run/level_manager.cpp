/*
 * Takes a run from the menu through play to its end. start() loads the stored state, creates the
 * selected character and leaves the game in the menu; PlayState changes spawners, canvases and
 * status for play; KillCharacter and AllCharactersAreDead finish it. InstantiateCharacters is the
 * common path for a first spawn, a reset and a change of character, and it sets newPlayerObj and
 * playerReference, which the hearts and the character's own code rely on. Status, spawners and
 * canvases are changed together, so a new way into or out of play has to set all of them.
 */
#include "game/run/level_manager.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <cmath>

#include "engine/core/service_registry.h"
#include "engine/core/world.h"
#include "engine/store/settings.h"
#include "framework/characters/character_store.h"
#include "framework/core/game_events.h"
#include "framework/core/game_manager.h"
#include "framework/gui/gui_manager.h"
#include "game/missions/mission_manager.h"
#include "game/online/analytics.h"
#include "game/online/backend_manager.h"
#include "game/run/constants.h"
#include "game/run/jumper.h"
#include "game/run/revive/revive.h"
#include "game/shell/audio_manager.h"
#include "game/shop/hoofling_unlocks.h"
#include "game/shop/roster.h"
#include "game/ui_access.h"
#include "game/world/content/spawn_random_objects.h"
#include "game/world/distance_spawner.h"

namespace zoomaloo {

using framework::GameStatus;

framework::GameManager* LevelManager::gameManager() const {
    return framework::GameManager::instance();
}
engine::Settings& LevelManager::store() const {
    return Constants::Instance().store();
}

// A generator registered for the world takes precedence over the controller's own. It is looked up
// on each call, so one registered later is picked up as well.
engine::Random& LevelManager::random() {
    if (auto* r = engine::findService<engine::Random>(world())) return *r;
    return ownRandom_;
}

void LevelManager::onCreate() {
    Instance.take(*this);
}

// Once released, Instance may be null, which is why Jumper tests it before each use.
void LevelManager::onDestroy() {
    Instance.release(*this);
}

// Accepts a null spawner, so a scene may leave out some of the platform chains.
void LevelManager::setSpawning(DistanceSpawner* spawner, bool on) {
    if (spawner) spawner->Spawning = on;
}

// The order of the steps matters. The first-launch unlocks come before the selected Hoofling is
// read, the selection is stored before the character is created, and the menu status is set after
// that.
void LevelManager::start() {
    engine::Settings& s = store();
    Constants& c = Constants::Instance();

    // 1. A player without a display name logs in again.
    if (s.getInt("IsPlayerNameSet", 0) == 0 && BackendManager::instance)
        BackendManager::instance->LoginToBackend();
    // 2. The menu tutorial's step object joins with the tutorial; nothing to mark until then.

    // 3. First launch.
    if (!s.hasKey("SpecialFireCountDB")) {
        // This key also marks that the first launch has happened. Once it exists the whole block
        // is skipped, so a default added here reaches only players who start fresh.
        s.setInt("SpecialFireCountDB", 5);
        s.setInt("MisteryCount", 0);
        // Keys that are bare numbers have the same form as those the roster loop below writes, one
        // for each HooflingNumber.
        s.setInt("0", 1);
        s.setInt("1", 1);
        s.setInt("2", 1);
        s.setInt("LevelToBeComplete", 2);
        s.setInt("portalselected", 1);
        // The roster sync: every entry without an earning rule (the starters, the berry-priced
        // ones and the two seasonal Hooflings) is unlocked from the first launch.
        const shop::Roster roster = shop::loadRosterOrDefaults();
        const auto& models = roster.HooflingModelDetails.arModels;
        // Each unlock is written in two places with different numbering: the settings key uses
        // HooflingNumber, while the player record uses the position in the list. An entry at
        // position 4 with HooflingNumber 7 sets key "7" and unlocks character 4. The second bound
        // keeps the position inside the record's roster.
        for (std::size_t i = 0; i < models.size() && i < PlayerData::kRosterSize; ++i) {
            if (!models[i].hasNoEarningRule()) continue;
            s.setInt(std::to_string(models[i].HooflingNumber), 1);
            if (!c.IsCharacterUnlocked(static_cast<int>(i)))
                c.SetCharacterUnlocked(static_cast<int>(i));
        }
        bgIndex = 0;
    }
    // 4. Counters.
    ui::setText(SpecialFireCountText, std::to_string(s.getInt("SpecialFireCountDB", 0)));
    ui::setText(StickerCounter, std::to_string(s.getInt("StickerCount", 0)));
    // 5.
    world().time().setTargetFrameRate(60);
    // 6. The birds' places, for their checkpoint loop.
    birdPositions.clear();
    for (engine::GameObject* b : birds)
        if (b) birdPositions.push_back(b->transform().localPosition());
    // 7. The menu chain runs behind the menu.
    setSpawning(basePlatformSpawner, false);
    setSpawning(menuPlatformSpawner, true);
    setSpawning(platformSpawner, false);
    ui::show(menuCanvas, true);
    ui::show(inGameCanvas, false);
    // 8.
    DistanceTraveled = 0;
    Speed = InitialSpeed;
    // 9. The selected Hoofling.
    c.IsReturnFromAR = false;
    // Out of the roster (edited or damaged), the stored choice falls back to Hoofling 0.
    const int selected = shop::SelectedHooflingToPlay(s);
    // The index is also checked against this scene's own list. Outside it the CharacterStore keeps
    // what it held, and if that is nothing, InstantiateCharacters falls back to the templates.
    if (selected >= 0 && selected < static_cast<int>(AllHooflings.size()))
        framework::CharacterStore::of(world()).setSelected(
            AllHooflings[static_cast<std::size_t>(selected)]);
    InstantiateCharacters();
    // 10.
    ManageControlScheme();
    // 11.
    if (auto* gm = gameManager()) {
        // Has to follow InstantiateCharacters: without a stored character that method sets a
        // playing status, which would otherwise stay on behind the menu.
        gm->setStatus(GameStatus::MainMenu);
        gm->setPointsPerSecond(PointsPerSecond);
    }
    if (auto* gui = framework::GUIManager::instance()) {
        gui->SetLevelName(world().scenes().activeScene());
        gui->FaderOn(false, IntroFadeDuration);
    }
    // 12.
    ui::show(flashGO, false);
    collectablesCount = 0;
    // 13.
    InitialBasePlatforms();
    if (MissionManager::instance) MissionManager::instance->LoadData();
    // 14. Distance thresholds.
    checkpointDistance = c.checkpointDistance;
    portalDistance = c.portalDistance;
    // The random part varies the threshold from one start to the next: a base of 100 with a draw
    // of 30 gives 130.
    powerupDistance = c.powerupDistance + random().range(0, 50);
    christmasObjDistance = c.christmasObjectDistance;
    // 15.
    ui::setText(FanMultiplierTxt, "x" + std::to_string(c.record().MissionNumber));
    // 16.
    analytics::logEvent("On_HomeScreen", analytics::kSceneName, analytics::kMenuScene);
    // 17.
    using P = Constants::portals;
    // Only when all four are locked is the value set to -1; a single unlocked portal leaves it as
    // it was.
    if (!c.isPortalUnlocked(P::Night) && !c.isPortalUnlocked(P::Snow) &&
        !c.isPortalUnlocked(P::Halloween) && !c.isPortalUnlocked(P::Christmas))
        canSpawnPortals = -1;
    // 18. The distance check runs for as long as this controller lives.
    invokeRepeating("CalculateDistance", 0, 0.1f, [this] { CalculateDistance(); });
    // 19.
    CheckControllerPosition();
    // 20./21. The skip-tutorial button and the in-run friends check join with the tutorial and
    // the leaderboards.
}

void LevelManager::PlayState() {
    if (AudioManager::instance) {
        AudioManager::instance->PlaySound(AudioManager::ClipType::playBtnClick);
        AudioManager::instance->PlaySound(AudioManager::ClipType::vo_play);
    }
    auto* gm = gameManager();
    // Both branches start the base platforms and stop the menu chain. Only a finished tutorial
    // turns on platformSpawner as well; otherwise it stays as start() left it, which is off, and
    // the tutorial begins at step 1.
    if (Constants::Instance().IsTutorialDone()) {
        ui::show(pauseBtn, true);
        ui::show(snapshotBtn, true);
        if (gm) gm->setStatus(GameStatus::GameInProgress);
        setSpawning(basePlatformSpawner, true);
        setSpawning(menuPlatformSpawner, false);
        setSpawning(platformSpawner, true);
        ShowMissionsDesc();
    } else {
        if (gm) gm->setStatus(GameStatus::BeforeGameStart);
        tutorialStep = 1;
        // This stored flag is separate from IsTutorialDone: once it is 1, the buttons stay usable
        // even if the tutorial branch runs again.
        if (store().getInt("IngameTutorialDone", 0) != 1) {
            ui::setInteractable(pauseBtn, false);
            ui::setInteractable(snapshotBtn, false);
        }
        setSpawning(basePlatformSpawner, true);
        setSpawning(menuPlatformSpawner, false);
    }
    // Sent after the status and spawners are set, so listeners find the new state in place.
    framework::GameEvents::trigger(world(), "GameStart");
    Speed = InitialSpeed;
    ui::show(menuCanvas, false);
    ui::show(inGameCanvas, true);
    analytics::logEvent("In_Game", analytics::kSceneName, analytics::kGameScene);
}

// Moves from the tutorial to the real run, and does nothing in the menu or once the tutorial is
// done. The flag must be set before PlayState is called, which would otherwise take its tutorial
// branch again and go back to step 1.
void LevelManager::StartGame() {
    auto* gm = gameManager();
    if (Constants::Instance().IsTutorialDone() || (gm && gm->status() == GameStatus::MainMenu))
        return;
    Constants::Instance().SetIsTutorialDone(true);
    PlayState();
}

void LevelManager::spawnCharacter(const engine::GameObject& characterTemplate,
                                  engine::Vec3 position) {
    engine::GameObject& copy = world().instantiate(characterTemplate, position);
    if (StartingPosition)
        copy.transform().setEulerAngles(StartingPosition->transform().eulerAngles());
    copy.setName(characterTemplate.name());
    // Recorded before the component check, so even a copy without a playable character can still
    // be found and destroyed by onCharacterChange.
    newPlayerObj = &copy;
    auto* character = copy.getComponent<framework::PlayableCharacter>();
    if (!character) {
        spdlog::error("character template '{}' has no playable character",
                      characterTemplate.name());
        return;
    }
    character->SetInitialPosition(copy.transform().position());
    character->SetDeadPosition(DeathBounds.min());
    CurrentPlayableCharacters.push_back(character);
}

void LevelManager::InstantiateCharacters() {
    // Only the list is emptied; the old objects are not destroyed here, so a caller replacing a
    // live character has to remove it first, as onCharacterChange does.
    CurrentPlayableCharacters.clear();
    const engine::Vec3 start =
        StartingPosition ? StartingPosition->transform().position() : engine::Vec3{};
    if (const engine::GameObject* stored = framework::CharacterStore::of(world()).selected()) {
        spawnCharacter(*stored, start);
        framework::GameEvents::trigger(world(), "PlayableCharactersInstantiated");
        playerReference = newPlayerObj ? newPlayerObj->getComponent<Jumper>() : nullptr;
        if (Jumper* j = playerReference) {
            // Hearts depend on why the character is created. After a pit fall the saved hearts
            // return: 2 left with prevLives 3 gives 2 of 3, and prevLives 0 keeps the template's
            // total. A revive gives a single heart and stores 1 in prevLives, so a later pit fall
            // keeps that total. Any other spawn starts full. The pit case is tested first, so it
            // wins if both flags are set.
            if (isFallenToPit) {
                j->livesRemaining = lifeBeforefallingToPit;
                if (prevLives != 0) j->totalLives = prevLives;
                isFallenToPit = false;
            } else if (isReviving) {
                j->totalLives = 1;
                j->livesRemaining = 1;
                prevLives = 1;
            } else {
                j->livesRemaining = j->totalLives;
            }
        }
        showHearts();
        return;
    }
    // Without a stored character every template plays, side by side.
    for (std::size_t i = 0; i < PlayableCharacters.size(); ++i) {
        if (!PlayableCharacters[i]) continue;
        // The offset follows the position in the list, so a null template leaves its gap. With a
        // distance of 2 the characters stand 0, 2 and 4 units from the start, and playerReference
        // ends on the last one created.
        spawnCharacter(
            *PlayableCharacters[i],
            start + engine::Vec3{DistanceBetweenCharacters * static_cast<float>(i), 0, 0});
        playerReference = newPlayerObj ? newPlayerObj->getComponent<Jumper>() : nullptr;
    }
    framework::GameEvents::trigger(world(), "PlayableCharactersInstantiated");
    if (auto* gm = gameManager())
        gm->setStatus(Constants::Instance().IsTutorialDone() ? GameStatus::GameInProgress
                                                             : GameStatus::BeforeGameStart);
}

// The total decides which hearts are visible and the remaining count which are filled. With 3 in
// total and 2 remaining, hearts 0 and 1 are full, heart 2 is empty and further ones are hidden.
// Without a player all are hidden.
void LevelManager::showHearts() {
    const Jumper* j = playerReference;
    for (std::size_t i = 0; i < hearts.size(); ++i) {
        engine::Image* h = hearts[i];
        const int idx = static_cast<int>(i);
        ui::showImage(h, j && idx < j->totalLives);
        ui::setSprite(h, j && idx < j->livesRemaining ? filledHearts : emptyHearts);
    }
}

void LevelManager::ResetLevel() {
    ui::show(deathEffect, false);
    InstantiateCharacters();
    PrepareStart();
}

void LevelManager::PrepareStart() {
    // With no countdown the level has started by the time this returns; otherwise LevelStart comes
    // later, from the countdown routine.
    if (StartCountdown <= 0) {
        LevelStart();
        return;
    }
    if (auto* gm = gameManager()) gm->setStatus(GameStatus::BeforeGameStart);
    PrepareStartCountdown();
}

void LevelManager::PrepareStartCountdown() {
    startRoutine([](LevelManager* self) -> engine::Routine {
        auto* gui = framework::GUIManager::instance();
        if (gui) gui->SetCountdownActive(true);
        // Each number stays up for one second. A StartCountdown of 3 shows 3, 2, 1, and a
        // non-empty StartText adds another second, so LevelStart runs after about 4 s.
        for (int n = self->StartCountdown; n > 0; --n) {
            if (gui) gui->SetCountdownText(std::to_string(n));
            co_await engine::WaitForSeconds{1};
        }
        if (!self->StartText.empty()) {
            if (gui) gui->SetCountdownText(self->StartText);
            co_await engine::WaitForSeconds{1};
        }
        if (gui) gui->SetCountdownActive(false);
        self->LevelStart();
    }(this));
}

void LevelManager::LevelStart() {
    if (auto* gm = gameManager()) {
        gm->setStatus(GameStatus::GameInProgress);
        gm->autoIncrementScore(true);
    }
    framework::GameEvents::trigger(world(), "GameStart");
    ui::show(deathEffect, false);
}

// Turns on the overlay for the chosen scheme and does not hide the others. Any scheme besides the
// two named here gets the swipe zone.
void LevelManager::ManageControlScheme() {
    auto* gui = framework::GUIManager::instance();
    if (!gui) return;
    const char* overlay = ControlScheme == Controls::SingleButton ? "Canvas/MainActionButton"
                          : ControlScheme == Controls::LeftRight  ? "Canvas/LeftRight"
                                                                  : "Canvas/SwipeZone";
    if (engine::GameObject* o = gui->gameObject().find(overlay)) o->setActive(true);
}

void LevelManager::KillCharacter(framework::PlayableCharacter* player) {
    if (!player) return;
    // Guard against a second report of the same death in one frame (fall and hit together).
    auto it = std::find(CurrentPlayableCharacters.begin(), CurrentPlayableCharacters.end(), player);
    if (it == CurrentPlayableCharacters.end()) return;
    CurrentPlayableCharacters.erase(it);
    startRoutine([](LevelManager* self, framework::PlayableCharacter* dying) -> engine::Routine {
        ui::show(self->deathEffect, false);
        // Both references are dropped before Die(), so nothing reaches the dying character through
        // them, and Jumper::onDestroy can tell that it is no longer the current player and reset
        // the run's flags.
        if (self->playerReference == dying) self->playerReference = nullptr;
        if (self->newPlayerObj == &dying->gameObject()) self->newPlayerObj = nullptr;
        dying->Die();
        // The list is examined only after the wait, so a character that is still running, or was
        // created during that second, keeps the run going. The dying pointer is not touched after
        // this point because its object may be gone.
        co_await engine::WaitForSeconds{1};
        if (self->CurrentPlayableCharacters.empty()) self->AllCharactersAreDead();
    }(this, player));
}

void LevelManager::AllCharactersAreDead() {
    // The revive screen decides between a revive and the end of the run.
    if (Revive* revive = Revive::instance) {
        revive->AllCharactersAreDead();
        return;
    }
    // A scene without a revive screen (tools, single-screen tests): a plain game over.
    setSpawning(basePlatformSpawner, false);
    setSpawning(platformSpawner, false);
    setSpawning(menuPlatformSpawner, true);
    cancelInvoke("DelayInPlatformSpawn");
    SpawnRandomObjects::HideAllCheckpoints(world());
    if (auto* gm = gameManager()) gm->setStatus(GameStatus::GameOver);
    framework::GameEvents::trigger(world(), "GameOver");
    if (AudioManager::instance) AudioManager::instance->PlaySound(AudioManager::ClipType::death);
    // Fans are rounded up before saving: 12.2 is stored as 13.
    Constants::Instance().SaveHighestFans(std::ceil(fansCounter));
    invoke("GameOverAction", 1.5f, [this] { GameOverAction(); });
}

// Removes the old copy before creating the new one, which would otherwise stand beside it.
// InstantiateCharacters then replaces playerReference and redraws the hearts.
void LevelManager::onCharacterChange() {
    if (newPlayerObj) world().destroy(newPlayerObj);
    newPlayerObj = nullptr;
    InstantiateCharacters();
}

}  // namespace zoomaloo
