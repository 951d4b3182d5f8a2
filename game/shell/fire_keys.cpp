/*
 * Turns key and controller presses into presses of two on-screen buttons. `Reload` builds the
 * bindings from the stored settings, replaces unusable or clashing ones and writes the result onto
 * the buttons; `pressed` compares incoming codes with those same fields. The codes arrive through
 * a listener on the world's `Input` service, added on enable and removed on disable, with its id
 * kept in `listener_`.
 */
#include "game/shell/fire_keys.h"

#include <SDL_gamecontroller.h>
#include <SDL_keyboard.h>

#include "engine/core/game_object.h"
#include "engine/core/inspect.h"
#include "engine/core/service_registry.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/store/settings.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_factory.h"
#include "game/run/constants.h"

namespace zoomaloo {

std::string FireKeys::keyLabel(int keycode) {
    const char* name = SDL_GetKeyName(static_cast<SDL_Keycode>(keycode));
    // SDL gives an empty name for a key it does not know, and may reuse the buffer on the next
    // call, hence the copy.
    return name && *name ? std::string(name) : std::string("?");
}

// The "?" result doubles as the test in `Reload` for a button that cannot be bound, so a new case
// here also makes that button bindable.
std::string FireKeys::padLabel(int button) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_X:
            return "X";
        case SDL_CONTROLLER_BUTTON_Y:
            return "Y";
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
            return "LB";
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
            return "RB";
        default:
            return "?";
    }
}

void FireKeys::start() {
    Reload();
}

void FireKeys::Reload() {
    const engine::Settings& s = Constants::Instance().store();
    auto key = [&](const char* k, int fallback) {
        const int v = s.getInt(k, fallback);
        // A key the fire buttons cannot have: the jump, back and pause keys, or none.
        const bool taken = v <= 0 || v == SDLK_SPACE || v == SDLK_UP || v == SDLK_ESCAPE ||
                           v == SDLK_p || v == SDLK_F1 || v == SDLK_F11;
        return taken ? fallback : v;
    };
    fireKey = key(kKeyFire, 'f');
    specialFireKey = key(kKeySpecialFire, 'g');
    // The fire key wins a clash: with fire moved to 'g' and nothing stored for special fire, both
    // would be 'g', so special fire becomes 'f'.
    if (specialFireKey == fireKey) specialFireKey = fireKey == 'g' ? 'f' : 'g';
    auto pad = [&](const char* k, int fallback) {
        const int v = s.getInt(k, fallback);
        return padLabel(v) == "?" ? fallback : v;
    };
    padFire = pad(kPadFire, SDL_CONTROLLER_BUTTON_X);
    padSpecialFire = pad(kPadSpecialFire, SDL_CONTROLLER_BUTTON_Y);
    if (padSpecialFire == padFire)
        padSpecialFire =
            padFire == SDL_CONTROLLER_BUTTON_Y ? SDL_CONTROLLER_BUTTON_X : SDL_CONTROLLER_BUTTON_Y;
    label(fireButton, keyLabel(fireKey) + " / " + padLabel(padFire));
    label(specialFireButton, keyLabel(specialFireKey) + " / " + padLabel(padSpecialFire));
}

void FireKeys::label(engine::GameObject* button, const std::string& text) {
    if (!button) return;
    engine::GameObject* cap = button->find("KeyCap");
    // The cap is built once; later reloads find it by name and change just its text.
    if (!cap) {
        engine::Image& plate =
            engine::ui::makeImage(*button, "KeyCap", {{0.5f, 0}, {0, -4}, {110, 34}},
                                  engine::Color{0.1f, 0.08f, 0.2f, 0.8f}, "ui/button_bg_grey");
        // Keeps the plate from catching taps meant for the button beneath it.
        plate.setRaycastTarget(false);
        engine::Text& t =
            engine::ui::makeText(plate.gameObject(), "Text", "", {{0.5f, 0.5f}, {0, 1}, {108, 32}},
                                 22, engine::TextAnchor::MiddleCenter, engine::Color::white());
        t.setFontStyle(engine::Text::FontStyle::Bold);
        cap = &plate.gameObject();
    }
    if (auto* t = cap->getComponentInChildren<engine::Text>(true)) t->setText(text);
}

void FireKeys::onEnable() {
    auto* input = engine::findService<engine::Input>(world());
    // A `listener_` of 0 means not registered; the check prevents a second registration, which
    // would press the button twice.
    if (!input || listener_ != 0) return;
    listener_ = input->addKeyListener([this](std::int32_t key, bool down) {
        if (down) pressed(key);
    });
}

void FireKeys::onDisable() {
    if (listener_ == 0) return;
    if (auto* input = engine::findService<engine::Input>(world()))
        input->removeKeyListener(listener_);
    // Cleared even when the service is gone, so that the next enable can register again.
    listener_ = 0;
}

void FireKeys::pressed(std::int32_t key) {
    // Controller buttons share the key stream, shifted by `kControllerButtonKey`: that base plus 2
    // gives pad 2, the default fire button.
    const std::int32_t pad = key - engine::Input::kControllerButtonKey;
    engine::GameObject* target = nullptr;
    if (key == fireKey || pad == padFire) target = fireButton;
    if (key == specialFireKey || pad == padSpecialFire) target = specialFireButton;
    // Hidden or non-interactable buttons swallow the press here, since `press` is called directly
    // and not through a tap.
    if (!target || !target->activeInHierarchy()) return;
    auto* b = target->getComponent<engine::Button>();
    if (b && b->interactable()) b->press();
}

void FireKeys::inspect(engine::Inspector& in) {
    in.field("fireKey", fireKey);
    in.field("specialFireKey", specialFireKey);
    in.field("padFire", padFire);
    in.field("padSpecialFire", padSpecialFire);
    in.op("Reload", [this] { Reload(); });
}

}  // namespace zoomaloo
