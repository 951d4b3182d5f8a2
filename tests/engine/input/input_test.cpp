/*
 * Checks how device events and scripted input become game actions. Keys, mouse, touch and gamepad
 * events enter through handleSdlEvent, scripted ones through the inject methods, and both end in
 * the same held states, listener calls and recording. A router may claim pointer presses before
 * they act, and a recording can be replayed into a fresh world. Most tests feed events between
 * frames and step the driver to end the "this frame" state, then compare what the listener heard.
 */
#include "engine/input/input.h"

#include <gtest/gtest.h>

#include <tuple>
#include <vector>

#include "engine/core/headless_driver.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"

namespace engine {
namespace {

// What the game's input manager hears: (frame, action, pressed).
using Heard = std::vector<std::tuple<std::int64_t, Action, bool>>;

// The member order matters: input is created inside world, and driver refers to it. The screen of
// 1000 by 500 is the base for the touch and camera numbers below.
struct Rig {
    World world;
    Input& input = world.addSystem<Input>(world);
    HeadlessDriver driver{world};
    Heard heard;
    Rig() {
        input.setScreenSize(1000, 500);
        input.setRecording(true);
        input.addActionListener(
            [this](Action a, bool p) { heard.emplace_back(world.time().frameCount() + 1, a, p); });
    }
};

// The value-initialised event leaves the fields not set here at zero, as in the other helpers.
SDL_Event key(SDL_Keycode k, bool down, bool repeat = false) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.sym = k;
    e.key.repeat = repeat ? 1 : 0;
    return e;
}
SDL_Event mouse(Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
        e.motion.x = x;
        e.motion.y = y;
    } else {
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = x;
        e.button.y = y;
    }
    return e;
}
// Touch positions are fractions of the screen from 0 to 1, unlike the pixel positions of the
// mouse.
SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}
SDL_Event pad(Uint8 button, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
    e.cbutton.button = button;
    return e;
}

TEST(InputTest, DevicesMapOntoActions) {
    // events holds exactly a press and then its release; the loop relies on that order.
    struct Case {
        const char* name;
        std::vector<SDL_Event> events;
        Action action;
    };
    const Case cases[] = {
        {"space", {key(SDLK_SPACE, true), key(SDLK_SPACE, false)}, Action::MainAction},
        {"up", {key(SDLK_UP, true), key(SDLK_UP, false)}, Action::MainAction},
        {"escape", {key(SDLK_ESCAPE, true), key(SDLK_ESCAPE, false)}, Action::Back},
        {"pad A",
         {pad(SDL_CONTROLLER_BUTTON_A, true), pad(SDL_CONTROLLER_BUTTON_A, false)},
         Action::MainAction},
        {"pad B",
         {pad(SDL_CONTROLLER_BUTTON_B, true), pad(SDL_CONTROLLER_BUTTON_B, false)},
         Action::Back},
        {"pad start",
         {pad(SDL_CONTROLLER_BUTTON_START, true), pad(SDL_CONTROLLER_BUTTON_START, false)},
         Action::Pause},
        {"mouse",
         {mouse(SDL_MOUSEBUTTONDOWN, 10, 10), mouse(SDL_MOUSEBUTTONUP, 10, 10)},
         Action::MainAction},
        {"touch",
         {finger(SDL_FINGERDOWN, 7, 0.5f, 0.5f), finger(SDL_FINGERUP, 7, 0.5f, 0.5f)},
         Action::MainAction},
    };
    for (const Case& c : cases) {
        // A fresh rig per case keeps held states and frame numbers from carrying over.
        Rig r;
        r.input.handleSdlEvent(c.events[0]);
        EXPECT_TRUE(r.input.held(c.action)) << c.name;
        EXPECT_TRUE(r.input.pressedThisFrame(c.action)) << c.name;
        // The step ends the frame of the press. The release that follows belongs to frame 2.
        r.driver.step();
        EXPECT_FALSE(r.input.pressedThisFrame(c.action)) << c.name;
        r.input.handleSdlEvent(c.events[1]);
        EXPECT_TRUE(r.input.releasedThisFrame(c.action)) << c.name;
        EXPECT_FALSE(r.input.held(c.action)) << c.name;
        EXPECT_EQ(r.heard, (Heard{{1, c.action, true}, {2, c.action, false}})) << c.name;
    }
}

