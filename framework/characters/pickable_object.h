#pragma once

#include <string>

#include "engine/core/component.h"

namespace framework {

// Something a playable character picks up by touching it: it shows its pick effect where it
// was, plays its pick sound, runs ObjectPicked and hides itself.
class PickableObject : public engine::Behaviour<PickableObject> {
  public:
    const engine::GameObject* PickEffect = nullptr;  // template; may be empty
    std::string PickSoundFx;                         // clip name; may be empty

    void onTriggerEnter(engine::Collider& other) override;
    void inspect(engine::Inspector& inspector) override;

  protected:
    virtual void ObjectPicked() {}
    // The character that touched it last (valid during ObjectPicked).
    engine::GameObject* picker_ = nullptr;
};

}  // namespace framework
