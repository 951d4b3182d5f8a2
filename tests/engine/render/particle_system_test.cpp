/*
 * Runs particle systems in simulated time and checks how many particles live, where they are and
 * what they draw. The emitter helper sets plain, fixed values, and each test then changes just
 * what it studies. Counts are compared after a run of whole frames, so some allow an error of one
 * particle.
 */
#include "engine/render/particle_system.h"

#include "tests/engine/render/render_fixture.h"

namespace engine::test {
namespace {

class ParticleTest : public RenderFixture {
  protected:
    // Equal minimum and maximum values take the randomness out of lifetime and speed. With a rate
    // of 10 and a lifetime of 1 s, about 10 particles are alive once births and deaths balance.
    ParticleSystem& emitter() {
        GameObject& o = world_.createObject("fx");
        auto& ps = o.addComponent<ParticleSystem>();
        ps.startLifetimeMin = ps.startLifetimeMax = 1;
        ps.startSpeedMin = ps.startSpeedMax = 0;
        ps.emissionRate = 10;
        ps.duration = 5;
        return ps;
    }
    void run(double seconds) { driver_.runFor(seconds); }
};

TEST_F(ParticleTest, RateAndLifetimeGiveASteadyCount) {
    ParticleSystem& ps = emitter();
    run(0.5);
    EXPECT_NEAR(ps.particleCount(), 5, 1);
    run(1.5);
    EXPECT_NEAR(ps.particleCount(), 10, 1);  // as many born as die each second
    run(3);
    EXPECT_NEAR(ps.particleCount(), 10, 1);  // a looping system keeps going past its duration
    EXPECT_TRUE(ps.isPlaying());
    ps.stop();
    // Stopping ends emission, but living particles finish their second; 1.1 s outlasts the
    // youngest.
    run(1.1);
    EXPECT_EQ(ps.particleCount(), 0);
    EXPECT_FALSE(ps.isAlive());
}

TEST_F(ParticleTest, OneShotBurstsThenEnds) {
    ParticleSystem& ps = emitter();
    ps.looping = false;
    ps.emissionRate = 0;
    ps.duration = 0.5f;
    // Each burst is a time and a count: 30 at the start and 5 at 0.25 s. The checks at 0.1 s and
    // 0.4 s therefore see 30 and then 35, and at 0.7 s the 0.5 s duration is over.
    ps.bursts = {{0, 30}, {0.25f, 5}};
    run(0.1);
    EXPECT_EQ(ps.particleCount(), 30);
    run(0.3);
    EXPECT_EQ(ps.particleCount(), 35);
    run(0.3);
    EXPECT_FALSE(ps.isPlaying());
    run(1);
    EXPECT_EQ(ps.particleCount(), 0);
    ps.play();  // replays from the start
    run(0.05);
    EXPECT_EQ(ps.particleCount(), 30);
}

TEST_F(ParticleTest, PoolCapsTheCountAndTimeScaleZeroFreezes) {
    ParticleSystem& ps = emitter();
    ps.setMaxParticles(8);
    // At this rate a second would bring about 100 particles, so the count of 8 comes from the cap.
    ps.emissionRate = 100;
    run(1);
    EXPECT_EQ(ps.particleCount(), 8);
    ps.clear();
    EXPECT_EQ(ps.particleCount(), 0);
    // Emission follows scaled time, so after the clear nothing new is born however long the driver
    // runs.
    world_.time().setTimeScale(0);
    run(1);
    EXPECT_EQ(ps.particleCount(), 0);
}

TEST_F(ParticleTest, GravityAndVelocityMoveParticlesAndTheyDrawWithTheirColour) {
    ParticleSystem& ps = emitter();
    ps.emissionRate = 0;
    // Set before the first step, so the system never starts by itself; emit() below still works
    // while it is not playing.
    ps.playOnAwake = false;
    ps.startVelocityMin = ps.startVelocityMax = {2, 0};
    ps.startSizeMin = ps.startSizeMax = 0.5f;
    ps.startColor = {0, 1, 0, 1};
    ps.endAlpha = 1;
    ps.startLifetimeMin = ps.startLifetimeMax = 10;
    driver_.step();
    EXPECT_FALSE(ps.isPlaying());
    ps.emit(1);
    run(1);  // moved ~2 units right
    const Bounds b = ps.bounds();
    EXPECT_NEAR(b.center.x, 2, 0.1);
    PixelImage img = frame();
    // Two units at 20 pixels each put the particle 40 pixels right of the centre column, at 140.
    expectColour(img, 140, 50, 0, 255, 0, 10);
    expectColour(img, 100, 50, 0, 0, 0);
    EXPECT_TRUE(ps.isVisible());

    ps.gravity = 10;
    run(1);
    EXPECT_LT(ps.bounds().center.y, -3);  // fell out of the view
    frame();
    EXPECT_FALSE(ps.isVisible());
}

TEST_F(ParticleTest, LocalSpaceFollowsTheEmitterWorldSpaceStays) {
    ParticleSystem& local = emitter();
    ParticleSystem& global = emitter();
    global.simulationSpace = ParticleSystem::Space::World;
    for (ParticleSystem* ps : {&local, &global}) {
        ps->emissionRate = 0;
        ps->startLifetimeMin = ps->startLifetimeMax = 10;
        // Both particles are born at the origin, before the emitters move; only the local one is
        // carried along to x = 3.
        ps->emit(1);
    }
    run(0.1);
    local.transform().setPosition({3, 0});
    global.transform().setPosition({3, 0});
    run(0.1);
    EXPECT_NEAR(local.bounds().center.x, 3, 0.05);
    EXPECT_NEAR(global.bounds().center.x, 0, 0.05);
}

TEST_F(ParticleTest, SameSeedSameParticles) {
    ParticleSystem& a = emitter();
    ParticleSystem& b = emitter();
    for (ParticleSystem* ps : {&a, &b}) {
        ps->setSeed(42);
        // A speed range and a circle shape bring random draws back in, so equal bounds depend on
        // the seed and not on fixed settings.
        ps->startSpeedMin = 1;
        ps->startSpeedMax = 3;
        ps->shape = ParticleSystem::Shape::Circle;
    }
    run(0.7);
    EXPECT_EQ(a.particleCount(), b.particleCount());
    EXPECT_EQ(a.bounds().center, b.bounds().center);
    EXPECT_EQ(a.bounds().extents, b.bounds().extents);
}

}  // namespace
}  // namespace engine::test
