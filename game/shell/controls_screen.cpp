/*
 * Lets the player change the two fire keys and their two controller buttons. A remap call only
 * sets waitingFor; the next key press reported by the input listener completes it in keyPressed().
 * Controller buttons change at once in cyclePad(). Both paths write to the store and end in
 * Refresh(), which has FireKeys reload before the labels are set.
 */
#include "game/shell/controls_screen.h"

#include <SDL_gamecontroller.h>
#include <SDL_keyboard.h>

#include "engine/core/inspect.h"
#include "engine/core/service_registry.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/store/settings.h"
#include "engine/ui/text.h"
#include "game/run/constants.h"
#include "game/shell/audio_manager.h"
#include "game/shell/fire_keys.h"
#include "game/ui_access.h"

namespace zoomaloo {

namespace {
// The cycling order; the loops in cyclePad() count on exactly four entries.
constexpr int kPads[] = {SDL_CONTROLLER_BUTTON_X, SDL_CONTROLLER_BUTTON_Y,
                         SDL_CONTROLLER_BUTTON_LEFTSHOULDER, SDL_CONTROLLER_BUTTON_RIGHTSHOULDER};

FireKeys* fireKeysOf(engine::World& world) {
    return world.findObjectOfType<FireKeys>(true);
}
}  // namespace

void ControlsScreen::onEnable() {
    waitingFor.clear();
    Refresh();
    auto* input = engine::findService<engine::Input>(world());
    // A listener_ of 0 means none is registered, so enabling twice does not add a second one.
    if (!input || listener_ != 0) return;
    listener_ = input->addKeyListener([this](std::int32_t key, bool down) {
        // Releases and codes from kControllerButtonKey upwards are ignored, so a controller press
        // cannot become a keyboard binding.
        if (down && key < engine::Input::kControllerButtonKey) keyPressed(key);
    });
}

void ControlsScreen::onDisable() {
    waitingFor.clear();
    // The listener captures this object, so it has to be removed rather than left to fire after
    // the screen is gone.
    if (listener_ == 0) return;
    if (auto* input = engine::findService<engine::Input>(world()))
        input->removeKeyListener(listener_);
    listener_ = 0;
}

void ControlsScreen::RemapFireKey() {
    waitingFor = FireKeys::kKeyFire;
    ui::setText(fireKeyText, "Press a key...");
}

void ControlsScreen::RemapSpecialFireKey() {
    waitingFor = FireKeys::kKeySpecialFire;
    ui::setText(specialFireKeyText, "Press a key...");
}

void ControlsScreen::keyPressed(int key) {
    if (waitingFor.empty()) return;
    engine::Settings& s = Constants::Instance().store();
    // The other fire key gives way: two buttons never share a key.
    const char* other =
        waitingFor == FireKeys::kKeyFire ? FireKeys::kKeySpecialFire : FireKeys::kKeyFire;
    // Read before either write, because the other action receives this key on a clash. With f and
    // g stored, remapping fire to g moves special fire to f.
    const int previous = s.getInt(waitingFor, waitingFor == FireKeys::kKeyFire ? 'f' : 'g');
    // The std::string makes this a comparison of text, not of pointers.
    if (s.getInt(other, other == std::string(FireKeys::kKeyFire) ? 'f' : 'g') == key)
        s.setInt(other, previous);
    s.setInt(waitingFor, key);
    s.flush();
    waitingFor.clear();
    if (AudioManager::instance) AudioManager::instance->PlayBtnClickSound();
    Refresh();
}

void ControlsScreen::cyclePad(const char* storedKey, const char* otherKey) {
    engine::Settings& s = Constants::Instance().store();
    FireKeys* keys = fireKeysOf(world());
    // The buttons in use come from FireKeys when the scene has one, otherwise from the store.
    const int current =
        keys ? (storedKey == std::string(FireKeys::kPadFire) ? keys->padFire : keys->padSpecialFire)
             : s.getInt(storedKey, kPads[0]);
    const int other =
        keys ? (storedKey == std::string(FireKeys::kPadFire) ? keys->padSpecialFire : keys->padFire)
             : s.getInt(otherKey, -1);
    int next = current;
    // Steps past the button the other action holds: from X, with Y taken, the first step gives Y
    // and the second settles on LB.
    for (int step = 0; step < 4; ++step) {
        int i = 0;
        while (i < 4 && kPads[i] != next)
            ++i;
        next = kPads[(i + 1) % 4];
        if (next != other) break;
    }
    s.setInt(storedKey, next);
    s.flush();
    Refresh();
}

void ControlsScreen::CyclePadFire() {
    cyclePad(FireKeys::kPadFire, FireKeys::kPadSpecialFire);
}

void ControlsScreen::CyclePadSpecialFire() {
    cyclePad(FireKeys::kPadSpecialFire, FireKeys::kPadFire);
}

void ControlsScreen::Refresh() {
    FireKeys* keys = fireKeysOf(world());
    if (!keys) return;
    // Reloading first makes the labels show what was just stored.
    keys->Reload();
    ui::setText(fireKeyText, FireKeys::keyLabel(keys->fireKey));
    ui::setText(specialFireKeyText, FireKeys::keyLabel(keys->specialFireKey));
    ui::setText(padFireText, FireKeys::padLabel(keys->padFire));
    ui::setText(padSpecialFireText, FireKeys::padLabel(keys->padSpecialFire));
}

void ControlsScreen::inspect(engine::Inspector& in) {
    in.field("waitingFor", waitingFor);
    in.op("RemapFireKey", [this] { RemapFireKey(); });
    in.op("RemapSpecialFireKey", [this] { RemapSpecialFireKey(); });
    in.op("CyclePadFire", [this] { CyclePadFire(); });
    in.op("CyclePadSpecialFire", [this] { CyclePadSpecialFire(); });
}

}  // namespace zoomaloo
