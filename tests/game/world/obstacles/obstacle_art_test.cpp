// The obstacles' trigger boxes against their pictures: a box far outside the art hurts where
// nothing is drawn, one far inside lets the player run through what is drawn, and either can
// make an obstacle that a jump seems to clear but does not.
#include <SDL.h>
#include <SDL_image.h>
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

namespace zoomaloo {
namespace {

// The opaque part of a picture in units, x about its centre, y up from its bottom edge (where
// obstacle art stands on the surface).
struct ArtBox {
    float left = 0, right = 0, bottom = 0, top = 0;
    bool loaded = false;
};

ArtBox opaquePart(const std::string& sprite) {
    ArtBox box;
    const std::string file = (assetsDir() / "art" / (sprite + ".svg")).string();
    SDL_Surface* raw = IMG_Load(file.c_str());
    if (!raw) return box;
    SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(raw);
    int x0 = s->w, x1 = -1, y0 = s->h, y1 = -1;
    for (int y = 0; y < s->h; ++y) {
        const auto* row = static_cast<const Uint8*>(s->pixels) + y * s->pitch;
        for (int x = 0; x < s->w; ++x) {
            if (row[x * 4 + 3] <= 64) continue;
            x0 = std::min(x0, x);
            x1 = std::max(x1, x);
            y0 = std::min(y0, y);
            y1 = std::max(y1, y);
        }
    }
    // The obstacle art is drawn at its own pixel size: 100 px to the unit.
    constexpr float kPerUnit = 100;
    box.left = (static_cast<float>(x0) - static_cast<float>(s->w) / 2) / kPerUnit;
    box.right = (static_cast<float>(x1 + 1) - static_cast<float>(s->w) / 2) / kPerUnit;
    box.bottom = static_cast<float>(s->h - 1 - y1) / kPerUnit;
    box.top = static_cast<float>(s->h - y0) / kPerUnit;
    box.loaded = x1 >= 0;
    SDL_FreeSurface(s);
    return box;
}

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
            const ArtBox art = opaquePart(picture->sprite());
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
