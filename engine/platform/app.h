#pragma once

#include <SDL.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/screen.h"

namespace engine {

class World;
class RenderContext;
class RenderSystem;
class SpriteLibrary;
class FramePacer;

struct AppOptions {
    std::string title = "Zoomaloo";
    // No window and no display: an off-screen software target and a fixed frame step.
    bool headless = false;
    bool forceSoftware = false;
    bool fullscreen = false;
    int width = 1280;  // landscape window size; a device profile replaces it
    int height = 720;
    std::string device;  // "phone", "tablet", "tablet-xl", "desktop"; empty: the real screen
    Orientation orientation = Orientation::Landscape;
    float headlessFrameStep = 1.0f / 60.0f;
    // Sprites: the art manifest (and/or a folder of SVG/PNG) and where raster caches go.
    std::filesystem::path artManifest;
    std::filesystem::path artDirectory;
    std::filesystem::path dataDir;  // the cache lives in dataDir/cache; empty: no disk cache
    float spriteDensity = 0;        // UI art, pixels per unit; 0: 100 × output height / 1080
    // World art is rasterised for a camera showing this half-height (the game's usual view),
    // so that it blits 1:1; 0 draws the world from the UI's library.
    float worldViewSize = 12;
    bool drawHeadless = true;  // headless frames are drawn (for capture) unless off
    // Frames per second while the window is in the background (0: no limit).
    int backgroundFrameRate = 20;
};

// The application loop: owns the window (or the headless target), the renderer, the sprite
// library and the world's RenderSystem. Each frame it polls SDL events, hands each to the
// listeners (in the order added; one returning true consumes it), handles the window's own
// (quit, resize, F11 fullscreen, focus → application focus, minimise → application pause),
// steps the world and paces to the target frame rate.
class App {
  public:
    using EventListener = std::function<bool(const SDL_Event&)>;

    App(World& world, AppOptions options);
    App(const App&) = delete;
    App& operator=(const App&) = delete;
    ~App();

    // Creates the window/target, renderer, sprites and render system. False (logged) on failure.
    bool init();

    // One frame; false once the world asked to quit.
    bool runFrame();
    // Frames until quit; returns the process exit code.
    int run();

    int addEventListener(EventListener listener);
    void removeEventListener(int handle);
    // Feeds an event as if SDL had delivered it (scripted input, tests).
    void dispatch(const SDL_Event& event);

    [[nodiscard]] World& world() const { return world_; }
    [[nodiscard]] RenderContext& render() const { return *context_; }
    [[nodiscard]] SpriteLibrary& sprites() const { return *sprites_; }
    // Null when the world shares sprites() (worldViewSize 0).
    [[nodiscard]] SpriteLibrary* worldSprites() const { return worldSprites_.get(); }
    [[nodiscard]] RenderSystem& renderSystem() const { return *renderSystem_; }
    [[nodiscard]] SDL_Window* window() const { return window_; }
    [[nodiscard]] bool headless() const { return options_.headless; }
    [[nodiscard]] bool softwareRenderer() const { return software_; }
    [[nodiscard]] bool vsync() const { return vsync_; }
    [[nodiscard]] const Screen& screen() const { return screen_; }
    [[nodiscard]] const AppOptions& options() const { return options_; }

    // The frame rate the loop is held to now: 10 minimised, backgroundFrameRate unfocused, 0
    // (the world's target and vsync) otherwise.
    [[nodiscard]] int frameRateCap() const;

    // Window coordinates (mouse events) to output pixels (differs on high-DPI screens).
    [[nodiscard]] SDL_FPoint windowToPixels(float x, float y) const;

    // Swaps the window (or target) to the other orientation, e.g. for the AR scene.
    void setOrientation(Orientation orientation);
    void toggleFullscreen();

  private:
    bool createWindow();
    bool createHeadless();
    void handleOwnEvent(const SDL_Event& event);
    void outputResized();

    World& world_;
    AppOptions options_;
    Screen screen_;
    float profileScale_ = 1;  // window pixels / profile pixels
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Surface* target_ = nullptr;  // headless
    std::unique_ptr<SpriteLibrary> sprites_;
    std::unique_ptr<SpriteLibrary> worldSprites_;
    std::unique_ptr<RenderContext> context_;
    std::unique_ptr<FramePacer> pacer_;
    int settleFrames_ = 0;  // frames after a scene load whose measured time is dropped
    RenderSystem* renderSystem_ = nullptr;  // owned by the world
    struct Listener {
        int handle;
        EventListener fn;
    };
    std::vector<Listener> listeners_;
    int nextListener_ = 1;
    bool sdlInitialised_ = false;
    bool software_ = false;
    bool vsync_ = false;
    bool minimised_ = false;
    bool focused_ = true;
    bool fullscreen_ = false;
};

}  // namespace engine
