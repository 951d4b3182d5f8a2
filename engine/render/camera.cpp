/*
 * Maps points between the world, output pixels and the 0 to 1 viewport, and picks the camera that
 * counts as the main one. The conversions all start from viewCentre(), so shake shifts drawing and
 * pointer picking by the same amount. A camera going live or leaving tells the render system, so
 * its idea of the main camera is worked out again.
 */
#include "engine/render/camera.h"

#include "engine/core/game_object.h"
#include "engine/core/inspect.h"
#include "engine/core/world.h"
#include "engine/render/render_context.h"
#include "engine/render/render_system.h"

namespace engine {

Vec2 Camera::viewCentre() const {
    const Vec3 p = transform().position();
    return Vec2{p.x, p.y} + shake_.offset();
}

Bounds Camera::viewBounds() const {
    const Vec2 c = viewCentre();
    return {{c.x, c.y, 0}, {orthographicSize_ * aspect(), orthographicSize_, 0}};
}

Vec3 Camera::worldToScreenPoint(Vec3 world) const {
    const Vec2 c = viewCentre();
    const float ppu = pixelsPerUnit();
    // World y goes up while pixel y goes down, hence the subtraction. At 1280x720 with half height
    // 5 there are 72 pixels per unit, so a point one unit right of and above the centre lands on
    // (712, 288).
    return {(world.x - c.x) * ppu + pixelWidth_ * 0.5f, pixelHeight_ * 0.5f - (world.y - c.y) * ppu,
            world.z};
}

Vec3 Camera::screenToWorldPoint(Vec3 screen) const {
    const Vec2 c = viewCentre();
    const float ppu = pixelsPerUnit();
    return {c.x + (screen.x - pixelWidth_ * 0.5f) / ppu,
            c.y + (pixelHeight_ * 0.5f - screen.y) / ppu, screen.z};
}

Vec3 Camera::worldToViewportPoint(Vec3 world) const {
    const Vec3 s = worldToScreenPoint(world);
    return {s.x / pixelWidth_, 1.0f - s.y / pixelHeight_, world.z};
}

Vec3 Camera::viewportToWorldPoint(Vec3 viewport) const {
    return screenToWorldPoint(
        {viewport.x * pixelWidth_, (1.0f - viewport.y) * pixelHeight_, viewport.z});
}

Camera* Camera::main(const World& world) {
    if (const auto* system = world.system<RenderSystem>()) return system->mainCamera();
    return findMain(world);
}

Camera* Camera::findMain(const World& world) {
    // A tagged object whose camera is absent or disabled does not end the search; the walk below
    // still runs.
    if (GameObject* tagged = world.findWithTag("MainCamera"))
        if (auto* c = tagged->getComponent<Camera>(); c && c->isActiveAndEnabled()) return c;
    Camera* first = nullptr;
    world.forEachObject([&](GameObject& o) {
        // The walk has no early exit, so once a camera is found the remaining objects return at
        // once.
        if (first || o.isTemplate() || !o.activeInHierarchy()) return;
        if (auto* c = o.getComponent<Camera>(); c && c->isActiveAndEnabled()) first = c;
    });
    return first;
}

void Camera::onEnable() {
    if (auto* system = world().system<RenderSystem>()) {
        setPixelSize(system->context().width(), system->context().height());
        system->camerasChanged();
    }
}

void Camera::onDisable() {
    if (auto* system = world().system<RenderSystem>()) system->camerasChanged();
}

void Camera::inspect(Inspector& inspector) {
    inspector.field("orthographicSize", orthographicSize_);
    inspector.field("backgroundColor", backgroundColor_);
    inspector.field("pixelWidth", pixelWidth_);
    inspector.field("pixelHeight", pixelHeight_);
}

}  // namespace engine
