// The obstacles' trigger boxes against their pictures: a box far outside the art hurts where
// nothing is drawn, one far inside lets the player run through what is drawn, and either can
// make an obstacle that a jump seems to clear but does not.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/physics/box_collider2d.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/sprite_renderer.h"
#include "game/assets.h"
#include "game/run/jumper.h"
#include "game/scenes/hazard_templates.h"
#include "hazard_test_kit.h"
#include "support/drawn_art.h"

namespace zoomaloo {
namespace {

// The height of the shortest jump, a press released at once, of the scene's first Hoofling:
// its jump speed against its gravity and the slowing after a release.
float tapHeight(testing::HazardScene& s) {
    const engine::GameObject* hoofling = s.level().AllHooflings.at(0);
    const auto* jumper = hoofling->getComponent<Jumper>();
    const auto* body = hoofling->getComponent<engine::Rigidbody2D>();
    const auto* physics = s.world().system<engine::PhysicsWorld>();
    if (!jumper || !body || !physics) return 0;
    const float slowing = -physics->gravity().y * body->gravityScale() + jumper->JumpReleaseSpeed;
    return jumper->JumpForce * jumper->JumpForce / (2 * slowing);
}

TEST(ObstacleTemplates, TriggerBoxesFitTheirPicturesAndAShortJumpClearsThem) {
    testing::HazardScene s("obstacle-art");
    const float hop = tapHeight(s);
    ASSERT_GT(hop, 2.0f);
    for (const char* env : {"normal", "night", "snow", "halloween", "christmas"}) {
        for (const engine::GameObject* t : scene::makeObstacleTemplates(s.world(), env)) {
            const auto* picture = t->getComponent<engine::SpriteRenderer>();
            const auto* trigger = t->getComponent<engine::BoxCollider2D>();
            ASSERT_TRUE(picture && trigger) << t->name();
            // As the game draws it: the art manifest's size, about the pivot on the surface.
            const testing::DrawnBox art = testing::drawnBox(picture->sprite());
            ASSERT_TRUE(art.loaded) << picture->sprite();
            const engine::Vec2 size = trigger->size();
            const engine::Vec2 at = trigger->offset();
            const float left = at.x - size.x / 2, right = at.x + size.x / 2;
            const float bottom = at.y - size.y / 2, top = at.y + size.y / 2;
            const std::string what = std::string(env) + " " + t->name();
            constexpr float kSlack = 0.03f;
            EXPECT_GE(left, art.left - kSlack) << what;
            EXPECT_LE(right, art.right + kSlack) << what;
            EXPECT_GE(bottom, art.bottom - kSlack) << what;
            EXPECT_LE(top, art.top + kSlack) << what;
            EXPECT_GE(size.x, 0.75f * (art.right - art.left)) << what << ": covers the picture";
            EXPECT_GE(size.y, 0.75f * (art.top - art.bottom)) << what << ": covers the picture";
            EXPECT_LT(top, hop - 0.5f) << what << ": a short jump clears it";
        }
    }
}

}  // namespace
}  // namespace zoomaloo
