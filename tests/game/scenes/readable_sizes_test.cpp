// Readable at phone size: in a 720-px view (24 units high) the Hoofling stands about a tenth of
// the view high in every pose, hazards and enemies at least 45 px, pick-ups at least 32 px. Hit
// boxes favour the player: a hazard's trigger lies inside its picture, a pick-up's trigger covers
// its picture, the Hoofling's capsule is its body without ears, tail and snout.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/physics/box_collider2d.h"
#include "engine/physics/capsule_collider2d.h"
#include "engine/physics/circle_collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/sprite_renderer.h"
#include "game/run/jumper.h"
#include "game/scenes/content_templates.h"
#include "game/scenes/game_scene.h"
#include "game/scenes/hazard_templates.h"
#include "game/shop/roster.h"
#include "support/drawn_art.h"
#include "world/obstacles/hazard_test_kit.h"

namespace zoomaloo {
namespace {

using testing::DrawnBox;
using testing::drawnBox;
using testing::pixelsIn720View;

constexpr float kHooflingMinPx = 65;
constexpr float kHooflingMaxPx = 82;  // not a giant either: the view must show what comes
constexpr float kHazardMinPx = 45;
constexpr float kPickupMinPx = 32.4f;  // 4.5% of the view's height
constexpr int kSolidAlpha = 191;       // three quarters opaque
// Rasterising rounds the paint's edge to a pixel of the art's own canvas.
constexpr float kSlack = 0.03f;

struct Rect {
    float left, right, bottom, top;
};

Rect rectOf(const engine::BoxCollider2D& b) {
    const engine::Vec2 s = b.size(), o = b.offset();
    return {o.x - s.x / 2, o.x + s.x / 2, o.y - s.y / 2, o.y + s.y / 2};
}
Rect rectOf(const engine::CircleCollider2D& c) {
    const float r = c.radius();
    const engine::Vec2 o = c.offset();
    return {o.x - r, o.x + r, o.y - r, o.y + r};
}
Rect rectOf(const engine::CapsuleCollider2D& c) {
    const engine::Vec2 s = c.size(), o = c.offset();
    return {o.x - s.x / 2, o.x + s.x / 2, o.y - s.y / 2, o.y + s.y / 2};
}

::testing::AssertionResult inside(const Rect& r, const DrawnBox& art) {
    if (r.left >= art.left - kSlack && r.right <= art.right + kSlack &&
        r.bottom >= art.bottom - kSlack && r.top <= art.top + kSlack)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "collider x " << r.left << ".." << r.right << " y " << r.bottom << ".." << r.top
           << " reaches past the picture x " << art.left << ".." << art.right << " y " << art.bottom
           << ".." << art.top;
}

::testing::AssertionResult covers(const Rect& r, const DrawnBox& art) {
    if (r.left <= art.left + kSlack && r.right >= art.right - kSlack &&
        r.bottom <= art.bottom + kSlack && r.top >= art.top - kSlack)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "trigger x " << r.left << ".." << r.right << " y " << r.bottom << ".." << r.top
           << " leaves part of the picture x " << art.left << ".." << art.right << " y "
           << art.bottom << ".." << art.top;
}

const std::vector<std::string>& poses() {
    static const std::vector<std::string> kPoses = {"idle", "idle_2",      "run_1", "run_2", "jump",
                                                    "fall", "double_jump", "fly",   "dash"};
    return kPoses;
}

TEST(ReadableSizes, EveryHooflingInEveryPoseStandsAboutATenthOfTheView) {
    for (int i = 0; i < shop::kRosterSize; ++i) {
        for (const std::string& pose : poses()) {
            const std::string sprite = shop::hooflingSprite(i, pose);
            const DrawnBox art = drawnBox(sprite);
            ASSERT_TRUE(art.loaded) << sprite;
            const float px = pixelsIn720View(art.height());
            EXPECT_GE(px, kHooflingMinPx) << sprite;
            EXPECT_LE(px, kHooflingMaxPx) << sprite;
            // The pivot is at the hooves: the figure stands on what carries it (the flight
            // pose holds its legs up: it never stands).
            if (pose != "fly") {
                EXPECT_NEAR(art.bottom, 0, 0.12f) << sprite << ": feet at the pivot";
            }
        }
    }
}

TEST(ReadableSizes, TheHooflingsCapsuleIsItsBodyAndKeepsItsUnitMass) {
    testing::HazardScene s("readable-hoofling");
    ASSERT_EQ(s.level().AllHooflings.size(), static_cast<std::size_t>(shop::kRosterSize));
    for (int i = 0; i < shop::kRosterSize; ++i) {
        const engine::GameObject* t = s.level().AllHooflings[static_cast<std::size_t>(i)];
        const auto* capsule = t->getComponent<engine::CapsuleCollider2D>();
        const auto* body = t->getComponent<engine::Rigidbody2D>();
        ASSERT_TRUE(capsule && body) << t->name();
        const Rect r = rectOf(*capsule);
        for (const std::string& pose : {std::string("idle"), std::string("run_1")}) {
            const DrawnBox art = drawnBox(shop::hooflingSprite(i, pose));
            EXPECT_TRUE(inside(r, art)) << t->name() << " " << pose;
            // Most of the figure: the body's middle across, up to the top of the head.
            EXPECT_GE(r.right - r.left, 0.5f * art.width()) << t->name() << " " << pose;
            EXPECT_GE(r.top - r.bottom, 0.7f * art.height()) << t->name() << " " << pose;
        }
        EXPECT_NEAR(r.bottom, 0.03f, 0.02f) << t->name() << ": the capsule stands on its feet";
        // A bigger capsule weighs the same, so a jump of the same force rises as high.
        EXPECT_FLOAT_EQ(body->mass(), 1.0f) << t->name();
        EXPECT_FLOAT_EQ(t->getComponent<Jumper>()->JumpForce, 20.0f) << t->name();
    }
}

// One row of the hazard table: a template, its picture and what must hold.
void expectReadableHazard(const engine::GameObject& t, const std::string& what) {
    const auto* picture = t.getComponent<engine::SpriteRenderer>();
    const auto* trigger = t.getComponent<engine::BoxCollider2D>();
    ASSERT_TRUE(picture && trigger) << what;
    const DrawnBox art = drawnBox(picture->sprite());
    ASSERT_TRUE(art.loaded) << picture->sprite();
    EXPECT_GE(pixelsIn720View(art.height()), kHazardMinPx) << what;
    const Rect r = rectOf(*trigger);
    EXPECT_TRUE(inside(r, art)) << what << ": grazing the art costs nothing";
    EXPECT_GE(r.right - r.left, 0.75f * art.width()) << what << ": hits what is drawn";
    EXPECT_GE(r.top - r.bottom, 0.7f * art.height()) << what << ": hits what is drawn";
}

TEST(ReadableSizes, HazardsOfEveryWorldReadAtPhoneSizeWithTriggersInsideThem) {
    testing::HazardScene s("readable-hazards");
    int shooters = 0;
    for (const char* env : {"normal", "night", "snow", "halloween", "christmas"}) {
        for (const engine::GameObject* t : scene::makeObstacleTemplates(s.world(), env)) {
            const std::string what = std::string(env) + " " + t->name();
            expectReadableHazard(*t, what);
            const std::string sprite = t->getComponent<engine::SpriteRenderer>()->sprite();
            if (sprite.find("ScareBox") != std::string::npos) {
                const DrawnBox open = drawnBox(sprite + "_open");
                ASSERT_TRUE(open.loaded) << sprite << "_open";
                EXPECT_GE(pixelsIn720View(open.height()), kHazardMinPx) << what << " open";
            }
            // An obstacle's shot reads by its length: a stinger flies flat.
            if (const engine::GameObject* bullet = t->find("bullet")) {
                ++shooters;
                const auto* r = bullet->getComponent<engine::SpriteRenderer>();
                const auto* box = bullet->getComponent<engine::BoxCollider2D>();
                ASSERT_TRUE(r && box) << what;
                const DrawnBox art = drawnBox(r->sprite());
                EXPECT_GE(pixelsIn720View(std::max(art.width(), art.height())), kHazardMinPx)
                    << what << " shot";
                EXPECT_TRUE(inside(rectOf(*box), art)) << what << " shot";
            }
        }
    }
    EXPECT_GT(shooters, 0);
}

TEST(ReadableSizes, TheBossBeeReadsInEveryFrameWithItsTriggerInsideIt) {
    testing::HazardScene s("readable-boss");
    const engine::GameObject* attack = s.level().BossBeeObject;
    ASSERT_NE(attack, nullptr);
    const auto* box = attack->getComponent<engine::BoxCollider2D>();
    ASSERT_NE(box, nullptr);
    for (const char* frame :
         {"enemies/boss_bee_1", "enemies/boss_bee_2", "enemies/boss_bee_attack"}) {
        const DrawnBox art = drawnBox(frame);
        ASSERT_TRUE(art.loaded) << frame;
        EXPECT_GE(pixelsIn720View(art.height()), kHazardMinPx) << frame;
        EXPECT_TRUE(inside(rectOf(*box), art)) << frame;
    }
}

// A pick-up whose picture is the child `icon` and whose trigger is on `root`.
void expectReadablePickup(const engine::GameObject& root, const engine::GameObject& icon,
                          const std::string& what) {
    const auto* picture = icon.getComponent<engine::SpriteRenderer>();
    const auto* trigger = root.getComponent<engine::CircleCollider2D>();
    ASSERT_TRUE(picture && trigger) << what;
    const engine::Vec3 at = &icon == &root ? engine::Vec3{} : icon.transform().localPosition();
    const float scale = icon.transform().localScale().x;
    const DrawnBox art = drawnBox(picture->sprite()).placed(at.x, at.y, scale);
    ASSERT_TRUE(art.loaded) << picture->sprite();
    // The size the eye reads is the solid picture: the 60%-white rim round it only separates it
    // from a dark backdrop and does not count.
    const DrawnBox solid = drawnBox(picture->sprite(), kSolidAlpha).placed(at.x, at.y, scale);
    EXPECT_GE(pixelsIn720View(solid.height()), kPickupMinPx) << what;
    EXPECT_TRUE(covers(rectOf(*trigger), art)) << what << ": a touch that looks like one counts";
}

TEST(ReadableSizes, PickupsReadAtPhoneSizeWithTriggersCoveringThem) {
    testing::HazardScene s("readable-pickups");
    const scene::ContentTemplates c = scene::makeContentTemplates(s.world(), 4.8f, false);
    std::vector<const engine::GameObject*> bobbing = c.powerups;
    bobbing.push_back(c.coin);
    bobbing.push_back(c.speedBonus);
    bobbing.push_back(c.letter);
    for (const engine::GameObject* t : bobbing) {
        ASSERT_NE(t, nullptr);
        const engine::GameObject* icon = t->find("Icon");
        ASSERT_NE(icon, nullptr) << t->name();
        expectReadablePickup(*t, *icon, t->name());
    }
    // Every capital the letter tile can show is drawn at the tile's size.
    const DrawnBox tile = drawnBox("pickups/letter_tile");
    for (char ch = 'A'; ch <= 'Z'; ++ch) {
        const DrawnBox letter = drawnBox(std::string("pickups/letter_") + ch);
        ASSERT_TRUE(letter.loaded) << ch;
        EXPECT_NEAR(letter.height(), tile.height(), 0.1f) << ch;
    }
    ASSERT_FALSE(c.berryPatterns.empty());
    for (const engine::GameObject* pattern : c.berryPatterns) {
        std::vector<float> xs;
        for (const engine::GameObject* berry : pattern->children()) {
            const engine::GameObject* sprite = berry->find("Sprite");
            ASSERT_NE(sprite, nullptr) << pattern->name();
            expectReadablePickup(*berry, *sprite, pattern->name() + " berry");
            xs.push_back(berry->transform().localPosition().x);
        }
        // Side by side, not heaped on one another.
        const float width = drawnBox("pickups/berry").width();
        std::sort(xs.begin(), xs.end());
        for (std::size_t k = 1; k < xs.size(); ++k)
            EXPECT_GE(xs[k] - xs[k - 1], width - kSlack) << pattern->name();
    }
}

}  // namespace
}  // namespace zoomaloo
