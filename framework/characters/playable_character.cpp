/*
 * Runs a playable character's per-frame upkeep. Each update measures the distance to the ground,
 * derives the grounded state from it, passes that to the animator, steers the body back towards
 * its starting x and finally asks the death callback. The body, collider and animator are looked
 * up once and cached, and the steps that use them cope with their absence. Physics callbacks are
 * forwarded to the enter and exit hooks with the other object.
 */
#include "framework/characters/playable_character.h"

#include <algorithm>

#include "engine/animation/animator.h"
#include "engine/core/clone_map.h"
#include "engine/core/inspect.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody2d.h"
#include "framework/core/game_manager.h"

namespace framework {

void PlayableCharacter::onCreate() {
    Initialize();
}

void PlayableCharacter::Initialize() {
    rigidbody_ = getComponent<engine::Rigidbody2D>();
    collider_ = getComponent<engine::Collider>();
    animator_ = getComponent<engine::Animator>();
}

void PlayableCharacter::start() {
    // A zero position counts as not set, so a start position given beforehand is kept and
    // otherwise the current one is taken.
    if (_initialPosition == engine::Vec3{}) _initialPosition = transform().position();
    // A state machine added after the character was made.
    if (!animator_) animator_ = getComponent<engine::Animator>();
}

void PlayableCharacter::remapReferences(const engine::CloneMap& map) {
    engine::remapInspected(*this, map);  // the references inspect() lists
    // A copy finds its own body and collider when it is created.
    rigidbody_ = nullptr;
    collider_ = nullptr;
    animator_ = nullptr;
    // Found anew by the next ComputeDistanceToTheGround.
    _ground = nullptr;
}

// Without a collider this is a box of 1 by 1 unit around the object, since the second value holds
// half sizes. The ground and death checks then still have something to work with.
engine::Bounds PlayableCharacter::GetPlayableCharacterBounds() const {
    if (collider_) return collider_->bounds();
    return {transform().position(), {0.5f, 0.5f, 0}};
}

// The order matters: the grounded test reads the distance just measured, and the animator gets
// this frame's grounded state rather than the last one's.
void PlayableCharacter::update() {
    ComputeDistanceToTheGround();
    _grounded = DetermineIfGroudedConditionsAreMet();
    if (UseDefaultAnimationUpdate) UpdateAnimator();
    ResetPosition();
    CheckDeathConditions();
}

// Leaves DistanceToTheGround at -1 and _ground null when there is no physics system, no "Ground"
// layer or no hit, so results of an earlier frame never linger.
void PlayableCharacter::ComputeDistanceToTheGround() {
    DistanceToTheGround = -1;
    _ground = nullptr;
    auto* physics = world().system<engine::PhysicsWorld>();
    if (!physics) return;
    const engine::Bounds b = GetPlayableCharacterBounds();
    const engine::Vec3 lo = b.min();
    const engine::Vec3 hi = b.max();
    _raycastLeftOrigin = {lo.x, lo.y, 0};
    _raycastRightOrigin = {hi.x, lo.y, 0};
    const int ground = world().layers().index("Ground");
    // One bit per layer: index 8 gives 256. A missing layer gives 0, and then no ray is cast.
    const std::uint32_t mask = ground >= 0 ? (1u << ground) : 0u;
    if (mask == 0) return;
    // Rays start at the box's bottom corners; the distance below is measured from the centre
    // line so that the grounded test can subtract half the height.
    const float halfHeight = b.extents.y;
    float best = -1;
    for (engine::Vec3 origin : {_raycastLeftOrigin, _raycastRightOrigin}) {
        // Takes only x from the corner and starts at the height of the box's centre, so a box sunk
        // slightly into the ground still has its ray start above the surface. Adding halfHeight to
        // the length makes the ray reach the configured distance below the feet.
        const engine::Vec2 start{origin.x, b.center.y};
        auto hit =
            physics->raycast(start, {0, -1}, _distanceToTheGroundRaycastLength + halfHeight, mask);
        // Keeps the nearer of the two hits, so a character with one side over a ledge still counts
        // as standing. A negative best means nothing was hit so far, and it becomes the -1 result
        // if both rays miss.
        if (hit && (best < 0 || hit->distance < best)) {
            best = hit->distance;
            _ground = &hit->gameObject();
        }
    }
    DistanceToTheGround = best;
}

// Compares the gap under the feet with the tolerance. With a box 1 unit high and a distance of
// 0.52 the gap is 0.02, which is grounded for a tolerance of 0.05. The -1 must be ruled out first,
// as it would otherwise pass as a negative gap.
bool PlayableCharacter::DetermineIfGroudedConditionsAreMet() {
    if (DistanceToTheGround == -1) return false;
    const float halfHeight = GetPlayableCharacterBounds().extents.y;
    return DistanceToTheGround - halfHeight < GroundDistanceTolerance;
}

void PlayableCharacter::UpdateAnimator() {
    if (animator_) UpdateAnimationParameters();
}

// Uses animator_ unchecked; UpdateAnimator makes sure it is there before calling.
void PlayableCharacter::UpdateAnimationParameters() {
    // Parameters the state machine lacks are skipped by the animator.
    animator_->setBool("Grounded", _grounded);
    if (rigidbody_) animator_->setFloat("VerticalSpeed", rigidbody_->velocity().y);
}

void PlayableCharacter::ResetPosition() {
    if (!ShouldResetPosition || !rigidbody_) return;
    if (auto* gm = GameManager::instance(); gm && gm->status() == GameStatus::MainMenu) return;
    const engine::Vec2 v = rigidbody_->velocity();
    // The speed is proportional to the offset, so it fades out on arrival: with a factor of 0.5, a
    // start x of -3 and a current x of -5 it is 1 to the right. The vertical speed is passed
    // through so that jumps and falls go on undisturbed.
    rigidbody_->setVelocity(
        {ResetPositionSpeed * (_initialPosition.x - transform().position().x), v.y});
}

void PlayableCharacter::CheckDeathConditions() {
    // Needs both callbacks to have an effect. Nothing here remembers a death, so onDeath runs on
    // each update for as long as deathCheck holds.
    if (deathCheck && deathCheck(GetPlayableCharacterBounds()) && onDeath) onDeath(*this);
}

// Keeps the object, so it can be activated again, while Die destroys it.
void PlayableCharacter::Disable() {
    gameObject().setActive(false);
}

void PlayableCharacter::Die() {
    world().destroy(&gameObject());
}

void PlayableCharacter::DisableCollisions() {
    if (collider_) collider_->setEnabled(false);
}

void PlayableCharacter::EnableCollisions() {
    if (collider_) collider_->setEnabled(true);
}

void PlayableCharacter::ShouldPauseAnimation(bool pause) {
    // Resuming sets the speed to 1, not to whatever it was before the pause.
    if (animator_) animator_->setSpeed(pause ? 0.0f : 1.0f);
}

void PlayableCharacter::onTriggerEnter(engine::Collider& other) {
    TriggerEnter(other.gameObject());
}
void PlayableCharacter::onTriggerExit(engine::Collider& other) {
    TriggerExit(other.gameObject());
}
void PlayableCharacter::onCollisionEnter(const engine::Collision& c) {
    if (c.gameObject) CollisionEnter(*c.gameObject);
}
void PlayableCharacter::onCollisionExit(const engine::Collision& c) {
    if (c.gameObject) CollisionExit(*c.gameObject);
}

// remapReferences also depends on this list: a reference that is not a field here is not remapped
// in a clone.
void PlayableCharacter::inspect(engine::Inspector& in) {
    in.field("UseDefaultAnimationUpdate", UseDefaultAnimationUpdate);
    in.field("ShouldResetPosition", ShouldResetPosition);
    in.field("ResetPositionSpeed", ResetPositionSpeed);
    in.field("DistanceToTheGround", DistanceToTheGround);
    in.field("GroundDistanceTolerance", GroundDistanceTolerance);
    in.field("_initialPosition", _initialPosition);
    in.field("_deadEndPosition", _deadEndPosition);
    in.field("_grounded", _grounded);
    in.field("_distanceToTheGroundRaycastLength", _distanceToTheGroundRaycastLength);
    in.field("_ground", _ground);
    in.field("_raycastLeftOrigin", _raycastLeftOrigin);
    in.field("_raycastRightOrigin", _raycastRightOrigin);
    in.op("MainActionStart", [this] { MainActionStart(); });
    in.op("MainActionEnd", [this] { MainActionEnd(); });
    in.op("Initialize", [this] { Initialize(); });
    in.op("ComputeDistanceToTheGround", [this] { ComputeDistanceToTheGround(); });
    in.op("DetermineIfGroudedConditionsAreMet", [this] { DetermineIfGroudedConditionsAreMet(); });
    in.op("CheckDeathConditions", [this] { CheckDeathConditions(); });
    in.op("UpdateAnimator", [this] { UpdateAnimator(); });
    in.op("UpdateAnimationParameters", [this] { UpdateAnimationParameters(); });
    in.op("ResetPosition", [this] { ResetPosition(); });
    in.op("Disable", [this] { Disable(); });
    in.op("Die", [this] { Die(); });
    in.op("DisableCollisions", [this] { DisableCollisions(); });
    in.op("EnableCollisions", [this] { EnableCollisions(); });
    in.op("MainActionOngoing", [this] { MainActionOngoing(); });
    in.op("DownStart", [this] { DownStart(); });
    in.op("DownEnd", [this] { DownEnd(); });
    in.op("DownOngoing", [this] { DownOngoing(); });
    in.op("UpStart", [this] { UpStart(); });
    in.op("UpEnd", [this] { UpEnd(); });
    in.op("UpOngoing", [this] { UpOngoing(); });
    in.op("LeftStart", [this] { LeftStart(); });
    in.op("LeftEnd", [this] { LeftEnd(); });
    in.op("LeftOngoing", [this] { LeftOngoing(); });
    in.op("RightStart", [this] { RightStart(); });
    in.op("RightEnd", [this] { RightEnd(); });
    in.op("RightOngoing", [this] { RightOngoing(); });
    in.op("ShouldPauseAnimation", [this](bool a0) { ShouldPauseAnimation(a0); });
}

}  // namespace framework
