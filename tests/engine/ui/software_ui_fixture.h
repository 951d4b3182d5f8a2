/*
 * Gives UI tests a world whose interface SDL paints into plain memory, so that a test can count
 * the pixels of a colour. A derived test builds its widgets in `world`, calls drawFrame() to step
 * the world once and paint it over the background, then asks countPixels() about a rectangle.
 * Surface, renderer, sprite library and render context are built in that order, each on the one
 * before, and go in reverse once the world is gone.
 */
#pragma once

#include <gtest/gtest.h>

#include <SDL.h>

#include <memory>

#include "engine/core/headless_driver.h"
#include "engine/core/world.h"
#include "engine/render/render_context.h"
#include "engine/render/sprite_library.h"
#include "engine/ui/ui_system.h"

namespace engine {

// A software renderer drawing a world's UI into a 1280 × 720 surface: the headless target, read
// back pixel by pixel.
class SoftwareUiFixture : public ::testing::Test {
  protected:
    explicit SoftwareUiFixture(Color background) : background_(background) {
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, 1280, 720, 32, SDL_PIXELFORMAT_ARGB8888);
        renderer_ = SDL_CreateSoftwareRenderer(surface_);
        sprites_ = std::make_unique<SpriteLibrary>(renderer_, SpriteLibrary::Options{});
        context_ = std::make_unique<RenderContext>(renderer_, *sprites_);
        ui.setScreenSize(1280, 720);
    }
    ~SoftwareUiFixture() override {
        world_.reset();  // texts free their textures before the renderer goes
        context_.reset();
        sprites_.reset();
        SDL_DestroyRenderer(renderer_);
        SDL_FreeSurface(surface_);
    }

    void drawFrame() {
        driver.step();
        context_->clear(background_);
        ui.draw(*context_);
        // SDL may hold draw commands back in a batch; the surface has the whole frame only after
        // the flush.
        SDL_RenderFlush(renderer_);
    }
    // Pixels of `r` (clipped to the surface) whose colour `counts` accepts.
    template <typename Predicate>
    int countPixels(const SDL_FRect& r, Predicate counts) const {
        int n = 0;
        // Both edges are cut to int and the far one is left out: x 10.6 with width 5 gives columns
        // 10 to 14.
        for (int y = static_cast<int>(r.y); y < static_cast<int>(r.y + r.h); ++y)
            for (int x = static_cast<int>(r.x); x < static_cast<int>(r.x + r.w); ++x) {
                if (x < 0 || y < 0 || x >= surface_->w || y >= surface_->h) continue;
                // The pitch is in bytes and a pixel takes four, so pitch / 4 is the row length in
                // pixels, which can exceed the width.
                const Uint32 p =
                    static_cast<const Uint32*>(surface_->pixels)[y * surface_->pitch / 4 + x];
                SDL_Color c{};
                SDL_GetRGB(p, surface_->format, &c.r, &c.g, &c.b);
                if (counts(c)) ++n;
            }
        return n;
    }

    Color background_;
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<SpriteLibrary> sprites_;
    std::unique_ptr<RenderContext> context_;
    // Order matters from here on: `world` refers to what world_ owns, `ui` is registered in it and
    // the driver runs it. All are ready before the constructor body, which sets the screen size.
    std::unique_ptr<World> world_ = std::make_unique<World>();
    World& world = *world_;
    UISystem& ui = world.addSystem<UISystem>(world);
    HeadlessDriver driver{world};
};

}  // namespace engine
