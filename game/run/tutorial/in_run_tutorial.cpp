/*
 * Drives the first run as one long coroutine started by StartTutorial, which shows a prop, lets
 * the world move for a set time, stops it and then waits until the run controller's tutorialStep
 * passes a threshold. Input is not read here: the step is advanced from outside between two waits,
 * and the routine itself rewrites it at each stage. The run ends either through the routine's last
 * lines, with EndTutorial in the middle of them, or through SkipTutorial, which stops the routine
 * and does the clean-up itself. A second, shorter coroutine does the same for the main menu,
 * waiting on uiTutorialStep, which SetUITutorialStep moves.
 */
#include "game/run/tutorial/in_run_tutorial.h"

#include <spdlog/spdlog.h>

#include "engine/animation/animator.h"
#include "engine/core/inspect.h"
#include "engine/core/service_registry.h"
#include "engine/core/world.h"
#include "engine/random/random.h"
#include "engine/store/settings.h"
#include "engine/tween/tween.h"
#include "engine/ui/text.h"
#include "framework/characters/character_store.h"
#include "framework/core/game_manager.h"
#include "game/run/constants.h"
#include "game/run/jumper.h"
#include "game/run/level_manager.h"
#include "game/shell/audio_manager.h"
#include "game/shell/menu_manager.h"
#include "game/ui_access.h"
#include "game/world/distance_spawner.h"

