#include "engine/platform/app.h"

#include <algorithm>
#include <cmath>

#include <SDL_image.h>
#include <spdlog/spdlog.h>

#include "engine/core/world.h"
#include "engine/platform/device_profile.h"
#include "engine/platform/frame_pacer.h"
#include "engine/render/render_context.h"
#include "engine/render/render_system.h"
#include "engine/render/sprite_library.h"

namespace engine {

App::App(World& world, AppOptions options) : world_(world), options_(std::move(options)) {}

App::~App() {
    // The render system lives in the world and keeps a reference to the context; stop drawing
    // through it before the context goes.
    if (renderSystem_) renderSystem_->setDrawing(false);
    context_.reset();
    sprites_.reset();
    worldSprites_.reset();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (target_) SDL_FreeSurface(target_);
    if (window_) SDL_DestroyWindow(window_);
    if (sdlInitialised_)
        SDL_QuitSubSystem(options_.headless
                              ? SDL_INIT_EVENTS
                              : SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS);
}

bool App::init() {
    screen_.orientation = options_.orientation;
    if (!options_.device.empty()) {
        auto profile = deviceProfile(options_.device);
        if (!profile) {
            spdlog::error("app: unknown device profile '{}' (phone, tablet, tablet-xl, desktop)",
                          options_.device);
            return false;
        }
        options_.width = profile->width;
        options_.height = profile->height;
        screen_.dpi = profile->dpi;
        screen_.deviceModel = profile->model;
        screen_.profile = profile->name;
    }
    if (options_.orientation == Orientation::Portrait && options_.width > options_.height)
        std::swap(options_.width, options_.height);

    const auto start = SDL_GetPerformanceCounter();
    const bool ok = options_.headless ? createHeadless() : createWindow();
    spdlog::info("app: {} ready in {:.0f} ms", options_.headless ? "off-screen target" : "window",
                 1000.0 * (SDL_GetPerformanceCounter() - start) / SDL_GetPerformanceFrequency());
    if (!ok) return false;

    SpriteLibrary::Options so;
    if (!options_.dataDir.empty()) so.cacheDir = options_.dataDir / "cache" / "sprites";
    sprites_ = std::make_unique<SpriteLibrary>(renderer_, so);
    if (options_.worldViewSize > 0) worldSprites_ = std::make_unique<SpriteLibrary>(renderer_, so);
    context_ = std::make_unique<RenderContext>(renderer_, *sprites_);
    context_->setWorldSprites(worldSprites_.get());
    context_->setPresents(!options_.headless);
    outputResized();
    for (SpriteLibrary* library : {sprites_.get(), worldSprites_.get()}) {
        if (!library) continue;
        if (!options_.artManifest.empty()) library->loadManifest(options_.artManifest);
        if (!options_.artDirectory.empty()) library->addDirectory(options_.artDirectory);
    }
    // Sprites are rasterised as they are first drawn; a scene may preload its own.
    spdlog::info("app: {} sprites known, {} px per unit", sprites_->size(),
                 sprites_->pixelsPerUnit());

    renderSystem_ = &world_.addSystem<RenderSystem>(world_, *context_);
    renderSystem_->setDrawing(!options_.headless || options_.drawHeadless);
    pacer_ = std::make_unique<FramePacer>();
    return true;
}

bool App::createHeadless() {
    // Events only: scripted input is pushed through SDL's queue like real input.
    if (SDL_InitSubSystem(SDL_INIT_EVENTS) != 0) {
        spdlog::error("app: SDL events: {}", SDL_GetError());
        return false;
    }
    sdlInitialised_ = true;
    target_ = SDL_CreateRGBSurfaceWithFormat(0, options_.width, options_.height, 32,
                                             SDL_PIXELFORMAT_ARGB8888);
    if (!target_) {
        spdlog::error("app: off-screen target {}x{}: {}", options_.width, options_.height,
                      SDL_GetError());
        return false;
    }
    renderer_ = SDL_CreateSoftwareRenderer(target_);
    if (!renderer_) {
        spdlog::error("app: software renderer: {}", SDL_GetError());
        return false;
    }
    software_ = true;
    return true;
}

bool App::createWindow() {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS) != 0) {
        spdlog::error("app: SDL video: {}", SDL_GetError());
        return false;
    }
    sdlInitialised_ = true;
    int w = options_.width, h = options_.height;
    // A profile bigger than the display is shown scaled down, keeping its shape.
    SDL_Rect usable{};
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 && usable.h > 0) {
        const float fit = std::min({1.0f, 0.95f * usable.w / w, 0.95f * usable.h / h});
        w = static_cast<int>(std::lround(w * fit));
        h = static_cast<int>(std::lround(h * fit));
    }
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options_.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    window_ = SDL_CreateWindow(options_.title.c_str(), SDL_WINDOWPOS_CENTERED,
                               SDL_WINDOWPOS_CENTERED, w, h, flags);
    if (!window_) {
        spdlog::error("app: window: {}", SDL_GetError());
        return false;
    }
    fullscreen_ = options_.fullscreen;
    if (!options_.forceSoftware)
        renderer_ =
            SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!renderer_) {
        if (!options_.forceSoftware)
            spdlog::warn("app: no GPU renderer ({}); drawing in software", SDL_GetError());
        // Otherwise the software renderer hands its frames to the window through GL, which
        // costs more than drawing them.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!renderer_) {
        spdlog::error("app: renderer: {}", SDL_GetError());
        return false;
    }
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer_, &info);
    software_ = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    // The software renderer accepts the vsync flag but never waits: pace it by sleeping.
    vsync_ = !software_ && (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
    spdlog::info("app: renderer {} ({}{})", info.name, software_ ? "software" : "accelerated",
                 vsync_ ? ", vsync" : "");
    if (screen_.profile.empty()) {
        float ddpi = 0;
        screen_.dpi = SDL_GetDisplayDPI(0, &ddpi, nullptr, nullptr) == 0 && ddpi > 0 ? ddpi : 96;
    }
    return true;
}

