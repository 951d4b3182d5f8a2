// The platform colour cycle and the environment-piece loader.
#include <gtest/gtest.h>

#include "engine/render/sprite_renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_factory.h"
#include "game/env/change_platform_color.h"
#include "game/env/env_loader.h"
#include "support/game_world.h"

namespace zoomaloo {
namespace {

// The tolerance leaves room for frame timing. The middle row's red falls from 1 to 0 in five
// seconds, 0.2 a second, so 0.02 allows about a tenth of a second. Alpha is not compared.
void expectColor(engine::Color a, engine::Color b, const char* what) {
    EXPECT_NEAR(a.r, b.r, 0.02f) << what;
    EXPECT_NEAR(a.g, b.g, 0.02f) << what;
    EXPECT_NEAR(a.b, b.b, 0.02f) << what;
}

TEST(ChangePlatformColor, RowsBlendOverFiveSecondsAndBackForEver) {
    testing::GameWorld game("platform-colour");
    game.boot("StartScreen");
    engine::World& w = game.world();
    auto row = [&](const char* name) {
        return &w.createObject(name).addComponent<engine::SpriteRenderer>();
    };
    engine::GameObject& o = w.createObject("PlatformColours");
    auto& c = o.addComponent<ChangePlatformColor>();
    c.topPlatformMat = row("Top");
    c.midPlatformMat = row("Middle");
    c.bottomPlatformMat = row("Bottom");
    c.nightColor = engine::Color{0.2f, 0.4f, 1.0f, 1};
    // Red at 0 and blue at 1, so half way the middle row must be (0.5, 0, 0.5). The top and bottom
    // rows do not use the gradient; they blend from white to nightColor.
    c.gra.keys = {{0, engine::Color{1, 0, 0, 1}}, {1, engine::Color{0, 0, 1, 1}}};
    game.frames(1);
    const engine::Color white = engine::Color::white();
    // With the night colour above this is (0.6, 0.7, 1.0).
    const engine::Color half = engine::lerp(white, c.nightColor, 0.5f);
    game.run(2.5);
    expectColor(c.topPlatformMat->color(), half, "top half way");
    expectColor(c.bottomPlatformMat->color(), half, "bottom half way");
    expectColor(c.midPlatformMat->color(), engine::Color{0.5f, 0, 0.5f, 1}, "middle half way");
    game.run(2.5);
    expectColor(c.topPlatformMat->color(), c.nightColor, "top at night");
    expectColor(c.midPlatformMat->color(), engine::Color{0, 0, 1, 1}, "middle at the end");
    // Ten seconds in, the blend has run forwards and back, so the rows are white again; five more
    // seconds bring the night colour a second time, which shows that the cycle repeats.
    game.run(5);
    expectColor(c.topPlatformMat->color(), white, "and back");
    game.run(5);
    expectColor(c.bottomPlatformMat->color(), c.nightColor, "again");
}

TEST(ColorGradient, BlendsBetweenItsKeysAndHoldsItsEnds) {
    ColorGradient g{{{0.25f, engine::Color{0, 0, 0, 1}}, {0.75f, engine::Color{1, 1, 1, 1}}}};
    expectColor(g.evaluate(0), engine::Color{0, 0, 0, 1}, "before");
    // The keys lie at 0.25 and 0.75, so 0.5 is (0.5 - 0.25) / 0.5 = half way between them. Times
    // outside the keys take the nearest key's colour, and a gradient without keys gives white.
    expectColor(g.evaluate(0.5f), engine::Color{0.5f, 0.5f, 0.5f, 1}, "between");
    expectColor(g.evaluate(1), engine::Color{1, 1, 1, 1}, "after");
    expectColor(ColorGradient{}.evaluate(0.3f), engine::Color::white(), "no keys");
}

TEST(EnvLoader, LaysSixPiecesARowAndUnloadsThemAtOnce) {
    testing::GameWorld game("env-loader");
    game.boot("StartScreen");
    engine::World& w = game.world();
    engine::GameObject& canvas = engine::ui::makeCanvas(w, "EditorCanvas");
    engine::GameObject& t = w.createTemplate("Piece");
    t.addComponent<engine::Image>();
    engine::GameObject& slab = w.createObject("Slab");
    auto& loader = w.createObject("EnvLoader").addComponent<EnvLoader>();
    for (int i = 0; i < 8; ++i)
        loader.environmentPeices.push_back("backgrounds/piece_" + std::to_string(i));
    loader.spriteObj = &t;
    loader.slab = &slab;
    // The test does not set the loader's parent; after this frame it must be an object with a
    // canvas, so a canvas has to exist before.
    game.frames(1);
    ASSERT_NE(loader.parent, nullptr);
    EXPECT_EQ(loader.parent->getComponent<engine::Canvas>() != nullptr, true);
    loader.LoadObjects(t);
    ASSERT_EQ(loader.loadedObjects.size(), 8u);
    // The expected places follow x = 60 - 120 * row and y = 60 + 120 * column. Piece 5 is row 1,
    // column 6: (-60, 780). Piece 6 is row 2, column 0: (-180, 60).
    struct Place {
        std::size_t i;
        float x, y;
    };
    // Columns 1-6 on row 1; the seventh piece starts row 2 at column 0.
    for (const Place p :
         {Place{0, -60, 180}, Place{5, -60, 780}, Place{6, -180, 60}, Place{7, -180, 180}}) {
        const engine::Vec3 at = loader.loadedObjects[p.i]->transform().localPosition();
        EXPECT_NEAR(at.x, p.x, 1e-4f) << p.i;
        EXPECT_NEAR(at.y, p.y, 1e-4f) << p.i;
    }
    EXPECT_EQ(loader.loadedObjects[3]->getComponent<engine::Image>()->sprite(),
              "backgrounds/piece_3");
    EXPECT_EQ(loader.loadedObjects[0]->parent(), loader.parent);
    loader.SpawnPeice("backgrounds/piece_2");
    ASSERT_EQ(slab.children().size(), 1u);
    EXPECT_EQ(slab.children()[0]->getComponent<engine::Image>()->sprite(), "backgrounds/piece_2");
    // Counted after the single piece was put on the slab, so a drop of exactly 8 means that
    // UnloadObjects leaves that piece alone. No frame runs in between, so the objects must be gone
    // when the call returns.
    const std::size_t before = w.objectCount();
    loader.UnloadObjects();
    EXPECT_EQ(w.objectCount(), before - 8);
    EXPECT_TRUE(loader.loadedObjects.empty());
    (void)canvas;
}

}  // namespace
}  // namespace zoomaloo
