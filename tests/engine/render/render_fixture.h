/*
 * Gives render tests a small software-rendered world whose pixels can be read back and compared.
 * SetUp builds the surface, renderer, sprite library, context, render system and camera in order
 * of dependence, and TearDown takes them apart in reverse. A test adds objects to the world, calls
 * frame() to step and capture, and checks pixels with expectColour().
 */
#pragma once

#include <filesystem>
#include <memory>

#include <gtest/gtest.h>

#include "engine/capture/screen_capture.h"
#include "engine/core/game_object.h"
#include "engine/core/headless_driver.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/render_context.h"
#include "engine/render/render_system.h"
#include "engine/render/sprite_library.h"

namespace engine::test {

inline std::filesystem::path renderData() {
    return std::filesystem::path(__FILE__).parent_path() / "data";
}

// A 200×100 off-screen target with a camera at the origin showing 20 pixels per unit, so world
// (0, 0) is pixel (100, 50) and the view spans x −5..5, y −2.5..2.5. Background black.
class RenderFixture : public ::testing::Test {
  protected:
    static constexpr int kWidth = 200;
    static constexpr int kHeight = 100;

    void SetUp() override {
        target_ = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888);
        ASSERT_TRUE(target_);
        renderer_ = SDL_CreateSoftwareRenderer(target_);
        ASSERT_TRUE(renderer_);
        library_ = std::make_unique<SpriteLibrary>(renderer_, SpriteLibrary::Options{});
        ASSERT_TRUE(library_->loadManifest(renderData() / "manifest.json"));
        context_ = std::make_unique<RenderContext>(renderer_, *library_);
        // SDL treats the back buffer as invalid after a present, and frame() reads the picture
        // back, so presenting is off.
        context_->setPresents(false);
        system_ = &world_.addSystem<RenderSystem>(world_, *context_);
        GameObject& cam = world_.createObject("Main Camera");
        cam.setTag("MainCamera");
        camera_ = &cam.addComponent<Camera>();
        // Half the view height in units: 100 pixels over 5 units give the 20 pixels per unit.
        camera_->setOrthographicSize(2.5f);
        camera_->setBackgroundColor(Color::black());
    }

    void TearDown() override {
        // The world, and the system in it, outlive this method, so drawing is switched off before
        // the context goes away.
        system_->setDrawing(false);
        context_.reset();
        library_.reset();
        // The library goes before the renderer its textures belong to, and the renderer before the
        // surface it draws into.
        SDL_DestroyRenderer(renderer_);
        SDL_FreeSurface(target_);
    }

    // One frame drawn, then the target read back.
    PixelImage frame() {
        driver_.step();
        auto image = captureFrame(renderer_);
        EXPECT_TRUE(image);
        // A failed capture is recorded above and yields an empty image.
        return image ? *image : PixelImage{};
    }

    static void expectColour(const PixelImage& img, int x, int y, int r, int g, int b,
                             int tol = 3) {
        const std::uint8_t* p = img.at(x, y);
        EXPECT_NEAR(p[0], r, tol) << "at " << x << "," << y;
        EXPECT_NEAR(p[1], g, tol) << "at " << x << "," << y;
        EXPECT_NEAR(p[2], b, tol) << "at " << x << "," << y;
    }

    World world_;
    // Must stay below world_, since members are initialised in declaration order and the driver
    // takes the world.
    HeadlessDriver driver_{world_};
    SDL_Surface* target_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<SpriteLibrary> library_;
    std::unique_ptr<RenderContext> context_;
    // This pointer and camera_ do not own anything; the world holds both objects.
    RenderSystem* system_ = nullptr;
    Camera* camera_ = nullptr;
};

}  // namespace engine::test
