/*
 * Runs the ridden dragon from a held start through a flickering immunity to its death on the
 * ground. Initialize() freezes the body and looks up the parts, start() begins the flicker and
 * switches collisions off until a timer restores them, and update() frees the body, shows the
 * flap, handles death and then measures the ground. Death therefore acts on the ground state
 * measured at the end of the previous update.
 */
#include "game/world/enemies/dragon.h"

#include "engine/animation/animator.h"
#include "engine/core/clone_map.h"
#include "engine/core/inspect.h"
#include "engine/core/world.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/sprite_renderer.h"
#include "game/run/level_manager.h"

namespace zoomaloo {

void Dragon::Initialize() {
    FlappyCharacter::Initialize();
    if (rigidbody_) rigidbody_->setIsKinematic(true);  // held still until its first frame
    _flameAnimator = Flame ? Flame->getComponent<engine::Animator>() : nullptr;
    _explosionAnimator = Explosion ? Explosion->getComponent<engine::Animator>() : nullptr;
    _camera = world().findWithTag("MainCamera");
    if (!_renderer) _renderer = getComponent<engine::SpriteRenderer>();
}

void Dragon::start() {
    FlappyCharacter::start();
    engine::SpriteRenderer* sprite = _renderer;
    // The flicker goes on the first playable character's sprite when there is such a character,
    // and on the own renderer otherwise; if that character has no sprite, nothing flickers.
    if (LevelManager* lm = LevelManager::Instance; lm && !lm->CurrentPlayableCharacters.empty())
        if (auto* first = lm->CurrentPlayableCharacters.front())
            sprite = first->getComponent<engine::SpriteRenderer>();
    if (sprite)
        startRoutine(flicker(sprite, sprite->color(), engine::Color::white().withAlpha(0.5f)));
    DisableCollisions();
    invoke("EnableCollisions", StartImmunityDuration, [this] { EnableCollisions(); });
}

// The colours are taken by the caller when the flicker starts and travel in the routine's frame.
// (Read inside the routine, they once came out as zero and the dragon vanished while immune; a
// plain routine with such locals keeps them, so the cause was not found.)
engine::Routine Dragon::flicker(engine::SpriteRenderer* sprite, engine::Color own,
                                engine::Color pale) {
    float elapsed = 0;
    bool paleNow = false;
    // At the default 3.5 s and 0.1 s per step this toggles about 35 times, starting with the pale
    // colour.
    while (elapsed < StartImmunityDuration) {
        paleNow = !paleNow;
        sprite->setColor(paleNow ? pale : own);
        co_await engine::WaitForSeconds{kFlickerStep};
        elapsed += kFlickerStep;
    }
    // The loop can end on either colour, so the original is put back.
    sprite->setColor(own);
}

void Dragon::update() {
    if (rigidbody_ && rigidbody_->isKinematic()) rigidbody_->setIsKinematic(false);
    if (UseDefaultAnimationUpdate) UpdateAnimator();
    // Cleared only after the animator update, so that a flap pressed since the last frame can
    // still be shown.
    _jumping = false;
    if (_grounded && !dead_) {
        // Set before the kill so that later frames on the ground start no second explosion or
        // kill.
        dead_ = true;
        const engine::Bounds b = GetPlayableCharacterBounds();
        if (engine::GameObject* boom =
                explosion_.showAt(gameObject(), Explosion, b.center - engine::Vec3{0, 1, 0}))
            if (auto* a = boom->getComponent<engine::Animator>()) a->setBool("Grounded", true);
        if (LevelManager::Instance) LevelManager::Instance->KillCharacter(this);
    }
    ResetPosition();
    ComputeDistanceToTheGround();
    _grounded = DetermineIfGroudedConditionsAreMet();
}

void Dragon::UpdateAnimationParameters() {
    if (auto* a = getComponent<engine::Animator>()) {
        a->setBool("Grounded", _grounded);
        a->setBool("Jumping", _jumping);
    }
    if (_flameAnimator) _flameAnimator->setBool("Jumping", _jumping);
}

void Dragon::remapReferences(const engine::CloneMap& map) {
    FlappyCharacter::remapReferences(map);
    Flame = map.remap(Flame);
    Explosion = map.remap(Explosion);
    // Remapped rather than cleared, since Initialize() looks for a renderer only when this is
    // null.
    _renderer = map.remap(_renderer);
    _flameAnimator = nullptr;
    _explosionAnimator = nullptr;
    _camera = nullptr;
    explosion_.reset();
}

void Dragon::inspect(engine::Inspector& in) {
    FlappyCharacter::inspect(in);
    in.field("Flame", Flame);
    in.field("Explosion", Explosion);
    in.field("StartImmunityDuration", StartImmunityDuration);
    in.field("_flameAnimator", _flameAnimator);
    in.field("_explosionAnimator", _explosionAnimator);
    in.field("_camera", _camera);
    in.field("_renderer", _renderer);
    in.op("Initialize", [this] { Initialize(); });
    in.op("UpdateAnimationParameters", [this] { UpdateAnimationParameters(); });
}

}  // namespace zoomaloo
