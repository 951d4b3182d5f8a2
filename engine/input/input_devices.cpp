// Input, part two: SDL device events (keyboard, mouse, touch, game controllers) turned into
// InputEvents for the common path.
#include <spdlog/spdlog.h>

#include "engine/input/input.h"

namespace engine {

// ---- SDL translation ----------------------------------------------------------------------------

bool Input::translateKey(const SDL_KeyboardEvent& key) {
    if (key.repeat) return true;  // held keys repeat; an action presses once
    const bool down = key.type == SDL_KEYDOWN;
    const SDL_Keycode code = key.keysym.sym;
    if (textInput_) {
        // While a field has focus the keyboard edits it; nothing jumps.
        InputEvent e;
        e.type = InputEvent::Type::Key;
        e.key = code;
        e.pressed = down;
        // The key goes to the router whatever is returned below. F11 carries SDL's scancode bit
        // and returns false; Backspace, keycode 8, does not and returns true.
        process(e);
        // Character and editing keys are the field's; function keys (F11) stay the app's.
        return (code & SDLK_SCANCODE_MASK) == 0;
    }
    trackHorizontalKey(code, down);
    InputEvent e;
    e.type = InputEvent::Type::Action;
    e.pressed = down;
    switch (code) {
        case SDLK_SPACE:
            e.action = Action::MainAction;
            e.source = kSourceKeyPrimary;
            break;
        case SDLK_UP:
            e.action = Action::MainAction;
            // A bit other than Space's: with both held, letting go of one leaves the other's bit,
            // so the action stays held.
            e.source = kSourceKeyAlternate;
            break;
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:  // the phone's back key
            e.action = Action::Back;
            e.source = kSourceKeyPrimary;
            break;
        case SDLK_p:
            e.action = Action::Pause;
            e.source = kSourceKeyPrimary;
            break;
        // With no key listener the event is not built, so neither the router nor a recording gets
        // this key.
        default: {
            // No action of its own: a game-level binding may want it (and a recording keeps it).
            if (keyListeners_.empty()) return false;
            InputEvent k;
            k.type = InputEvent::Type::Key;
            k.key = code;
            k.pressed = down;
            process(k);
            return false;  // still the app's too (F11, F1)
        }
    }
    process(e);
    return true;
}

// The axis keys are observed, not consumed: they go on to the application's other listeners.
void Input::trackHorizontalKey(SDL_Keycode code, bool down) {
    // Each side keeps one bit per key. Left then A makes leftHolders_ 1, then 3; letting A go
    // returns it to 1, so left still counts as held.
    std::uint8_t* holders = nullptr;
    std::uint8_t source = kSourceKeyPrimary;
    switch (code) {
        case SDLK_LEFT:
            holders = &leftHolders_;
            break;
        case SDLK_a:
            holders = &leftHolders_;
            source = kSourceKeyAlternate;
            break;
        case SDLK_RIGHT:
            holders = &rightHolders_;
            break;
        case SDLK_d:
            holders = &rightHolders_;
            source = kSourceKeyAlternate;
            break;
        default:
            return;
    }
    *holders = static_cast<std::uint8_t>(down ? (*holders | source) : (*holders & ~source));
}

// Maps an SDL finger id to a slot from 1 to 10, slot 0 being the mouse. Returns -1 when the finger
// is unknown and may not be added, or when no slot is free.
int Input::fingerSlot(SDL_FingerID id, bool allocate) {
    // Only slots that are down count, since fingers_ keeps the id of a finger after it lifts.
    for (int i = 1; i < kMaxPointers; ++i)
        if (pointerDown_[static_cast<std::size_t>(i)] &&
            fingers_[static_cast<std::size_t>(i)] == id)
            return i;
    if (!allocate) return -1;
    // The lowest free slot wins: with fingers in 1 and 2, once the first lifts the next one gets
    // 1. The slot is not taken until applyPointer() sets pointerDown_, so the caller must process
    // the down before asking for another slot.
    for (int i = 1; i < kMaxPointers; ++i) {
        if (!pointerDown_[static_cast<std::size_t>(i)]) {
            fingers_[static_cast<std::size_t>(i)] = id;
            return i;
        }
    }
    return -1;  // more fingers than we track: ignored
}

void Input::setMousePosition(InputEvent& e, float x, float y) const {
    const Vec2 p = windowToPixels_ ? windowToPixels_({x, y}) : Vec2{x, y};
    e.x = p.x;
    e.y = p.y;
}

bool Input::handleSdlEvent(const SDL_Event& ev) {
    InputEvent e;
    switch (ev.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            return translateKey(ev.key);
        case SDL_TEXTINPUT:
            if (!textInput_) return false;
            e.type = InputEvent::Type::Text;
            e.setText(ev.text.text);
            process(e);
            return true;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // Touches also arrive as synthetic mouse events; the finger events carry them.
            if (ev.button.which == SDL_TOUCH_MOUSEID || ev.button.button != SDL_BUTTON_LEFT)
                return false;
            e.type = ev.type == SDL_MOUSEBUTTONDOWN ? InputEvent::Type::PointerDown
                                                    : InputEvent::Type::PointerUp;
            e.pointer = 0;
            setMousePosition(e, static_cast<float>(ev.button.x), static_cast<float>(ev.button.y));
            process(e);
            return true;
        case SDL_MOUSEMOTION:
            if (ev.motion.which == SDL_TOUCH_MOUSEID) return false;
            e.type = InputEvent::Type::PointerMove;
            e.pointer = 0;
            setMousePosition(e, static_cast<float>(ev.motion.x), static_cast<float>(ev.motion.y));
            process(e);
            return true;
        case SDL_MOUSEWHEEL:
            if (ev.wheel.which == SDL_TOUCH_MOUSEID) return false;
            e.type = InputEvent::Type::Wheel;
            e.x = ev.wheel.preciseX;
            // SDL reports flipped scrolling with the sign reversed, so a flipped -1.5 becomes 1.5
            // and positive y means away from the user in both modes.
            e.y = ev.wheel.preciseY * (ev.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f);
            process(e);
            return true;
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION: {
            // Only a down may take a slot. The moves and the lift of a finger whose down was
            // turned away find none and are dropped, so they can't disturb the pointer state.
            const int slot = fingerSlot(ev.tfinger.fingerId, ev.type == SDL_FINGERDOWN);
            if (slot < 0) return false;
            e.type = ev.type == SDL_FINGERDOWN ? InputEvent::Type::PointerDown
                     : ev.type == SDL_FINGERUP ? InputEvent::Type::PointerUp
                                               : InputEvent::Type::PointerMove;
            e.pointer = slot;
            e.x = ev.tfinger.x * static_cast<float>(screenW_);
            e.y = ev.tfinger.y * static_cast<float>(screenH_);
            process(e);
            return true;
        }
        case SDL_CONTROLLERDEVICEADDED:
            // For an added device SDL puts the device index in which; for a removed one it is the
            // instance id, so the two functions take different numbers.
            openController(ev.cdevice.which);
            return true;
        case SDL_CONTROLLERDEVICEREMOVED:
            closeController(ev.cdevice.which);
            return true;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            e.type = InputEvent::Type::Action;
            e.pressed = ev.type == SDL_CONTROLLERBUTTONDOWN;
            e.source = kSourceController;
            switch (ev.cbutton.button) {
                case SDL_CONTROLLER_BUTTON_A:
                    e.action = Action::MainAction;
                    break;
                case SDL_CONTROLLER_BUTTON_B:
                    e.action = Action::Back;
                    break;
                case SDL_CONTROLLER_BUTTON_START:
                    e.action = Action::Pause;
                    break;
                default: {
                    if (keyListeners_.empty()) return false;
                    InputEvent k;
                    k.type = InputEvent::Type::Key;
                    // The offset keeps button numbers apart from keycodes: X, button 2, becomes
                    // 0x20000002. Unlike a key without an action, a button passed on here counts
                    // as used.
                    k.key = kControllerButtonKey + ev.cbutton.button;
                    k.pressed = e.pressed;
                    process(k);
                    return true;
                }
            }
            process(e);
            return true;
        }
        default:
            return false;
    }
}

