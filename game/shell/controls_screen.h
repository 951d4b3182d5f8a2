#pragma once

#include <string>

#include "engine/core/component.h"

namespace engine {
class Text;
}

namespace zoomaloo {

// The key remapping screen: the fire and special-fire keys take the next key pressed, their
// controller buttons cycle through X, Y, LB and RB. Each change is stored and applied at once.
class ControlsScreen : public engine::Behaviour<ControlsScreen> {
  public:
    engine::Text* fireKeyText = nullptr;
    engine::Text* specialFireKeyText = nullptr;
    engine::Text* padFireText = nullptr;
    engine::Text* padSpecialFireText = nullptr;
    std::string waitingFor;  // the stored key the next press goes to ("" when none)

    void onEnable() override;
    void onDisable() override;
    void inspect(engine::Inspector& inspector) override;

    void RemapFireKey();
    void RemapSpecialFireKey();
    void CyclePadFire();
    void CyclePadSpecialFire();
    void Refresh();

  private:
    void keyPressed(int key);
    void cyclePad(const char* storedKey, const char* otherKey);
    int listener_ = 0;
};

}  // namespace zoomaloo