void App::outputResized() {
    context_->refreshOutputSize();
    const int w = context_->width(), h = context_->height();
    if (!screen_.profile.empty()) {
        // Keep the profile's physical size: fewer pixels, proportionally fewer per inch.
        const auto profile = deviceProfile(screen_.profile);
        const int ph = screen_.orientation == Orientation::Portrait
                           ? std::max(profile->width, profile->height)
                           : std::min(profile->width, profile->height);
        profileScale_ = ph > 0 ? static_cast<float>(h) / ph : 1.0f;
        screen_.dpi = profile->dpi * profileScale_;
    }
    screen_.width = w;
    screen_.height = h;
    const float density =
        options_.spriteDensity > 0
            ? options_.spriteDensity
            // Up to a step of 5, so that nearby window sizes share the
            // raster cache and nothing is drawn enlarged.
            : std::clamp(5.0f * std::ceil(20.0f * std::min(w, h) / 1080.0f), 20.0f, 200.0f);
    // Re-rasterise only on a real change of scale, not on every pixel of a drag.
    const float current = sprites_->pixelsPerUnit();
    if (std::abs(density - current) / current > 0.2f || sprites_->size() == 0)
        sprites_->setPixelsPerUnit(density);
    // The world's art at exactly the camera's pixels per unit: rasters within a pixel of the
    // drawn size are blitted unscaled, the fast path of the software renderer.
    if (worldSprites_)
        worldSprites_->setPixelsPerUnit(
            std::clamp(static_cast<float>(h) / (2.0f * options_.worldViewSize), 5.0f, 400.0f));
}

int App::addEventListener(EventListener listener) {
    const int handle = nextListener_++;
    listeners_.push_back({handle, std::move(listener)});
    return handle;
}

void App::removeEventListener(int handle) {
    std::erase_if(listeners_, [handle](const Listener& l) { return l.handle == handle; });
}

void App::dispatch(const SDL_Event& event) {
    if (event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_F11 && !event.key.repeat) {
        toggleFullscreen();
        return;
    }
    for (std::size_t i = 0; i < listeners_.size(); ++i)
        if (listeners_[i].fn(event)) break;
    handleOwnEvent(event);
}

