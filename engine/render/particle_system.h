#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/render/renderer.h"

namespace engine {

// A pooled particle emitter simulated in the render system's frame pass on scaled time. The
// pool is allocated when maxParticles is set (or on first play), never per frame.
class ParticleSystem : public Behaviour<ParticleSystem, Renderer> {
  public:
    enum class Shape { Point = 0, Circle = 1, Box = 2 };
    enum class Space { Local = 0, World = 1 };
    struct Burst {
        float time = 0;  // seconds after play
        int count = 10;
    };

    ParticleSystem() = default;
    ParticleSystem(const ParticleSystem& other);

    // ---- Settings (public data, as a designer sets them) -----------------------------------
    bool playOnAwake = true;
    bool looping = true;
    float duration = 5;       // one cycle, seconds; bursts repeat each cycle when looping
    float emissionRate = 10;  // particles per second
    std::vector<Burst> bursts;
    float startLifetimeMin = 1, startLifetimeMax = 1;
    float startSpeedMin = 1, startSpeedMax = 1;
    // Added to the shape's outward direction times speed (world units per second).
    Vec2 startVelocityMin{0, 0}, startVelocityMax{0, 0};
    float startSizeMin = 0.2f, startSizeMax = 0.2f;
    float endSizeFactor = 1;  // size over lifetime: linear from 1 to this factor
    Color startColor = Color::white();
    float endAlpha = 0;  // colour over lifetime: alpha fades linearly to startColor.a × endAlpha
    float gravity = 0;   // world units per second², pulls down
    Shape shape = Shape::Point;
    float radius = 0.5f;  // Circle
    Vec2 boxSize{1, 1};   // Box
    Space simulationSpace = Space::Local;
    std::string sprite;  // empty: flat squares

    void setMaxParticles(int max);
    [[nodiscard]] int maxParticles() const { return maxParticles_; }

    // ---- Control ---------------------------------------------------------------------------
    void play();
    // Stops emitting; live particles finish their lives.
    void stop();
    void clear();
    // Spawns `count` particles at once.
    void emit(int count);
    [[nodiscard]] bool isPlaying() const { return playing_; }
    // Playing, or still has live particles.
    [[nodiscard]] bool isAlive() const { return playing_ || count_ > 0; }
    [[nodiscard]] int particleCount() const { return count_; }
    void setSeed(std::uint32_t seed) { rng_ = seed ? seed : 1; }

    void start() override;
    [[nodiscard]] Bounds bounds() const override;
    void simulate(float dt) override;
    void draw(RenderContext& context, const Camera& camera) override;
    void inspect(Inspector& inspector) override;

  private:
    struct Particle {
        Vec2 position;  // world, or relative to the emitter in local space
        Vec2 velocity;
        float age, lifetime, size;
    };

    float random01();
    float range(float a, float b) { return a + (b - a) * random01(); }
    void spawnOne();

    int maxParticles_ = 1000;
    std::vector<Particle> particles_;  // the first count_ are alive
    int count_ = 0;
    bool playing_ = false;
    float elapsed_ = 0;
    float emitDebt_ = 0;
    std::size_t nextBurst_ = 0;
    std::uint32_t rng_ = 0x9E3779B9u;
    Bounds bounds_{};
};

}  // namespace engine
