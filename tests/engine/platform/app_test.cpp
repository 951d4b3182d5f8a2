/*
 * Exercises the application shell: device profiles, start-up, event routing, focus and pause,
 * drawing, orientation and vibration. Nearly every test builds a World, wraps it in an App, calls
 * init() and then advances with runFrame(), because nothing else drives the world here. Headless
 * frames advance time by a fixed 1/60 s, so tests count frames instead of waiting. Events reach
 * the app either through SDL's queue, which runFrame() drains, or directly through dispatch(). The
 * last test opens a real window and skips itself when no display is set.
 */
#include "engine/platform/app.h"

#include <cmath>

#include <gtest/gtest.h>

#include "engine/capture/screen_capture.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/platform/device_profile.h"
#include "engine/platform/vibration.h"
#include "engine/render/camera.h"
#include "engine/render/render_context.h"
#include "engine/render/render_system.h"
#include "engine/render/sprite_library.h"
#include "engine/render/sprite_renderer.h"

namespace engine {
namespace {

// Both hooks write to one list, so a test can check the order of focus and pause changes relative
// to each other.
struct FocusProbe : Behaviour<FocusProbe> {
    std::vector<std::string> seen;
    void onApplicationFocus(bool f) override { seen.push_back(f ? "focus" : "blur"); }
    void onApplicationPause(bool p) override { seen.push_back(p ? "pause" : "resume"); }
};

AppOptions headless(std::string device = {}) {
    AppOptions o;
    o.headless = true;
    o.device = std::move(device);
    return o;
}

TEST(DeviceProfile, KnownProfilesAndTheirDiagonals) {
    struct Case {
        const char* name;
        int w, h;
        float dpi;
        bool tablet;  // the game's test: more than 6.5 inches
    };
    const Case cases[] = {{"phone", 1920, 1080, 480, false},
                          {"tablet", 2048, 1536, 264, true},
                          {"tablet-xl", 2732, 2048, 264, true},
                          {"desktop", 1280, 720, 96, true}};
    for (const Case& c : cases) {
        const auto p = deviceProfile(c.name);
        ASSERT_TRUE(p) << c.name;
        EXPECT_EQ(p->width, c.w);
        EXPECT_EQ(p->height, c.h);
        EXPECT_EQ(p->dpi, c.dpi);
        // The phone's diagonal is about 2203 pixels, or 4.6 inches at 480 dpi. The desktop profile
        // comes out at 15.3 inches and so counts as a tablet too.
        EXPECT_EQ(diagonalInches(p->width, p->height, p->dpi) > 6.5f, c.tablet) << c.name;
    }
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    EXPECT_EQ(deviceProfile("tablet-xl")->model.rfind("TabletXL", 0), 0u);
    EXPECT_FALSE(deviceProfile("toaster"));
    EXPECT_NEAR(diagonalInches(2048, 1536, 264), 9.697f, 1e-2);
    // A dpi of zero must give 0 and not a division by zero.
    EXPECT_EQ(diagonalInches(100, 100, 0), 0);
}

TEST(App, HeadlessRunsWithoutADisplayAtTheProfileSize) {
    World world;
    App app(world, headless("phone"));
    ASSERT_TRUE(app.init());
    EXPECT_EQ(app.window(), nullptr);
    EXPECT_TRUE(app.softwareRenderer());
    EXPECT_EQ(app.screen().width, 1920);
    EXPECT_EQ(app.screen().height, 1080);
    EXPECT_EQ(app.screen().dpi, 480);
    EXPECT_EQ(app.screen().deviceModel, "Phone 6.1");
    EXPECT_EQ(app.render().width(), 1920);
    EXPECT_EQ(world.system<RenderSystem>(), &app.renderSystem());

    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(app.runFrame());
    EXPECT_EQ(world.time().frameCount(), 3);
    EXPECT_NEAR(world.time().unscaledTime(), 3.0 / 60.0, 1e-6);  // a fixed step, not the clock
}

TEST(App, UnknownProfileFailsInit) {
    World world;
    App app(world, headless("toaster"));
    EXPECT_FALSE(app.init());
}

TEST(App, ListenersSeeEventsInOrderAndCanConsumeThem) {
    World world;
    App app(world, headless());
    ASSERT_TRUE(app.init());
    std::vector<std::string> log;
    app.addEventListener([&](const SDL_Event& e) {
        log.push_back("first");
        return e.type == SDL_KEYDOWN;  // keys stop here
    });
    const int second = app.addEventListener([&](const SDL_Event&) {
        log.push_back("second");
        return false;
    });
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_SPACE;
    SDL_PushEvent(&key);
    SDL_Event up{};
    up.type = SDL_MOUSEBUTTONUP;
    SDL_PushEvent(&up);
    app.runFrame();
    // The key press stops at the first listener, which returns true for it; the mouse event passes
    // on to the second. That makes three entries from two events.
    EXPECT_EQ(log, (std::vector<std::string>{"first", "first", "second"}));
    app.removeEventListener(second);
    log.clear();
    app.dispatch(up);
    EXPECT_EQ(log, (std::vector<std::string>{"first"}));
}

TEST(App, WindowEventsBecomeFocusPauseAndQuit) {
    World world;
    App app(world, headless());
    ASSERT_TRUE(app.init());
    auto& probe = world.createObject("probe").addComponent<FocusProbe>();
    app.runFrame();
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    // Minimising is sent twice in a row to show that the app tracks its state and reports changes,
    // not raw events.
    for (auto ev :
         {SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_MINIMIZED,
          SDL_WINDOWEVENT_RESTORED, SDL_WINDOWEVENT_FOCUS_GAINED}) {
        e.window.event = static_cast<Uint8>(ev);
        app.dispatch(e);
    }
    // A second minimise while minimised is not a second pause.
    EXPECT_EQ(probe.seen, (std::vector<std::string>{"blur", "pause", "resume", "focus"}));
    // Out of sight the loop slows down; in front it follows the world's target.
    EXPECT_EQ(app.frameRateCap(), 0);
    e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    app.dispatch(e);
    EXPECT_EQ(app.frameRateCap(), 20);
    // The window is now both unfocused and minimised, and the lower cap of 10 wins over 20.
    e.window.event = SDL_WINDOWEVENT_MINIMIZED;
    app.dispatch(e);
    EXPECT_EQ(app.frameRateCap(), 10);
    e.window.event = SDL_WINDOWEVENT_RESTORED;
    app.dispatch(e);
    e.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;
    app.dispatch(e);
    EXPECT_EQ(app.frameRateCap(), 0);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    // The quit event is still in SDL's queue; this frame picks it up, returns false and marks the
    // world as quitting.
    EXPECT_FALSE(app.runFrame());
    EXPECT_TRUE(world.quitRequested());
    EXPECT_EQ(app.run(), 0);  // returns at once once quitting
}

TEST(App, HeadlessFramesAreDrawnAndCanBeCaptured) {
    World world;
    App app(world, headless());
    ASSERT_TRUE(app.init());
    GameObject& cam = world.createObject("cam");
    cam.setTag("MainCamera");
    auto& camera = cam.addComponent<Camera>();
    camera.setBackgroundColor(Color::rgba8(0, 128, 0));
    int overlays = 0;
    app.renderSystem().addOverlay(100, [&](RenderContext& ctx) {
        ++overlays;
        ctx.fillRect({0, 0, 10, 10}, Color::rgba8(255, 255, 0));
    });
    app.runFrame();
    EXPECT_EQ(overlays, 1);
    const auto image = captureFrame(app.render().sdl());
    ASSERT_TRUE(image);
    EXPECT_EQ(image->width, 1280);
    // Pixel (5, 5) lies inside the 10 by 10 yellow overlay, so its red is 255. The centre pixel
    // shows the camera's background, whose green is 128.
    EXPECT_EQ(image->at(5, 5)[0], 255);
    EXPECT_EQ(image->at(640, 360)[1], 128);
    EXPECT_EQ(camera.pixelHeight(), 720);
}

TEST(App, OrientationSwapsTheTargetAndKeepsSpritesDrawable) {
    World world;
    AppOptions o = headless("tablet");
    // The path is built from this source file's location: up from platform to engine, then into
    // render/data. It does not depend on the working directory, but moving either folder breaks
    // it.
    o.artDirectory = std::filesystem::path(__FILE__).parent_path().parent_path() / "render/data";
    App app(world, o);
    ASSERT_TRUE(app.init());
    ASSERT_TRUE(app.sprites().find("red"));
    GameObject& cam = world.createObject("cam");
    cam.addComponent<Camera>().setOrthographicSize(5);
    world.createObject("s").addComponent<SpriteRenderer>("red");
    app.runFrame();
    app.setOrientation(Orientation::Portrait);
    EXPECT_EQ(app.screen().width, 1536);
    EXPECT_EQ(app.screen().height, 2048);
    EXPECT_EQ(app.screen().orientation, Orientation::Portrait);
    // Another frame has to be drawn after the swap, since the capture below reads the new portrait
    // target.
    app.runFrame();
    const auto image = captureFrame(app.render().sdl());
    ASSERT_TRUE(image);
    EXPECT_EQ(image->width, 1536);
    // The middle of 1536 by 2048, where the sprite at the world origin lands. Red without green
    // shows that its texture survived the change of target.
    const std::uint8_t* centre = image->at(768, 1024);
    EXPECT_EQ(centre[0], 255);
    EXPECT_EQ(centre[1], 0);
    // Swapping width and height leaves the diagonal unchanged, so the device keeps its size class.
    EXPECT_NEAR(diagonalInches(app.screen().width, app.screen().height, app.screen().dpi), 9.7,
                0.01);
}

TEST(App, VibrationShakesTheMainCamera) {
    World world;
    App app(world, headless());
    ASSERT_TRUE(app.init());
    auto& camera = world.createObject("cam").addComponent<Camera>();
    Vibration vibration(world);
    EXPECT_EQ(vibration.controllerCount(), 0u);
    app.runFrame();
    vibration.vibrate(0.3f, 0.2f);
    EXPECT_TRUE(camera.shake().active());
    app.runFrame();
    // The shake is active as soon as vibrate() returns, but its offset is checked after a frame
    // has advanced it.
    EXPECT_GT(camera.shake().offset().length(), 0.0f);
    // Thirty frames are 0.5 s, longer than either value passed to vibrate(), so the shake must
    // have ended by itself.
    for (int i = 0; i < 30; ++i)
        app.runFrame();
    EXPECT_FALSE(camera.shake().active());
}

TEST(App, WindowModeOpensWhenADisplayExists) {
    // A machine without a display skips this test instead of failing it.
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) GTEST_SKIP() << "no display";
    World world;
    AppOptions o;
    o.forceSoftware = true;
    App app(world, o);
    ASSERT_TRUE(app.init());
    ASSERT_TRUE(app.window());
    EXPECT_TRUE(app.softwareRenderer());
    world.time().setTargetFrameRate(120);
    for (int i = 0; i < 3; ++i)
        app.runFrame();
    EXPECT_GT(app.render().width(), 0);
    app.setOrientation(Orientation::Portrait);
    int w = 0, h = 0;
    SDL_GetWindowSize(app.window(), &w, &h);
    // Portrait must resize the real window as well as the render target, so the size is read back
    // from SDL.
    EXPECT_GT(h, w);
}

}  // namespace
}  // namespace engine
