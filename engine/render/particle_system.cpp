/*
 * Emits, moves and draws short-lived particles held in a preallocated array whose first count_
 * slots are alive. play() or emit() sizes the array, simulate() spawns what is due, moves the live
 * slots and caches their bounds, and draw() turns those slots into one batch of quads. Spawning
 * appends at count_ and death moves the last live slot into the gap, so an index does not identify
 * a particle across steps. Fading and resizing are not simulated: draw() derives them from age
 * over lifetime.
 */
#include "engine/render/particle_system.h"

#include <algorithm>
#include <cmath>

#include "engine/core/inspect.h"
#include "engine/core/transform.h"
#include "engine/render/camera.h"
#include "engine/render/render_context.h"
#include "engine/render/sprite_library.h"

namespace engine {

// Copies settings, capacity and generator state, but not the pool or playback state, so a copy
// starts stopped and empty and draws the same random sequence as its source from here on. A new
// setting must be added to this list or copies silently get its default.
ParticleSystem::ParticleSystem(const ParticleSystem& other)
    : Behaviour(other),
      playOnAwake(other.playOnAwake),
      looping(other.looping),
      duration(other.duration),
      emissionRate(other.emissionRate),
      bursts(other.bursts),
      startLifetimeMin(other.startLifetimeMin),
      startLifetimeMax(other.startLifetimeMax),
      startSpeedMin(other.startSpeedMin),
      startSpeedMax(other.startSpeedMax),
      startVelocityMin(other.startVelocityMin),
      startVelocityMax(other.startVelocityMax),
      startSizeMin(other.startSizeMin),
      startSizeMax(other.startSizeMax),
      endSizeFactor(other.endSizeFactor),
      startColor(other.startColor),
      endAlpha(other.endAlpha),
      gravity(other.gravity),
      shape(other.shape),
      radius(other.radius),
      boxSize(other.boxSize),
      simulationSpace(other.simulationSpace),
      sprite(other.sprite),
      maxParticles_(other.maxParticles_),
      rng_(other.rng_) {}

// Shrinking drops the live particles in the slots past the new limit; a request below 1 becomes 1.
void ParticleSystem::setMaxParticles(int max) {
    maxParticles_ = std::max(max, 1);
    particles_.reserve(static_cast<std::size_t>(maxParticles_));
    particles_.resize(static_cast<std::size_t>(maxParticles_));
    count_ = std::min(count_, maxParticles_);
}

// The state must never be 0, because xorshift maps 0 to itself and every later draw would be 0;
// setSeed() replaces 0 with 1 for this reason.
float ParticleSystem::random01() {
    // xorshift32: cheap, seedable, and the same on every platform.
    rng_ ^= rng_ << 13;
    rng_ ^= rng_ >> 17;
    rng_ ^= rng_ << 5;
    // The top 24 bits fit a float exactly, and dividing by 2^24 - 1 makes both 0 and 1 reachable.
    return static_cast<float>(rng_ >> 8) / 16777215.0f;
}

void ParticleSystem::start() {
    if (playOnAwake) play();
}

void ParticleSystem::play() {
    if (particles_.size() != static_cast<std::size_t>(maxParticles_))
        setMaxParticles(maxParticles_);
    // Calling play() while already playing leaves the cycle alone. After a stop it restarts the
    // clock and the bursts, while particles still alive carry on.
    if (!playing_) {
        elapsed_ = 0;
        emitDebt_ = 0;
        nextBurst_ = 0;
    }
    playing_ = true;
}

void ParticleSystem::stop() {
    playing_ = false;
}

void ParticleSystem::clear() {
    count_ = 0;
}

// Works whether or not the system is playing. Once the pool is full the rest of the request is
// dropped, not queued.
void ParticleSystem::emit(int count) {
    if (particles_.size() != static_cast<std::size_t>(maxParticles_))
        setMaxParticles(maxParticles_);
    for (int i = 0; i < count && count_ < maxParticles_; ++i)
        spawnOne();
}

// The caller must have checked that a slot is free. The slot may still hold a dead particle's
// values, so every field has to be written here.
void ParticleSystem::spawnOne() {
    Particle& p = particles_[static_cast<std::size_t>(count_++)];
    Vec2 offset{}, dir{0, 1};
    switch (shape) {
        case Shape::Point: {
            const float a = random01() * 2 * kPi;
            dir = {std::cos(a), std::sin(a)};
            break;
        }
        case Shape::Circle: {
            const float a = random01() * 2 * kPi;
            dir = {std::cos(a), std::sin(a)};
            // The square root spreads particles evenly over the disc's area: a draw of 0.25 gives
            // half the radius, and that inner disc is a quarter of the area. Without it they would
            // crowd the centre.
            offset = dir * (radius * std::sqrt(random01()));
            break;
        }
        case Shape::Box:
            offset = {(random01() - 0.5f) * boxSize.x, (random01() - 0.5f) * boxSize.y};
            dir = {0, 1};
            break;
    }
    const Vec3 origin = transform().position();
    p.position = simulationSpace == Space::World ? Vec2{origin.x, origin.y} + offset : offset;
    p.velocity = dir * range(startSpeedMin, startSpeedMax) +
                 Vec2{range(startVelocityMin.x, startVelocityMax.x),
                      range(startVelocityMin.y, startVelocityMax.y)};
    p.age = 0;
    // The floor keeps the age / lifetime division in draw() away from zero.
    p.lifetime = std::max(range(startLifetimeMin, startLifetimeMax), 1e-3f);
    p.size = range(startSizeMin, startSizeMax);
}

void ParticleSystem::simulate(float dt) {
    if (playing_) {
        // The loop stops at the first burst not yet due, so bursts must be listed in ascending
        // time order; an early one placed after a late one waits for it.
        elapsed_ += dt;
        // Bursts due this cycle, then the continuous rate.
        while (nextBurst_ < bursts.size() && bursts[nextBurst_].time <= elapsed_)
            emit(bursts[nextBurst_++].count);
        // Carries the fraction of a particle between steps. At rate 10 and dt 0.016 each step adds
        // 0.16, so the seventh reaches 1.12, emits one and keeps 0.12.
        emitDebt_ += emissionRate * dt;
        const int n = static_cast<int>(emitDebt_);
        emitDebt_ -= static_cast<float>(n);
        emit(n);
        if (elapsed_ >= duration) {
            if (looping) {
                // Keeps the overshoot so cycles do not drift: 5.02 s into a 5 s cycle becomes
                // 0.02. Bursts at time 0 fire again on the next step.
                elapsed_ = std::fmod(elapsed_, std::max(duration, 1e-3f));
                nextBurst_ = 0;
            } else {
                playing_ = false;
            }
        }
    }
    Vec2 lo{1e30f, 1e30f}, hi{-1e30f, -1e30f};
    float maxSize = 0;
    // i advances only for survivors, because after a removal slot i holds a different particle
    // that still needs its own step.
    for (int i = 0; i < count_;) {
        Particle& p = particles_[static_cast<std::size_t>(i)];
        p.age += dt;
        if (p.age >= p.lifetime) {
            p = particles_[static_cast<std::size_t>(--count_)];  // swap-remove: order is free
            continue;
        }
        p.velocity.y -= gravity * dt;
        p.position += p.velocity * dt;
        lo = {std::min(lo.x, p.position.x), std::min(lo.y, p.position.y)};
        hi = {std::max(hi.x, p.position.x), std::max(hi.y, p.position.y)};
        // Uses the larger of the start and end size, so the bounds may be too big but do not cut
        // off a growing particle.
        maxSize = std::max(maxSize, p.size * std::max(1.0f, endSizeFactor));
        ++i;
    }
    if (count_ == 0) {
        // Zero extents tell the render system there is nothing to draw.
        bounds_ = {transform().position(), {}};
        return;
    }
    const Vec2 base = simulationSpace == Space::World ? Vec2{} : transform().position().xy();
    const Vec3 pad{maxSize * 0.5f, maxSize * 0.5f, 0};
    bounds_ = Bounds::fromMinMax(Vec3{lo + base} - pad, Vec3{hi + base} + pad);
    bounds_.center.z = transform().position().z;
}

// This is the result of the last simulate(); particles emitted or cleared since then do not change
// it until the next step.
Bounds ParticleSystem::bounds() const {
    return bounds_;
}

void ParticleSystem::draw(RenderContext& context, const Camera& camera) {
    if (count_ == 0) return;
    const Sprite* s = sprite.empty() ? nullptr : &context.worldSprites().get(sprite);
    SDL_Texture* texture = s ? s->texture : nullptr;
    float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
    if (texture) {
        int tw = 1, th = 1;
        SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th);
        u0 = static_cast<float>(s->source.x) / tw;
        v0 = static_cast<float>(s->source.y) / th;
        u1 = static_cast<float>(s->source.x + s->source.w) / tw;
        v1 = static_cast<float>(s->source.y + s->source.h) / th;
    }
    auto& verts = context.scratchVertices();
    auto& idx = context.scratchIndices();
    verts.clear();
    idx.clear();
    const float ppu = camera.pixelsPerUnit();
    const Vec2 base = simulationSpace == Space::World ? Vec2{} : transform().position().xy();
    for (int i = 0; i < count_; ++i) {
        const Particle& p = particles_[static_cast<std::size_t>(i)];
        // Stays below 1, since simulate() removes a particle once its age reaches its lifetime.
        const float t = p.age / p.lifetime;
        const float half = p.size * lerp(1.0f, endSizeFactor, t) * ppu * 0.5f;
        const Color col = startColor.withAlpha(startColor.a * lerp(1.0f, endAlpha, t));
        const SDL_Color c = toSdlColor(col);
        const Vec3 at = camera.worldToScreenPoint(Vec3{p.position + base});
        const int b = static_cast<int>(verts.size());
        // Corners go top-left, top-right, bottom-left, bottom-right with screen y down, so v0
        // belongs to the top edge. The two triangles share the diagonal from b + 1 to b + 2.
        verts.push_back({{at.x - half, at.y - half}, c, {u0, v0}});
        verts.push_back({{at.x + half, at.y - half}, c, {u1, v0}});
        verts.push_back({{at.x - half, at.y + half}, c, {u0, v1}});
        verts.push_back({{at.x + half, at.y + half}, c, {u1, v1}});
        idx.insert(idx.end(), {b, b + 1, b + 2, b + 2, b + 1, b + 3});
    }
    if (texture) {
        // SDL keeps colour and alpha modulation on the texture between draws, so a tint left by an
        // earlier user is reset; the particle colour is already in the vertices.
        SDL_SetTextureColorMod(texture, 255, 255, 255);
        SDL_SetTextureAlphaMod(texture, 255);
    }
    context.drawGeometry(texture, verts, idx);
}

