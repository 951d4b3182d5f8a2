#pragma once

#include <cstdint>
#include <string>

#include "engine/core/component.h"

namespace engine {
class Text;
}

namespace zoomaloo {

// The fire and special-fire buttons' keys and controller buttons: a press does what tapping the
// button does (only while it is shown and charged). The keys are the player's to remap; each
// button shows its key. Stored under "KeyFire", "KeySpecialFire" (keyboard key codes) and
// "PadFire", "PadSpecialFire" (controller buttons).
class FireKeys : public engine::Behaviour<FireKeys> {
  public:
    static constexpr const char* kKeyFire = "KeyFire";
    static constexpr const char* kKeySpecialFire = "KeySpecialFire";
    static constexpr const char* kPadFire = "PadFire";
    static constexpr const char* kPadSpecialFire = "PadSpecialFire";

    engine::GameObject* fireButton = nullptr;
    engine::GameObject* specialFireButton = nullptr;
    int fireKey = 'f';
    int specialFireKey = 'g';
    int padFire = 2;         // the controller's X
    int padSpecialFire = 3;  // the controller's Y

    void start() override;
    void onEnable() override;
    void onDisable() override;
    void inspect(engine::Inspector& inspector) override;

    // Reads the stored bindings (unknown values keep the defaults) and relabels the buttons.
    void Reload();
    // A key's name as a button shows it ("F", "Space"); a controller button as "X", "Y", ...
    [[nodiscard]] static std::string keyLabel(int keycode);
    [[nodiscard]] static std::string padLabel(int button);

  private:
    void pressed(std::int32_t key);
    void label(engine::GameObject* button, const std::string& text);
    int listener_ = 0;
};

}  // namespace zoomaloo
