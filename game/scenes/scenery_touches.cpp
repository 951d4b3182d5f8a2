// The scene's small living touches, added to the templates (and the few live objects) the
// builders made. Sizes are read from the objects' own pictures, so art that changes size keeps
// its touches in proportion.
#include "game/scenes/scenery_touches.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/world.h"
#include "engine/render/line_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite_renderer.h"
#include "game/run/jumper.h"
#include "game/world/enemies/meteor.h"
#include "game/world/obstacles/animated_obstacles.h"
#include "game/world/scenery/check_particle.h"
#include "game/world/scenery/continous_scaling.h"
#include "game/world/scenery/eye_look.h"
#include "game/world/scenery/height_parallax.h"
#include "game/world/scenery/line_renderer_static_2.h"
#include "game/world/scenery/motion_comfort.h"
#include "game/world/scenery/particle_sort_layer_script.h"
#include "game/world/scenery/rotate.h"
#include "game/world/scenery/speed_trail_switch.h"
#include "game/world/scenery/trail_controler.h"
#include "game/world/scenery/trail_reset.h"

namespace zoomaloo::scene {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec3;

// Every object (templates, their copies and live ones) that `match` picks, collected first:
// adding children while walking the world's list would move it under the walk.
template <class Match>
std::vector<GameObject*> objectsWhere(engine::World& world, Match match) {
    std::vector<GameObject*> out;
    world.forEachObject([&](GameObject& o) {
        if (match(o)) out.push_back(&o);
    });
    return out;
}

bool startsWith(std::string_view text, std::string_view prefix) {
    return text.substr(0, prefix.size()) == prefix;
}

// The picture's box in `root`'s own units, relative to its place (roots are not turned here).
engine::Bounds pictureBox(const engine::SpriteRenderer& r, const GameObject& root) {
    engine::Bounds b = r.bounds();
    const Vec3 scale = root.transform().lossyScale();
    const auto unit = [](float v) { return std::max(std::abs(v), 1e-3f); };
    const Vec3 per{1 / unit(scale.x), 1 / unit(scale.y), 1};
    b.center = Vec3::scale(b.center - root.transform().position(), per);
    b.extents = Vec3::scale(b.extents, per);
    return b;
}

engine::SpriteRenderer& sprite(engine::World& world, GameObject& parent, const char* name,
                               const char* art, Vec3 at, int order, float scale = 1) {
    GameObject& o = world.createObject(name, &parent);
    o.transform().setLocalPosition(at);
    o.transform().setLocalScale({scale, scale, 1});
    auto& r = o.addComponent<engine::SpriteRenderer>();
    r.setSprite(art);
    r.setOrderInLayer(order);
    return r;
}

engine::LineRenderer& line(GameObject& o, float startWidth, float endWidth, Color start, Color end,
                           int order) {
    auto& l = o.addComponent<engine::LineRenderer>();
    l.startWidth = startWidth;
    l.endWidth = endWidth;
    l.startColor = start;
    l.endColor = end;
    l.setOrderInLayer(order);
    return l;
}

// ---- Trails ---------------------------------------------------------------------------------

// A pale streak behind the Hoofling from the middle of its body, about four units long at any
// speed, drawn behind it and its shadow.
void addSpeedTrail(engine::World& world, GameObject& hoofling) {
    if (hoofling.getComponent<SpeedTrailSwitch>()) return;
    auto* jumper = hoofling.getComponent<Jumper>();
    auto* body = hoofling.getComponent<engine::SpriteRenderer>();
    if (!jumper || !body) return;
    const engine::Bounds box = pictureBox(*body, hoofling);
    GameObject& trail = world.createObject("SpeedTrail", &hoofling);
    trail.transform().setLocalPosition({box.center.x - box.extents.x * 0.3f, box.center.y, 0});
    // Warm gold reads on the light skies and the snow as well as in the dark worlds.
    line(trail, body->bounds().size().y * 0.6f, 0.04f, Color{1, 0.9f, 0.45f, 0.8f},
         Color{1, 0.65f, 0.25f, 0}, body->orderInLayer() - 4);
    auto& fading = trail.addComponent<Trail_Controler>();
    fading.minimumVertexDistance = 0.15f;
    trail.addComponent<TrailReset>().trailLength = 4;
    trail.setActive(false);
    auto& sw = hoofling.addComponent<SpeedTrailSwitch>();
    sw.trail = &trail;
    sw.flyEffect = jumper->flyEffect;
}

// A short flame tail that lags behind a fireball in flight.
void addFireballTail(GameObject& fireball) {
    if (fireball.getComponent<LineRenderer_Static_2>()) return;
    auto* flame = fireball.getComponent<engine::SpriteRenderer>();
    const int order = flame ? flame->orderInLayer() - 1 : 0;
    const float height = flame ? flame->bounds().size().y : 0.8f;  // world units, like the line
    line(fireball, height * 0.5f, 0.02f, Color{1, 0.85f, 0.3f, 0.85f}, Color{1, 0.25f, 0.1f, 0},
         order);
    auto& tail = fireball.addComponent<LineRenderer_Static_2>();
    tail.trailResolution = 7;
    tail.offset = -height * 0.18f;  // behind: a fireball flies along its +x
    tail.localDirectionToUse = LineRenderer_Static_2::LocalDirections::XAxis;
    // A fireball flies at about 40 units a second: the tail reaches about three units past
    // the flame of its own picture.
    tail.lagTime = 0.015f;
    fireball.addComponent<TrailReset>();
}

// A comet tail along the meteor's fall, lingering a little in the sky behind the world.
void addMeteorTail(GameObject& meteor) {
    if (meteor.getComponent<LineRenderer_Static>()) return;
    // The rock is a child drawn a little nearer; the tail, in the same order, stays behind it.
    auto* rock = meteor.getComponentInChildren<engine::SpriteRenderer>(true);
    const float height = rock ? rock->bounds().size().y : 1.0f;
    auto& l = line(meteor, height * 0.4f, 0.02f, Color{1, 0.95f, 0.7f, 0.55f},
                   Color{1, 0.6f, 0.3f, 0}, rock ? rock->orderInLayer() : 0);
    l.setSortingLayer(rock ? rock->sortingLayer() : "Background");
    auto& tail = meteor.addComponent<LineRenderer_Static>();
    tail.lifetime = 0.8f;
    tail.minimumVertexDistance = 0.12f;
    tail.velocity = {10, 0, 0};  // a tenth of it: the far sky drifts slowly
    // A new fall starts far from where the last one ended.
    meteor.addComponent<TrailReset>().jumpDistance = 3;
    // The sky carrying the meteor through a flight carries its tail too.
    if (engine::Transform* sky = meteor.transform().parent())
        if (auto* climb = sky->gameObject().getComponent<HeightParallax>())
            climb->carriedTrails.push_back(&tail);
}

// ---- The owl ----------------------------------------------------------------------------------

// An owl perched on top of a checkpoint's flag pole; its eyes follow the Hoofling as the flag
// goes by.
void addOwl(engine::World& world, GameObject& checkpoint) {
    // The run's checkpoints carry the flag as a child; the tutorial's is the flag itself.
    GameObject* flag = checkpoint.find("Flag");
    if (!flag) flag = &checkpoint;
    auto* pole = flag->getComponent<engine::SpriteRenderer>();
    if (!pole || checkpoint.find("Owl")) return;
    const engine::Bounds box = pictureBox(*pole, checkpoint);
    // The owl art is 1.2 x 1.4 units; two thirds of the flag's height reads at a glance.
    const float scale = box.size().y * 0.65f / 1.4f;
    const float poleX = flag == &checkpoint ? 0 : flag->transform().localPosition().x;
    GameObject& owl =
        sprite(world, checkpoint, "Owl", "effects/owl", {poleX, box.max().y - 0.06f * scale, 0},
               pole->orderInLayer() + 1, scale)
            .gameObject();
    // Eye centres of the art: x 40 and 80, y 56 of its 120 x 140 (pivot at the bottom middle).
    for (float x : {-0.2f, 0.2f}) {
        GameObject& eye =
            sprite(world, owl, "OwlEye", "effects/owl_eye", {x, 0.84f, 0}, pole->orderInLayer() + 2)
                .gameObject();
        GameObject& look = world.createObject("Look", &eye);
        look.addComponent<EyeLook>();
        sprite(world, look, "Pupil", "effects/owl_pupil", {0.07f, 0, 0}, pole->orderInLayer() + 3);
    }
}

// ---- Pick-ups -----------------------------------------------------------------------------------

// A pick-up's picture turns about its upright axis like a coin (the picture, not the trigger).
void addSpin(GameObject& pickup) {
    GameObject* icon = pickup.find("Icon");
    if (!icon || icon->getComponent<Rotate>()) return;
    auto& comfort = icon->addComponent<MotionComfort>();
    comfort.motion = &icon->addComponent<Rotate>();
    comfort.stillScale = icon->transform().localScale();
}

// A glow that breathes behind a power-up's picture: the holder sizes it to the picture, the
// pulse inside it grows and shrinks (its scale is the pulse's own).
void addPowerupHalo(engine::World& world, GameObject& pickup) {
    GameObject* icon = pickup.find("Icon");
    auto* picture = icon ? icon->getComponent<engine::SpriteRenderer>() : nullptr;
    if (!picture || pickup.find("Halo")) return;
    const engine::Bounds box = pictureBox(*picture, pickup);
    GameObject& holder = world.createObject("Halo", &pickup);
    holder.transform().setLocalPosition(icon->transform().localPosition());
    // The halo art is 1.6 units across; at the pulse's middle (1.3 x 0.9) it is 1.7 pictures
    // wide.
    const float s = box.size().x * 1.7f / (1.6f * 1.3f * 0.9f);
    holder.transform().setLocalScale({s, s, 1});
    auto& glow = sprite(world, holder, "Pulse", "effects/pickup_halo", {0, 0, 0},
                        picture->orderInLayer() - 1);
    auto& pulse = glow.gameObject().addComponent<ContinousScaling>();
    // Breathes in over 0.7 s and out again, slowly at both ends.
    pulse.animationCurve = engine::AnimationCurve::easeInOut(0, 0.8f, 0.7f, 1.0f);
    auto& comfort = glow.gameObject().addComponent<MotionComfort>();
    comfort.motion = &pulse;
    comfort.stillScale = {1.3f * 0.9f, 1.3f * 0.9f, 1};  // the pulse's middle
}

// ---- Particles ------------------------------------------------------------------------------

// What a designer tunes on one emitter; particles come from a box round the object's place.
struct Emitter {
    const char* name;
    const char* art;
    Color colour;
    float rate = 5;  // particles a second
    int burst = 0;   // particles at once when it starts showing
    float lifeMin = 1, lifeMax = 1;
    float sizeMin = 0.2f, sizeMax = 0.2f;
    engine::Vec2 velocityMin{}, velocityMax{};
    float gravity = 0;     // negative rises
    float endSize = 0.4f;  // size at the end of a life, times the start
    int max = 16;          // the pool, made with the object
};

engine::ParticleSystem& emitter(engine::World& world, GameObject& parent, const Emitter& e, Vec3 at,
                                engine::Vec2 box) {
    GameObject& o = world.createObject(e.name, &parent);
    o.transform().setLocalPosition(at);
    auto& p = o.addComponent<engine::ParticleSystem>();
    p.sprite = e.art;
    p.startColor = e.colour;
    p.emissionRate = e.rate;
    if (e.burst > 0) p.bursts = {{0, e.burst}};
    p.startLifetimeMin = e.lifeMin;
    p.startLifetimeMax = e.lifeMax;
    p.startSizeMin = e.sizeMin;
    p.startSizeMax = e.sizeMax;
    p.startSpeedMin = p.startSpeedMax = 0;
    p.startVelocityMin = e.velocityMin;
    p.startVelocityMax = e.velocityMax;
    p.gravity = e.gravity;
    p.endAlpha = 0;
    p.endSizeFactor = e.endSize;
    p.shape = engine::ParticleSystem::Shape::Box;
    p.boxSize = box;
    p.setMaxParticles(e.max);
    return p;
}

// The colour of a portal's sparks: the light of the world it leads to.
Color sparkColour(std::string_view portal) {
    if (portal == "Portal_Night") return {0.85f, 0.8f, 1, 1};
    if (portal == "Portal_Snow") return {0.85f, 0.97f, 1, 1};
    if (portal == "Portal_Halloween") return {1, 0.7f, 0.3f, 1};
    if (portal == "Portal_Christmas") return {1, 0.95f, 0.6f, 1};
    return {0.85f, 1, 0.75f, 1};
}

// Sparks rising round a portal, in front of everything it passes, and soft motes inside it;
// both run only while the portal is on screen.
void addPortalSparks(engine::World& world, GameObject& portal) {
    GameObject* picture = portal.find("Picture");
    auto* r = picture ? picture->getComponent<engine::SpriteRenderer>() : nullptr;
    if (!r || picture->getComponent<CheckParticle>()) return;
    const engine::Bounds box = pictureBox(*r, portal);
    const Vec3 middle{box.center.x, box.center.y, 0};
    const Color colour = sparkColour(portal.name());
    Emitter sparks{.name = "Sparks", .art = "effects/portal_spark", .colour = colour};
    sparks.rate = 12;
    sparks.burst = 6;
    sparks.lifeMin = 1.0f, sparks.lifeMax = 1.6f;
    sparks.sizeMin = 0.35f, sparks.sizeMax = 0.6f;
    sparks.endSize = 0.6f;
    sparks.velocityMin = {-0.3f, 0.4f}, sparks.velocityMax = {0.3f, 1.1f};
    sparks.max = 24;
    auto& front =
        emitter(world, portal, sparks, middle, {box.size().x * 0.9f, box.size().y * 0.8f});
    front.gameObject().addComponent<ParticleSortLayerScript>();
    Emitter motes{.name = "Motes", .art = "effects/ember", .colour = colour};
    motes.colour.a = 0.6f;
    motes.rate = 6;
    motes.burst = 4;
    motes.lifeMin = 1.2f, motes.lifeMax = 2.0f;
    motes.sizeMin = 0.25f, motes.sizeMax = 0.45f;
    motes.velocityMin = {-0.15f, -0.15f}, motes.velocityMax = {0.15f, 0.25f};
    auto& inside =
        emitter(world, portal, motes, middle, {box.size().x * 0.5f, box.size().y * 0.6f});
    inside.setOrderInLayer(r->orderInLayer() + 1);
    auto& check = picture->addComponent<CheckParticle>();
    check.particle1 = &front.gameObject();
    check.particle2 = &inside.gameObject();
}

// Embers that float up from a fire (in front of the world) and a little smoke; only while seen.
void addFireEmbers(engine::World& world, GameObject& fire) {
    auto* r = fire.getComponent<engine::SpriteRenderer>();
    if (!r || fire.getComponent<CheckParticle>()) return;
    const engine::Bounds box = pictureBox(*r, fire);
    const Vec3 top{box.center.x, box.center.y + box.extents.y * 0.4f, 0};
    Emitter embers{.name = "Embers", .art = "effects/ember", .colour = {1, 0.65f, 0.25f, 1}};
    embers.rate = 14;
    embers.burst = 4;
    embers.lifeMin = 0.6f, embers.lifeMax = 1.1f;
    embers.sizeMin = 0.12f, embers.sizeMax = 0.22f;
    embers.velocityMin = {-0.35f, 1.0f}, embers.velocityMax = {0.35f, 2.0f};
    embers.gravity = -0.5f;
    auto& front = emitter(world, fire, embers, top, {box.size().x * 0.4f, 0.1f});
    front.gameObject().addComponent<ParticleSortLayerScript>();
    Emitter smoke{
        .name = "Smoke", .art = "effects/dust_puff", .colour = {0.55f, 0.55f, 0.6f, 0.45f}};
    smoke.rate = 2.5f;
    smoke.lifeMin = 1.4f, smoke.lifeMax = 2.0f;
    smoke.sizeMin = 0.3f, smoke.sizeMax = 0.5f;
    smoke.velocityMin = {-0.1f, 0.6f}, smoke.velocityMax = {0.1f, 1.0f};
    smoke.endSize = 2.2f;
    smoke.max = 6;
    auto& behind = emitter(world, fire, smoke, top + Vec3{0, box.extents.y * 0.3f, 0},
                           {box.size().x * 0.3f, 0.1f});
    behind.setOrderInLayer(r->orderInLayer() - 1);
    auto& check = fire.addComponent<CheckParticle>();
    check.particle1 = &front.gameObject();
    check.particle2 = &behind.gameObject();
}

}  // namespace

