/*
 * Handles one pick-up from touch to hiding, ignoring colliders that do not belong to a playable
 * character.
 */
#include "framework/characters/pickable_object.h"

#include "engine/audio/audio_system.h"
#include "engine/core/inspect.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "framework/characters/playable_character.h"

namespace framework {

void PickableObject::onTriggerEnter(engine::Collider& other) {
    engine::GameObject& o = other.gameObject();
    if (!o.getComponentInParent<PlayableCharacter>()) return;
    // This is the touching collider's own object, which may be a child of the character. It is set
    // before ObjectPicked, which may read it, and cleared right after.
    picker_ = &o;
    if (PickEffect) world().instantiate(*PickEffect, transform().position());
    if (!PickSoundFx.empty())
        if (auto* audio = world().system<engine::AudioSystem>()) audio->playEffect(PickSoundFx);
    ObjectPicked();
    picker_ = nullptr;
    gameObject().setActive(false);
}

void PickableObject::inspect(engine::Inspector& in) {
    in.field("PickSoundFx", PickSoundFx);
    in.field("PickEffect", PickEffect);
}

}  // namespace framework
