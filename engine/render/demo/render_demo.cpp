/*
 * Builds a self-running scene out of small behaviours that read the world's clock each frame.
 * Whatever should stay in view (runners, flyers, fountain, firefly) is a child of the camera rig,
 * while ground, platforms and obstacles are placed in the world and slide past. The backdrop
 * layers are not children but follow the rig through Parallax. Behaviours hold plain pointers to
 * the components they drive, so those must outlive them.
 */
#include "engine/render/demo/render_demo.h"

#include <cmath>
#include <deque>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/line_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite_flipbook.h"
#include "engine/render/sprite_renderer.h"

namespace engine::demo {

namespace {

// Moves its object at a constant velocity.
struct Drift : Behaviour<Drift> {
    Vec3 velocity{1, 0, 0};
    void update() override { transform().translate(velocity * time().deltaTime()); }
};

// Bobs up and down around its start height (a jumping runner, a floating enemy).
struct Bob : Behaviour<Bob> {
    // The period is a divisor and must not be zero; baseY is overwritten in start(), so the object
    // has to be at its resting height before then.
    float height = 1, period = 1, phase = 0, baseY = 0;
    void start() override { baseY = transform().localPosition().y; }
    void update() override {
        const auto t = static_cast<float>(time().time()) / period + phase;
        Vec3 p = transform().localPosition();
        // The absolute sine gives one hump per period and never dips below baseY. With height 1.2,
        // period 0.9 and phase 0, the object is 1.2 up at 0.45 s and back down at 0.9 s.
        p.y = baseY + height * std::abs(std::sin(t * kPi));
        transform().setLocalPosition(p);
    }
};

// Flies a looping figure around the camera and leaves a trail that fades over `lifetime`.
struct Firefly : Behaviour<Firefly> {
    float lifetime = 1.2f;
    LineRenderer* line = nullptr;
    // Newest point first, each with the time it was recorded.
    std::deque<std::pair<Vec3, double>> points;  // a few dozen: fine for a demo
    std::vector<Vec3> scratch;
    void update() override {
        const auto t = static_cast<float>(time().time());
        // The y sine runs at twice the rate of the x sine, which closes the path into a figure
        // eight, 3 units to either side and from -0.2 to 2.2 in height.
        transform().setLocalPosition({3 * std::sin(t * 1.3f), 1.2f * std::sin(t * 2.6f) + 1, 0});
        const double now = time().time();
        // The world position is stored, not the local one, so the trail stays behind in the world
        // while the rig drifts on. Adding at the front puts the line's start width and colour at
        // the firefly itself.
        points.emplace_front(transform().position(), now);
        // The oldest point is at the back, so trimming can stop at the first one still young
        // enough.
        while (!points.empty() && now - points.back().second > lifetime)
            points.pop_back();
        // Clearing keeps the capacity, so a steady trail reuses the same memory from frame to
        // frame.
        scratch.clear();
        for (const auto& p : points)
            scratch.push_back(p.first);
        if (line) line->setPositions(scratch);
    }
};

// Walks the fountain's colour around the hue circle at run time.
struct HueCycle : Behaviour<HueCycle> {
    ParticleSystem* particles = nullptr;
    void update() override {
        const auto t = static_cast<float>(time().time()) * 0.5f;
        // The offsets 2.1 and 4.2 are about one and two thirds of a turn, so the channels peak one
        // after another. Half plus half a sine keeps each within 0 to 1, and a full round takes
        // about 12.6 s.
        if (particles)
            particles->startColor = {0.5f + 0.5f * std::sin(t), 0.5f + 0.5f * std::sin(t + 2.1f),
                                     0.5f + 0.5f * std::sin(t + 4.2f), 1};
    }
};

// An endless backdrop layer: a tiled strip that slides by `follow` of the camera's motion
// (1: stays put on screen, 0: fixed in the world) and wraps by one tile.
struct Parallax : Behaviour<Parallax> {
    Transform* camera = nullptr;
    float follow = 0.5f;
    float tile = 16;
    float baseY = 0;
    void update() override {
        if (!camera) return;
        const Vec3 c = camera->position();
        // The strip repeats every tile, so dropping whole tiles from the slide is invisible and
        // keeps the strip near the camera for any distance. With follow 0.5, tile 16 and the
        // camera at x 40, the slide is 20 wrapped to 4 and the strip sits at 36.
        const float slide = std::fmod(c.x * (1 - follow), tile);
        transform().setPosition({c.x - slide, baseY, 5});
    }
};

// The position is local: relative to the parent when one is given, otherwise to the world.
GameObject& spriteObject(World& world, const std::string& name, const std::string& sprite, Vec3 at,
                         GameObject* parent = nullptr) {
    GameObject& o = world.createObject(name, parent);
    o.transform().setLocalPosition(at);
    o.addComponent<SpriteRenderer>(sprite);
    return o;
}

}  // namespace

void buildRenderDemo(World& world) {
    GameObject& rig = world.createObject("Main Camera");
    rig.setTag("MainCamera");
    // The rig sits at z -10, so children placed at local z 10 end up at world z 0.
    rig.transform().setPosition({0, 3.4f, -10});
    auto& camera = rig.addComponent<Camera>();
    camera.setOrthographicSize(6);
    camera.setBackgroundColor(Color::rgba8(126, 200, 240));
    rig.addComponent<Drift>().velocity = {1.5f, 0, 0};

    // Backdrop layers, far to near, each sliding at its own speed.
    struct Layer {
        const char* sprite;
        float follow, y, scale;
    };
    const Layer layers[] = {{"backgrounds/normal_sky", 1.0f, -3.0f, 1.4f},
                            {"backgrounds/normal_clouds", 0.9f, 3.5f, 1.0f},
                            {"backgrounds/normal_mountains", 0.8f, -1.6f, 1.0f},
                            {"backgrounds/normal_hills", 0.6f, -1.6f, 1.0f},
                            {"backgrounds/normal_trees", 0.4f, -1.6f, 1.0f}};
    int order = 0;
    // The array runs from far to near, and the rising order makes each layer draw over the one
    // before it.
    for (const Layer& l : layers) {
        GameObject& o = spriteObject(world, l.sprite, l.sprite, {0, l.y});
        o.transform().setLocalScale({l.scale, l.scale, 1});
        auto& sr = *o.getComponent<SpriteRenderer>();
        sr.setSortingLayer("Background");
        sr.setOrderInLayer(order++);
        sr.setDrawMode(SpriteRenderer::DrawMode::TiledHorizontal);
        sr.setTiledWidth(64);
        auto& p = o.addComponent<Parallax>();
        p.camera = &rig.transform();
        p.follow = l.follow;
        // Scaling a layer stretches its tiles too, so the wrap distance must grow with it or the
        // strip would visibly jump. The sky at 1.4 wraps every 22.4 units.
        p.tile = 16 * l.scale;
        p.baseY = l.y;
    }

    // Ground: one long tiled slab, far platforms behind it.
    GameObject& ground = spriteObject(world, "Ground", "platforms/normal_ground", {60, -1.5f});
    auto& slab = *ground.getComponent<SpriteRenderer>();
    slab.setDrawMode(SpriteRenderer::DrawMode::TiledHorizontal);
    slab.setTiledWidth(160);
    const char* platforms[] = {"platforms/normal_platform_small", "platforms/night_platform_medium",
                               "platforms/snow_platform_large",
                               "platforms/halloween_platform_medium",
                               "platforms/christmas_platform_small"};
    // The five sprites repeat in turn while x runs from -4 to 122.5 in steps of 5.5; the sine
    // scatters the heights between 0.5 and 4.5.
    for (int i = 0; i < 24; ++i) {
        GameObject& p = spriteObject(world, "Platform " + std::to_string(i), platforms[i % 5],
                                     {-4.0f + i * 5.5f, 2.5f + 2.0f * std::sin(i * 1.7f), 1});
        // A negative order puts platforms behind the ground, which keeps the default order.
        p.getComponent<SpriteRenderer>()->setOrderInLayer(-1);
    }
    const char* obstacles[] = {"obstacles/normal_Cactus", "obstacles/night_Gem",
                               "obstacles/snow_Snowman", "obstacles/halloween_Pumpkin",
                               "obstacles/christmas_Gingerbread"};
    for (int i = 0; i < 16; ++i)
        spriteObject(world, "Obstacle " + std::to_string(i), obstacles[i % 5],
                     {3.0f + i * 7.0f, 0.1f, 0});

    // Runners move with the camera: children of the rig.
    for (int i = 0; i < 5; ++i) {
        char name[64];
        // Doubling the index picks the even-numbered characters, 00 to 08.
        std::snprintf(name, sizeof name, "characters/hoofling_%02d_run", i * 2);
        GameObject& runner = world.createObject("Runner " + std::to_string(i), &rig);
        runner.transform().setLocalPosition({-6.0f + i * 2.4f, -4.6f, 10});
        auto& sr = runner.addComponent<SpriteRenderer>();
        sr.setSortingLayer("Foreground");
        // Speeds from 1.0 to 1.6, along with differing bob periods and phases, keep the runners
        // out of step.
        runner.addComponent<SpriteFlipbook>(name).speed = 1.0f + 0.15f * i;
        auto& bob = runner.addComponent<Bob>();
        bob.height = 1.2f + 0.3f * i;
        bob.period = 0.9f + 0.1f * i;
        bob.phase = 0.3f * i;
    }
    const char* flyers[] = {"enemies/boss_bee_fly", "enemies/dragon_fly", "enemies/albatross_fly"};
    for (int i = 0; i < 3; ++i) {
        GameObject& f = world.createObject(std::string("Flyer ") + std::to_string(i), &rig);
        f.transform().setLocalPosition({2.5f + 2.8f * i, 3.5f - i, 10});
        f.addComponent<SpriteRenderer>().setFlipX(true);
        f.addComponent<SpriteFlipbook>(flyers[i]);
        auto& bob = f.addComponent<Bob>();
        bob.height = 0.6f;
        bob.period = 1.6f;
        bob.phase = i;
    }

    // A fountain of sparkles in front of everything, moving with the camera.
    GameObject& fountain = world.createObject("Fountain", &rig);
    fountain.transform().setLocalPosition({5, -3.5f, 10});
    auto& ps = fountain.addComponent<ParticleSystem>();
    ps.setSortingLayer("Foreground");
    ps.setMaxParticles(400);
    // At 120 a second and at most 2 s of life, about 240 sparkles are alive at once, well under
    // the limit of 400.
    ps.emissionRate = 120;
    ps.startLifetimeMin = 1.2f;
    ps.startLifetimeMax = 2.0f;
    ps.shape = ParticleSystem::Shape::Circle;
    ps.radius = 0.3f;
    ps.startSpeedMin = 0.5f;
    ps.startSpeedMax = 1.5f;
    ps.startVelocityMin = {-0.5f, 4};
    ps.startVelocityMax = {0.5f, 6.5f};
    ps.gravity = 6;
    ps.startSizeMin = 0.1f;
    ps.startSizeMax = 0.22f;
    ps.endSizeFactor = 0.3f;
    // Sparkles are left behind in the world as the rig drifts, instead of being carried along with
    // the fountain.
    ps.simulationSpace = ParticleSystem::Space::World;
    fountain.addComponent<HueCycle>().particles = &ps;

    GameObject& fly = world.createObject("Firefly", &rig);
    // The line keeps its default of world-space points, which is what Firefly feeds it; switching
    // that off would apply the object's transform a second time.
    auto& line = fly.addComponent<LineRenderer>();
    line.setSortingLayer("Foreground");
    line.startWidth = 0.18f;
    line.endWidth = 0.02f;
    line.startColor = Color::rgba8(255, 240, 120, 255);
    // Zero alpha at the old end makes the trail fade out as well as narrow.
    line.endColor = Color::rgba8(255, 120, 40, 0);
    auto& firefly = fly.addComponent<Firefly>();
    firefly.line = &line;
    firefly.scratch.reserve(256);
    // As a child of the firefly, the glow rides at the head of the trail without code of its own.
    GameObject& glow = spriteObject(world, "Glow", "enemies/bullet", {0, 0, -1}, &fly);
    glow.transform().setLocalScale({0.4f, 0.8f, 1});
    glow.getComponent<SpriteRenderer>()->setSortingLayer("Foreground");
}

}  // namespace engine::demo
