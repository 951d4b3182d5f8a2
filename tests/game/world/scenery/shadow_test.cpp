// Drop shadows: full size at rest (the box's offset is subtracted), smaller and aside when
// higher, hidden with no ground in reach.
#include "game/world/scenery/shadow.h"

#include <gtest/gtest.h>

#include "engine/physics/box_collider2d.h"
#include "engine/render/sprite_renderer.h"
#include "scenery_stage.h"

namespace zoomaloo {
namespace {

using testing::SceneryStage;

// Plain pointers into the stage's world, so they must not be used after the SceneryStage is gone.
struct Shadowed {
    engine::GameObject* object;
    Shadow* shadow;
};

// An object with a 2-high box offset upwards by 0.5 (its picture's pivot at its feet), so its
// bottom is 0.5 below its position.
Shadowed makeShadowed(SceneryStage& s, float bottomY, engine::Vec3 initialScale = {1, 1, 1}) {
    engine::GameObject& prefab = s.world().createTemplate("ShadowSprite");
    prefab.addComponent<engine::SpriteRenderer>().setSprite("effects/shadow");
    prefab.transform().setLocalScale(initialScale);
    engine::GameObject& o = s.world().createObject("Runner");
    auto& box = o.addComponent<engine::BoxCollider2D>();
    // The box reaches from 0.5 below the position to 1.5 above it, which is why the position is
    // set to bottomY + 0.5.
    box.setSize({1, 2});
    box.setOffset({0, 0.5f});
    box.setIsTrigger(true);
    o.transform().setPosition({40, bottomY + 0.5f, 0});
    auto& shadow = o.addComponent<Shadow>();
    shadow.ShadowPrefab = &prefab;
    // Limits the search for ground to the layer that SceneryStage::ground uses, so the runner's
    // own box is not taken for ground.
    shadow.GroundMask = s.world().layers().mask({"Ground"});
    shadow.ShadowOffset = {0, 0.05f, 0};
    return {&o, &shadow};
}

// The bottom is placed 0.05 above the ground, the same as ShadowOffset.y, and this counts as
// height 0. With no height the divisor is just the initial x scale, so 1 / 1 gives full size.
TEST(Shadow, ARestingObjectsShadowHasItsFullSizeAtTheHitPointPlusTheOffset) {
    SceneryStage s("shadow-rest");
    s.ground(40, SceneryStage::kHigh);
    Shadowed o = makeShadowed(s, SceneryStage::kHigh + 0.05f);
    s.game.frames(2);
    ASSERT_NE(o.shadow->_shadow, nullptr);
    EXPECT_NEAR(o.shadow->_heightOffset, 0, 1e-3f);
    const engine::Vec3 at = o.shadow->_shadow->transform().position();
    EXPECT_NEAR(at.x, 40, 1e-3f);
    EXPECT_NEAR(at.y, SceneryStage::kHigh + 0.05f, 1e-3f);
    const engine::Vec3 scale = o.shadow->_shadow->transform().localScale();
    EXPECT_NEAR(scale.x, 1, 1e-3f) << "the initial scale divided by its own x";
    EXPECT_TRUE(o.shadow->_shadow->getComponent<engine::SpriteRenderer>()->enabled());
}

TEST(Shadow, RisingShrinksItAndMovesItAsideByThreeTenthsAUnitPerUnit) {
    struct Case {
        float height;
        engine::Vec3 initialScale;
    };
    // The divisor is half the height plus the initial x scale, and it is used for both axes.
    // Height 2 with scale {2, 1, 1} gives 1 + 2 = 3, so x becomes 2/3 and y 1/3, and the shadow
    // sits at x 40 - 0.6 = 39.4. A fresh stage for each case keeps earlier ground and runners out
    // of the way.
    for (const Case c : {Case{2, {1, 1, 1}}, Case{4, {1, 1, 1}}, Case{2, {2, 1, 1}}}) {
        SceneryStage s("shadow-rise");
        s.ground(40, SceneryStage::kHigh);
        Shadowed o = makeShadowed(s, SceneryStage::kHigh + 0.05f + c.height, c.initialScale);
        s.game.frames(2);
        // The height offset is negative above the ground: 2 units up reads -2.
        EXPECT_NEAR(o.shadow->_heightOffset, -c.height, 1e-3f);
        const engine::Vec3 at = o.shadow->_shadow->transform().position();
        EXPECT_NEAR(at.x, 40 - 0.3f * c.height, 1e-3f);
        const engine::Vec3 scale = o.shadow->_shadow->transform().localScale();
        const float divisor = c.height / 2 + c.initialScale.x;
        EXPECT_NEAR(scale.x, c.initialScale.x / divisor, 1e-3f);
        EXPECT_NEAR(scale.y, c.initialScale.y / divisor, 1e-3f);
    }
}

TEST(Shadow, HiddenWhileNoGroundIsInReachAndShownAgainOverGround) {
    SceneryStage s("shadow-gap");
    Shadowed o = makeShadowed(s, SceneryStage::kHigh);
    s.game.frames(2);
    ASSERT_NE(o.shadow->_shadow, nullptr);
    // The same renderer is checked in both states, so the shadow object must be kept and only its
    // drawing switched off.
    auto* r = o.shadow->_shadow->getComponent<engine::SpriteRenderer>();
    EXPECT_FALSE(r->enabled());
    // The ground's top is 1 below the runner's bottom, so the shadow must return for an object in
    // the air, not only for one at rest.
    s.ground(40, SceneryStage::kHigh - 1);
    s.game.frames(2);
    EXPECT_TRUE(r->enabled());
}

}  // namespace
}  // namespace zoomaloo