TEST(InputTest, InjectionMatchesDeviceEvents) {
    // The same tap, once from SDL and once scripted: the game hears the same thing and the
    // recordings are equal.
    Rig real, scripted;
    real.input.handleSdlEvent(mouse(SDL_MOUSEMOTION, 100, 200));
    real.input.handleSdlEvent(mouse(SDL_MOUSEBUTTONDOWN, 100, 200));
    real.driver.runFrames(3);
    real.input.handleSdlEvent(mouse(SDL_MOUSEMOTION, 140, 220));
    real.input.handleSdlEvent(mouse(SDL_MOUSEBUTTONUP, 140, 220));
    real.driver.step();

    // The flag is the state of the button after the event. False at the start is a plain move,
    // true is the press, a second true at a new place is a drag, and the last false is the
    // release.
    scripted.input.injectPointer(100, 200, false);
    scripted.input.injectPointer(100, 200, true);
    scripted.driver.runFrames(3);
    scripted.input.injectPointer(140, 220, true);
    scripted.input.injectPointer(140, 220, false);
    scripted.driver.step();

    // Both sides press in frame 1 and release in frame 4, after three frames have run.
    EXPECT_EQ(real.heard, scripted.heard);
    EXPECT_EQ(real.input.recorded(), scripted.input.recorded());
    EXPECT_EQ(real.input.pointerPosition(), Vec2(140, 220));
    EXPECT_EQ(scripted.input.pointerPosition(), Vec2(140, 220));

    // A scripted action presses like a key does.
    Rig keyRig, injectRig;
    keyRig.input.handleSdlEvent(key(SDLK_SPACE, true));
    injectRig.input.inject(Action::MainAction, true);
    EXPECT_EQ(keyRig.heard, injectRig.heard);
}

TEST(InputTest, ActionHeldWhileAnySourceHoldsIt) {
    Rig r;
    r.input.handleSdlEvent(key(SDLK_SPACE, true));
    r.input.handleSdlEvent(key(SDLK_SPACE, true, true));  // key repeat: ignored
    r.input.handleSdlEvent(key(SDLK_UP, true));
    // Space and Up map to the same action. Releasing one leaves the action held, and the listener
    // hears nothing until the last one is released.
    r.input.handleSdlEvent(key(SDLK_SPACE, false));
    EXPECT_TRUE(r.input.held(Action::MainAction));
    r.input.handleSdlEvent(key(SDLK_UP, false));
    EXPECT_FALSE(r.input.held(Action::MainAction));
    EXPECT_EQ(r.heard.size(), 2u);  // one press, one release
}

TEST(InputTest, TouchesMapToScreenPixelsAndMultiTouchPressesOnce) {
    Rig r;
    r.input.handleSdlEvent(finger(SDL_FINGERDOWN, 42, 0.25f, 0.5f));
    // 0.25 * 1000 = 250 and 0.5 * 500 = 250.
    EXPECT_EQ(r.input.pointerPosition(), Vec2(250, 250));
    r.input.handleSdlEvent(finger(SDL_FINGERDOWN, 43, 0.75f, 0.5f));
    r.input.handleSdlEvent(finger(SDL_FINGERUP, 42, 0.25f, 0.5f));
    EXPECT_TRUE(r.input.held(Action::MainAction));  // the second finger still holds it
    r.input.handleSdlEvent(finger(SDL_FINGERUP, 43, 0.75f, 0.5f));
    EXPECT_FALSE(r.input.held(Action::MainAction));
    EXPECT_EQ(r.heard.size(), 2u);
    // Touches also arrive as synthetic mouse events, which are ignored.
    SDL_Event synthetic = mouse(SDL_MOUSEBUTTONDOWN, 5, 5);
    synthetic.button.which = SDL_TOUCH_MOUSEID;
    // The false result shows that the event is not consumed, so a touch cannot press twice.
    EXPECT_FALSE(r.input.handleSdlEvent(synthetic));
}

// The return value decides who gets a press: true keeps it from the game, false lets it through.
// Events are noted before that choice, so the list also holds the ones not claimed.
class ClaimAll : public InputRouter {
  public:
    bool routePointer(const InputEvent& e) override {
        events.push_back(e.type);
        return e.x < 100;  // the left strip is "UI"
    }
    void routeText(const InputEvent& e) override { text += e.textView(); }
    std::vector<InputEvent::Type> events;
    std::string text;
};

