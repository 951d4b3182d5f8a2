/*
 * Bobs two kinds of albatross on a sine of the game time around a remembered start height. Both
 * take that height and a random phase in start(), then work y out afresh each frame, so no error
 * builds up. The pooled one also retakes its start place whenever its spawner reports a completed
 * spawn, while the steered one lets its base class move it sideways before it adds the bob and the
 * tilt.
 */
#include "game/world/enemies/albatross.h"

#include <cmath>

#include "engine/core/clone_map.h"
#include "engine/core/inspect.h"
#include "engine/core/service_registry.h"
#include "engine/core/world.h"
#include "framework/pools/poolable_object.h"

namespace zoomaloo {

float albatrossPhase(engine::World& world) {
    auto* shared = engine::findService<engine::Random>(world);
    // The shared generator is preferred; the global one serves when none is registered.
    return (shared ? *shared : engine::globalRandom()).range(0.0f, 100.0f);
}

void AlbatrossNPC::onCreate() {
    poolable_ = getComponent<framework::PoolableObject>();
}

void AlbatrossNPC::start() {
    _startPosition = transform().position();
    _randomPhase = albatrossPhase(world());
}

void AlbatrossNPC::onEnable() {
    // The spawner moves a reused bird after activating it: its new start is known only then.
    if (poolable_)
        poolable_->onSpawnComplete(this, [this] { _startPosition = transform().position(); });
}

void AlbatrossNPC::onDisable() {
    // Pairs with the registration in onEnable, whose callback captures `this`; each activation
    // registers anew.
    if (poolable_) poolable_->componentRemoved(this);
}

void AlbatrossNPC::remapReferences(const engine::CloneMap& map) {
    engine::remapInspected(*this, map);  // the references inspect() lists
    poolable_ = nullptr;
}

void AlbatrossNPC::update() {
    HandleAlbatrossMovement();
}

void AlbatrossNPC::HandleAlbatrossMovement() {
    const auto t = static_cast<float>(time().time());
    // Starts from the current position so that x and z set by others survive; only y is replaced.
    _newPosition = transform().position();
    // With start y 3, amplitude 2, frequency 2 and t + phase = 0.785, y is 3 + 2 × sin(1.57),
    // about 5.
    _newPosition.y = _startPosition.y + Amplitude * std::sin(Frequency * (t + _randomPhase));
    transform().setPosition(_newPosition);
}

void AlbatrossNPC::inspect(engine::Inspector& in) {
    in.field("Amplitude", Amplitude);
    in.field("Frequency", Frequency);
    in.field("_startPosition", _startPosition);
    in.field("_newPosition", _newPosition);
    in.field("_randomPhase", _randomPhase);
    in.op("HandleAlbatrossMovement", [this] { HandleAlbatrossMovement(); });
}

AlbatrossController::AlbatrossController() {
    MoveSpeed = 5;
    ConfineToDeathBounds = true;
    BoundsMargin = 10;
}

void AlbatrossController::start() {
    FreeMovingCharacter::start();
    _startPosition = transform().position();
    _randomPhase = albatrossPhase(world());
}

void AlbatrossController::update() {
    FreeMovingCharacter::update();
    HandleAlbatrossMovement();
}

void AlbatrossController::HandleAlbatrossMovement() {
    const auto t = static_cast<float>(time().time());
    engine::Vec3 p = transform().position();
    // There is no amplitude factor here: y stays within 1 of the start height.
    p.y = _startPosition.y + std::sin(Frequency * (t + _randomPhase));
    transform().setPosition(p);
    if (AlbatrossBody) {
        engine::Vec3 e = AlbatrossBody->transform().localEulerAngles();
        // At the default maximum, right (1) gives -45 and left (-1) gives 45; on release the tilt
        // returns to 0 at once, without easing.
        e.z = -(_currentMovement * MaximumAlbatrossRotation);
        AlbatrossBody->transform().setLocalEulerAngles(e);
    }
}

void AlbatrossController::remapReferences(const engine::CloneMap& map) {
    FreeMovingCharacter::remapReferences(map);
    AlbatrossBody = map.remap(AlbatrossBody);
}

void AlbatrossController::inspect(engine::Inspector& in) {
    FreeMovingCharacter::inspect(in);
    in.field("AlbatrossBody", AlbatrossBody);
    in.field("MaximumAlbatrossRotation", MaximumAlbatrossRotation);
    in.field("Frequency", Frequency);
    in.field("_startPosition", _startPosition);
    in.field("_randomPhase", _randomPhase);
    in.op("HandleAlbatrossMovement", [this] { HandleAlbatrossMovement(); });
}

}  // namespace zoomaloo
