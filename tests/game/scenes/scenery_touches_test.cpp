// The scenery touches as the "Game" scene places them: each on its objects (templates and the
// copies the pools make of them), the speed trail with the boosts, the owl's eyes on the Hoofling.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/render/line_renderer.h"
#include "game/run/constants.h"
#include "game/run/jumper.h"
#include "game/run/level_manager.h"
#include "game/world/enemies/meteor.h"
#include "game/world/obstacles/animated_obstacles.h"
#include "game/world/scenery/check_particle.h"
#include "game/world/scenery/continous_scaling.h"
#include "game/world/scenery/eye_look.h"
#include "game/world/scenery/line_renderer_static_2.h"
#include "game/world/scenery/particle_sort_layer_script.h"
#include "game/world/scenery/rotate.h"
#include "game/world/scenery/speed_trail_switch.h"
#include "game/world/scenery/trail_controler.h"
#include "game/world/scenery/trail_reset.h"
#include "support/game_world.h"

namespace zoomaloo {
namespace {

using engine::GameObject;

// Templates are visited along with live objects, so a caller that wants only one kind must say so
// in match. The pointers are borrowed from the world and hold only as long as their objects do.
std::vector<GameObject*> objectsWhere(engine::World& world,
                                      const std::function<bool(const GameObject&)>& match) {
    std::vector<GameObject*> out;
    world.forEachObject([&](GameObject& o) {
        if (match(o)) out.push_back(&o);
    });
    return out;
}

// An object without the component is simply no fire, so this can be asked of every object in the
// world.
bool isFire(const GameObject& o) {
    const auto* h = o.getComponent<AnimatedObstacles>();
    return h && h->obstacleType == ObstacleTypes::Bonfire;
}

// One row of the placement table: carrier picks the objects, hasTouch must then hold for each of
// them, and atLeast keeps a row from passing because nothing was picked. Some of the lambdas
// return a component pointer, which std::function turns into a bool, null meaning no.
struct TouchCase {
    const char* what;
    std::function<bool(const GameObject&)> carrier;
    std::function<bool(const GameObject&)> hasTouch;
    std::size_t atLeast;  // carriers the scene holds (templates and pooled copies)
};

TEST(SceneryTouches, EachTouchIsOnEveryObjectItBelongsTo) {
    testing::GameWorld game("touches-placed");
    game.boot("Game");
    game.frames(2);
    const std::vector<TouchCase> cases = {
        {"speed trail on each Hoofling",
         [](const GameObject& o) {
             // rfind with position 0 matches only at the start of the name, so this is a prefix
             // test. Copies and child objects are left out by the other two conditions.
             return !o.parent() && o.isTemplate() && o.name().rfind("Hoofling_", 0) == 0;
         },
         [](const GameObject& o) {
             const auto* sw = o.getComponent<SpeedTrailSwitch>();
             // The trail must hang below the very object that holds the switch; a pointer to
             // another Hoofling's trail fails. It must also be switched off itself, since a trail
             // belongs to a boost only.
             return sw && sw->trail && sw->trail->isDescendantOf(o) &&
                    sw->trail->getComponent<Trail_Controler>() &&
                    sw->trail->getComponent<engine::LineRenderer>() &&
                    sw->trail->getComponent<TrailReset>() && !sw->trail->activeSelf();
         },
         11},
        {"flame tail on each fireball",
         [](const GameObject& o) { return o.name().rfind("fireBall", 0) == 0; },
         [](const GameObject& o) {
             return o.getComponent<LineRenderer_Static_2>() && o.getComponent<TrailReset>();
         },
         5 * 12},
        {"comet tail on the meteor", [](const GameObject& o) { return o.getComponent<Meteor>(); },
         [](const GameObject& o) {
             return o.getComponent<LineRenderer_Static>() && o.getComponent<TrailReset>();
         },
         2},
        {"owl on each checkpoint", [](const GameObject& o) { return o.compareTag("CheckPoint"); },
         [](const GameObject& o) {
             std::vector<EyeLook*> eyes;
             // With no owl the list stays empty and the count below fails, so a missing owl is
             // reported like missing eyes.
             if (const GameObject* owl = o.find("Owl")) owl->getComponentsInChildren(eyes, true);
             return eyes.size() == 2;
         },
         2},
        {"spin on each coin", [](const GameObject& o) { return o.name() == "Coin"; },
         [](const GameObject& o) {
             const GameObject* icon = o.find("Icon");
             return icon && icon->getComponent<Rotate>();
         },
         1},
        {"breathing glow and a turn on each power-up (the picture stays the first child)",
         [](const GameObject& o) {
             // Name and tag must agree, so an object that merely shares the name Fly, Magnet or
             // Shield under another tag is not taken for a power-up.
             return o.name() == o.tag() &&
                    (o.name() == "Fly" || o.name() == "Magnet" || o.name() == "Shield");
         },
         [](const GameObject& o) {
             const GameObject* pulse = o.find("Halo/Pulse");
             const GameObject* icon = o.find("Icon");
             return pulse && pulse->getComponent<ContinousScaling>() && icon &&
                    icon->getComponent<Rotate>() && o.child(0) == icon;
         },
         3},
        {"sparks on each portal", [](const GameObject& o) { return o.compareTag("Portal"); },
         [](const GameObject& o) {
             const GameObject* picture = o.find("Picture");
             const auto* check = picture ? picture->getComponent<CheckParticle>() : nullptr;
             // Both particle fields must be set, but only the first is checked for its place below
             // the portal and for its sorting script.
             return check && check->particle1 && check->particle2 &&
                    check->particle1->isDescendantOf(o) &&
                    check->particle1->getComponent<ParticleSortLayerScript>();
         },
         5},
        {"embers on each fire", isFire,
         [](const GameObject& o) {
             const auto* check = o.getComponent<CheckParticle>();
             return check && check->particle1 && check->particle1->isDescendantOf(o) &&
                    check->particle1->getComponent<ParticleSortLayerScript>();
         },
         3},
    };
    // Expectations rather than assertions, so one bad object does not hide the others: each
    // failure gives the row's text and the object's path.
    for (const TouchCase& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<GameObject*> carriers = objectsWhere(game.world(), c.carrier);
        EXPECT_GE(carriers.size(), c.atLeast);
        for (const GameObject* o : carriers)
            EXPECT_TRUE(c.hasTouch(*o)) << o->path();
    }
    // The Hoofling on the menu is a copy: its switch points at its own trail and wings.
    const Jumper* player = LevelManager::Instance->playerReference;
    ASSERT_NE(player, nullptr);
    const auto* sw = player->gameObject().getComponent<SpeedTrailSwitch>();
    ASSERT_NE(sw, nullptr);
    // A copy whose switch still pointed into the template would have a trail that is not null, so
    // only the parentage shows the difference.
    EXPECT_TRUE(sw->trail->isDescendantOf(player->gameObject()));
    EXPECT_EQ(sw->flyEffect, player->flyEffect);
}

// With reduced motion asked for, pick-ups neither turn nor breathe (the rest stays: trails and
// particles follow what moves anyway). The setting applies at once, mid-run too, and both ways.
TEST(SceneryTouches, ReducedMotionHoldsPickupsStillAtOnce) {
    testing::GameWorld game("touches-still");
    // Stored before boot, so motion is already reduced when the copy is made and its resting size
    // is read.
    game.store().setInt("ReducedMotion", 1);
    game.boot("Game");
    game.frames(2);
    const GameObject* fly = nullptr;
    game.world().forEachObject([&](GameObject& o) {
        // The visit cannot be stopped early, so the null check keeps the first match.
        if (!fly && o.isTemplate() && !o.parent() && o.name() == "Fly") fly = &o;
    });
    ASSERT_NE(fly, nullptr);
    GameObject& copy = game.world().instantiate(*fly, {0, 60, 0});
    const GameObject& icon = *copy.find("Icon");
    const GameObject& pulse = *copy.find("Halo/Pulse");
    // Taken before the copy has run a frame: this is the size the picture must come back to in the
    // held steps.
    const engine::Vec3 iconAtRest = icon.transform().localScale();
    struct Step {
        bool reduced;
        bool moves;
    };
    // Held, moving, held again. The last step is the telling one: it starts from a picture and a
    // glow caught in mid-motion, which must return to their resting sizes and not just freeze
    // where they are.
    for (const Step step : {Step{true, false}, Step{false, true}, Step{true, false}}) {
        SCOPED_TRACE(step.reduced);
        game.store().setInt("ReducedMotion", step.reduced ? 1 : 0);
        // The new setting gets two frames to act before the baseline is read; otherwise the return
        // to rest would itself count as movement.
        game.frames(2);
        const engine::Vec3 iconBefore = icon.transform().localScale();
        const engine::Vec3 pulseBefore = pulse.transform().localScale();
        bool iconMoved = false, pulseMoved = false;
        for (int frame = 0; frame < 24; ++frame) {
            game.frames(1);
            // The turn is read from the picture's scale, not its rotation. One differing frame out
            // of 24 is enough, so a cycle that happens to end where it began still counts as
            // movement.
            iconMoved |= icon.transform().localScale() != iconBefore;
            pulseMoved |= pulse.transform().localScale() != pulseBefore;
        }
        EXPECT_EQ(iconMoved, step.moves) << "the picture turns";
        EXPECT_EQ(pulseMoved, step.moves) << "the glow breathes";
        if (!step.moves) {
            EXPECT_EQ(icon.transform().localScale(), iconAtRest) << "held at its own size";
            // The glow is held at 1.17, with a small tolerance for float rounding; the picture
            // above must match exactly.
            EXPECT_NEAR(pulse.transform().localScale().x, 1.3f * 0.9f, 1e-5f);
        }
    }
}

// ---- The speed trail ------------------------------------------------------------------------

struct Boost {
    // Also the end of the test's name, so letters and digits only.
    const char* name;
    // Starts the boost and sees to its end as well: where the call has no duration of its own, the
    // function schedules the switch-off itself.
    std::function<void(LevelManager&, Jumper&)> start;
    double lasts;  // seconds until the boost has worn off and the run is back to its speed
};

class SpeedTrail : public ::testing::TestWithParam<Boost> {};

TEST_P(SpeedTrail, ShowsWhileBoostedAndStartsEmptyEachTime) {
    testing::GameWorld game(std::string("touches-trail-") + GetParam().name);
    game.boot("Game");
    game.frames(2);
    LevelManager& lm = *LevelManager::Instance;
    Constants::Instance().SetIsTutorialDone(true);
    lm.PlayState();
    Jumper& player = *lm.playerReference;
    player.isShieldOn = true;  // obstacles do not end this run
    GameObject& trail = *player.gameObject().getComponent<SpeedTrailSwitch>()->trail;
    // A reference, so the checks below read the trail's points as they are at that moment.
    const auto& points = trail.getComponent<Trail_Controler>()->points;
    game.run(2);
    EXPECT_FALSE(trail.activeSelf()) << "an ordinary run leaves no trail";

    // The second round is what tests the empty start: only then has an earlier boost left points
    // that could show up again.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        GetParam().start(lm, player);
        // The booster eases up to its speed: the trail shows once the run is past its top.
        for (int frame = 0; frame < 30 && !trail.activeSelf(); ++frame)
            game.frames(1);
        // The wait above gives up after 30 frames; a trail still hidden by then ends the test
        // here.
        ASSERT_TRUE(trail.activeSelf());
        // A trail shown again starts at the Hoofling, not where the last one ended.
        const engine::Vec3 at = trail.transform().position();
        // No points at all passes too; a minimum is asked for only after half a second.
        for (const engine::Vec3& p : points)
            EXPECT_LT(engine::Vec3::distance(p, at), 2.0f);
        game.run(0.5);
        EXPECT_TRUE(trail.activeSelf());
        EXPECT_GE(points.size(), 3u);
        // A few units long, behind (left of) the Hoofling, however fast the run goes.
        EXPECT_LT(points.back().x, at.x - 1.5f);
        // The last point is the far end of the trail. With the Hoofling at x 0 it must lie between
        // -8 and -1.5.
        EXPECT_GT(points.back().x, at.x - 8.0f);
        // Added to the half second already run: a boost of 1 second is checked at least 1.5
        // seconds after its start, the booster at least 3.5 seconds after, past its 1 second plus
        // 2 of easing.
        game.run(GetParam().lasts);
        EXPECT_FALSE(trail.activeSelf()) << "hidden once the boost is over";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Boosts, SpeedTrail,
    ::testing::Values(
        Boost{"SpeedBonus",
              [](LevelManager& lm, Jumper&) { lm.TemporarilyMultiplySpeed(1.8f, 1.0f); }, 1.0},
        Boost{"Booster",
              [](LevelManager& lm, Jumper&) {
                  lm.Enable_Booster_Powerup();
                  // Enabling sets no end here, so the test schedules one. The captured reference
                  // stays good because the round runs well past that second.
                  lm.invoke("EndBoost", 1.0f, [&lm] { lm.Disable_Booster_Powerup(); });
              },
              // The booster eases back to the start speed over two seconds.
              3.0},
        Boost{"Flight",
              [](LevelManager& lm, Jumper& j) {
                  // The switch watches this same object, as the placement test checks, so turning
                  // it on stands in for picking up the power-up.
                  j.flyEffect->setActive(true);
                  lm.invoke("EndFlight", 1.0f, [&j] { j.flyEffect->setActive(false); });
              },
              1.0}),
    [](const ::testing::TestParamInfo<Boost>& info) { return std::string(info.param.name); });

// ---- The owl's eyes -------------------------------------------------------------------------

TEST(SceneryTouches, TheOwlsEyesTurnTowardsTheHoofling) {
    testing::GameWorld game("touches-owl");
    game.boot("Game");
    game.frames(2);
    const GameObject* checkpoint = nullptr;
    game.world().forEachObject([&](GameObject& o) {
        if (!checkpoint && o.isTemplate() && !o.parent() && o.compareTag("CheckPoint"))
            checkpoint = &o;
    });
    ASSERT_NE(checkpoint, nullptr);
    const Jumper& player = *LevelManager::Instance->playerReference;
    // Well below the Hoofling, so its tall trigger never meets it: once to the right, once to
    // the left of it.
    for (const float side : {12.0f, -12.0f}) {
        SCOPED_TRACE(side);
        // The offset makes the expected angles easy to tell apart. Leaving aside the eyes' own
        // places on the owl, an owl at +12 sees the Hoofling along (-12, 40), about 107 degrees,
        // and one at -12 along (12, 40), about 73.
        const engine::Vec3 at = player.transform().position() + engine::Vec3{side, -40, 0};
        GameObject& copy = game.world().instantiate(*checkpoint, at);
        std::vector<EyeLook*> eyes;
        copy.getComponentsInChildren(eyes);
        ASSERT_EQ(eyes.size(), 2u);
        game.run(1.0);
        for (const EyeLook* eye : eyes) {
            // Measured from each eye, not from the checkpoint, since the two eyes sit in different
            // places and need slightly different angles.
            const engine::Vec3 from = eye->transform().position();
            const engine::Vec3 to = player.transform().position();
            const float towards = std::atan2(to.y - from.y, to.x - from.x) / engine::kDegToRad;
            // Angles that differ by whole turns are the same direction: remainder brings the gap
            // into -180 to 180, so 359 against 1 gives -2 and not 358.
            const float gap = std::remainder(eye->transform().rotationZ() - towards, 360.0f);
            EXPECT_LT(std::abs(gap), 2.0f) << "looks at " << eye->transform().rotationZ()
                                           << ", the Hoofling is at " << towards;
            // Up and to the left of an owl right of the Hoofling, up and right of one left of it.
            EXPECT_EQ(towards > 90, side > 0);
        }
        // The copy goes before the next side is tried; the eye pointers are not used after this
        // and are collected afresh in the next round.
        game.world().destroy(&copy);
        game.frames(1);
    }
}

}  // namespace
}  // namespace zoomaloo