void addSceneryTouches(engine::World& world) {
    for (GameObject* o : objectsWhere(world, [](const GameObject& g) {
             return g.isTemplate() && !g.parent() && startsWith(g.name(), "Hoofling_");
         }))
        addSpeedTrail(world, *o);
    for (GameObject* o :
         objectsWhere(world, [](const GameObject& g) { return startsWith(g.name(), "fireBall"); }))
        addFireballTail(*o);
    for (GameObject* o :
         objectsWhere(world, [](const GameObject& g) { return g.getComponent<Meteor>(); }))
        addMeteorTail(*o);
    for (GameObject* o :
         objectsWhere(world, [](const GameObject& g) { return g.compareTag("CheckPoint"); }))
        addOwl(world, *o);
    for (GameObject* o :
         objectsWhere(world, [](const GameObject& g) { return g.name() == "Coin"; }))
        addSpin(*o);
    for (GameObject* o : objectsWhere(world, [](const GameObject& g) {
             return g.name() == g.tag() &&
                    (g.name() == "Fly" || g.name() == "Magnet" || g.name() == "Shield");
         })) {
        addPowerupHalo(world, *o);
        addSpin(*o);
    }
    for (GameObject* o :
         objectsWhere(world, [](const GameObject& g) { return g.compareTag("Portal"); }))
        addPortalSparks(world, *o);
    for (GameObject* o : objectsWhere(world, [](const GameObject& g) {
             const auto* hazard = g.getComponent<AnimatedObstacles>();
             return hazard && hazard->obstacleType == ObstacleTypes::Bonfire;
         }))
        addFireEmbers(world, *o);
}

}  // namespace zoomaloo::scene
