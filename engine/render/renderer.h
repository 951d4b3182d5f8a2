#pragma once

#include <cstdint>
#include <string>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {

class Camera;
class RenderContext;
class RenderSystem;

// Base of everything drawn in the world (sprites, particles, lines). Live renderers register
// with the world's RenderSystem, which sorts them by sorting layer, order in layer, then z
// (larger z further back) and draws those that intersect the main camera's view.
class Renderer : public Component {
  public:
    Renderer() { addKind(kKindRenderer); }
    Renderer(const Renderer& other)
        : Component(other),
          sortingLayer_(other.sortingLayer_),
          orderInLayer_(other.orderInLayer_) {}

    [[nodiscard]] const std::string& sortingLayer() const { return sortingLayer_; }
    void setSortingLayer(std::string name) {
        sortingLayer_ = std::move(name);
        layerVersion_ = 0;
    }
    [[nodiscard]] int orderInLayer() const { return orderInLayer_; }
    void setOrderInLayer(int order) { orderInLayer_ = order; }

    // Whether it intersected the main camera's view in the last frame (drawn or not).
    [[nodiscard]] bool isVisible() const;

    // World-space bounds of what it draws (for visibility); extents 0 means nothing to draw.
    [[nodiscard]] virtual Bounds bounds() const = 0;
    // Draws into the context through the camera; called only when visible.
    virtual void draw(RenderContext& context, const Camera& camera) = 0;
    // Called before bounds() each drawn frame (an animation may have changed the picture).
    virtual void prepareFrame() {}
    // Simulation step of the frame pass (particles); dt in scaled seconds.
    virtual void simulate(float /*dt*/) {}

    void onEnable() override;
    void onDisable() override;
    void inspect(Inspector& inspector) override;

  private:
    friend class RenderSystem;

    std::string sortingLayer_ = "Default";
    int orderInLayer_ = 0;
    bool visible_ = false;
    // Undrawn frames work visibility out only for renderers that were asked (see RenderSystem).
    bool watched_ = false;
    std::uint64_t visibleFrame_ = 0;  // the system's frame visible_ was worked out for
    RenderSystem* system_ = nullptr;  // while registered
    int registryIndex_ = -1;
    int layerOrder_ = 0;
    unsigned layerVersion_ = 0;
};
template <>
inline constexpr unsigned kKindOf<Renderer> = kKindRenderer;

}  // namespace engine
