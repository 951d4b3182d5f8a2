#pragma once

#include <SDL.h>

#include <array>
#include <cstdint>
#include <functional>
#include <span>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/world_system.h"
#include "engine/input/input_event.h"

namespace engine {

class World;

// The engine's input: keyboard, mouse, touch and game controllers, turned into actions and
// pointers that the game queries each frame. Device events (handleSdlEvent) and scripted ones
// (inject, injectPointer) become InputEvents that take one path; both are meant to arrive
// between frames (the application polls before World::step), and what arrives before a frame is
// seen by that frame's hooks: "pressed this frame" holds from then until the frame ends.
//
// The UI router (the UI system) sees every pointer event first and may claim a press; a claimed
// press is flagged (uiClaimedPress) and never becomes a main action.
class Input final : public WorldSystem {
  public:
    using ActionListener = std::function<void(Action action, bool pressed)>;
    // A key (or controller button) that no action claims: game-level bindings such as the fire
    // keys, which a player may remap. Controller buttons arrive as kControllerButtonKey + the
    // SDL controller button.
    using KeyListener = std::function<void(std::int32_t keycode, bool pressed)>;
    static constexpr std::int32_t kControllerButtonKey = 0x20000000;

    explicit Input(World& world);
    ~Input() override;
    Input(const Input&) = delete;
    Input& operator=(const Input&) = delete;

    // ---- Feeding ------------------------------------------------------------------------------
    // Translates one SDL event; returns true when it was an input event this system used.
    bool handleSdlEvent(const SDL_Event& event);
    // Scripted press or release of an action (a source of its own).
    void inject(Action action, bool pressed);
    // Scripted mouse: moves pointer 0 to (x, y) in screen pixels, pressing or releasing it when
    // `down` differs from its current state.
    void injectPointer(float x, float y, bool down);
    void injectWheel(float steps);
    void injectText(std::string_view utf8);
    void injectKey(std::int32_t sdlKeycode, bool pressed);
    // The common entry: applies one event now (stamping its frame).
    void process(InputEvent event);

    // ---- Queries ------------------------------------------------------------------------------
    [[nodiscard]] bool held(Action a) const { return holders_[index(a)] != 0; }
    [[nodiscard]] bool pressedThisFrame(Action a) const { return pressed_[index(a)]; }
    [[nodiscard]] bool releasedThisFrame(Action a) const { return released_[index(a)]; }

    // The last known position of the primary pointer (mouse or first finger), screen pixels.
    [[nodiscard]] Vec2 pointerPosition() const { return pointerPos_; }
    [[nodiscard]] bool pointerHeld() const { return pointerDown_[0]; }
    [[nodiscard]] bool pointerPressedThisFrame() const { return pointerPressed_; }
    [[nodiscard]] bool pointerReleasedThisFrame() const { return pointerReleased_; }
    // Through the conversion set here, else the main camera; the screen position without either.
    [[nodiscard]] Vec2 pointerWorldPosition() const;
    void setScreenToWorld(std::function<Vec2(Vec2)> convert) {
        screenToWorld_ = std::move(convert);
    }
    // Wheel steps received this frame.
    [[nodiscard]] float wheelThisFrame() const { return wheel_; }
    // The UI took the latest press (this frame's or the one still held): the game ignores it.
    [[nodiscard]] bool uiClaimedPress() const { return uiClaimedPress_; }
    // Left and right on the keyboard (arrows, A and D) as -1, 0 or 1; both held cancel out. A
    // scripted value (injectHorizontal) takes their place while it is not 0. Not an action: it
    // raises no listener calls and is not recorded, so it steers tools, never a run.
    [[nodiscard]] float horizontalAxis() const;
    // Scripted horizontal axis, clamped to [-1, 1]; it holds until set back to 0.
    void injectHorizontal(float value);

    // Mouse positions arrive in window coordinates; on high-density screens the output has more
    // pixels. Unset: they are taken as output pixels.
    void setWindowToPixels(std::function<Vec2(Vec2)> convert) {
        windowToPixels_ = std::move(convert);
    }
    // Screen size in pixels, for touch coordinates (SDL gives them as fractions).
    void setScreenSize(int width, int height) {
        screenW_ = width;
        screenH_ = height;
    }