void Input::openController(int deviceIndex) {
    if (!SDL_IsGameController(deviceIndex)) return;
    SDL_GameController* c = SDL_GameControllerOpen(deviceIndex);
    if (!c) {
        spdlog::warn("input: cannot open game controller {}: {}", deviceIndex, SDL_GetError());
        return;
    }
    const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c));
    // Opening a device twice gives SDL's same handle with a higher count, so the close here gives
    // back only the extra one and the stored handle stays open.
    for (SDL_GameController* o : controllers_) {
        if (SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(o)) == id) {
            SDL_GameControllerClose(c);  // already open (added at start and by the event)
            return;
        }
    }
    controllers_.push_back(c);
    spdlog::info("input: game controller connected: {}", SDL_GameControllerName(c));
}

void Input::closeController(SDL_JoystickID instance) {
    for (auto it = controllers_.begin(); it != controllers_.end(); ++it) {
        if (SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(*it)) != instance) continue;
        SDL_GameControllerClose(*it);
        // Erased before the releases go out, so listeners already see the lower controllerCount().
        // The iterator is invalid from here on, which is why the function returns instead of
        // looping on.
        controllers_.erase(it);
        // A controller pulled out while A was down must not leave the action held.
        for (int a = 0; a < kActionCount; ++a) {
            // Only actions with the controller's bit are released. If Space holds the main action
            // too, the mask goes from 5 to 1 and it stays held. Going through process() lets
            // listeners and a recording see the release.
            if (holders_[static_cast<std::size_t>(a)] & kSourceController) {
                InputEvent e;
                e.type = InputEvent::Type::Action;
                e.action = static_cast<Action>(a);
                e.pressed = false;
                e.source = kSourceController;
                process(e);
            }
        }
        spdlog::info("input: game controller disconnected");
        return;
    }
}

void Input::rumble(float strength, int milliseconds) {
    // Scales to the full Uint16 range for both motors: 0.5 gives 32767 after truncation. Negative
    // times become 0, since a cast to Uint32 would make them huge.
    const auto level = static_cast<Uint16>(clamp01(strength) * 65535.0f);
    for (SDL_GameController* c : controllers_)
        SDL_GameControllerRumble(c, level, level, static_cast<Uint32>(std::max(0, milliseconds)));
}

}  // namespace engine
