/*
 * Loops a falling tween for as long as the object is enabled: each completed fall calls Spawn()
 * again, which draws a new start, end, duration and delay.
 */
#include "game/world/enemies/meteor.h"

#include "engine/core/inspect.h"
#include "engine/core/service_registry.h"
#include "engine/core/world.h"
#include "engine/tween/tween.h"

namespace zoomaloo {

engine::Random& Meteor::random() {
    auto* shared = engine::findService<engine::Random>(world());
    return shared ? *shared : ownRandom_;
}

void Meteor::onEnable() {
    Spawn();
}

void Meteor::onDisable() {
    // Without this the tween could keep moving the hidden object, and its completion, which holds
    // `this`, would start further falls.
    engine::tween::kill(transform());
}

void Meteor::Spawn() {
    transform().setLocalPosition({random().range(5.0f, 15.0f), kStartY, 0});
    const engine::Vec3 to{random().range(-15.0f, -10.0f), kEndY, 0};
    const auto seconds = static_cast<float>(random().range(3, 6));
    const auto delay = static_cast<float>(random().range(1, 3));
    engine::tween::moveLocal(transform(), to, seconds).setDelay(delay).onComplete([this] {
        Spawn();
    });
}

void Meteor::inspect(engine::Inspector& in) {
    in.op("Spawn", [this] { Spawn(); });
}

}  // namespace zoomaloo