void App::handleOwnEvent(const SDL_Event& e) {
    switch (e.type) {
        case SDL_QUIT:
            world_.requestQuit();
            break;
        case SDL_RENDER_DEVICE_RESET:
            // Every texture is gone: sprites are rasterised again as they are drawn.
            sprites_->releaseAll();
            if (worldSprites_) worldSprites_->releaseAll();
            break;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                    outputResized();
                    break;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    focused_ = true;
                    world_.sendApplicationFocus(true);
                    break;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    focused_ = false;
                    world_.sendApplicationFocus(false);
                    break;
                case SDL_WINDOWEVENT_MINIMIZED:
                    if (!minimised_) world_.sendApplicationPause(true);
                    minimised_ = true;
                    break;
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_MAXIMIZED:
                    if (minimised_) world_.sendApplicationPause(false);
                    minimised_ = false;
                    break;
                default:
                    break;
            }
            break;
        default:
            break;
    }
}

bool App::runFrame() {
    SDL_Event e;
    while (SDL_PollEvent(&e))
        dispatch(e);
    if (world_.quitRequested()) return false;
    if (options_.headless) {
        world_.step(options_.headlessFrameStep);
    } else {
        const int loads = world_.scenes().loadCount();
        const float dt = pacer_->tick();
        world_.step(dt);
        // Loading a scene and the new scene's first frame (its objects start, its art is packed)
        // are not game time: measured, the stall would move the new world on by a third of a
        // second at once, before everything in it takes part (a platform chain would open a
        // gap). The clock restarts after each of those two frames.
        if (world_.scenes().loadCount() != loads) settleFrames_ = 2;
        if (settleFrames_ > 0) {
            --settleFrames_;
            pacer_->tick();
        }
        // A minimised window draws nothing; wake a few times a second only.
        const int cap = frameRateCap();
        pacer_->wait(cap > 0 ? cap : world_.time().targetFrameRate(), vsync_ && cap <= 0);
    }
    return !world_.quitRequested();
}

int App::run() {
    pacer_->tick();
    while (runFrame()) {
    }
    return 0;
}

int App::frameRateCap() const {
    if (minimised_) return 10;  // nothing is seen: wake a few times a second only
    if (!focused_ && options_.backgroundFrameRate > 0) return options_.backgroundFrameRate;
    return 0;
}

SDL_FPoint App::windowToPixels(float x, float y) const {
    if (!window_) return {x, y};
    int ww = 1, wh = 1;
    SDL_GetWindowSize(window_, &ww, &wh);
    return {x * context_->width() / std::max(ww, 1), y * context_->height() / std::max(wh, 1)};
}

void App::setOrientation(Orientation orientation) {
    if (orientation == screen_.orientation) return;
    screen_.orientation = orientation;
    if (window_) {
        int w = 0, h = 0;
        SDL_GetWindowSize(window_, &w, &h);
        const bool portrait = orientation == Orientation::Portrait;
        if ((h > w) != portrait) SDL_SetWindowSize(window_, h, w);
        outputResized();
        return;
    }
    // Headless: a new target of the swapped size under a new software renderer; textures
    // belong to a renderer, so the sprite atlases are rebuilt for it.
    SDL_Surface* swapped =
        SDL_CreateRGBSurfaceWithFormat(0, target_->h, target_->w, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* next = swapped ? SDL_CreateSoftwareRenderer(swapped) : nullptr;
    if (!next) {
        if (swapped) SDL_FreeSurface(swapped);
        spdlog::error("app: cannot swap the headless target: {}", SDL_GetError());
        return;
    }
    sprites_->setRenderer(next);
    if (worldSprites_) worldSprites_->setRenderer(next);
    context_->setRenderer(next);
    SDL_DestroyRenderer(renderer_);
    SDL_FreeSurface(target_);
    renderer_ = next;
    target_ = swapped;
    outputResized();
}

void App::toggleFullscreen() {
    if (!window_) return;
    fullscreen_ = !fullscreen_;
    SDL_SetWindowFullscreen(window_, fullscreen_ ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    outputResized();
}

}  // namespace engine
