/*
 * Launches the player's fireball, burns what it touches and shows the matching effects. Each
 * activation first makes sure the effect copies exist, then an ordinary fireball returns to its
 * character's launch point, detaches and flies. A trigger contact leads to HitObstacle(), which
 * updates the obstacle, the missions and the counters kept in LevelManager. It ends by setting
 * stopShooting, which the next update() of an ordinary fireball turns into deactivation.
 */
#include "game/world/obstacles/fireball.h"

#include <array>
#include <string>

#include "engine/animation/animator.h"
#include "engine/core/clone_map.h"
#include "engine/core/inspect.h"
#include "engine/core/world.h"
#include "engine/physics/box_collider2d.h"
#include "engine/render/sprite_renderer.h"
#include "game/run/level_manager.h"
#include "game/world/obstacles/hazard_calls.h"

namespace zoomaloo {

namespace {
using MT = MissionData::MissionTypes;
}  // namespace

// impacts_ and explosions_ are left at their defaults, so a clone gathers its own copies in
// prepareEffects(). A shared list would have two fireballs moving and destroying the same objects.
// A new data member must be added to this list by hand, or clones get its default.
Fireball::Fireball(const Fireball& other)
    : Behaviour(other),
      startingPosition(other.startingPosition),
      startRotation(other.startRotation),
      parentObject(other.parentObject),
      impactPrefab(other.impactPrefab),
      explosionPrefab(other.explosionPrefab),
      FireBallspeed(other.FireBallspeed),
      stopShooting(other.stopShooting),
      visible(other.visible),
      IsSpecialPower(other.IsSpecialPower),
      renderer(other.renderer) {}

std::optional<MT> Fireball::BreakingMission(std::string_view name) {
    // A substring match, so "Stones" and "BigStone" both count here; the names below must match in
    // full, so "Insect2" gives no mission.
    if (name.find("Stone") != std::string_view::npos) return MT::FireballBreakingStones;
    if (name == "Casper") return MT::FireballBreakingCasper;
    if (name == "EyeCandy") return MT::FireballBreakingEyeCandy;
    if (name == "Insect") return MT::FireballBreakingInsect;
    if (name == "ScareBox") return MT::FireballBreakingScareBox;
    // The spike ball is spelt "SPikeBall" here; its objects carry that name.
    static constexpr std::array<std::string_view, 11> kSpider = {
        "Spider",    "Boxes", "Cactus", "Gem",     "Pillar",       "RIP",
        "SPikeBall", "Worm",  "Hand",   "Bonfire", "BossBeeAttack"};
    for (std::string_view n : kSpider)
        if (name == n) return MT::FireballBreakingSpider;
    return std::nullopt;
}

void Fireball::onCreate() {
    if (!renderer) renderer = getComponent<engine::SpriteRenderer>();
    // Special-power fireballs record no launch point or parent, since onEnable() does not
    // reposition them.
    if (IsSpecialPower) return;
    startingPosition = transform().localPosition();
    parentObject = gameObject().parent();
}

void Fireball::onEnable() {
    // Runs ahead of the special-power return because those fireballs show effects as well. Later
    // activations find the templates already handled and change nothing.
    prepareEffects();
    if (IsSpecialPower) return;
    if (parentObject && gameObject().parent() != parentObject)
        gameObject().setParent(parentObject, false);
    transform().setLocalPosition(startingPosition);
    stopShooting = false;
    // The world position is kept, so the flight starts at the launch point and no longer follows
    // the character.
    gameObject().setParent(nullptr, true);
    hazard::play(AudioManager::ClipType::shoot_fireball);
}

void Fireball::update() {
    visible = renderer && renderer->isVisible();
    if (IsSpecialPower) return;
    if (transform().position().x > kRightEdge || stopShooting) {
        gameObject().setActive(false);
        return;
    }
    transform().translate({FireBallspeed * time().deltaTime(), 0, 0});
}

void Fireball::onTriggerEnter(engine::Collider& other) {
    engine::GameObject& o = other.gameObject();
    if (o.tag() != "Obstacles" || o.name() == "bullet") return;
    HitObstacle(o);
}

void Fireball::HitObstacle(engine::GameObject& obstacle) {
    auto* box = obstacle.getComponent<engine::BoxCollider2D>();
    // Disabled at once so that the burnt obstacle's box takes no further contacts; the boss bee
    // gets it back below because it must take several hits.
    if (box) box->setEnabled(false);
    if (auto* anim = obstacle.getComponent<engine::Animator>()) anim->setTrigger("canExplode");
    hazard::play(AudioManager::ClipType::obstacleshoot);

    const engine::Vec3 here = transform().position();
    LevelManager* lm = LevelManager::Instance;
    const std::string& name = obstacle.name();
    // Groups named "...Obstacles..." only play their explosion.
    if (name.find("Obstacles") == std::string::npos) {
        if (name == "BossBeeAttack") {
            if (box) box->setEnabled(true);
            // Hits one and two raise the count to 1 and 2 and the bee stays; the third makes it 3,
            // which resets the count and removes the bee. The count lives in LevelManager, so hits
            // from different fireballs add up.
            if (lm && ++lm->BossBeeDieCount > 2) {
                lm->BossBeeDieCount = 0;
                obstacle.setActive(false);
            }
        } else {
            obstacle.setActive(false);
        }
        showEffect(explosions_, here);
    }
    showEffect(impacts_, here);

    // A burn reports the general mission first, then the specific kind if the name has one: "Gem"
    // gives two reports, an unlisted name gives one.
    hazard::report(MT::DestroyByFireball, 1);
    if (auto kind = BreakingMission(name)) hazard::report(*kind, 1);
    stopShooting = true;

    if (lm) {
        // The comparison uses the value before the increment: four earlier burns give 4 == 4, so
        // the fifth plays the sound and the streak restarts at 0.
        if (lm->obstacleBreakStreak++ == kStreakLength - 1) {
            hazard::play(AudioManager::ClipType::obstacleBreakStreak);
            lm->obstacleBreakStreak = 0;
        }
    }
}

void Fireball::prepareEffects() {
    for (Effects* e : {&impacts_, &explosions_}) {
        const engine::GameObject* from = e == &impacts_ ? impactPrefab : explosionPrefab;
        // Skips an effect that has no template, and one whose copies were already gathered from
        // this template.
        if (!from || e->from == from) continue;
        e->from = from;
        // Copies made with the character (children named after the template) are taken along;
        // only a fireball without any makes its own, once.
        for (engine::GameObject* child : gameObject().children())
            if (child->name() == from->name()) e->copies.push_back(child);
        if (e->copies.empty()) {
            for (std::size_t i = 0; i < kEffectCopies; ++i)
                e->copies.push_back(&world().instantiate(*from));
        }
        // Detaching waits for this second pass, so the child list is not altered while it is being
        // searched.
        for (engine::GameObject* copy : e->copies) {
            copy->setActive(false);
            copy->setParent(nullptr, true);  // effects stay where the burn was
            e->ids.push_back(copy->id());
        }
    }
}

void Fireball::showEffect(Effects& effects, engine::Vec3 at) {
    if (effects.copies.empty()) return;
    engine::GameObject* e = effects.copies[effects.next];
    // Copies are used in turn: with two, burns use 0, 1, 0, so a third burn takes over the first
    // one's copy.
    effects.next = (effects.next + 1) % effects.copies.size();
    // Off and on again: the effect restarts its animation and its life time.
    e->setActive(false);
    e->transform().setPosition(at);
    e->transform().setEulerAngles({0, 0, 0});
    e->setActive(true);
}

void Fireball::onDestroy() {
    // The copies are roots of their own; free those the world still holds (at scene teardown
    // the world may already have freed them).
    for (Effects* e : {&impacts_, &explosions_}) {
        // ids[i] belongs to copies[i]. The stored pointer is only compared by address until a live
        // object with the same id is found, because reading through it earlier could touch freed
        // memory.
        for (std::size_t i = 0; i < e->copies.size(); ++i) {
            engine::GameObject* copy = e->copies[i];
            bool alive = false;
            world().forEachObject([&](engine::GameObject& o) {
                alive = alive || (&o == copy && o.id() == e->ids[i]);
            });
            if (alive && !copy->destroyPending()) world().destroy(copy);
        }
        e->copies.clear();
        e->ids.clear();
    }
}

void Fireball::remapReferences(const engine::CloneMap& map) {
    engine::remapInspected(*this, map);  // the references inspect() lists
    parentObject = map.remap(parentObject);
    renderer = map.remap(renderer);
}

void Fireball::inspect(engine::Inspector& in) {
    in.field("startingPosition", startingPosition);
    in.field("startRotation", startRotation);
    in.field("parentObject", parentObject);
    in.field("FireBallspeed", FireBallspeed);
    in.field("stopShooting", stopShooting);
    in.field("visible", visible);
    in.field("IsSpecialPower", IsSpecialPower);
    in.field("impactPrefab", impactPrefab);
    in.field("explosionPrefab", explosionPrefab);
    in.field("renderer", renderer);
}

}  // namespace zoomaloo
