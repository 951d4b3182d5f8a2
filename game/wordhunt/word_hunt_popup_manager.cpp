/*
 * Shows the word-hunt pop-up and times its closing. The component registers a callback on the
 * shared WordHuntDetails record; a collected letter then plays a sound, opens the panel with the
 * refreshed word and starts either the short closing routine or the completion sequence. Each of
 * these stops the component's running routines first, so the latest letter decides what happens
 * next.
 */
#include "game/wordhunt/word_hunt_popup_manager.h"

#include "engine/core/clone_map.h"
#include "engine/core/game_object.h"
#include "engine/core/inspect.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/tween/tween.h"
#include "engine/ui/text.h"
#include "game/shell/audio_manager.h"
#include "game/ui_access.h"
#include "game/wordhunt/word_display.h"
#include "game/wordhunt/word_hunt_details.h"

namespace zoomaloo {

WordHuntDetails& WordHuntPopupManager::details() {
    if (!wordHuntDetails) wordHuntDetails = &WordHuntDetails::of(world());
    return *wordHuntDetails;
}

void WordHuntPopupManager::onCreate() {
    // The callback captures `this`, so it must not outlive the component; onDestroy clears it.
    details().onLetterCollected = [this](WordHuntDetails::LetterResult r) {
        LetterCollected(r == WordHuntDetails::LetterResult::Completed);
    };
}

void WordHuntPopupManager::onDestroy() {
    // Asks for the existing record instead of using of(), which would create one during
    // destruction, and touches the kept pointer only if it is still the world's record.
    if (wordHuntDetails && world().system<WordHuntDetails>() == wordHuntDetails)
        wordHuntDetails->onLetterCollected = nullptr;
}

void WordHuntPopupManager::onEnable() {
    if (wordHuntScreen && wordHuntScreen->activeSelf())
        ui::setText(wordToSolve, wordToSolveText(details()));
}

void WordHuntPopupManager::onDisable() {
    Exit();
    hideAll();
}

void WordHuntPopupManager::LetterCollected(bool completed) {
    if (AudioManager::instance)
        AudioManager::instance->PlaySound(AudioManager::ClipType::cherryCollect);
    ui::show(wordHuntScreen, true);
    ui::show(completionScreen, false);
    showPanel();
    ui::setText(wordToSolve, wordToSolveText(details()));
    if (completed) {
        ShowCompletionScreen();
    } else {
        CloseHuntDetailsPopUp();
    }
}

void WordHuntPopupManager::highlightalphabet(const std::string& /*letter*/) {
    ui::setText(wordToSolve, wordToSolveText(details()));
}

void WordHuntPopupManager::CloseHuntDetailsPopUp() {
    if (!gameObject().activeInHierarchy()) return;
    // A letter collected while the panel is open cancels the earlier timer, so the full second
    // starts again.
    stopAllRoutines();
    // The pointer is passed as a parameter because a coroutine keeps its parameters in its own
    // frame. A capture would live in the temporary lambda, which is gone after the first wait.
    startRoutine([](WordHuntPopupManager* self) -> engine::Routine {
        co_await engine::WaitForSeconds{1.0f};
        self->Exit();
        // As long as the shrinking in Exit, so the objects are switched off when it has finished.
        co_await engine::WaitForSeconds{0.2f};
        if (self->wordHuntScreen && self->wordHuntScreen->activeSelf()) {
            ui::show(self->wordHuntScreen, false);
            ui::show(self->popup, false);
        }
    }(this));
}

void WordHuntPopupManager::ShowCompletionScreen() {
    if (!gameObject().activeInHierarchy()) return;
    stopAllRoutines();
    // Counted from the last letter, the word shrinks at 2.5 s, the panel is switched off at 4.5 s,
    // the completion screen opens at 4.7 s and everything is hidden at 6.7 s.
    startRoutine([](WordHuntPopupManager* self) -> engine::Routine {
        co_await engine::WaitForSeconds{2.5f};
        self->Exit();
        co_await engine::WaitForSeconds{2.0f};
        ui::show(self->popup, false);
        co_await engine::WaitForSeconds{0.2f};
        ui::show(self->wordHuntScreen, false);
        ui::show(self->completionScreen, true);
        self->showPanel();
        if (AudioManager::instance)
            AudioManager::instance->PlaySound(AudioManager::ClipType::missiondone);
        co_await engine::WaitForSeconds{2.0f};
        self->Exit();
        self->hideAll();
    }(this));
}

void WordHuntPopupManager::Exit() {
    // Counted before the test, so calls with a missing or hidden panel are included.
    ++exitCount;
    if (!popup || !popup->activeInHierarchy()) return;
    engine::tween::scaleTo(popup->transform(), 0.0f, 0.2f).setEase(engine::Ease::InBack);
}

void WordHuntPopupManager::showPanel() {
    if (!popup) return;
    popup->setActive(true);
    // A shrink still running from Exit would pull against the growth, so it is ended before the
    // scale is reset.
    engine::tween::kill(popup->transform());
    popup->transform().setLocalScale({0.2f, 0.2f, 1});
    engine::tween::scaleTo(popup->transform(), 1.0f, 0.3f).setEase(engine::Ease::OutBack);
}

void WordHuntPopupManager::hideAll() {
    ui::show(wordHuntScreen, false);
    ui::show(completionScreen, false);
    ui::show(popup, false);
}

void WordHuntPopupManager::remapReferences(const engine::CloneMap& map) {
    // wordHuntDetails is left alone, as it points to the world's record and not to a cloned
    // object.
    popup = map.remap(popup);
    wordHuntScreen = map.remap(wordHuntScreen);
    completionScreen = map.remap(completionScreen);
    wordToSolve = map.remap(wordToSolve);
}

void WordHuntPopupManager::inspect(engine::Inspector& in) {
    in.field("popup", popup);
    in.field("wordHuntScreen", wordHuntScreen);
    in.field("completionScreen", completionScreen);
    in.field("exitCount", exitCount);
    in.field("wordToSolve", wordToSolve);
    in.op("LetterCollected", [this](bool completed) { LetterCollected(completed); });
    in.op("CloseHuntDetailsPopUp", [this] { CloseHuntDetailsPopUp(); });
    in.op("ShowCompletionScreen", [this] { ShowCompletionScreen(); });
    in.op("highlightalphabet", [this](std::string l) { highlightalphabet(l); });
    in.op("LetterCollected", [this](bool a0) { LetterCollected(a0); });
    in.op("Exit", [this] { Exit(); });
}

}  // namespace zoomaloo
