#pragma once

#include <cstdint>
#include <cstring>
#include <string_view>

namespace engine {

// What the game asks about; devices map onto these.
enum class Action : std::uint8_t {
    MainAction,  // Space, Up, controller A, an unclaimed tap
    Back,        // Escape, controller B
    Pause,       // controller Start, P
};
inline constexpr int kActionCount = 3;

// Which device holds an action: an action is held while any of its sources is.
enum InputSourceBit : std::uint8_t {
    kSourceKeyPrimary = 1u << 0,
    kSourceKeyAlternate = 1u << 1,
    kSourceController = 1u << 2,
    kSourcePointer = 1u << 3,
    kSourceScript = 1u << 4,
};

// One raw input happening, as the input system received it. Real device events and scripted
// injections are turned into these and then take the same path, so a recording replays exactly.
// Plain data (no heap), so recording does not allocate beyond the list's reserve.
struct InputEvent {
    enum class Type : std::uint8_t {
        Action,       // action + pressed + source
        PointerDown,  // pointer + x, y (screen pixels)
        PointerMove,
        PointerUp,
        Wheel,  // x, y: wheel steps (y > 0: away from the user)
        Text,   // text: UTF-8 typed by the user (text input active)
        Key,    // key: SDL keycode, pressed (editing keys while text input is active)
    };

    std::int64_t frame = 0;  // the frame whose hooks see it first
    Type type = Type::Action;
    Action action = Action::MainAction;
    bool pressed = false;
    std::uint8_t source = 0;
    int pointer = 0;  // 0: mouse; 1..: touch fingers in the order they landed
    float x = 0, y = 0;
    std::int32_t key = 0;
    char text[32] = {};

    void setText(std::string_view s) {
        const std::size_t n = s.size() < sizeof(text) - 1 ? s.size() : sizeof(text) - 1;
        std::memcpy(text, s.data(), n);
        text[n] = '\0';
    }
    [[nodiscard]] std::string_view textView() const { return {text}; }

    bool operator==(const InputEvent& o) const {
        return frame == o.frame && type == o.type && action == o.action && pressed == o.pressed &&
               source == o.source && pointer == o.pointer && x == o.x && y == o.y && key == o.key &&
               std::strcmp(text, o.text) == 0;
    }
};

// The UI's first claim on pointers and text: the input system asks it before the game sees
// anything. Implemented by the UI system.
class InputRouter {
  public:
    virtual ~InputRouter() = default;
    // Every pointer event (down, move, up, wheel). For a down, returning true claims the press:
    // its moves and release then go to the router only and the game never sees it.
    virtual bool routePointer(const InputEvent& event) = 0;
    // Typed text and editing keys while text input is on (see Input::startTextInput).
    virtual void routeText(const InputEvent& event) = 0;
    // The input system is being destroyed (systems go in the order they were added).
    virtual void inputGone() {}
};

}  // namespace engine
