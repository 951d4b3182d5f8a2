#pragma once

#include <functional>

#include "engine/core/math.h"
#include "engine/tween/easing.h"
#include "engine/tween/tween_handle.h"
#include "engine/tween/tween_system.h"
#include "engine/tween/tween_types.h"

namespace engine {

class World;
class GameObject;
class Component;
class Transform;

// The tween functions. Each makes one tween in the target's world (adding the world's
// TweenSystem on first use) and returns its handle for configuration:
//   tween::scaleTo(button, 0.9f, 1).setFrom(0.0f).setEase(Ease::OutBounce).setDelay(0.3f);
// Transform tweens are named by the transform and bound to its object: they end, without their
// complete callback, when the object is destroyed. Nothing is stopped by deactivation; call
// tween::kill(object) from onDisable where that is wanted.
namespace tween {

// ---- Transforms ---------------------------------------------------------------------------------
// World position.
TweenHandle moveTo(Transform& t, Vec3 target, float duration);
TweenHandle moveX(Transform& t, float x, float duration);
TweenHandle moveY(Transform& t, float y, float duration);
// World position, by a change from where the object is when the tween starts.
TweenHandle moveBy(Transform& t, Vec3 delta, float duration);
// Position relative to the parent.
TweenHandle moveLocal(Transform& t, Vec3 target, float duration);
TweenHandle moveLocalX(Transform& t, float x, float duration);
TweenHandle moveLocalY(Transform& t, float y, float duration);
TweenHandle moveLocalBy(Transform& t, Vec3 delta, float duration);
// The z angle in degrees, taken literally: 0 to 360 turns once round (no shortest way).
TweenHandle rotateTo(Transform& t, float zDegrees, float duration);
TweenHandle rotateLocalTo(Transform& t, float zDegrees, float duration);
TweenHandle rotateBy(Transform& t, float deltaDegrees, float duration);
// All three local Euler angles (a display model turning about its vertical axis), literally.
TweenHandle rotateLocalEuler(Transform& t, Vec3 degrees, float duration);
TweenHandle rotateLocalEulerBy(Transform& t, Vec3 deltaDegrees, float duration);
// Local scale.
TweenHandle scaleTo(Transform& t, Vec3 target, float duration);
TweenHandle scaleTo(Transform& t, float uniform, float duration);
TweenHandle scaleX(Transform& t, float x, float duration);
TweenHandle scaleY(Transform& t, float y, float duration);
// Shakes the local scale (or position) by `punch` around its value and returns to it exactly;
// `vibrato` swings, `elasticity` (0..1) how far they go back past the start. Ease is ignored.
TweenHandle punchScale(Transform& t, Vec3 punch, float duration, int vibrato = 10,
                       float elasticity = 1);
TweenHandle punchPosition(Transform& t, Vec3 punch, float duration, int vibrato = 10,
                          float elasticity = 1);

// ---- Colours and numbers ------------------------------------------------------------------------
// A Color field owned by `owner` (the tween ends with it); named by the field's address.
TweenHandle colorTo(GameObject& owner, Color& color, Color target, float duration);
TweenHandle alphaTo(GameObject& owner, Color& color, float alpha, float duration);
// A colour behind an accessor pair (sprites, images, texts plug in here).
TweenHandle colorTo(World& world, ColorAccessor access, Color target, float duration);
TweenHandle alphaTo(World& world, ColorAccessor access, float alpha, float duration);
// A float field or accessor (fill amounts, a camera's view size).
TweenHandle floatTo(GameObject& owner, float& value, float target, float duration);
TweenHandle floatTo(World& world, FloatAccessor access, float target, float duration);

// From `from` to `to`, handing each frame's value to onUpdate. The World forms are bound to
// nothing and end with the scene; the GameObject forms end with the owner.
TweenHandle value(World& world, float from, float to, float duration,
                  std::function<void(float)> onUpdate);
TweenHandle value(GameObject& owner, float from, float to, float duration,
                  std::function<void(float)> onUpdate);
// Whole numbers, rounded to nearest on the way and exact at the end (count-up texts).
TweenHandle valueInt(World& world, int from, int to, float duration,
                     std::function<void(int)> onUpdate);
TweenHandle valueInt(GameObject& owner, int from, int to, float duration,
                     std::function<void(int)> onUpdate);
// A timer: onComplete after `delay` seconds (scaled unless set otherwise).
TweenHandle delayedCall(World& world, float delay, std::function<void()> fn);
TweenHandle delayedCall(GameObject& owner, float delay, std::function<void()> fn);

// The same bound to a component: they end when it (or its object) is destroyed, which is what a
// component wants when its callbacks capture `this` or the colour is one of its fields.
TweenHandle colorTo(Component& owner, Color& color, Color target, float duration);
TweenHandle alphaTo(Component& owner, Color& color, float alpha, float duration);
TweenHandle floatTo(Component& owner, float& value, float target, float duration);
TweenHandle value(Component& owner, float from, float to, float duration,
                  std::function<void(float)> onUpdate);
TweenHandle valueInt(Component& owner, int from, int to, float duration,
                     std::function<void(int)> onUpdate);
TweenHandle delayedCall(Component& owner, float delay, std::function<void()> fn);

// ---- Control ------------------------------------------------------------------------------------
// Ends tweens without their complete callbacks; return how many ended.
std::size_t kill(Transform& t);                   // the transform's tweens
std::size_t kill(GameObject& object);             // every tween bound to the object
std::size_t kill(World& world, const void* key);  // tweens named by a colour, accessor key...
bool kill(World& world, TweenId id);
std::size_t cancelAll(World& world);

[[nodiscard]] bool isTweening(const Transform& t);
[[nodiscard]] bool isTweening(const GameObject& object);
[[nodiscard]] bool isTweening(World& world, const void* key);
[[nodiscard]] bool isTweening(World& world, TweenId id);

}  // namespace tween
}  // namespace engine
