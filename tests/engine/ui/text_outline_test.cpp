// A text's dark rim keeps white letters readable on a white flash.
#include <gtest/gtest.h>

#include <SDL.h>

#include <memory>

#include "engine/core/headless_driver.h"
#include "engine/core/world.h"
#include "engine/render/render_context.h"
#include "engine/render/sprite_library.h"
#include "engine/ui/font_cache.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_factory.h"
#include "engine/ui/ui_system.h"

namespace engine {
namespace {

class TextOutline : public ::testing::Test {
  protected:
    TextOutline() {
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, 1280, 720, 32, SDL_PIXELFORMAT_ARGB8888);
        renderer_ = SDL_CreateSoftwareRenderer(surface_);
        sprites_ = std::make_unique<SpriteLibrary>(renderer_, SpriteLibrary::Options{});
        context_ = std::make_unique<RenderContext>(renderer_, *sprites_);
        ui.setScreenSize(1280, 720);
    }
    ~TextOutline() override {
        world_.reset();
        context_.reset();
        sprites_.reset();
        SDL_DestroyRenderer(renderer_);
        SDL_FreeSurface(surface_);
    }
    void drawFrame() {
        driver.step();
        context_->clear(Color::white());
        ui.draw(*context_);
        SDL_RenderFlush(renderer_);
    }
    // Pixels of r whose red, green and blue add up to less than `below`.
    int dark(const SDL_FRect& r, int below = 200) const {
        int n = 0;
        for (int y = static_cast<int>(r.y); y < static_cast<int>(r.y + r.h); ++y)
            for (int x = static_cast<int>(r.x); x < static_cast<int>(r.x + r.w); ++x) {
                if (x < 0 || y < 0 || x >= surface_->w || y >= surface_->h) continue;
                const Uint32 p =
                    static_cast<const Uint32*>(surface_->pixels)[y * surface_->pitch / 4 + x];
                Uint8 cr, cg, cb;
                SDL_GetRGB(p, surface_->format, &cr, &cg, &cb);
                if (cr + cg + cb < below) ++n;
            }
        return n;
    }

    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<SpriteLibrary> sprites_;
    std::unique_ptr<RenderContext> context_;
    std::unique_ptr<World> world_ = std::make_unique<World>();
    World& world = *world_;
    UISystem& ui = world.addSystem<UISystem>(world);
    HeadlessDriver driver{world};
};

TEST_F(TextOutline, WhiteLettersOnAWhiteFlashReadOnlyWithTheirRim) {
    if (!ui.fonts().available()) GTEST_SKIP() << "no font installed";
    GameObject& canvas = ui::makeCanvas(world, "Canvas");
    Text& label = ui::makeText(canvas, "Dialog", "New High Score!", {{0.5f, 0.5f}, {}, {1000, 200}},
                               96, TextAnchor::MiddleCenter, Color::white());
    drawFrame();
    const SDL_FRect r = label.getComponent<RectTransform>()->screenRect();
    EXPECT_EQ(dark(r), 0) << "white on white: nothing to read";
    label.setOutline(Color::rgba8(45, 27, 51), 5);
    drawFrame();
    EXPECT_GT(dark(r), 2000) << "the rim draws every letter's shape";
    EXPECT_EQ(label.textureBuilds(), 1) << "the rim needs no new layout";
    label.setAlpha(0);
    drawFrame();
    EXPECT_EQ(dark(r), 0) << "the rim fades with the text";
}

// Half way through a fade the letters read as a lighter white, not as grey: the rim's eight
// copies do not pile up to a solid dark under the half-transparent fill.
TEST_F(TextOutline, AHalfFadedTextStaysLightInsteadOfTurningGrey) {
    if (!ui.fonts().available()) GTEST_SKIP() << "no font installed";
    GameObject& canvas = ui::makeCanvas(world, "Canvas");
    Text& label =
        ui::makeText(canvas, "Dialog", "Avoid to Fall, Tap to Jump",
                     {{0.5f, 0.5f}, {}, {1800, 200}}, 96, TextAnchor::MiddleCenter, Color::white());
    label.setOutline(Color::rgba8(45, 27, 51), 5);
    drawFrame();
    const SDL_FRect r = label.getComponent<RectTransform>()->screenRect();
    constexpr int kGreyOrDarker = 3 * 150;
    const int shown = dark(r, kGreyOrDarker);
    ASSERT_GT(shown, 2000);
    for (const float alpha : {0.25f, 0.5f, 0.75f}) {
        SCOPED_TRACE(alpha);
        label.setAlpha(alpha);
        drawFrame();
        EXPECT_LT(dark(r, kGreyOrDarker), shown * alpha * alpha + shown / 10)
            << "the rim shows no more than the square of the alpha";
    }
}

}  // namespace
}  // namespace engine