namespace zoomaloo {

using framework::GameStatus;

namespace {

// Half the interface's reference size (1920 x 1080).
constexpr float kCanvasHalfWidth = 960;
constexpr float kCanvasHalfHeight = 540;

// Can be null, so the helpers check it before use. The routine asks for it again after each wait
// and keeps no LevelManager pointer across a co_await, where frames pass.
LevelManager* run() {
    return LevelManager::Instance;
}

// Without a game manager this is None, which counts neither as the main menu nor as a run in
// progress: playing() then holds its clock and StartTutorial takes the branch that goes straight
// to step 1.
GameStatus status() {
    auto* gm = framework::GameManager::instance();
    return gm ? gm->status() : GameStatus::None;
}

// "Stop": the world stands and the character's animation pauses.
void stopWorld() {
    // Only the speed goes to zero, not the time, so waits and tweens are not halted by this call.
    // Every stop in the routine needs a later goOn, or the world stays at speed 0.
    if (LevelManager* lm = run()) {
        lm->Speed = 0;
        if (lm->playerReference) lm->playerReference->ShouldPauseAnimation(true);
    }
}
// "Go on": the world runs at the start speed again.
void goOn() {
    // The speed from before the stop is not restored; each stretch starts from InitialSpeed. The
    // playing() waits that follow are in seconds, so a different InitialSpeed also shifts where
    // the next stop falls relative to the obstacle or platform just shown.
    if (LevelManager* lm = run()) {
        lm->Speed = lm->InitialSpeed;
        if (lm->playerReference) lm->playerReference->ShouldPauseAnimation(false);
    }
}

// anim 0 hides the hand, other values show it. With atCharacter false the hand keeps its last
// place; the jump lessons pass true because the fireball lesson moves the hand to a corner and it
// has to come back.
void hand(int anim, bool atCharacter) {
    LevelManager* lm = run();
    if (!lm || !lm->handAnimator) return;
    engine::GameObject& h = lm->handAnimator->gameObject();
    if (atCharacter) h.transform().setLocalPosition({0, -100, 0});
    h.setActive(anim != 0);
    lm->handAnimator->setInt("anim", anim);
}

void hideText() {
    if (LevelManager* lm = run(); lm && lm->dialogText)
        ui::show(ui::objectOf(lm->dialogText), false);
}

// Each lesson text is logged with the run's distance: the times of a replay can be read off.
void text(const std::string& s) {
    if (LevelManager* lm = run()) {
        if (!s.empty())
            spdlog::info("tutorial: \"{}\" at {:.0f} m, {:.2f} s", s, lm->DistanceTraveled,
                         lm->time().unscaledTime());
        lm->ShowTutorialText(s);
    }
}

// The holder is the button's parent. A missing button or one without a parent gives null, which
// scaleHolder ignores, so callers can chain the two without a check.
engine::GameObject* holderOf(engine::GameObject* button) {
    return button ? button->parent() : nullptr;
}

// With seconds at 0 the scale is set within this call, with no tween, for a button that must be
// hidden or back at once. Otherwise OutBack carries the scale slightly past the target before it
// settles.
void scaleHolder(engine::GameObject* holder, float to, float seconds) {
    if (!holder) return;
    if (seconds <= 0) {
        holder->transform().setLocalScale({to, to, 1});
        return;
    }
    engine::tween::scaleTo(holder->transform(), engine::Vec3{to, to, 1}, seconds)
        .setEase(engine::Ease::OutBack)
        .setOwner(*holder);
}

// Switches only the upper platforms. The ground chain has its own spawner, which the gap lesson
// works on, so the two can be changed independently.
void upperPlatforms(bool on) {
    if (LevelManager* lm = run(); lm && lm->platformSpawner) lm->platformSpawner->Spawning = on;
}

void buttonsInteractable(bool on) {
    if (LevelManager* lm = run()) {
        ui::setInteractable(lm->pauseBtn, on);
        ui::setInteractable(lm->snapshotBtn, on);
    }
}

// Seconds of the lesson's own time: the clock holds while the run is on the revive screen, and
// stops for good once the run has ended (the statistics lead to a new scene).
engine::WaitUntil playing(float seconds) {
    // The lambda is mutable and owns its countdown, so each wait starts fresh. Every check takes
    // off one frame's time, which makes it right only when checked once per frame: playing(0.2f)
    // at 0.05 s a frame ends on about the fourth check. Without a run it stays false and the
    // routine goes no further.
    return engine::WaitUntil{[left = seconds]() mutable {
        LevelManager* lm = run();
        if (!lm) return false;
        const GameStatus s = status();
        if (s == GameStatus::BeforeGameStart || s == GameStatus::GameInProgress)
            left -= lm->time().deltaTime();
        return left <= 0;
    }};
}

}  // namespace

// The operations call the same public methods as the game, with the same guards: StartTutorial
// does nothing the second time, and SkipTutorial does nothing unless the tutorial is running.
void InRunTutorial::inspect(engine::Inspector& in) {
    in.field("tutObstacle", tutObstacle);
    in.field("tutObstacle1", tutObstacle1);
    in.field("tutPlatform", tutPlatform);
    in.field("tutPlatform1", tutPlatform1);
    in.field("tutCheckpoint", tutCheckpoint);
    in.field("ControllerSelectScreen", ControllerSelectScreen);
    in.field("skipTutorialButton", skipTutorialButton);
    in.field("berriesTarget", berriesTarget);
    in.field("running", running_);
    in.record("uiTutorialStep", uiTutorialStep);
    in.op("StartTutorial", [this] { StartTutorial(); });
    in.op("SkipTutorial", [this] { SkipTutorial(); });
    in.op("EndTutorial", [this] { EndTutorial(); });
    in.op("ShouldTutorialLoad", [this](bool v) { ShouldTutorialLoad(v); });
    in.op("SetUITutorialStep", [this](int s) { SetUITutorialStep(s); });
    in.op("HooflingScreenUITutorial", [this] { HooflingScreenUITutorial(); });
}

void InRunTutorial::start() {
    Constants& c = Constants::Instance();
    // The menu tutorial counts as done once the AR tutorial was.
    if (c.store().getInt("ARTutorialDone", 0) == 1) uiTutorialStep.isUITutorialDone = true;
    // Stays hidden until the hand layout has been chosen; the routine shows it then.
    ui::show(skipTutorialButton, false);
    if (!c.IsTutorialDone()) {
        if (LevelManager* lm = run()) lm->tutorialStep = 0;
        // A main menu starts it itself, once its start-up popups (name, birth date) are done.
        if (!MenuManager::instance) StartTutorial();
    }
}

void InRunTutorial::StartTutorial() {
    // Nothing sets started_ back, not even a skip, so this component runs the tutorial at most
    // once; a replay needs a new instance.
    if (started_) return;
    started_ = true;
    running_ = true;
    // The component comes in as a parameter, not a capture. Parameters are copied into the
    // coroutine's frame, while captures would live in the temporary lambda, which is gone once
    // this statement ends, long before the first wait is over.
    startRoutine([](InRunTutorial* self) -> engine::Routine {
        Constants& c = Constants::Instance();
        engine::Settings& store = c.store();
        // 1.
        c.SetCurrentCharacterIndex(0);
        c.SetCurrentEnvironment(Constants::environments::normal);
        if (LevelManager* lm = run()) lm->bgIndex = 0;
        // Switched back on by the routine's last lines or by SkipTutorial. EndTutorial alone does
        // not do it.
        if (store.getInt("IngameTutorialDone", 0) != 1) buttonsInteractable(false);
        // From the main menu the step stays 0 and the wait below holds until something outside
        // raises it. In any other status the step is set to 1 here, so that wait passes at once.
        if (run() && run()->tutorialStep == 0) {
            for (engine::GameObject* o : self->uiToHideWhileTutorial)
                ui::show(o, false);
            if (status() == GameStatus::MainMenu) {
                if (self->mainMenuTutorialHand) {
                    self->mainMenuTutorialHand->gameObject().setActive(true);
                    self->mainMenuTutorialHand->setInt("anim", 0);
                }
            } else {
                run()->tutorialStep = 1;
            }
        }
        co_await engine::WaitUntil{[] { return !run() || run()->tutorialStep >= 1; }};
        if (!run()) co_return;
        // 2. Berries.
        if (self->mainMenuTutorialHand) {
            self->mainMenuTutorialHand->setInt("anim", 0);
            self->mainMenuTutorialHand->gameObject().setActive(false);
        }
        ui::setText(run()->DistanceText, "000m");
        // Both fire buttons are scaled away until they are wanted: the fire button returns in the
        // fireball lesson, the special one only when the normal run starts.
        scaleHolder(holderOf(run()->FireButton), 0, 0);
        scaleHolder(holderOf(run()->SpecialFireButton), 0, 0);
        text("Collect Berries");
        {
            // The upper bound is exclusive, so the goal is 10 to 20. Without a random service it
            // is 15.
            engine::Random* r = engine::findService<engine::Random>(self->world());
            self->berriesTarget = r ? r->range(10, 21) : 15;
        }
        // Compares the run's total count, which is not reset here, so berries collected before the
        // text appeared count too. The target is read anew at each check.
        co_await engine::WaitUntil{
            [self] { return !run() || run()->collectablesCount >= self->berriesTarget; }};
        // 3.
        goOn();
        run()->tutorialStep = 1;
        ui::show(self->tutObstacle, true);
        co_await playing(2.7f);
        // 4. Jump.
        stopWorld();
        // Set before the wait, so that a step that moved on while the world was still running
        // cannot answer this lesson early. The later lessons set their step before the wait for
        // the same reason.
        run()->tutorialStep = 2;
        text("Tap to Jump");
        hand(1, true);
        co_await engine::WaitUntil{[] { return run()->tutorialStep >= 3; }};
        // 5.
        hideText();
        hand(0, false);
        goOn();
        run()->tutorialStep = 3;
        co_await playing(3);
        // 6.-8. Fireball.
        ui::show(self->tutObstacle1, true);
        co_await playing(3);
        // The button is given 0.5 s to grow but the wait is 0.2 s, so the world is stopped while
        // the button is still popping in.
        scaleHolder(holderOf(run()->FireButton), 1, 0.5f);
        co_await playing(0.2f);
        stopWorld();
        text("Tap the icon to shoot fireball");
        if (LevelManager* lm = run(); lm->handAnimator && lm->FireButton) {
            // The fire button sits in a bottom corner (the hand layout's side), 55 and 100
            // interface units in; the hand points at it from the screen's side of it, so that
            // it stays in view (half a unit to the right would leave the screen).
            engine::GameObject& h = lm->handAnimator->gameObject();
            // The target is worked out from the canvas centre, but the hand's position is relative
            // to its parent, so the parent's offset is taken off. This counts one level only and
            // takes that parent to be placed from the centre, unscaled.
            const engine::Vec3 holder =
                h.parent() ? h.parent()->transform().localPosition() : engine::Vec3{};
            const bool left = Constants::Instance().IsLeftHanded();
            // For the right side 960 - 55 - 95 gives x = 810, for a left-handed layout -810. In y,
            // -540 + 100 - 20 gives -460. With the parent at (100, 0) the right-hand position
            // becomes (710, -460).
            const float x = (left ? -1.0f : 1.0f) * (kCanvasHalfWidth - 55 - 95);
            const float y = -kCanvasHalfHeight + 100 - 20;
            h.transform().setLocalPosition({x - holder.x, y - holder.y, 0});
            h.setActive(true);
            lm->handAnimator->setInt("anim", 1);
        }
        co_await engine::WaitUntil{[] { return run()->tutorialStep >= 4; }};
        // 9.
        hand(0, false);
        goOn();
        hideText();
        co_await playing(2.5f);
        // 10. The hand layout.
        stopWorld();
        // Cleared before the screen opens, since a choice left over from earlier would end the
        // wait below at once.
        run()->isChooseController = false;
        spdlog::info("tutorial: hand layout at {:.2f} s", self->time().unscaledTime());
        ui::show(self->ControllerSelectScreen, true);
        co_await engine::WaitUntil{[] { return run()->isChooseController; }};
        ui::show(self->ControllerSelectScreen, false);
        // 11.
        ui::show(self->skipTutorialButton, true);
        goOn();
        co_await playing(1);
        // 12.-13. High jump.
        ui::show(self->tutPlatform, true);
        co_await playing(3);
        run()->tutorialStep = 4;
        text("Tap & Hold to jump high");
        stopWorld();
        hand(2, true);
        co_await engine::WaitUntil{[] { return run()->tutorialStep >= 5; }};
        // 14.-15.
        goOn();
        hand(0, false);
        hideText();
        co_await playing(1);
        // The banner runs on its own tweens and the routine does not wait for it, so it can still
        // be on screen when the next platform appears.
        self->TutorialDone("Collect " + std::to_string(run()->collectablesCount) + " Berries", 1);
        co_await playing(1.5f);
        // 16.-17. Double jump.
        ui::show(self->tutPlatform1, true);
        co_await playing(3);
        run()->tutorialStep = 6;
        text("Double tap to reach upto platform");
        stopWorld();
        hand(2, true);
        co_await engine::WaitUntil{[] { return run()->tutorialStep >= 7; }};
        // 18.-19.
        hideText();
        goOn();
        hand(0, false);
        upperPlatforms(true);
        co_await playing(15);
        upperPlatforms(false);
        run()->tutorialStep = 8;
        co_await playing(3);
        // 20. The checkpoint (its contact sets step 9; the floor stays closed past it).
        ui::show(self->tutCheckpoint, true);
        co_await engine::WaitUntil{[] { return run()->tutorialStep >= 9; }};
        self->uiTutorialStep.isFiftyFansAchieved = true;
        // 21.-22. Gaps: the lesson's gap is laid on the approach and the world stops on
        // closed ground with the gap just ahead, where the jump asked for clears it.
        co_await engine::WaitUntil{[self] { return self->gapFloor_.approach(*run(), 337); }};
        // From here on the upper platforms stay on: the routine does not switch them off again
        // before the normal run.
        upperPlatforms(true);
        stopWorld();
        hand(1, true);
        // Puts the step back to 9 if it moved on during the approach, so that the wait below needs
        // a jump made after the world has stopped.
        run()->tutorialStep = 9;
        text("Avoid to Fall, Tap to Jump");
        co_await engine::WaitUntil{[] { return run()->tutorialStep >= 10; }};
        // 23.
        goOn();
        hand(0, false);
        hideText();
        co_await playing(5);
        // 24. At step 10 the lesson text ends the tutorial and starts the normal run.
        ui::show(self->skipTutorialButton, false);
        text("AWESOME!");
        self->EndTutorial();
        run()->StartGame();
        scaleHolder(holderOf(run()->SpecialFireButton), 1, 0.5f);
        // The reset that follows makes this call itself only while a gap is still being laid.
        // After a gap that was laid normally it does not, so the call is needed here.
        run()->InitialBasePlatforms();
        self->gapFloor_.reset(run());
        co_await playing(1.5f);
        // 25.-26.
        run()->tutorialStep = 11;
        co_await playing(2);
        // EndTutorial set the step to 13, and the routine then takes it back to 11 and finishes on
        // 12, while a skip leaves it at 13. Code that tests for the end of the tutorial has to
        // allow for both values.
        run()->tutorialStep = 12;
        buttonsInteractable(true);
        text("");
        self->running_ = false;
    }(this));
}

void InRunTutorial::TutorialDone(const std::string& str, float delay) {
    if (!tutorialDoneText) return;
    tutorialDoneText->setText(str + "    <sprite index= 0>");
    // The text's parent is what moves, if it has one, so that the whole banner slides; otherwise
    // the text object moves alone.
    engine::GameObject* holder = ui::objectOf(tutorialDoneText);
    if (holder && holder->parent()) holder = holder->parent();
    if (!holder) return;
    // Shown at once, still above the screen: a tween of a hidden object would not run.
    holder->setActive(true);
    // Slides to y = 150, rests, then leaves to 300 and is hidden. With a delay of 1 s that makes 1
    // + 0.3 + 1.5 + 0.3, or 3.1 s in all. It ends at 300, which is where the next banner starts
    // from.
    engine::tween::moveLocalY(holder->transform(), 150, 0.3f)
        .setDelay(delay)
        .setOwner(*holder)
        .onStart([] {
            if (AudioManager::instance)
                AudioManager::instance->PlaySound(AudioManager::ClipType::missiondone);
        })
        .onComplete([holder] {
            engine::tween::moveLocalY(holder->transform(), 300, 0.3f)
                .setDelay(1.5f)
                .setOwner(*holder)
                .onComplete([holder] { holder->setActive(false); });
        });
}

// Marks the tutorial as finished but does not stop the routine, clear running_ or free the pause
// and snapshot buttons; the routine's remaining lines do that after calling it.
void InRunTutorial::EndTutorial() {
    LevelManager* lm = run();
    if (lm) {
        lm->tutorialStep = 13;
        if (lm->dialogText) {
            // Hides the text's first two children and leaves the text object itself alone, unlike
            // hideText, so the closing message set just before is not hidden here.
            engine::GameObject& o = lm->dialogText->gameObject();
            for (int i = 0; i < 2; ++i)
                ui::show(o.child(i), false);
        }
    }
    ui::show(skipTutorialButton, false);
    Constants::Instance().store().setInt("IngameTutorialDone", 1);
}

// The routine can be at any wait when this runs, so everything it may have left half done is
// undone here, whether or not that lesson was reached. A new lesson that leaves something on
// screen needs its own line here.
void InRunTutorial::SkipTutorial() {
    if (!running_) return;
    // Ends the routine wherever it waits.
    stopAllRoutines();
    running_ = false;
    // If the skip comes while the gap is being laid, the floor is still open, and the stopped
    // routine can no longer close it; the reset does.
    gapFloor_.reset(run());
    hand(0, false);
    hideText();
    ui::show(ControllerSelectScreen, false);
    LevelManager* lm = run();
    if (lm) {
        // The skip may come while the world is stopped for a lesson, with the character's
        // animation paused.
        if (lm->playerReference) lm->playerReference->ShouldPauseAnimation(false);
        lm->tutorialStep = 13;
        lm->StartGame();
    }
    ui::show(skipTutorialButton, false);
    buttonsInteractable(true);
    Constants::Instance().store().setInt("IngameTutorialDone", 1);
    if (lm) {
        // The fire button may still be at scale 0 if its lesson was not reached, so it is put back
        // at once. The special button grows in, as at the normal end.
        scaleHolder(holderOf(lm->FireButton), 1, 0);
        scaleHolder(holderOf(lm->SpecialFireButton), 1, 0.5f);
    }
}

// The value is turned round: true means play it again, so both the done flag and the stored value
// are cleared. It takes effect when a scene next runs start(); a tutorial already running is not
// touched.
void InRunTutorial::ShouldTutorialLoad(bool val) {
    Constants& c = Constants::Instance();
    c.SetIsTutorialDone(!val);
    c.store().setInt("IngameTutorialDone", val ? 0 : 1);
}

void InRunTutorial::HooflingScreenUITutorial() {
    startRoutine([](InRunTutorial* self) -> engine::Routine {
        // Runs only in the main menu, after the in-run tutorial is done and while the menu one is
        // not; otherwise the coroutine ends before it changes anything.
        Constants& c = Constants::Instance();
        // 1.
        if (!c.IsTutorialDone() || self->uiTutorialStep.isUITutorialDone ||
            status() != GameStatus::MainMenu)
            co_return;
        // 2. The character-screen button stands out above the mask.
        for (engine::GameObject* o : self->uiToHideWhileTutorial)
            ui::show(o, true);
        if (self->parentMask) ui::show(self->parentMask->parent(), true);
        // Moved under the mask for this step only. SetUITutorialStep(1) returns it to mainParent
        // and hides the mask, so step 1 has to come before step 2, which does neither.
        if (self->hooflingSelection && self->parentMask)
            self->hooflingSelection->setParent(self->parentMask);
        if (engine::Animator* h = self->mainMenuTutorialHand) {
            h->gameObject().setActive(true);
            h->setInt("anim", 1);
            if (self->parentMask)
                h->gameObject().transform().setLocalPosition(
                    self->parentMask->transform().localPosition());
        }
        co_await engine::WaitUntil{[self] { return self->uiTutorialStep.tutorialStep >= 1; }};
        // 3. Then the AR button.
        if (engine::Animator* h = self->mainMenuTutorialHand) {
            h->setInt("anim", 0);
            h->setInt("anim", 1);
            h->gameObject().transform().setLocalPosition({336, 184, 0});
        }
        self->UITutorialDialouge("Try \n AR Feature", 774, 85, 0);
        co_await engine::WaitUntil{[self] { return self->uiTutorialStep.tutorialStep >= 2; }};
        // 4.
        if (engine::Animator* h = self->mainMenuTutorialHand) {
            h->setInt("anim", 0);
            h->gameObject().setActive(false);
        }
        // The dialogue text sits inside a holder, and it is the holder that UITutorialDialouge
        // showed, so the holder is what has to be hidden.
        if (self->uiTutorialDialogue)
            ui::show(ui::objectOf(self->uiTutorialDialogue)->parent(), false);
    }(this));
}

// Ignored once the menu tutorial counts as done. Steps below 2 also undo the highlight of the
// character-screen button; step 2 only ends the routine's last wait, and the routine then hides
// the hand and the dialogue.
void InRunTutorial::SetUITutorialStep(int step) {
    if (Constants::Instance().IsUiTutorialDone()) return;
    uiTutorialStep.tutorialStep = step;
    if (step < 2) {
        if (hooflingSelection && mainParent) hooflingSelection->setParent(mainParent);
        if (parentMask) ui::show(parentMask->parent(), false);
    }
}

// Places and shows the text's parent, in that parent's local coordinates. Without a parent the
// message is still set, but nothing is moved or shown.
void InRunTutorial::UITutorialDialouge(const std::string& message, float x, float y, float z) {
    if (!uiTutorialDialogue) return;
    engine::GameObject* holder = ui::objectOf(uiTutorialDialogue)->parent();
    if (holder) {
        holder->transform().setLocalPosition({x, y, z});
        holder->setActive(true);
    }
    uiTutorialDialogue->setText(message);
}

}  // namespace zoomaloo
