// World-space text: drawn at its object's place through the camera, with an outline, laid out
// once until it changes.
#include "engine/ui/world_text.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include <memory>

#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/render_context.h"
#include "engine/render/sprite_library.h"
#include "engine/ui/font_cache.h"
#include "engine/ui/ui_system.h"

namespace engine {
namespace {

constexpr Color kSky = Color::rgba8(240, 240, 250);

// Paints a single WorldText into a 640 x 360 surface in memory. The world is never stepped: draw()
// calls the component itself, so a test decides exactly when a layout can happen.
class WorldTextTest : public ::testing::Test {
  protected:
    WorldTextTest() {
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, 640, 360, 32, SDL_PIXELFORMAT_ARGB8888);
        renderer_ = SDL_CreateSoftwareRenderer(surface_);
        sprites_ = std::make_unique<SpriteLibrary>(renderer_, SpriteLibrary::Options{});
        context_ = std::make_unique<RenderContext>(renderer_, *sprites_);
        GameObject& c = world.createObject("Camera");
        camera = &c.addComponent<Camera>();
        // The size is half the view's height: 360 pixels over 2 x 9 units make the 20.
        camera->setOrthographicSize(9);  // 20 pixels per unit on a 360-pixel view
        camera->setPixelSize(640, 360);
        c.transform().setPosition({0, 0, -10});
    }
    ~WorldTextTest() override {
        world_.reset();  // the text frees its texture before the renderer goes
        context_.reset();
        sprites_.reset();
        SDL_DestroyRenderer(renderer_);
        SDL_FreeSurface(surface_);
    }

    void draw(WorldText& text) {
        context_->clear(kSky);
        text.draw(*context_, *camera);
        // Pixels are read straight from the surface, so batched commands have to be carried out
        // first.
        SDL_RenderFlush(renderer_);
    }
    SDL_Color pixel(int x, int y) const {
        const Uint32 p = static_cast<const Uint32*>(surface_->pixels)[y * surface_->pitch / 4 + x];
        SDL_Color c{};
        SDL_GetRGB(p, surface_->format, &c.r, &c.g, &c.b);
        return c;
    }
    // Pixels of the box (x0..x1, y0..y1) that are dark (outline) and that are strongly red (fill).
    void count(int x0, int y0, int x1, int y1, int& dark, int& red) const {
        // The results are set, not added to, so a caller can pass the same variables again.
        dark = red = 0;
        for (int y = std::max(0, y0); y < std::min(surface_->h, y1); ++y)
            for (int x = std::max(0, x0); x < std::min(surface_->w, x1); ++x) {
                const SDL_Color c = pixel(x, y);
                // The sky adds up to 730 and the red fill used below to 255 + 30 + 30 = 315, so
                // neither passes for outline. The sky fails the red test by its high green and
                // blue.
                if (c.r + c.g + c.b < 150) ++dark;
                if (c.r > 200 && c.g < 80 && c.b < 80) ++red;
            }
    }

    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<SpriteLibrary> sprites_;
    std::unique_ptr<RenderContext> context_;
    std::unique_ptr<World> world_ = std::make_unique<World>();
    World& world = *world_;
    UISystem& ui = world.addSystem<UISystem>(world);
    // Belongs to the camera object in the world, so it is valid only until world_ is reset.
    Camera* camera = nullptr;
};

TEST_F(WorldTextTest, DrawsCentredOnItsObjectWithAnOutline) {
    if (!ui.fonts().available()) GTEST_SKIP() << "no font installed";
    GameObject& o = world.createObject("Letter");
    o.transform().setPosition({-8, 4, 0});  // 160 px left and 80 px above the centre
    auto& text = o.addComponent<WorldText>();
    text.setText("W");
    text.fontSize = 2;  // 40 px
    text.color = Color::rgba8(255, 30, 30);
    text.outlineWidth = 0.15f;  // 3 px
    draw(text);
    int dark = 0, red = 0;
    // The view's centre is pixel (320, 180), and world y grows upwards while surface y grows
    // downwards. The letter at (-8, 4) therefore sits at (320 - 160, 180 - 80) = (160, 100), and
    // the box reaches 30 pixels to each side of it.
    count(160 - 30, 100 - 30, 160 + 30, 100 + 30, dark, red);
    EXPECT_GT(red, 100) << "the fill";
    EXPECT_GT(dark, 60) << "the outline";
    int farDark = 0, farRed = 0;
    count(400, 200, 640, 360, farDark, farRed);
    EXPECT_EQ(farDark + farRed, 0) << "nothing elsewhere";
    // In world units: the font size of 2 plus an outline of 0.15 above and below. The wide
    // tolerance allows for the line height of whichever font is installed.
    EXPECT_NEAR(text.drawnSize().y, 2.3f, 1.0f);
    const Bounds b = text.bounds();
    EXPECT_NEAR(b.center.x, -8, 1e-4f);
    // Extents are half sizes, so the letter has to be more than 0.6 units wide.
    EXPECT_GT(b.extents.x, 0.3f);
}

TEST_F(WorldTextTest, LaidOutOnceUntilTheTextOrItsScreenSizeChanges) {
    if (!ui.fonts().available()) GTEST_SKIP() << "no font installed";
    auto& text = world.createObject("Label").addComponent<WorldText>();
    text.setText("A");
    draw(text);
    draw(text);
    text.transform().setPosition({2, 1, 0});  // moving does not lay it out again
    draw(text);
    // Three draws, one of them at a new place, share the first texture.
    EXPECT_EQ(text.textureBuilds(), 1);
    text.setText("B");
    draw(text);
    EXPECT_EQ(text.textureBuilds(), 2);
    // The view is now 24 units high, so a unit takes 360 / 24 = 15 pixels instead of 20. The
    // letters need another pixel size and thus a new texture, though the text is the same.
    camera->setOrthographicSize(12);  // zoomed out: fewer pixels per unit
    draw(text);
    EXPECT_EQ(text.textureBuilds(), 3);
    text.setText("");
    draw(text);
    EXPECT_EQ(text.textureBuilds(), 3) << "an empty text draws nothing";
    // With no text there is no width either, so the bounds do not keep the size of the last
    // letter.
    EXPECT_EQ(text.bounds().extents.x, 0);
}

}  // namespace
}  // namespace engine
