#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/render/camera_shake.h"

namespace engine {

class World;

// Orthographic 2D camera looking down -z at the world. Screen points are output pixels with the
// origin at the top-left and y down (as SDL reports the pointer); z of a world point is kept.
class Camera : public Behaviour<Camera> {
  public:
    // Half of the view's height in world units.
    [[nodiscard]] float orthographicSize() const { return orthographicSize_; }
    void setOrthographicSize(float size) { orthographicSize_ = size > 1e-4f ? size : 1e-4f; }
    [[nodiscard]] Color backgroundColor() const { return backgroundColor_; }
    void setBackgroundColor(Color c) { backgroundColor_ = c; }

    // Size of the output it draws to, pixels; kept current by the render system.
    [[nodiscard]] int pixelWidth() const { return pixelWidth_; }
    [[nodiscard]] int pixelHeight() const { return pixelHeight_; }
    void setPixelSize(int width, int height) {
        pixelWidth_ = width > 0 ? width : 1;
        pixelHeight_ = height > 0 ? height : 1;
    }
    [[nodiscard]] float aspect() const {
        return static_cast<float>(pixelWidth_) / static_cast<float>(pixelHeight_);
    }
    [[nodiscard]] float pixelsPerUnit() const {
        return static_cast<float>(pixelHeight_) / (2.0f * orthographicSize_);
    }

    // Centre of the view in the world: the transform's position plus any shake.
    [[nodiscard]] Vec2 viewCentre() const;
    // What the camera sees (z extent 0).
    [[nodiscard]] Bounds viewBounds() const;
    [[nodiscard]] Vec3 worldToScreenPoint(Vec3 world) const;
    [[nodiscard]] Vec3 screenToWorldPoint(Vec3 screen) const;
    // Viewport points: (0,0) bottom-left to (1,1) top-right.
    [[nodiscard]] Vec3 worldToViewportPoint(Vec3 world) const;
    [[nodiscard]] Vec3 viewportToWorldPoint(Vec3 viewport) const;

    [[nodiscard]] CameraShake& shake() { return shake_; }
    void startShake(float duration, float amplitude) { shake_.start(duration, amplitude); }

    // The live camera tagged "MainCamera", else the first live camera; null when none. Asked
    // every frame (drawing, the camera's shake, the game), so a world with a render system
    // answers from its cache, which a camera going live or leaving, or a tag change, clears.
    [[nodiscard]] static Camera* main(const World& world);
    // The same, looked up by walking the world's objects.
    [[nodiscard]] static Camera* findMain(const World& world);

    void onEnable() override;
    void onDisable() override;
    void inspect(Inspector& inspector) override;

  private:
    float orthographicSize_ = 5;
    Color backgroundColor_ = Color::rgba8(49, 77, 121);
    int pixelWidth_ = 1280;
    int pixelHeight_ = 720;
    CameraShake shake_;
};

}  // namespace engine
