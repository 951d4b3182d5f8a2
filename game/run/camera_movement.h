#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {
class Camera;
}

namespace zoomaloo {

// Widens the main camera's view while the character is high in the air and narrows it again
// when it comes down; on a large tablet it also shifts the camera, the boss bee and the try-out
// button once, at start. A flight moves the camera by itself (Jumper::FlyPowerUp, BackToGround),
// so nothing here runs while the character flies.
class CameraMovement : public engine::Behaviour<CameraMovement> {
  public:
    // The main camera it drives; null: the world's main camera at start.
    engine::Camera* camera = nullptr;
    // x of the boss bee on large-tablet devices.
    float Pos = 15;
    // x of the camera on large-tablet devices.
    static constexpr float largeTabletCamSize = 4.5f;
    // Device models starting with this are large tablets.
    std::string largeTabletModelPrefix = "TabletXL";
    // The boss bee moved to Pos on a large tablet; null: the run controller's BossBee at start.
    engine::GameObject* bossBee = nullptr;

    // View sizes (half-heights in world units), camera heights and the zoom's length.
    float normalSize = 12;
    float normalY = 5.5f;
    float highSize = 14;
    float highY = 7.5f;
    // Above this the character counts as high.
    float highCharacterY = 13;
    float zoomDuration = 0.3f;

    // The try-out button's place on a large tablet, as a local (anchored) position.
    static constexpr engine::Vec3 largeTabletTryOutPosition{165, -138, 0};
    // The character screen's try-out button. Set before start it is placed at start; set later
    // (the screen is built after the camera) it is placed at once on a large tablet.
    void setTryOutButton(engine::GameObject* button);
    [[nodiscard]] engine::GameObject* tryOutButton() const { return tryOutButton_; }

    // Whether start found a large-tablet device model.
    [[nodiscard]] bool onLargeTablet() const { return largeTablet_; }

    void start() override;
    void update() override;
    void remapReferences(const engine::CloneMap& map) override;
    void inspect(engine::Inspector& inspector) override;

  private:
    void zoomTo(float size, float y, bool settleExactly);
    void placeTryOutButton();

    engine::GameObject* tryOutButton_ = nullptr;
    bool largeTablet_ = false;
};

}  // namespace zoomaloo
