/*
 * Creates tweens and forwards control calls to the TweenSystem of the right world. A creating call
 * finds the system, asks it for a record, fills in the target and the means of writing it, and
 * returns a handle on which further settings can be chained. The owner ties a tween to an object,
 * while the key, usually the address of what is animated, lets later calls find it. Except for
 * value tweens, which are given their start, no start value is stored here. Component overloads
 * build on the object ones and then narrow the owner.
 */
#include "engine/tween/tween.h"

#include <cassert>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"

namespace engine::tween {

namespace {

// Bit i selects element i of the record's target array: x, y, z or r, g, b sit in 0 to 2 and alpha
// in 3, hence 8 for alpha alone and 15 for a whole colour.
constexpr std::uint8_t kX = 1, kY = 2, kXYZ = 7, kAlpha = 8, kRGBA = 15;

// Leaves to[3] untouched, which is fine for the axis masks used with vectors, as none of them has
// bit 8.
void setTo(TweenRecord& r, Vec3 v) {
    r.to[0] = v.x;
    r.to[1] = v.y;
    r.to[2] = v.z;
}

void setTo(TweenRecord& r, Color c) {
    r.to[0] = c.r;
    r.to[1] = c.g;
    r.to[2] = c.b;
    r.to[3] = c.a;
}

// Transform tweens: named by the transform, bound to its object, writing the masked axes.
TweenHandle transformTween(Transform& t, TweenKind kind, std::uint8_t axes, Vec3 target,
                           float duration, bool relative = false) {
    TweenSystem& system = TweenSystem::of(t.gameObject().world());
    // The transform's address is the key, which is what kill and isTweening for a transform look
    // up.
    TweenHandle h = system.create(kind, duration, &t.gameObject(), &t);
    TweenRecord& r = *system.recordOf(h);
    r.transform = &t;
    r.axes = axes;
    // When set, the target is a distance from the start and not an end value.
    r.relative = relative;
    setTo(r, target);
    return h;
}

// A non-null ref makes a tween that works on the colour directly. With null the record is of the
// accessor kind, and the caller still has to fill in getColor and setColor, as accessColor does.
TweenHandle colorTween(TweenSystem& system, GameObject* owner, const void* key, Color* ref,
                       std::uint8_t axes, Color target, float duration) {
    TweenHandle h =
        system.create(ref ? TweenKind::ColorRef : TweenKind::ColorAccess, duration, owner, key);
    TweenRecord& r = *system.recordOf(h);
    r.colorRef = ref;
    r.axes = axes;
    setTo(r, target);
    return h;
}

TweenHandle accessColor(World& world, ColorAccessor access, std::uint8_t axes, Color target,
                        float duration) {
    assert(access.get && access.set && "a colour accessor needs both get and set");
    TweenSystem& system = TweenSystem::of(world);
    // The most specific identity wins: an explicit key, then the component, then the owner. An
    // accessor with a component but no key is therefore found by the component's address and not
    // by its object's.
    const void* key = access.key         ? access.key
                      : access.component ? static_cast<const void*>(access.component)
                                         : static_cast<const void*>(access.owner);
    TweenHandle h = colorTween(system, access.owner, key, nullptr, axes, target, duration);
    TweenRecord& r = *system.recordOf(h);
    // Checked before anything is moved out of the accessor. The record exists by now, so it is
    // killed, and it is not touched again afterwards.
    if (!access.get || !access.set) {
        system.kill(h.id());  // release builds: an inert handle instead of a crash
        return h;
    }
    // Only the two functions are moved from; access.component is still read below.
    r.getColor = std::move(access.get);
    r.setColor = std::move(access.set);
    if (access.component) system.bindComponent(r, access.component);
    return h;
}

// There is no animated address, so the key is null and the tween is reached through its id or its
// owner.
TweenHandle valueTween(TweenSystem& system, GameObject* owner, TweenKind kind, double from,
                       double to, float duration) {
    TweenHandle h = system.create(kind, duration, owner, nullptr);
    TweenRecord& r = *system.recordOf(h);
    r.from[0] = static_cast<float>(from);
    r.to[0] = static_cast<float>(to);
    // Kept as double as well because a float holds whole numbers exactly only up to 2^24: 16777217
    // would become 16777216, whereas a double holds any 32-bit int.
    r.ifrom = from;
    r.ito = to;
    // Both ends are given, so there is no current value to start from.
    r.fromSet = true;
    return h;
}

}  // namespace

// ---- Transforms -------------------------------------------------------------------------------

TweenHandle moveTo(Transform& t, Vec3 target, float duration) {
    return transformTween(t, TweenKind::Position, kXYZ, target, duration);
}
// The zeros for y and z are fillers: the mask holds only the x bit, so those axes stay free for
// other tweens.
TweenHandle moveX(Transform& t, float x, float duration) {
    return transformTween(t, TweenKind::Position, kX, {x, 0, 0}, duration);
}
TweenHandle moveY(Transform& t, float y, float duration) {
    return transformTween(t, TweenKind::Position, kY, {0, y, 0}, duration);
}
// The final true marks the vector as a delta, so a delta of {0, 0, 0} means no movement and not a
// move to the origin.
TweenHandle moveBy(Transform& t, Vec3 delta, float duration) {
    return transformTween(t, TweenKind::Position, kXYZ, delta, duration, true);
}
TweenHandle moveLocal(Transform& t, Vec3 target, float duration) {
    return transformTween(t, TweenKind::LocalPosition, kXYZ, target, duration);
}
TweenHandle moveLocalX(Transform& t, float x, float duration) {
    return transformTween(t, TweenKind::LocalPosition, kX, {x, 0, 0}, duration);
}
TweenHandle moveLocalY(Transform& t, float y, float duration) {
    return transformTween(t, TweenKind::LocalPosition, kY, {0, y, 0}, duration);
}
TweenHandle moveLocalBy(Transform& t, Vec3 delta, float duration) {
    return transformTween(t, TweenKind::LocalPosition, kXYZ, delta, duration, true);
}
// The angle is a single number kept in element 0, so the mask is kX although the turn is about z.
TweenHandle rotateTo(Transform& t, float zDegrees, float duration) {
    return transformTween(t, TweenKind::RotationZ, kX, {zDegrees, 0, 0}, duration);
}
TweenHandle rotateLocalTo(Transform& t, float zDegrees, float duration) {
    return transformTween(t, TweenKind::LocalRotationZ, kX, {zDegrees, 0, 0}, duration);
}
// Relative to the local angle. A delta of 360 stands for a full turn, which an absolute target
// could not express as a difference from the same angle.
TweenHandle rotateBy(Transform& t, float deltaDegrees, float duration) {
    return transformTween(t, TweenKind::LocalRotationZ, kX, {deltaDegrees, 0, 0}, duration, true);
}
TweenHandle rotateLocalEuler(Transform& t, Vec3 degrees, float duration) {
    return transformTween(t, TweenKind::LocalEuler, kXYZ, degrees, duration);
}
TweenHandle rotateLocalEulerBy(Transform& t, Vec3 deltaDegrees, float duration) {
    return transformTween(t, TweenKind::LocalEuler, kXYZ, deltaDegrees, duration, true);
}
TweenHandle scaleTo(Transform& t, Vec3 target, float duration) {
    return transformTween(t, TweenKind::LocalScale, kXYZ, target, duration);
}
// Spreads one factor over all three axes, so z is scaled too.
TweenHandle scaleTo(Transform& t, float uniform, float duration) {
    return transformTween(t, TweenKind::LocalScale, kXYZ, {uniform, uniform, uniform}, duration);
}
TweenHandle scaleX(Transform& t, float x, float duration) {
    return transformTween(t, TweenKind::LocalScale, kX, {x, 0, 0}, duration);
}
TweenHandle scaleY(Transform& t, float y, float duration) {
    return transformTween(t, TweenKind::LocalScale, kY, {0, y, 0}, duration);
}

// The vector is the strength of the punch, not a scale to end on; it travels in the same target
// fields, and the kind tells the two apart.
TweenHandle punchScale(Transform& t, Vec3 punch, float duration, int vibrato, float elasticity) {
    return transformTween(t, TweenKind::PunchScale, kXYZ, punch, duration)
        .setPunch(vibrato, elasticity);
}
TweenHandle punchPosition(Transform& t, Vec3 punch, float duration, int vibrato, float elasticity) {
    return transformTween(t, TweenKind::PunchPosition, kXYZ, punch, duration)
        .setPunch(vibrato, elasticity);
}

// ---- Colours and numbers ----------------------------------------------------------------------

TweenHandle colorTo(GameObject& owner, Color& color, Color target, float duration) {
    return colorTween(TweenSystem::of(owner.world()), &owner, &color, &color, kRGBA, target,
                      duration);
}
TweenHandle alphaTo(GameObject& owner, Color& color, float alpha, float duration) {
    // withAlpha fills in the current r, g and b, but the mask holds only alpha, so they are not
    // targets.
    return colorTween(TweenSystem::of(owner.world()), &owner, &color, &color, kAlpha,
                      color.withAlpha(alpha), duration);
}
TweenHandle colorTo(World& world, ColorAccessor access, Color target, float duration) {
    return accessColor(world, std::move(access), kRGBA, target, duration);
}
TweenHandle alphaTo(World& world, ColorAccessor access, float alpha, float duration) {
    // Black is a filler here too; only the alpha bit is set, so the accessor's own r, g and b are
    // not driven towards 0.
    return accessColor(world, std::move(access), kAlpha, Color{0, 0, 0, alpha}, duration);
}

// Like the colour version, keyed by the address of the number: kill(world, &value) stops it, and
// the number must not move or die before the tween ends.
TweenHandle floatTo(GameObject& owner, float& value, float target, float duration) {
    TweenSystem& system = TweenSystem::of(owner.world());
    TweenHandle h = system.create(TweenKind::FloatRef, duration, &owner, &value);
    TweenRecord& r = *system.recordOf(h);
    r.floatRef = &value;
    r.axes = kX;
    r.to[0] = target;
    return h;
}

TweenHandle floatTo(World& world, FloatAccessor access, float target, float duration) {
    assert(access.get && access.set && "a float accessor needs both get and set");
    TweenSystem& system = TweenSystem::of(world);
    // Same order of preference as in accessColor, so tweens of a float and of a colour on one
    // component, both without an explicit key, share a key and are killed together by it.
    const void* key = access.key         ? access.key
                      : access.component ? static_cast<const void*>(access.component)
                                         : static_cast<const void*>(access.owner);
    TweenHandle h = system.create(TweenKind::FloatAccess, duration, access.owner, key);
    TweenRecord& r = *system.recordOf(h);
    // With asserts compiled out, a half-filled accessor ends here, and the caller gets a handle to
    // a killed tween.
    if (!access.get || !access.set) {
        system.kill(h.id());
        return h;
    }
    r.getFloat = std::move(access.get);
    r.setFloat = std::move(access.set);
    r.axes = kX;
    r.to[0] = target;
    // Needed besides the key: the key only finds the tween, while this ties it to the component.
    if (access.component) system.bindComponent(r, access.component);
    return h;
}

// Without an owner no object's end stops the tween, so whatever onUpdate captures must outlive it
// or the caller must kill it by id.
TweenHandle value(World& world, float from, float to, float duration,
                  std::function<void(float)> onUpdate) {
    return valueTween(TweenSystem::of(world), nullptr, TweenKind::Value, from, to, duration)
        .onUpdate(std::move(onUpdate));
}
TweenHandle value(GameObject& owner, float from, float to, float duration,
                  std::function<void(float)> onUpdate) {
    return valueTween(TweenSystem::of(owner.world()), &owner, TweenKind::Value, from, to, duration)
        .onUpdate(std::move(onUpdate));
}
// Whole numbers go out through onUpdateInt; the ends pass through valueTween as doubles and so
// arrive exact.
TweenHandle valueInt(World& world, int from, int to, float duration,
                     std::function<void(int)> onUpdate) {
    return valueTween(TweenSystem::of(world), nullptr, TweenKind::ValueInt, from, to, duration)
        .onUpdateInt(std::move(onUpdate));
}
TweenHandle valueInt(GameObject& owner, int from, int to, float duration,
                     std::function<void(int)> onUpdate) {
    return valueTween(TweenSystem::of(owner.world()), &owner, TweenKind::ValueInt, from, to,
                      duration)
        .onUpdateInt(std::move(onUpdate));
}

// A tween of zero length that writes nothing: the delay does the waiting, and fn runs as its
// completion callback.
TweenHandle delayedCall(World& world, float delay, std::function<void()> fn) {
    return TweenSystem::of(world)
        .create(TweenKind::Delay, 0, nullptr, nullptr)
        .setDelay(delay)
        .onComplete(std::move(fn));
}
// The owner makes the pending call part of the object's tweens, so kill(object) also covers it.
TweenHandle delayedCall(GameObject& owner, float delay, std::function<void()> fn) {
    return TweenSystem::of(owner.world())
        .create(TweenKind::Delay, 0, &owner, nullptr)
        .setDelay(delay)
        .onComplete(std::move(fn));
}

// Created for the object first, then setOwner narrows it to the component. The key is still the
// colour's address, so kill(world, &color) works the same for both overloads.
TweenHandle colorTo(Component& owner, Color& color, Color target, float duration) {
    return colorTo(owner.gameObject(), color, target, duration).setOwner(owner);
}
TweenHandle alphaTo(Component& owner, Color& color, float alpha, float duration) {
    return alphaTo(owner.gameObject(), color, alpha, duration).setOwner(owner);
}
TweenHandle floatTo(Component& owner, float& value, float target, float duration) {
    return floatTo(owner.gameObject(), value, target, duration).setOwner(owner);
}
TweenHandle value(Component& owner, float from, float to, float duration,
                  std::function<void(float)> onUpdate) {
    return value(owner.gameObject(), from, to, duration, std::move(onUpdate)).setOwner(owner);
}
TweenHandle valueInt(Component& owner, int from, int to, float duration,
                     std::function<void(int)> onUpdate) {
    return valueInt(owner.gameObject(), from, to, duration, std::move(onUpdate)).setOwner(owner);
}
// Suited to an fn that captures the component itself, since the call is then owned by that
// component and not just by its object.
TweenHandle delayedCall(Component& owner, float delay, std::function<void()> fn) {
    return delayedCall(owner.gameObject(), delay, std::move(fn)).setOwner(owner);
}

// ---- Control ----------------------------------------------------------------------------------

std::size_t kill(Transform& t) {
    return TweenSystem::of(t.gameObject().world()).killKey(&t);
}
std::size_t kill(GameObject& object) {
    return TweenSystem::of(object.world()).killObject(&object);
}
// The key must be the same address the tween was created with: the colour or number itself, the
// accessor's explicit key, or else its component or owner.
std::size_t kill(World& world, const void* key) {
    return TweenSystem::of(world).killKey(key);
}
bool kill(World& world, TweenId id) {
    return TweenSystem::of(world).kill(id);
}
// Covers every tween of this one world, owned or not; other worlds have their own system.
std::size_t cancelAll(World& world) {
    return TweenSystem::of(world).killAll();
}

// Queries do not add a system: a world without one has no tweens.
bool isTweening(const Transform& t) {
    // A missing system gives null, and the test before the call turns that into false.
    const auto* s = t.gameObject().world().system<TweenSystem>();
    return s && s->isTweeningKey(&t);
}
// Asks by owner, so it also sees value tweens and delayed calls, which have no key.
bool isTweening(const GameObject& object) {
    const auto* s = object.world().system<TweenSystem>();
    return s && s->isTweeningObject(&object);
}
bool isTweening(World& world, const void* key) {
    const auto* s = world.system<TweenSystem>();
    return s && s->isTweeningKey(key);
}
// Asks about one tween; an id stays with its tween, whereas a key may be shared by several.
bool isTweening(World& world, TweenId id) {
    const auto* s = world.system<TweenSystem>();
    return s && s->alive(id);
}

}  // namespace engine::tween
