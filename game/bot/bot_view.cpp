#include "game/bot/bot_view.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "engine/core/world.h"
#include "engine/physics/circle_collider2d.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/render/camera.h"
#include "game/run/jumper.h"
#include "game/world/obstacles/fireball.h"

namespace zoomaloo::bot {

namespace {

// The ground chain as the game lays it: pieces 12 units wide and, once the floor has opened,
// holes of 5 to 6 units between them. The collider is a little narrower than the piece.
constexpr float kPieceWidth = 12.0f;
constexpr float kPieceInset = 0.12f;
constexpr float kGapMin = 5.0f;
constexpr float kGapMax = 6.0f;
constexpr float kGapsFrom = 195.0f;  // metres: the floor opens at 200 m
// Where the capsule's round bottom still rests on a piece: not too close to its near end.
constexpr float kNearMargin = 0.25f;
// Projectiles cross the screen at 0.7 units a frame (60 frames a second).
constexpr float kBulletSpeed = 42.0f;
// A fireball (radius 0.3) surely meets what lies this close to its line.
constexpr float kShotReach = 0.15f;
// An insect bobs 2 units up and down over its platform, half a second each way.
constexpr float kInsectBob = 2.0f;
constexpr float kBobHalfPeriod = 0.5f;
constexpr float kBobMargin = 0.25f;
constexpr float kShotSpeed = 40.0f;
constexpr float kPi = 3.14159265f;

bool taggedObstacle(const engine::GameObject& o) {
    for (const engine::GameObject* p = &o; p; p = p->parent())
        if (p->compareTag("Obstacles")) return true;
    return false;
}

bool goody(const engine::GameObject& o) {
    return o.compareTag("Fly") || o.compareTag("Shield") || o.compareTag("Magnet") ||
           o.compareTag("SpecialPowerObj");
}

Box boxOf(const engine::Collider& c) {
    const engine::Bounds b = c.bounds();
    return {b.center.x - b.extents.x, b.center.y - b.extents.y, b.center.x + b.extents.x,
            b.center.y + b.extents.y};
}

// Length of [a0, a1] inside [b0, b1].
float overlap(float a0, float a1, float b0, float b1) {
    return std::max(0.0f, std::min(a1, b1) - std::max(a0, b0));
}

}  // namespace

Box Hazard::at(float t) const {
    Box b{box.x0 + vx * t, box.y0, box.x1 + vx * t, box.y1};
    if (!bobs) return b;
    float u = bobPhase + bobDir * t / kBobHalfPeriod;
    for (int k = 0; k < 8 && (u < 0 || u > 1); ++k)
        u = u < 0 ? -u : 2 - u;
    const float y0 = bobBase + kInsectBob * 0.5f * (1 - std::cos(kPi * u));
    const float h = box.y1 - box.y0;
    return {b.x0, y0 - kBobMargin, b.x1, y0 + h + kBobMargin};
}

void BotView::bob(Hazard& h, const engine::GameObject& o, float frame) {
    // Its platform: the highest top under it.
    float base = -1e9f;
    for (const Box& s : solids)
        if (s.x0 < h.now.x1 && s.x1 > h.now.x0 && s.y1 <= h.now.y0 + 0.1f)
            base = std::max(base, s.y1);
    Track seen{&o, h.now.y0, h.now.y0, 1};
    for (const Track& t : tracks_)
        if (t.object == &o) seen = {&o, t.last, t.older, std::min(t.samples + 1, 3)};
    const float previous = seen.last;
    // Three heights on the eased swing (a cosine with a one-second period) tell its middle
    // exactly, wherever the art rests above the platform.
    if (seen.samples >= 3 && base > -1e8f) {
        const float k = std::cos(2 * kPi * frame);
        const float middle = (h.now.y0 + seen.older - 2 * seen.last * k) / (2 * (1 - k));
        const float fitted = middle - kInsectBob * 0.5f;
        if (std::abs(fitted - base) < 0.6f) base = fitted;
    }
    if (nextTracks_.size() < nextTracks_.capacity())
        nextTracks_.push_back({&o, h.now.y0, seen.last, seen.samples});
    if (base < -1e8f || h.now.y0 > base + kInsectBob + 0.3f) {
        // No platform found under it: avoided over its whole range.
        h.box.y0 -= kInsectBob;
        h.box.y1 += kInsectBob;
        return;
    }
    const float p = std::clamp((h.now.y0 - base) / kInsectBob, 0.0f, 1.0f);
    h.bobs = true;
    h.bobBase = base;
    h.bobPhase = std::acos(1 - 2 * p) / kPi;
    h.bobDir = h.now.y0 > previous ? 1.0f : h.now.y0 < previous ? -1.0f : (p < 0.5f ? 1.0f : -1.0f);
    h.box = h.now;
}

BodyShape BodyShape::of(const Jumper& me) {
    BodyShape shape;
    const engine::Vec3 at = me.transform().position();
    if (const auto* c = me.gameObject().getComponent<engine::Collider>()) {
        const engine::Bounds b = c->bounds();
        if (b.extents.x > 0 && b.extents.y > 0) {
            shape.halfWidth = b.extents.x;
            shape.feet = b.center.y - b.extents.y - at.y;
            shape.head = b.center.y + b.extents.y - at.y;
        }
    }
    if (me.fireBall) {
        if (const auto* f = me.fireBall->getComponent<Fireball>()) {
            shape.mouthX = f->startingPosition.x;
            shape.mouthY = f->startingPosition.y;
        }
        if (const auto* c = me.fireBall->getComponent<engine::CircleCollider2D>())
            shape.shotRadius = c->radius();
    }
    return shape;
}

BotView::BotView() {
    tracks_.reserve(16);
    nextTracks_.reserve(16);
    insects_.reserve(16);
    insectObjects_.reserve(16);
    found_.reserve(256);
    solids.reserve(32);
    hazards.reserve(32);
    goodies.reserve(8);
}

void BotView::look(engine::World& world, const Jumper& me, int groundMask, float speed,
                   float distance, float frame) {
    solids.clear();
    hazards.clear();
    goodies.clear();
    insects_.clear();
    insectObjects_.clear();
    body = BodyShape::of(me);
    auto* physics = world.system<engine::PhysicsWorld>();
    const engine::Camera* camera = engine::Camera::main(world);
    if (!physics || !camera) return;
    const engine::Bounds view = camera->viewBounds();
    viewRight = view.center.x + view.extents.x;
    physics->overlapBoxAll({view.center.x, view.center.y}, {view.extents.x * 2, view.extents.y * 2},
                           0, found_, engine::kAllLayers, engine::QueryTriggers::Collide);

    // Own fireballs in flight: whatever they will meet is as good as gone.
    const engine::GameObject* shots[] = {me.fireBall, me.fireBall1, me.fireBall2, me.fireBall3,
                                         me.fireBall4};
    const float left = me.transform().position().x - 1.0f;

    bool bossNow = false;
    for (engine::Collider* c : found_) {
        const engine::GameObject& o = c->gameObject();
        if (!c->enabled() || !o.activeInHierarchy()) continue;
        const Box b = boxOf(*c);
        if (b.x1 < left) continue;  // behind the character: no longer in the way
        if (!c->isTrigger()) {
            if ((1 << o.layer()) & groundMask) solids.push_back(b);
            continue;
        }
        if (taggedObstacle(o)) {
            Hazard h{b, b, 0, true, false};
            const std::string_view name = o.name();
            if (name == "bullet") {
                h.vx = speed - kBulletSpeed;
                h.burnable = false;
            } else if (name == "BossBeeAttack") {
                // It wanders across the screen; its motion since the last frame tells where.
                const float cx = (b.x0 + b.x1) * 0.5f, cy = (b.y0 + b.y1) * 0.5f;
                float vx = 0;
                if (bossSeen_) vx = (cx - bossX_) * 60.0f;
                h.vx = speed + std::clamp(vx, -10.0f, 10.0f);
                h.box = {b.x0 - 0.3f, b.y0 - 0.6f, b.x1 + 0.3f, b.y1 + 0.6f};
                h.tough = true;
                bossX_ = cx;
                bossY_ = cy;
                bossNow = true;
            } else if (name == "Insect") {
                insects_.push_back(hazards.size());
                insectObjects_.push_back(&o);
            }
            hazards.push_back(h);
        } else if (goody(o)) {
            goodies.push_back(b);
        }
    }
    bossSeen_ = bossNow;

    for (Hazard& h : hazards) {
        if (!h.burnable) continue;
        for (const engine::GameObject* s : shots) {
            if (!s || !s->activeInHierarchy()) continue;
            const engine::Vec3 p = s->transform().position();
            if (p.x >= h.now.x1) continue;
            const Box b = h.bobs ? h.at((h.now.x0 - p.x) / (kShotSpeed + speed)) : h.now;
            if (p.y + kShotReach > b.y0 && p.y - kShotReach < b.y1) h.doomed = true;
        }
    }

    std::sort(solids.begin(), solids.end(), [](const Box& a, const Box& b) { return a.x0 < b.x0; });
    nextTracks_.clear();
    for (std::size_t k = 0; k < insects_.size(); ++k)
        bob(hazards[insects_[k]], *insectObjects_[k], frame);
    tracks_.swap(nextTracks_);

    // The ground chain: its pieces stand lowest. Holes between visible pieces show that the
    // floor is open; far enough into a run it opens anyway.
    groundGaps = distance >= kGapsFrom;
    lastGroundEnd = left;
    lastGroundOpen = false;
    bool any = false;
    float previousEnd = 0;
    for (const Box& s : solids) {
        if (s.y1 > groundTop + 0.3f) continue;
        if (any && s.x0 - previousEnd > 1.0f) groundGaps = true;
        previousEnd = std::max(previousEnd, s.x1);
        any = true;
        lastGroundEnd = std::max(lastGroundEnd, s.x1);
    }
    lastGroundOpen = any && lastGroundEnd >= viewRight;
}

float BotView::groundChance(float x) const {
    if (x <= lastGroundEnd) return 0;  // seen: the solids tell
    if (!groundGaps) return 1;
    // Piece k (1, 2, ...) after the last one seen starts within [lo, hi]; each further piece
    // adds a width and a gap. The spread is taken as even, which is cautious in its middle.
    const float e = lastGroundEnd + kPieceInset;
    float lo = e + kGapMin, hi = e + kGapMax;
    if (!lastGroundOpen) lo = std::clamp(viewRight - kPieceInset, lo, hi);
    float chance = 0;
    for (int k = 0; k < 4 && lo < x; ++k) {
        const float start0 = x - (kPieceWidth - kPieceInset);
        const float start1 = x - kNearMargin - kPieceInset;
        chance += hi > lo ? overlap(start0, start1, lo, hi) / (hi - lo)
                          : (lo >= start0 && lo <= start1 ? 1.0f : 0.0f);
        lo += kPieceWidth + kGapMin;
        hi += kPieceWidth + kGapMax;
    }
    return std::min(chance, 1.0f);
}

}  // namespace zoomaloo::bot
