// ObjectBounds measures an object by its colliders, its renderers or the size its template gives.
#include "framework/pools/object_bounds.h"

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/physics/box_collider2d.h"
#include "engine/physics/physics_world.h"
#include "engine/render/sprite_renderer.h"

namespace framework {
namespace {

using Source = ObjectBounds::BoundsSource;

// A platform at (10, 2): a 4 x 2 box collider, a drawing 6 x 1, and a fixed size of 3 x 3.
struct Stage {
    engine::World world;
    engine::GameObject* platform = nullptr;
    engine::BoxCollider2D* box = nullptr;
    engine::SpriteRenderer* sprite = nullptr;
    ObjectBounds* bounds = nullptr;

    // The physics system is in place before the collider is added, and one step of 0.02 s runs
    // after the last component, so each test starts from a world that has been through a tick.
    Stage() {
        world.addSystem<engine::PhysicsWorld>();
        platform = &world.createObject("Platform");
        platform->transform().setPosition({10, 2, 0});
        box = &platform->addComponent<engine::BoxCollider2D>(engine::Vec2{4, 2});
        sprite = &platform->addComponent<engine::SpriteRenderer>();
        // No sprite is named and only the tiled width is set; the tests count on a height of 1.
        sprite->setDrawMode(engine::SpriteRenderer::DrawMode::TiledHorizontal);
        sprite->setTiledWidth(6);
        bounds = &platform->addComponent<ObjectBounds>();
        bounds->FixedSize = {3, 3, 0};
        world.step(0.02f);
    }
};

// Takes the centre and the half sizes: a 4 x 2 box is given as 2 and 1.
void expectBox(const engine::Bounds& b, float cx, float cy, float ex, float ey) {
    EXPECT_NEAR(b.center.x, cx, 1e-4f);
    EXPECT_NEAR(b.center.y, cy, 1e-4f);
    EXPECT_NEAR(b.extents.x, ex, 1e-4f);
    EXPECT_NEAR(b.extents.y, ey, 1e-4f);
}

// The three sources have different sizes on purpose of the cases, so reading the wrong one cannot
// pass.
TEST(ObjectBounds, MeasuresByColliderRendererOrFixedSize) {
    Stage s;
    struct Case {
        Source source;
        float halfWidth, halfHeight;
    } const cases[] = {
        {Source::Collider, 2, 1}, {Source::Renderer, 3, 0.5f}, {Source::Fixed, 1.5f, 1.5f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.source));
        s.bounds->BoundsBasedOn = c.source;
        expectBox(s.bounds->GetBounds(), 10, 2, c.halfWidth, c.halfHeight);
        // Size() gives full lengths, twice the extents.
        EXPECT_NEAR(s.bounds->Size().x, 2 * c.halfWidth, 1e-4f);
    }
    // The measure follows the object as it moves.
    s.platform->transform().setPosition({-4, 1, 0});
    s.bounds->BoundsBasedOn = Source::Collider;
    // No step runs between the move and the call, so the box has to follow the transform at once.
    expectBox(s.bounds->GetBounds(), -4, 1, 2, 1);
}

TEST(ObjectBounds, TwoCollidersGiveTheBoxAroundBoth) {
    Stage s;
    // Offset (4, 3) from the platform at (10, 2) puts the second box's centre at (14, 5). Together
    // the two span x 8..15 and y 1..6: centre (11.5, 3.5), half sizes 3.5 and 2.5. BoundsBasedOn
    // is left at its default here, which has to measure colliders.
    s.platform->addComponent<engine::BoxCollider2D>(engine::Vec2{2, 2}, engine::Vec2{4, 3});
    s.world.step(0.02f);
    // The first spans x 8..12, y 1..3; the second x 13..15, y 4..6.
    expectBox(s.bounds->GetBounds(), 11.5f, 3.5f, 3.5f, 2.5f);
}

TEST(ObjectBounds, FixedSizeWhenNothingMeasures) {
    Stage s;
    // Both components stay attached but are switched off, and that alone must make either source
    // fall back to FixedSize.
    s.box->setEnabled(false);
    s.sprite->setEnabled(false);
    for (const Source source : {Source::Collider, Source::Renderer}) {
        s.bounds->BoundsBasedOn = source;
        expectBox(s.bounds->GetBounds(), 10, 2, 1.5f, 1.5f);
    }
    s.platform->transform().setLocalScale({2, -1, 1});  // scaled, flipped
    // The fixed size follows the scale without its sign: 3 x 2 = 6 wide and 3 x 1 = 3 high, so the
    // half sizes are 3 and 1.5 and never negative.
    expectBox(s.bounds->GetBounds(), 10, 2, 3, 1.5f);
}

}  // namespace
}  // namespace framework