TEST(InputTest, TheRouterClaimsPressesFirst) {
    Rig r;
    ClaimAll ui;
    r.input.setRouter(&ui);
    r.input.injectPointer(50, 50, true);
    EXPECT_TRUE(r.input.uiClaimedPress());
    EXPECT_FALSE(r.input.held(Action::MainAction));
    r.input.injectPointer(50, 50, false);
    // The claim lasts for one frame, and the step clears it.
    r.driver.step();
    EXPECT_FALSE(r.input.uiClaimedPress());
    r.input.injectPointer(500, 50, true);
    EXPECT_FALSE(r.input.uiClaimedPress());
    EXPECT_TRUE(r.input.held(Action::MainAction));
    r.input.injectPointer(500, 50, false);
    // Two at x = 50, which were claimed, and two at x = 500, which were not.
    EXPECT_EQ(ui.events.size(), 4u);  // every down and up went to the router

    // With a text field focused, keys type instead of acting.
    r.input.startTextInput();
    // The key event alone adds no text; the characters come from the separate text event below.
    r.input.handleSdlEvent(key(SDLK_SPACE, true));
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    std::snprintf(text.text.text, sizeof text.text.text, "%s", "hi ");
    r.input.handleSdlEvent(text);
    EXPECT_FALSE(r.input.held(Action::MainAction));
    EXPECT_EQ(ui.text, "hi ");
    r.input.stopTextInput();
    // ui is declared after r and is destroyed first, so the input system must drop its pointer
    // before that.
    r.input.setRouter(nullptr);
}

TEST(InputTest, ARecordingReplaysIdentically) {
    Rig first;
    // The run mixes scripted actions, pointer and keys over 2 + 5 + 1 + 4 + 3 = 15 frames. The
    // presses and releases fall in frames 3, 8, 9 and 13, with two changes each in frames 8 and 9,
    // so the order within a frame is tested as well.
    first.driver.runFrames(2);
    first.input.inject(Action::MainAction, true);
    first.driver.runFrames(5);
    first.input.inject(Action::MainAction, false);
    first.input.injectPointer(300, 100, true);
    first.driver.runFrames(1);
    first.input.injectPointer(320, 100, true);
    first.input.injectPointer(320, 100, false);
    first.input.handleSdlEvent(key(SDLK_ESCAPE, true));
    first.driver.runFrames(4);
    first.input.handleSdlEvent(key(SDLK_ESCAPE, false));
    first.driver.runFrames(3);

    Rig second;
    second.input.replay(first.input.recorded());
    // Replayed events must reach the listener before frameCount rises for their frame, or the
    // numbers it notes would differ from the first run.
    second.driver.runFrames(first.world.time().frameCount());
    EXPECT_EQ(second.heard, first.heard);
    // The second rig records while it replays, so a replay can itself be replayed.
    EXPECT_EQ(second.input.recorded(), first.input.recorded());
    EXPECT_FALSE(second.input.replaying());
    // Three pairs of press and release: the scripted action, the pointer and Escape.
    EXPECT_EQ(first.heard.size(), 6u);
}

TEST(InputTest, PointerWorldPositionGoesThroughTheMainCamera) {
    Rig r;
    r.input.injectPointer(750, 125, false);
    EXPECT_EQ(r.input.pointerWorldPosition(), Vec2(750, 125));  // no camera: screen pixels
    GameObject& cam = r.world.createObject("Main Camera");
    cam.setTag("MainCamera");
    auto& camera = cam.addComponent<Camera>();
    camera.setPixelSize(1000, 500);
    // The size is half the height, so 500 pixels cover 2 * 5 units.
    camera.setOrthographicSize(5);  // 10 units high, 50 pixels per unit
    cam.transform().setPosition({2, 1, -10});
    const Vec2 w = r.input.pointerWorldPosition();
    // The pointer is 750 - 500 = 250 pixels right of the centre and 250 - 125 = 125 above it, so
    // the camera at (2, 1) gives (7, 3.5).
    EXPECT_NEAR(w.x, 2 + 250 / 50.0f, 1e-4f);
    EXPECT_NEAR(w.y, 1 + 125 / 50.0f, 1e-4f);  // screen y grows downwards, world y upwards
    // A conversion set by hand takes the place of the camera, which is still there: (750, 125)
    // doubled is (1500, 250).
    r.input.setScreenToWorld([](Vec2 p) { return p * 2.0f; });
    EXPECT_EQ(r.input.pointerWorldPosition(), Vec2(1500, 250));
}

TEST(InputTest, UnknownEventsAreLeftAlone) {
    Rig r;
    // False tells the caller that the event was not used and may be handled elsewhere.
    EXPECT_FALSE(r.input.handleSdlEvent(key(SDLK_F5, true)));
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    EXPECT_FALSE(r.input.handleSdlEvent(quit));
    SDL_Event right = mouse(SDL_MOUSEBUTTONDOWN, 1, 1);
    right.button.button = SDL_BUTTON_RIGHT;
    EXPECT_FALSE(r.input.handleSdlEvent(right));
    // No listener was registered in this test under that number; removing it must change nothing.
    r.input.removeActionListener(12345);
    r.input.rumble(0.5f, 100);  // no controllers: nothing to do
    EXPECT_TRUE(r.heard.empty());
}

}  // namespace
}  // namespace engine