void ParticleSystem::inspect(Inspector& inspector) {
    Renderer::inspect(inspector);
    inspector.field("looping", looping);
    inspector.field("duration", duration);
    inspector.field("emissionRate", emissionRate);
    inspector.field("startColor", startColor);
    inspector.field("gravity", gravity);
    inspector.field("maxParticles", maxParticles_);
    // Passing a local copy keeps the inspector from changing the live count, which must match the
    // pool.
    int count = count_;
    inspector.field("particleCount", count);
    bool playing = playing_;
    inspector.field("isPlaying", playing);
    inspector.field("playOnAwake", playOnAwake);
    inspector.field("startLifetimeMin", startLifetimeMin);
    inspector.field("startSpeedMin", startSpeedMin);
    inspector.field("startVelocityMin", startVelocityMin);
    inspector.field("startSizeMin", startSizeMin);
    inspector.field("endSizeFactor", endSizeFactor);
    inspector.field("endAlpha", endAlpha);
    inspector.field("shape", shape);
    inspector.field("radius", radius);
    inspector.field("boxSize", boxSize);
    inspector.field("simulationSpace", simulationSpace);
    inspector.field("sprite", sprite);
    if (inspector.wantsOperations()) {
        inspector.op("Play", [this] { play(); });
        inspector.op("Stop", [this] { stop(); });
        inspector.op("Clear", [this] { clear(); });
        inspector.op("Emit", [this](int n) { emit(n); });
    }
}

}  // namespace engine
