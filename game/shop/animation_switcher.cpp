/*
 * Keeps a displayed model alive with three loops started on enabling: blinking, random actions
 * and, outside the AR scene, a simulated turn. Each loop schedules its own next round, so
 * onDisable has to stop tweens, delayed calls and routines alike. In the AR scene the turn is
 * replaced by update(), which rotates the model by the pointer's drag. The scale and rotation at
 * rest are remembered and put back on disabling.
 */
#include "game/shop/animation_switcher.h"

#include <cmath>

#include "engine/animation/animator.h"
#include "engine/core/inspect.h"
#include "engine/core/scene_manager.h"
#include "engine/core/service_registry.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/random/random.h"
#include "engine/tween/tween.h"
#include "game/shop/reward_box.h"
#include "game/shop/roster.h"

namespace zoomaloo {

namespace {
constexpr float kTurnSeconds = 10;
constexpr float kDegreesToRadians = 3.14159265f / 180.0f;
}  // namespace

void AnimationSwitcher::onCreate() {
    // The turning point: the parent's place (the model stands at its centre).
    const engine::GameObject* parent = gameObject().parent();
    pivot_ = parent ? parent->transform().position() : transform().position();
    // Taken once, before a turn has touched the scale, because turn() uses its x as the full
    // width.
    restScale_ = transform().localScale();
}

void AnimationSwitcher::onEnable() {
    restEuler_ = transform().localEulerAngles();
    inAR_ = world().scenes().activeScene() == "ARPrototype";
    blink();
    SwitchAnimRandomly();
    if (!inAR_) turn();
}

void AnimationSwitcher::onDisable() {
    // All three kinds of pending work must end before the pose is restored: a tween step would
    // change the scale again, and a leftover call or routine would run beside the new loop after
    // the next enabling.
    engine::tween::kill(gameObject());
    cancelInvoke();
    stopAllRoutines();
    transform().setLocalEulerAngles(restEuler_);
    transform().setLocalScale(restScale_);
    dragging_ = false;
}

void AnimationSwitcher::blink() {
    if (auto* a = getComponent<engine::Animator>()) a->setTrigger("CanBlink");
    // The upper bound is exclusive, so the next blink comes after 2, 3 or 4 seconds.
    invoke("CanBlink", static_cast<float>(shop::randomOf(world()).range(2, 5)),
           [this] { blink(); });
}

void AnimationSwitcher::turn() {
    // A flat picture turning about its vertical axis: its width follows the cosine of the
    // angle, through edge-on to its back and round again.
    const float width = restScale_.x;
    engine::tween::value(gameObject(), 0, 360, kTurnSeconds, [this, width](float degrees) {
        engine::Vec3 s = transform().localScale();
        // At 60 degrees the picture has half its width, at 90 none, at 180 the full width
        // mirrored, and at 360 it is back at rest. Only x is replaced; y and z keep their current
        // values.
        s.x = width * std::cos(degrees * kDegreesToRadians);
        transform().setLocalScale(s);
    }).onComplete([this] { invoke("Turn", 0.1f, [this] { turn(); }); });
}

void AnimationSwitcher::SwitchAnimation() {
    if (auto* a = getComponent<engine::Animator>())
        a->setInt("AnimationCount", shop::randomOf(world()).range(0, 11));
}

void AnimationSwitcher::SwitchAnimRandomly() {
    startRoutine([](AnimationSwitcher* self) -> engine::Routine {
        const int wait = shop::randomOf(self->world()).range(5, 10);
        for (int i = 0; i < wait; ++i)
            co_await engine::WaitForSeconds{1};
        if (auto* a = self->getComponent<engine::Animator>()) a->setTrigger("Action");
        self->SwitchAnimation();
        // The next round starts through a delayed call, so this routine ends instead of nesting a
        // new one inside itself.
        self->invoke("SwitchAnimRandomly", 0.1f, [self] { self->SwitchAnimRandomly(); });
    }(this));
}

void AnimationSwitcher::update() {
    if (!inAR_) return;
    auto* input = engine::findService<engine::Input>(world());
    if (!input) return;
    const engine::Vec2 p = input->pointerPosition();
    if (!input->pointerHeld()) {
        // Forgetting the drag on release makes the next press only record its position, so the
        // model does not jump by the distance between two touches.
        dragging_ = false;
        return;
    }
    if (dragging_ && p.x != lastPointer_.x) {
        // Round the downward axis through the pivot: a drag to the right turns it right.
        const float degrees = (p.x - lastPointer_.x) * speed * world().time().deltaTime();
        engine::Vec3 e = transform().localEulerAngles();
        e.y -= degrees;
        transform().setLocalEulerAngles(e);
    }
    lastPointer_ = p;
    dragging_ = true;
}

void AnimationSwitcher::inspect(engine::Inspector& in) {
    in.field("speed", speed);
    in.op("SwitchAnimation", [this] { SwitchAnimation(); });
    in.op("SwitchAnimRandomly", [this] { SwitchAnimRandomly(); });
}

ARModelList defaultARModelList() {
    ARModelList list;
    for (int i = 0; i < shop::kRosterSize; ++i) {
        // Pushed in roster order, so the position in the list is the roster index.
        list.arModelList.push_back(shop::hooflingSprite(i, "idle"));
    }
    return list;
}

}  // namespace zoomaloo
