#include "engine/physics/static_body_move.h"

#include <box2d/b2_body.h>
#include <box2d/b2_broad_phase.h>
#include <box2d/b2_contact_manager.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_world.h>

namespace engine {

namespace {

// Box2D keeps a body's pose and a fixture's broad-phase entries to itself. An explicit
// instantiation may name private members, so each Reach below hands out a pointer to one.
template <class Tag, typename Tag::Type Member>
struct Reach {
    friend typename Tag::Type reach(Tag /*tag*/) { return Member; }
};
struct BodyPose {
    using Type = b2Transform b2Body::*;
    friend Type reach(BodyPose);
};
struct BodySweep {
    using Type = b2Sweep b2Body::*;
    friend Type reach(BodySweep);
};
struct FixtureProxies {
    using Type = b2FixtureProxy* b2Fixture::*;
    friend Type reach(FixtureProxies);
};
struct FixtureProxyCount {
    using Type = int32 b2Fixture::*;
    friend Type reach(FixtureProxyCount);
};
template struct Reach<BodyPose, &b2Body::m_xf>;
template struct Reach<BodySweep, &b2Body::m_sweep>;
template struct Reach<FixtureProxies, &b2Fixture::m_proxies>;
template struct Reach<FixtureProxyCount, &b2Fixture::m_proxyCount>;

}  // namespace

bool moveStaticBody(b2Body& body, const b2Vec2& position, float angle) {
    b2Transform& xf = body.*reach(BodyPose{});
    b2Sweep& sweep = body.*reach(BodySweep{});
    b2Vec2 move = position - xf.p;
    if (move.LengthSquared() > kPredictedMove * kPredictedMove) move.SetZero();

    // The pose, as SetTransform sets it (an unturned body needs no sines).
    if (angle == 0) {
        xf.q.s = angle;
        xf.q.c = 1;
    } else {
        xf.q.Set(angle);
    }
    xf.p = position;
    sweep.c = b2Mul(xf, sweep.localCenter);
    sweep.a = angle;
    sweep.c0 = sweep.c;
    sweep.a0 = angle;

    b2BroadPhase& broadPhase =
        const_cast<b2ContactManager&>(body.GetWorld()->GetContactManager()).m_broadPhase;
    bool remade = false;
    for (b2Fixture* f = body.GetFixtureList(); f; f = f->GetNext()) {
        b2FixtureProxy* proxies = f->*reach(FixtureProxies{});
        const int32 count = f->*reach(FixtureProxyCount{});
        const b2Shape* shape = f->GetShape();
        for (int32 i = 0; i < count; ++i) {
            b2FixtureProxy& proxy = proxies[i];
            shape->ComputeAABB(&proxy.aabb, xf, proxy.childIndex);
            // Pairs exist for every box the filed one overlaps: while it holds the shape they
            // stay right, and contacts are worked out from the shapes themselves.
            if (broadPhase.GetFatAABB(proxy.proxyId).Contains(proxy.aabb)) continue;
            broadPhase.MoveProxy(proxy.proxyId, proxy.aabb, move);
            remade = true;
        }
    }
    return remade;
}

}  // namespace engine
