/*
 * Subscribes to the engine's input while enabled and passes main-action presses and releases on to
 * the characters. A press is first checked against the game status and may go to a level handler
 * instead; a release is not. Both walk a private copy of the character list, held in scratch_.
 */
#include "framework/input/input_manager.h"

#include "engine/core/inspect.h"
#include "engine/core/service_registry.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "framework/characters/playable_character.h"
#include "framework/core/game_manager.h"

namespace framework {

namespace {
engine::Input* inputOf(engine::World& world) {
    if (auto* i = world.system<engine::Input>()) return i;
    return engine::findService<engine::Input>(world);
}
}  // namespace

void InputManager::onEnable() {
    // Room for a run's characters before the first press (a copy starts with none).
    scratch_.reserve(8);
    engine::Input* input = inputOf(world());
    if (!input) return;
    // The id is kept for onDisable(); 0 means that nothing is registered.
    listener_ = input->addActionListener([this](engine::Action action, bool pressed) {
        if (action == engine::Action::MainAction) {
            // Releases matter only for the main action; other actions reach onBack on the press
            // alone.
            pressed ? MainActionButtonDown() : MainActionButtonUp();
        } else if (pressed && onBack) {
            onBack();
        }
    });
}

void InputManager::onDisable() {
    if (listener_ == 0) return;
    if (engine::Input* input = inputOf(world())) input->removeActionListener(listener_);
    listener_ = 0;
}

void InputManager::remapReferences(const engine::CloneMap& map) {
    engine::remapInspected(*this, map);  // the references inspect() lists
    // The id names the original's registration; if the copy kept it, disabling the copy would
    // remove the original's listener.
    listener_ = 0;
}

void InputManager::MainActionButtonDown() {
    auto* gm = GameManager::instance();
    if (pressRoutesByStatus && gm) {
        if (gm->status() == GameStatus::GameOver) {
            if (onGameOverPress) onGameOverPress();
            // The press is used up even when no handler is installed, so no character jumps after
            // the game is over.
            return;
        }
        if (gm->status() == GameStatus::LifeLost) {
            if (onLifeLostPress) onLifeLostPress();
            return;
        }
    }
    if (!characters) return;
    // A copy: a jump may kill a character, which edits the list.
    scratch_ = characters();
    for (PlayableCharacter* c : scratch_)
        if (c) c->MainActionStart();
}

// With no status check here, a character can get MainActionEnd without a matching MainActionStart,
// for instance after a press that went to onGameOverPress.
void InputManager::MainActionButtonUp() {
    if (!characters) return;
    scratch_ = characters();
    for (PlayableCharacter* c : scratch_)
        if (c) c->MainActionEnd();
}

}  // namespace framework
