/*
 * Applies input events to the state the game queries, whether they come from devices, scripts or a
 * replay. process() is the hub: it stamps and records an event, then hands it to the action,
 * pointer, text or key handling. The UI router gets pointer events before they can turn into an
 * action, and action listeners hear only changes between held and not held. Held state lasts
 * across frames, while the pressed and released flags and the wheel sum last until endFrame(),
 * which then feeds the replay events that are due.
 */
#include "engine/input/input.h"

#include <spdlog/spdlog.h>

#include <algorithm>

#include "engine/core/world.h"
#include "engine/render/camera.h"

namespace engine {

Input::Input(World& world) : world_(world) {
    listeners_.reserve(8);
    controllers_.reserve(4);
}

Input::~Input() {
    if (router_) router_->inputGone();
    for (SDL_GameController* c : controllers_)
        SDL_GameControllerClose(c);
}

void Input::setRecording(bool on) {
    recording_ = on;
    if (on && record_.capacity() < 4096) record_.reserve(4096);
}

// ---- Injection ----------------------------------------------------------------------------------

void Input::inject(Action action, bool pressed) {
    InputEvent e;
    e.type = InputEvent::Type::Action;
    e.action = action;
    e.pressed = pressed;
    e.source = kSourceScript;
    process(e);
}

void Input::injectPointer(float x, float y, bool down) {
    InputEvent e;
    e.pointer = 0;
    e.x = x;
    e.y = y;
    // The type follows from the change in pointer 0's state: starting released, calls with down
    // true, true, false, false give a down, a move, an up and a move.
    if (down && !pointerDown_[0]) {
        e.type = InputEvent::Type::PointerDown;
    } else if (!down && pointerDown_[0]) {
        e.type = InputEvent::Type::PointerUp;
    } else {
        e.type = InputEvent::Type::PointerMove;
    }
    process(e);
}

void Input::injectWheel(float steps) {
    InputEvent e;
    e.type = InputEvent::Type::Wheel;
    e.y = steps;
    process(e);
}

void Input::injectText(std::string_view utf8) {
    InputEvent e;
    e.type = InputEvent::Type::Text;
    e.setText(utf8);
    process(e);
}

void Input::injectKey(std::int32_t sdlKeycode, bool pressed) {
    // The zeroed event leaves repeat at 0, so translateKey() does not drop it as a held key's
    // repeat. The key then acts with the keyboard's source bits, not kSourceScript.
    SDL_Event ev{};
    ev.type = pressed ? SDL_KEYDOWN : SDL_KEYUP;
    ev.key.keysym.sym = sdlKeycode;
    translateKey(ev.key);
}

void Input::startTextInput() {
    if (textInput_) return;
    textInput_ = true;
    if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_StartTextInput();
}

void Input::stopTextInput() {
    if (!textInput_) return;
    textInput_ = false;
    if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_StopTextInput();
}

// ---- The common path ----------------------------------------------------------------------------

void Input::process(InputEvent e) {
    // Events arrive between frames, so the stamp is the coming frame: after 41 counted frames it
    // is 42. A replayed event is stamped anew.
    e.frame = world_.time().frameCount() + 1;
    if (recording_) record_.push_back(e);
    switch (e.type) {
        case InputEvent::Type::Action:
            applyAction(e.action, e.pressed, e.source);
            break;
        case InputEvent::Type::PointerDown:
        case InputEvent::Type::PointerMove:
        case InputEvent::Type::PointerUp:
        case InputEvent::Type::Wheel:
            applyPointer(e);
            break;
        case InputEvent::Type::Text:
            if (router_) router_->routeText(e);
            break;
        case InputEvent::Type::Key:
            if (!textInput_) {
                // Index loop: a listener may add or remove listeners.
                for (std::size_t k = 0; k < keyListeners_.size(); ++k)
                    if (keyListeners_[k].fn) keyListeners_[k].fn(e.key, e.pressed);
            }
            if (router_) router_->routeText(e);
            break;
    }
}

void Input::applyAction(Action action, bool pressed, std::uint8_t source) {
    const std::size_t i = index(action);
    // Each source owns one bit. Space then controller A takes the mask from 0 to 1 to 5, and
    // letting go in the same order gives 4, then 0; only the first and last steps flip held and
    // reach the listeners.
    const std::uint8_t before = holders_[i];
    holders_[i] = pressed ? (before | source) : (before & ~source);
    const bool wasHeld = before != 0;
    const bool isHeld = holders_[i] != 0;
    if (wasHeld == isHeld) return;  // a second source joined or one of two let go
    (isHeld ? pressed_ : released_)[i] = true;
    // Index loop: a listener may add or remove listeners.
    for (std::size_t k = 0; k < listeners_.size(); ++k)
        if (listeners_[k].fn) listeners_[k].fn(action, isHeld);
}

void Input::applyPointer(const InputEvent& e) {
    if (e.type == InputEvent::Type::Wheel) {
        wheel_ += e.y;
        // x, y stay wheel steps; the router scrolls what pointerPosition() is over.
        if (router_) router_->routePointer(e);
        return;
    }
    const auto p = static_cast<std::size_t>(std::clamp(e.pointer, 0, kMaxPointers - 1));
    // The first finger leads only while pointer 0 is up. Moves of other fingers leave pointerPos_
    // alone, but a down from any pointer sets it.
    const bool primary = p == 0 || (!pointerDown_[0] && e.pointer == 1);
    if (primary || e.type == InputEvent::Type::PointerDown) pointerPos_ = {e.x, e.y};

    switch (e.type) {
        case InputEvent::Type::PointerDown: {
            if (pointerDown_[p]) return;  // a second down without an up: keep the first
            pointerDown_[p] = true;
            pointerPressed_ = true;
            const bool claimed = router_ && router_->routePointer(e);
            pointerClaimed_[p] = claimed;
            uiClaimedPress_ = claimed;
            // The count spans all unclaimed pointers: with two fingers it goes 1, 2, 1, 0, and the
            // action is pressed at the first step and released at the last. It moves even while
            // pointerIsMainAction_ is off, because that test comes last.
            if (!claimed && ++unclaimedPointers_ == 1 && pointerIsMainAction_)
                applyAction(Action::MainAction, true, kSourcePointer);
            break;
        }
        case InputEvent::Type::PointerMove:
            if (router_) router_->routePointer(e);
            break;
        case InputEvent::Type::PointerUp: {
            if (!pointerDown_[p]) return;
            pointerDown_[p] = false;
            pointerReleased_ = true;
            if (router_) router_->routePointer(e);
            if (!pointerClaimed_[p] && --unclaimedPointers_ == 0 && pointerIsMainAction_)
                applyAction(Action::MainAction, false, kSourcePointer);
            pointerClaimed_[p] = false;
            break;
        }
        default:
            break;
    }
}

// ---- Frames -------------------------------------------------------------------------------------

float Input::horizontalAxis() const {
    if (scriptedHorizontal_ != 0) return scriptedHorizontal_;
    return static_cast<float>((rightHolders_ != 0 ? 1 : 0) - (leftHolders_ != 0 ? 1 : 0));
}

void Input::injectHorizontal(float value) {
    scriptedHorizontal_ = std::clamp(value, -1.0f, 1.0f);
}

void Input::endFrame() {
    pressed_.fill(false);
    released_.fill(false);
    pointerPressed_ = false;
    pointerReleased_ = false;
    wheel_ = 0;
    // The claim flag lasts while the claimed press is held.
    bool anyClaimedHeld = false;
    for (std::size_t i = 0; i < pointerDown_.size(); ++i)
        anyClaimedHeld = anyClaimedHeld || (pointerDown_[i] && pointerClaimed_[i]);
    uiClaimedPress_ = anyClaimedHeld;
    // Must follow the clearing above, or the pressed and released flags of the events fed here
    // would be wiped before a frame sees them.
    feedDueReplay();
}

void Input::replay(std::vector<InputEvent> events) {
    // Stable, so events of one frame keep their order and a down stays ahead of its up.
    std::stable_sort(events.begin(), events.end(),
                     [](const InputEvent& a, const InputEvent& b) { return a.frame < b.frame; });
    replay_ = std::move(events);
    replayNext_ = 0;
    feedDueReplay();
}

void Input::feedDueReplay() {
    const std::int64_t next = world_.time().frameCount() + 1;
    // With 99 frames counted, events stamped 98 and 100 are due and 101 waits. The index moves on
    // before process() runs, so during the last event replaying() is already false.
    while (replayNext_ < replay_.size() && replay_[replayNext_].frame <= next) {
        // Only raw events are recorded: actions a pointer makes come again from its events.
        process(replay_[replayNext_++]);
    }
}

Vec2 Input::pointerWorldPosition() const {
    if (screenToWorld_) return screenToWorld_(pointerPos_);
    if (const Camera* camera = Camera::main(world_))
        return camera->screenToWorldPoint({pointerPos_.x, pointerPos_.y, 0}).xy();
    return pointerPos_;
}

int Input::addActionListener(ActionListener listener) {
    // Both listener lists draw from this counter, so an action listener and a key listener do not
    // share an id.
    const int id = nextListenerId_++;
    listeners_.push_back({id, std::move(listener)});
    return id;
}

void Input::removeActionListener(int id) {
    std::erase_if(listeners_, [id](const Listener& l) { return l.id == id; });
}

int Input::addKeyListener(KeyListener listener) {
    const int id = nextListenerId_++;
    keyListeners_.push_back({id, std::move(listener)});
    return id;
}

void Input::removeKeyListener(int id) {
    std::erase_if(keyListeners_, [id](const KeyListenerEntry& l) { return l.id == id; });
}

}  // namespace engine
