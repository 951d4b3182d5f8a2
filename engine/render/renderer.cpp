#include "engine/render/renderer.h"

#include "engine/core/inspect.h"
#include "engine/core/world.h"
#include "engine/render/render_system.h"

namespace engine {

bool Renderer::isVisible() const {
    // A renderer is never const itself; the system only fills in its cached answer.
    if (system_) system_->resolveVisibility(const_cast<Renderer&>(*this));
    return visible_;
}

void Renderer::onEnable() {
    if (auto* system = world().system<RenderSystem>()) system->add(*this);
}

void Renderer::onDisable() {
    if (registryIndex_ < 0) return;
    if (auto* system = world().system<RenderSystem>()) system->remove(*this);
    visible_ = false;
}

void Renderer::inspect(Inspector& inspector) {
    inspector.field("sortingLayer", sortingLayer_);
    inspector.field("orderInLayer", orderInLayer_);
    bool visible = isVisible();
    inspector.field("isVisible", visible);
}

}  // namespace engine