    // ---- Listeners ----------------------------------------------------------------------------
    // Called on every press and release of an action (after the UI had its claim).
    int addActionListener(ActionListener listener);
    void removeActionListener(int id);
    // Called on every press and release of a key no action claims (not while a text field has
    // the keyboard). Scripted `key` commands and recordings reach them too.
    int addKeyListener(KeyListener listener);
    void removeKeyListener(int id);
    void setRouter(InputRouter* router) { router_ = router; }
    [[nodiscard]] InputRouter* router() const { return router_; }

    // Whether an unclaimed press of a pointer counts as the main action (on by default: a tap
    // jumps).
    void setPointerIsMainAction(bool on) { pointerIsMainAction_ = on; }

    // Text input for a focused text field: typed text and editing keys go to the router and
    // no longer raise actions until stopTextInput.
    void startTextInput();
    void stopTextInput();
    [[nodiscard]] bool textInputActive() const { return textInput_; }

    // ---- Recording and replay -----------------------------------------------------------------
    // Off by default (a long session would grow the list); the scripted runner turns it on.
    void setRecording(bool on);
    [[nodiscard]] const std::vector<InputEvent>& recorded() const { return record_; }
    void clearRecording() { record_.clear(); }
    // Feeds the events again, each before the frame it was stamped with. Events already due are
    // applied at once.
    void replay(std::vector<InputEvent> events);
    [[nodiscard]] bool replaying() const { return replayNext_ < replay_.size(); }

    // ---- Controllers --------------------------------------------------------------------------
    [[nodiscard]] int controllerCount() const { return static_cast<int>(controllers_.size()); }
    // Rumbles every open controller (the desktop's stand-in for phone vibration).
    void rumble(float strength, int milliseconds);

    void endFrame() override;

  private:
    static constexpr int kMaxPointers = 11;  // mouse + ten fingers

    [[nodiscard]] static std::size_t index(Action a) { return static_cast<std::size_t>(a); }
    void applyAction(Action action, bool pressed, std::uint8_t source);
    void applyPointer(const InputEvent& e);
    bool translateKey(const SDL_KeyboardEvent& key);
    void trackHorizontalKey(SDL_Keycode code, bool down);
    void setMousePosition(InputEvent& e, float x, float y) const;
    int fingerSlot(SDL_FingerID id, bool allocate);
    void feedDueReplay();
    void openController(int deviceIndex);
    void closeController(SDL_JoystickID instance);

    World& world_;
    InputRouter* router_ = nullptr;
    std::function<Vec2(Vec2)> screenToWorld_;
    std::function<Vec2(Vec2)> windowToPixels_;

    std::array<std::uint8_t, kActionCount> holders_{};
    std::array<bool, kActionCount> pressed_{};
    std::array<bool, kActionCount> released_{};

    std::array<bool, kMaxPointers> pointerDown_{};
    std::array<bool, kMaxPointers> pointerClaimed_{};
    std::array<SDL_FingerID, kMaxPointers> fingers_{};
    Vec2 pointerPos_{};
    bool pointerPressed_ = false;
    bool pointerReleased_ = false;
    bool uiClaimedPress_ = false;
    std::uint8_t leftHolders_ = 0;  // key sources (primary, alternate) holding left or right
    std::uint8_t rightHolders_ = 0;
    float scriptedHorizontal_ = 0;
    float wheel_ = 0;
    int unclaimedPointers_ = 0;
    bool pointerIsMainAction_ = true;
    bool textInput_ = false;
    int screenW_ = 1280;
    int screenH_ = 720;

    struct Listener {
        int id;
        ActionListener fn;
    };
    std::vector<Listener> listeners_;
    struct KeyListenerEntry {
        int id;
        KeyListener fn;
    };
    std::vector<KeyListenerEntry> keyListeners_;
    int nextListenerId_ = 1;

    bool recording_ = false;
    std::vector<InputEvent> record_;
    std::vector<InputEvent> replay_;
    std::size_t replayNext_ = 0;

    std::vector<SDL_GameController*> controllers_;
};

}  // namespace engine
