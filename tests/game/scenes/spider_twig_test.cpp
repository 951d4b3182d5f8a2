// A spider hangs by its thread from a twig standing beside it, on every platform that can
// carry it, floating ones included.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/world.h"
#include "engine/render/sprite_renderer.h"
#include "game/world/obstacles/animated_obstacles.h"
#include "support/drawn_art.h"
#include "world/scenery/scenery_stage.h"

namespace zoomaloo {
namespace {

using testing::SceneryStage;

TEST(SpiderTwig, EverySpiderOnAPlatformHangsFromATwigBesideIt) {
    SceneryStage s("spider_twig");
    int spiders = 0;
    s.world().forEachObject([&](engine::GameObject& o) {
        auto* obstacle = o.getComponent<AnimatedObstacles>();
        if (o.isTemplate() || !obstacle || obstacle->obstacleType != ObstacleTypes::Spider) return;
        ++spiders;
        SCOPED_TRACE(o.parent() ? o.parent()->name() : o.name());
        engine::GameObject* twig = o.find("Twig");
        ASSERT_NE(twig, nullptr);
        const auto* body = o.getComponent<engine::SpriteRenderer>();
        const auto* stick = twig->getComponent<engine::SpriteRenderer>();
        ASSERT_NE(body, nullptr);
        ASSERT_NE(stick, nullptr);
        // Where the manifest puts each picture's edges about its object.
        const testing::ManifestEntry sa = testing::manifestEntry(body->sprite());
        const testing::ManifestEntry ta = testing::manifestEntry(stick->sprite());
        ASSERT_TRUE(sa.found && ta.found);
        const engine::Vec3 feet = o.transform().position();
        const engine::Vec3 foot = twig->transform().position();
        const float threadX = feet.x + (0.5f - sa.pivotX) * sa.w;
        const float threadTop = feet.y + (1 - sa.pivotY) * sa.h;
        const float twigLeft = foot.x - ta.pivotX * ta.w;
        const float twigTop = foot.y + (1 - ta.pivotY) * ta.h;
        // The twig's knot is 1.17 from its picture's left edge and 0.27 under its top.
        EXPECT_NEAR(twigLeft + 1.17f, threadX, 0.1f) << "the knot is over the thread";
        EXPECT_NEAR(twigTop - 0.27f, threadTop, 0.1f) << "and holds its top";
        EXPECT_NEAR(foot.y - ta.pivotY * ta.h, feet.y, 0.05f) << "it stands where the spider does";
        EXPECT_LT(twigLeft, threadX - 0.8f) << "clear of the spider's legs";
        EXPECT_LT(stick->orderInLayer(), body->orderInLayer()) << "behind the spider";
    });
    EXPECT_GT(spiders, 0) << "the scene's platforms offer spiders";
}

}  // namespace
}  // namespace zoomaloo
