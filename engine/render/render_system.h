#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/world_system.h"
#include "engine/render/sorting_layers.h"

namespace engine {

class Camera;
class RenderContext;
class Renderer;
class World;

// Draws the world each frame in lateFrame: clear with the main camera's background, every live
// renderer sorted by (sorting layer, order in layer, z descending, creation) that intersects the
// view, then the overlays by ascending order (the UI, the debug inspector), then presents (or
// keeps the frame in the off-screen target). Particles and camera shakes advance in frame().
class RenderSystem : public WorldSystem {
  public:
    using Overlay = std::function<void(RenderContext&)>;

    RenderSystem(World& world, RenderContext& context);
    ~RenderSystem() override;

    [[nodiscard]] RenderContext& context() const { return *context_; }
    [[nodiscard]] SortingLayers& sortingLayers() { return layers_; }

    // Returns a handle for removeOverlay. Equal orders draw in the order added.
    int addOverlay(int order, Overlay draw);
    void removeOverlay(int handle);

    // Off: frames are simulated but not drawn (fast headless runs). Game logic that asks
    // isVisible() still gets the answer for the last frame, so it runs the same drawn or not:
    // a renderer's first question is answered against the last frame's view when asked, and
    // from then on its visibility is worked out at the end of each frame as when drawing.
    void setDrawing(bool drawing) { drawing_ = drawing; }
    [[nodiscard]] bool drawing() const { return drawing_; }

    // The main camera (Camera::main), looked up again only after a camera went live or left or
    // a tag changed.
    [[nodiscard]] Camera* mainCamera() const;
    // Cameras call this when they go live or leave; a scene load does too.
    void camerasChanged() { mainCameraKnown_ = false; }
    [[nodiscard]] int drawnLastFrame() const { return drawnLastFrame_; }
    [[nodiscard]] std::size_t rendererCount() const { return renderers_.size(); }

    // Renderers and cameras call these from onEnable/onDisable.
    void add(Renderer& renderer);
    void remove(Renderer& renderer);

    // On by default: a scene change frees every atlas, so the next scene holds only its own
    // art (rasterised again from the disk cache as it is drawn).
    void setReleaseSpritesOnSceneChange(bool release) { releaseOnSceneChange_ = release; }

    void frame(float dt) override;
    void sceneUnloaded() override;
    void lateFrame() override;
    void componentDestroyed(Component& component) override;

    // Rasterises the art every renderer of the world refers to, templates and animation frames
    // included, so a run does not stop to decode a picture the first time it appears. Called
    // after every scene load; returns the number of sprites now held.
    std::size_t preloadWorldArt();

    // Draws one frame now (lateFrame calls it).
    void drawFrame();
    // Works out which renderers the main camera sees, without drawing.
    void updateVisibility();
    // Brings the renderer's isVisible() up to date with the last frame (Renderer calls it).
    void resolveVisibility(Renderer& renderer);

  private:
    struct OverlayEntry {
        int order;
        int handle;
        Overlay draw;
    };
    // Visibility of every renderer; the visible ones go into items_, sorted. Returns the camera.
    Camera* collectVisible();
    // An undrawn frame: the view is kept for renderers asked later, only watched ones are done.
    void skipFrame();
    void computeVisibility(Renderer& renderer, const Bounds& view);

    struct DrawItem {
        int layer, order;
        float z;
        std::uint64_t id;
        Renderer* renderer;
    };

    World& world_;
    RenderContext* context_;
    SortingLayers layers_;
    std::vector<Renderer*> renderers_;
    std::vector<DrawItem> items_;
    std::vector<OverlayEntry> overlays_;
    int nextOverlay_ = 1;
    bool drawing_ = true;
    bool releaseOnSceneChange_ = true;
    int drawnLastFrame_ = 0;
    // Counts frames whose visibility stands; renderers compare it with their own.
    std::uint64_t visibilityFrame_ = 1;
    bool viewHasCamera_ = false;
    Bounds view_{};
    mutable Camera* mainCamera_ = nullptr;
    mutable bool mainCameraKnown_ = false;
    mutable std::uint64_t mainCameraTags_ = 0;  // the world's tag version it was found at
};

}  // namespace engine
