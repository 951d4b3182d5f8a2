// Ray casts and overlap tests of the physics world.
#include <box2d/b2_body.h>
#include <box2d/b2_circle_shape.h>
#include <box2d/b2_collision.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_polygon_shape.h>
#include <box2d/b2_world.h>

#include <algorithm>
#include <cassert>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"

namespace engine {

// Dereferences collider without a check, so it needs a hit that a ray query filled in; a default
// RaycastHit has a null collider.
GameObject& RaycastHit::gameObject() const {
    return collider->gameObject();
}
Rigidbody2D* RaycastHit::rigidbody() const {
    return collider->attachedRigidbody();
}

namespace {
// Fixtures carry their owning component as an integer in Box2D's user data. A fixture with no
// owner yields null, which accepts() turns into "no match".
Collider* colliderOf(const b2Fixture* f) {
    // GetUserData has no const overload in Box2D 2.4.
    return reinterpret_cast<Collider*>(const_cast<b2Fixture*>(f)->GetUserData().pointer);
}
// Doubles as the shortest cast treated as a real ray, the smallest half-extent or radius of a
// query shape, and the margin around a queried point.
constexpr float kTinyDistance = 1e-6f;
constexpr float kRefineBeyond = 1000.0f;
constexpr float kRefineSpan = 2.0f;

// The negated comparison also catches NaN, which compares false with everything: NaN, 0 and -3 all
// become 0, while infinity becomes kInfiniteDistance. The end point of a ray therefore stays
// finite.
float clampDistance(float d) {
    if (!(d > 0)) return 0;
    return std::min(d, PhysicsWorld::kInfiniteDistance);
}
}  // namespace

// The filter shared by the queries here: owner first, then trigger setting, then layer. It reads
// the layer from the game object at the time of the query.
bool PhysicsWorld::accepts(const b2Fixture* f, std::uint32_t layerMask,
                           QueryTriggers triggers) const {
    const Collider* c = colliderOf(f);
    if (!c) return false;
    if (f->IsSensor() && triggers == QueryTriggers::Ignore) return false;
    // The layer is masked to 0..31 to keep the shift defined. With layer 5 and mask 0x20 the shift
    // leaves 1, so the fixture passes; with mask 0x10 it leaves 0.
    return (layerMask >> (c->gameObject().layer() & 31)) & 1u;
}

// Runs in two phases: Box2D's tree proposes fixtures whose boxes meet the query's box, then an
// exact shape test decides. fn gets the collider and returns true to go on or false to end the
// query. It can see the same collider more than once, since a collider may own several fixtures.
template <class Fn>
void PhysicsWorld::forEachOverlap(const b2Shape& shape, const b2Transform& xf,
                                  std::uint32_t layerMask, QueryTriggers triggers, Fn&& fn) {
    struct Query final : b2QueryCallback {
        const PhysicsWorld* self;
        const b2Shape* shape;
        b2Transform xf;
        std::uint32_t mask;
        QueryTriggers triggers;
        Fn* fn;
        bool ReportFixture(b2Fixture* f) override {
            if (!self->accepts(f, mask, triggers)) return true;
            const b2Shape* other = f->GetShape();
            // Chains have one child per segment, so each child needs its own test; the first that
            // overlaps settles the fixture. The query shape is tested as child 0 alone, so it must
            // be a single-child shape.
            for (int32 i = 0; i < other->GetChildCount(); ++i)
                if (b2TestOverlap(shape, 0, other, i, xf, f->GetBody()->GetTransform()))
                    return (*fn)(colliderOf(f));
            return true;
        }
    };
    Query q;
    q.self = this;
    q.shape = &shape;
    q.xf = xf;
    q.mask = layerMask;
    q.triggers = triggers;
    q.fn = &fn;
    b2AABB box;
    shape.ComputeAABB(&box, xf, 0);
    b2_->QueryAABB(&q, box);
}

// ---- Points -----------------------------------------------------------------------------------

int PhysicsWorld::overlapPointAll(Vec2 point, std::vector<Collider*>& out, std::uint32_t layerMask,
                                  QueryTriggers triggers) {
    // Clearing first means that results never mix with those of an earlier call, even when nothing
    // is found.
    out.clear();
    struct Query final : b2QueryCallback {
        const PhysicsWorld* self;
        b2Vec2 p;
        std::uint32_t mask;
        QueryTriggers triggers;
        std::vector<Collider*>* out;
        bool first;
        bool ReportFixture(b2Fixture* f) override {
            // The tree works with enlarged boxes, so being reported proves little; TestPoint
            // checks the real shape. Returning true here means "keep looking", not "matched".
            if (!self->accepts(f, mask, triggers) || !f->TestPoint(p)) return true;
            Collider* c = colliderOf(f);
            // A collider built from several fixtures can contain the point in more than one of
            // them, so it is looked up before being added.
            if (std::find(out->begin(), out->end(), c) == out->end()) out->push_back(c);
            return !first;
        }
    };
    Query q;
    q.self = this;
    q.p = b2Vec2(point.x, point.y);
    q.mask = layerMask;
    q.triggers = triggers;
    q.out = &out;
    q.first = false;
    b2AABB box;
    // The box only selects candidates from the tree, so its size does not affect which shapes
    // contain the point.
    box.lowerBound = q.p - b2Vec2(kTinyDistance, kTinyDistance);
    box.upperBound = q.p + b2Vec2(kTinyDistance, kTinyDistance);
    b2_->QueryAABB(&q, box);
    return static_cast<int>(out.size());
}

// Collects all matches in queryScratch_ and returns the first in Box2D's report order, which is
// not sorted by distance or layer. The scratch vector keeps its capacity between calls, which
// spares an allocation.
Collider* PhysicsWorld::overlapPoint(Vec2 point, std::uint32_t layerMask, QueryTriggers triggers) {
    overlapPointAll(point, queryScratch_, layerMask, triggers);
    return queryScratch_.empty() ? nullptr : queryScratch_.front();
}

// ---- Circles and boxes ------------------------------------------------------------------------

int PhysicsWorld::overlapCircleAll(Vec2 center, float radius, std::vector<Collider*>& out,
                                   std::uint32_t layerMask, QueryTriggers triggers) {
    out.clear();
    b2CircleShape circle;
    // A zero or negative radius becomes a tiny circle, so the call acts much like a point test.
    circle.m_radius = std::max(radius, kTinyDistance);
    const b2Transform xf(b2Vec2(center.x, center.y), b2Rot(0));
    forEachOverlap(circle, xf, layerMask, triggers, [&](Collider* c) {
        if (std::find(out.begin(), out.end(), c) == out.end()) out.push_back(c);
        return true;
    });
    return static_cast<int>(out.size());
}

Collider* PhysicsWorld::overlapCircle(Vec2 center, float radius, std::uint32_t layerMask,
                                      QueryTriggers triggers) {
    Collider* found = nullptr;
    b2CircleShape circle;
    circle.m_radius = std::max(radius, kTinyDistance);
    const b2Transform xf(b2Vec2(center.x, center.y), b2Rot(0));
    forEachOverlap(circle, xf, layerMask, triggers, [&](Collider* c) {
        found = c;
        // False is passed back through ReportFixture and stops the tree query, so the result is
        // the first overlap reported and not the nearest.
        return false;
    });
    return found;
}

int PhysicsWorld::overlapBoxAll(Vec2 center, Vec2 size, float angleDegrees,
                                std::vector<Collider*>& out, std::uint32_t layerMask,
                                QueryTriggers triggers) {
    out.clear();
    b2PolygonShape box;
    // SetAsBox takes half-extents: a size of (4, -2) gives 2 and 1. The lower limit keeps a
    // zero-sized side from producing a degenerate polygon.
    box.SetAsBox(std::max(std::abs(size.x) * 0.5f, kTinyDistance),
                 std::max(std::abs(size.y) * 0.5f, kTinyDistance));
    const b2Transform xf(b2Vec2(center.x, center.y), b2Rot(angleDegrees * kDegToRad));
    forEachOverlap(box, xf, layerMask, triggers, [&](Collider* c) {
        if (std::find(out.begin(), out.end(), c) == out.end()) out.push_back(c);
        return true;
    });
    return static_cast<int>(out.size());
}

Collider* PhysicsWorld::overlapBox(Vec2 center, Vec2 size, float angleDegrees,
                                   std::uint32_t layerMask, QueryTriggers triggers) {
    Collider* found = nullptr;
    b2PolygonShape box;
    box.SetAsBox(std::max(std::abs(size.x) * 0.5f, kTinyDistance),
                 std::max(std::abs(size.y) * 0.5f, kTinyDistance));
    const b2Transform xf(b2Vec2(center.x, center.y), b2Rot(angleDegrees * kDegToRad));
    forEachOverlap(box, xf, layerMask, triggers, [&](Collider* c) {
        found = c;
        return false;
    });
    return found;
}

// ---- Rays -------------------------------------------------------------------------------------

std::optional<RaycastHit> PhysicsWorld::raycast(Vec2 origin, Vec2 direction, float distance,
                                                std::uint32_t layerMask, QueryTriggers triggers) {
    const Vec2 dir = direction.normalized();
    assert((dir.x != 0 || dir.y != 0 || distance <= 0) && "a ray needs a direction");
    distance = clampDistance(distance);
    // Box2D's ray cast reports no hit on a circle or polygon that contains the start point, so
    // that case is tested separately. A cast too short to be a ray is a point test whatever the
    // setting.
    if (queriesStartInColliders_ || distance <= kTinyDistance) {
        if (Collider* inside = overlapPoint(origin, layerMask, triggers)) {
            RaycastHit hit;
            hit.point = origin;
            // No surface was crossed, so the normal simply points back along the ray; distance and
            // fraction keep their default 0.
            hit.normal = -dir;
            hit.collider = inside;
            return hit;
        }
        if (distance <= kTinyDistance) return std::nullopt;
    }
    // With asserts compiled out, a zero direction still reaches this point; there is no line to
    // cast along.
    if (dir.x == 0 && dir.y == 0) return std::nullopt;

    struct Closest final : b2RayCastCallback {
        const PhysicsWorld* self;
        std::uint32_t mask;
        QueryTriggers triggers;
        b2Fixture* fixture = nullptr;
        b2Vec2 point, normal;
        float fraction = 1;
        float ReportFixture(b2Fixture* f, const b2Vec2& p, const b2Vec2& n, float t) override {
            // Returning -1 tells Box2D to ignore this fixture and leave the ray's length alone, so
            // a filtered collider does not hide what lies behind it.
            if (!self->accepts(f, mask, triggers)) return -1;
            fixture = f;
            point = p;
            normal = n;
            fraction = t;
            // Returning the fraction shortens the ray to this hit. Fixtures come in no particular
            // order: after a hit at 0.6, one at 0.3 replaces it, and anything farther is no longer
            // reported. The last one recorded is thus the closest.
            return t;
        }
    };
    Closest cb;
    cb.self = this;
    cb.mask = layerMask;
    cb.triggers = triggers;
    const b2Vec2 p1(origin.x, origin.y);
    const b2Vec2 p2(origin.x + dir.x * distance, origin.y + dir.y * distance);
    b2_->RayCast(&cb, p1, p2);
    if (!cb.fixture) return std::nullopt;
    // A fraction of 0.0002 on a 1e7 ray is a hit near 2000 units, so a second cast runs from about
    // 1998 to 2002.
    if (cb.fraction * distance > kRefineBeyond) {
        // Along a very long ray the hit fraction loses float precision (a ray of 5e6 units
        // lands a few hundredths off); cast again over a short span around the hit.
        const b2Vec2 d(dir.x, dir.y);
        const b2Vec2 near = cb.point - kRefineSpan * d;
        const b2Vec2 far = cb.point + kRefineSpan * d;
        Closest fine;
        fine.self = this;
        fine.mask = layerMask;
        fine.triggers = triggers;
        b2_->RayCast(&fine, near, far);
        // The short cast can miss, for instance at a grazing corner; the coarse hit then stands.
        if (fine.fixture) {
            cb.fixture = fine.fixture;
            cb.point = fine.point;
            cb.normal = fine.normal;
        }
    }
    RaycastHit hit;
    hit.point = {cb.point.x, cb.point.y};
    hit.normal = {cb.normal.x, cb.normal.y};
    // Measured from the final point, since the fraction of the first cast does not reflect the
    // refined position. The fraction is then derived from it to keep the two consistent.
    hit.distance = Vec2::dot(hit.point - origin, dir);
    hit.fraction = hit.distance / distance;
    hit.collider = colliderOf(cb.fixture);
    return hit;
}

int PhysicsWorld::raycastAll(Vec2 origin, Vec2 direction, float distance,
                             std::vector<RaycastHit>& out, std::uint32_t layerMask,
                             QueryTriggers triggers) {
    out.clear();
    const Vec2 dir = direction.normalized();
    distance = clampDistance(distance);
    // Colliders around the origin are entered first, at distance 0, so the ray callback below
    // finds them in the list and does not add them again.
    if (queriesStartInColliders_ || distance <= kTinyDistance) {
        overlapPointAll(origin, queryScratch_, layerMask, triggers);
        for (Collider* c : queryScratch_) {
            RaycastHit hit;
            hit.point = origin;
            hit.normal = -dir;
            hit.collider = c;
            out.push_back(hit);
        }
    }
    if (distance > kTinyDistance && (dir.x != 0 || dir.y != 0)) {
        struct All final : b2RayCastCallback {
            const PhysicsWorld* self;
            std::uint32_t mask;
            QueryTriggers triggers;
            float distance;
            std::vector<RaycastHit>* out;
            float ReportFixture(b2Fixture* f, const b2Vec2& p, const b2Vec2& n, float t) override {
                if (!self->accepts(f, mask, triggers)) return -1;
                Collider* c = colliderOf(f);
                // One hit per collider (a capsule has three fixtures): the nearest.
                for (RaycastHit& h : *out) {
                    if (h.collider != c) continue;
                    // An entry at distance 0 means the ray began inside that collider and must
                    // stay. Otherwise the smaller fraction wins: with a capsule's fixtures hit at
                    // 0.5 and 0.2, the entry ends at 0.2.
                    if (t < h.fraction && h.distance > 0) {
                        h = {{p.x, p.y}, {n.x, n.y}, t * distance, t, c};
                    }
                    return 1;
                }
                out->push_back({{p.x, p.y}, {n.x, n.y}, t * distance, t, c});
                // Returning 1 keeps the ray at full length; returning t, as the closest-hit cast
                // does, would cut off the colliders behind this one.
                return 1;
            }
        };
        All cb;
        cb.self = this;
        cb.mask = layerMask;
        cb.triggers = triggers;
        cb.distance = distance;
        cb.out = &out;
        b2_->RayCast(&cb, b2Vec2(origin.x, origin.y),
                     b2Vec2(origin.x + dir.x * distance, origin.y + dir.y * distance));
    }
    // Box2D reports hits in tree order, so they are sorted here. Stability keeps equal distances,
    // such as several colliders around the origin, in the order they were found.
    std::stable_sort(out.begin(), out.end(), [](const RaycastHit& a, const RaycastHit& b) {
        return a.distance < b.distance;
    });
    return static_cast<int>(out.size());
}

}  // namespace engine
