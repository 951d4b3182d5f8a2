/*
 * Keeps the list of live renderers, advances them in frame() and, in lateFrame(), either draws the
 * world or just keeps visibility answers current. A drawn frame tests renderers against the main
 * camera's view, sorts the visible ones, draws them, then runs the overlays and presents. A frame
 * counter ties it together: a renderer's visible flag holds only while its stamp equals the
 * counter, so undrawn frames can leave the work until someone asks.
 */
#include "engine/render/render_system.h"

#include <algorithm>
#include <cassert>

#include "engine/animation/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/particle_system.h"
#include "engine/render/render_context.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite_library.h"
#include "engine/render/sprite_renderer.h"

namespace engine {

RenderSystem::RenderSystem(World& world, RenderContext& context)
    : world_(world), context_(&context) {
    renderers_.reserve(1024);
    items_.reserve(1024);
    // Packing a scene's art up front spares the first frames a stall; a world that is not drawn
    // (headless runs) packs nothing, and a frame drawn later (a screenshot) packs what it shows.
    world_.scenes().onLoaded([this](const std::string&) {
        // The loaded scene may bring another main camera, so the cached one is dropped before
        // anything else uses it.
        camerasChanged();
        if (drawing_) preloadWorldArt();
    });
    // Renderers that went live before the system existed.
    world_.forEachObject([this](GameObject& o) {
        for (const auto& c : o.components())
            if (auto* r = GameObject::as<Renderer>(c.get()); r && r->isActiveAndEnabled()) add(*r);
    });
}

// Renderers that outlive the system must not keep a pointer to it or an index into its list.
RenderSystem::~RenderSystem() {
    for (Renderer* r : renderers_) {
        r->registryIndex_ = -1;
        r->system_ = nullptr;
    }
}

int RenderSystem::addOverlay(int order, Overlay draw) {
    assert(draw && "an overlay needs a draw function");
    const int handle = nextOverlay_++;
    OverlayEntry entry{order, handle, std::move(draw)};
    // Inserting after equal orders keeps them in the order added: a new 10 in 0, 10, 20 lands
    // between 10 and 20.
    auto at = std::upper_bound(overlays_.begin(), overlays_.end(), order,
                               [](int o, const OverlayEntry& e) { return o < e.order; });
    overlays_.insert(at, std::move(entry));
    return handle;
}

void RenderSystem::removeOverlay(int handle) {
    std::erase_if(overlays_, [handle](const OverlayEntry& e) { return e.handle == handle; });
}

Camera* RenderSystem::mainCamera() const {
    // The known flag is separate from the pointer because "no camera" is also a cached answer;
    // without it a world lacking one would be searched on every call.
    if (!mainCameraKnown_ || mainCameraTags_ != world_.tagVersion()) {
        mainCamera_ = Camera::findMain(world_);
        mainCameraKnown_ = true;
        mainCameraTags_ = world_.tagVersion();
    }
    return mainCamera_;
}

void RenderSystem::add(Renderer& renderer) {
    // An index of zero or more means already listed, so adding twice has no effect.
    if (renderer.registryIndex_ >= 0) return;
    renderer.registryIndex_ = static_cast<int>(renderers_.size());
    renderers_.push_back(&renderer);
    renderer.system_ = this;
    // Not visible until the end of this frame works it out, as when every frame is drawn.
    renderer.visibleFrame_ = visibilityFrame_;
}

void RenderSystem::remove(Renderer& renderer) {
    const int i = renderer.registryIndex_;
    // An unlisted renderer, or one whose index does not point back to it, is ignored, so repeated
    // removal is harmless.
    if (i < 0 || i >= static_cast<int>(renderers_.size()) ||
        renderers_[static_cast<std::size_t>(i)] != &renderer)
        return;
    // The last entry fills the gap, which avoids shifting the rest but changes the list's order.
    // With five entries, removing index 1 moves entry 4 there. The removed renderer's index is
    // reset afterwards, because it may itself be the last entry and have just been given i.
    Renderer* last = renderers_.back();
    renderers_[static_cast<std::size_t>(i)] = last;
    last->registryIndex_ = i;
    renderers_.pop_back();
    renderer.registryIndex_ = -1;
    renderer.system_ = nullptr;
}

void RenderSystem::componentDestroyed(Component& component) {
    if (auto* r = GameObject::as<Renderer>(&component)) remove(*r);
}

void RenderSystem::frame(float dt) {
    // Visible or not, renderers advance. The list is walked directly, so simulate() must not add
    // or remove renderers.
    for (Renderer* r : renderers_)
        r->simulate(dt);
    // Shakes run on unscaled time, so slowing or pausing the world does not stretch them.
    if (Camera* camera = mainCamera()) camera->shake().advance(world_.time().unscaledDeltaTime());
}

std::size_t RenderSystem::preloadWorldArt() {
    SpriteLibrary& library = context_->worldSprites();
    world_.forEachObject([&](GameObject& o) {
        for (const auto& c : o.components()) {
            if (auto* s = dynamic_cast<SpriteRenderer*>(c.get())) {
                // Names the library does not know are skipped by find; get is called for its
                // effect and its result dropped.
                if (!s->sprite().empty() && library.find(s->sprite()))
                    (void)library.get(s->sprite());
            } else if (auto* p = dynamic_cast<ParticleSystem*>(c.get())) {
                if (!p->sprite.empty() && library.find(p->sprite)) (void)library.get(p->sprite);
            } else if (auto* a = dynamic_cast<Animator*>(c.get()); a && a->controller()) {
                for (const AnimatorState& state : a->controller()->states())
                    for (const std::string& frame : state.clip.frames)
                        if (library.find(frame)) (void)library.get(frame);
            }
        }
    });
    return library.packedCount();
}

void RenderSystem::sceneUnloaded() {
    if (!releaseOnSceneChange_) return;
    context_->sprites().releaseAll();
    // worldSprites() falls back to the main library, so the addresses are compared to avoid
    // releasing the same one twice.
    if (&context_->worldSprites() != &context_->sprites()) context_->worldSprites().releaseAll();
}

void RenderSystem::lateFrame() {
    if (drawing_) {
        drawFrame();
    } else {
        skipFrame();
    }
}

Camera* RenderSystem::collectVisible() {
    RenderContext& ctx = *context_;
    ctx.refreshOutputSize();
    Camera* camera = mainCamera();
    // Emptied before the early return below, so no pointers from an earlier frame remain when
    // there is no camera.
    items_.clear();
    ++visibilityFrame_;
    viewHasCamera_ = camera != nullptr;
    if (!camera) {
        for (Renderer* r : renderers_) {
            r->visible_ = false;
            r->visibleFrame_ = visibilityFrame_;
        }
        return nullptr;
    }
    // The pixel size has to be set before the view bounds are read, or they would reflect the
    // previous output size.
    camera->setPixelSize(ctx.width(), ctx.height());
    const Bounds view = camera->viewBounds();
    view_ = view;
    for (Renderer* r : renderers_) {
        r->prepareFrame();
        const Bounds b = r->bounds();
        // Bounds with no extent in x and y count as invisible even inside the view; one non-zero
        // extent is enough to be drawn.
        r->visible_ = b.intersects(view) && (b.extents.x > 0 || b.extents.y > 0);
        r->visibleFrame_ = visibilityFrame_;
        if (!r->visible_) continue;
        // The layer's position is cached in the renderer and looked up again only when the layers'
        // version changes.
        if (r->layerVersion_ != layers_.version()) {
            r->layerOrder_ = layers_.order(r->sortingLayer_);
            r->layerVersion_ = layers_.version();
        }
        // Items are gathered in list order; drawFrame sorts them.
        items_.push_back({r->layerOrder_, r->orderInLayer_, b.center.z, r->gameObject().id(), r});
    }
    return camera;
}

void RenderSystem::skipFrame() {
    RenderContext& ctx = *context_;
    ctx.refreshOutputSize();
    Camera* camera = mainCamera();
    ++visibilityFrame_;
    viewHasCamera_ = camera != nullptr;
    if (camera) {
        // Game logic may convert between screen and world through the camera.
        camera->setPixelSize(ctx.width(), ctx.height());
        view_ = camera->viewBounds();
    }
    // Unwatched renderers keep an old stamp, which makes resolveVisibility compute them on demand.
    for (Renderer* r : renderers_)
        if (r->watched_) computeVisibility(*r, view_);
}

void RenderSystem::computeVisibility(Renderer& r, const Bounds& view) {
    r.visibleFrame_ = visibilityFrame_;
    // Without a camera view_ may be left from an earlier frame, so it must not be consulted.
    if (!viewHasCamera_) {
        r.visible_ = false;
        return;
    }
    r.prepareFrame();
    const Bounds b = r.bounds();
    r.visible_ = b.intersects(view) && (b.extents.x > 0 || b.extents.y > 0);
}

void RenderSystem::resolveVisibility(Renderer& renderer) {
    renderer.watched_ = true;
    // With the counter at 8 and a stamp of 5, the test runs once against the kept view and stamps
    // 8; asking again that frame costs nothing.
    if (renderer.visibleFrame_ != visibilityFrame_) computeVisibility(renderer, view_);
}

void RenderSystem::updateVisibility() {
    collectVisible();
    // The items point at renderers that may be gone before the next frame, so they are not kept.
    items_.clear();
}

void RenderSystem::drawFrame() {
    RenderContext& ctx = *context_;
    Camera* camera = collectVisible();
    ctx.clear(camera ? camera->backgroundColor() : Color::black());
    drawnLastFrame_ = 0;
    if (camera) {
        // The id settles ties because std::sort is not stable and removals reshuffle the list;
        // without it, overlapping sprites on different objects could swap places between frames.
        std::sort(items_.begin(), items_.end(), [](const DrawItem& a, const DrawItem& b) {
            if (a.layer != b.layer) return a.layer < b.layer;
            if (a.order != b.order) return a.order < b.order;
            if (a.z != b.z) return a.z > b.z;  // further away first
            return a.id < b.id;
        });
        for (const DrawItem& item : items_)
            item.renderer->draw(ctx, *camera);
        drawnLastFrame_ = static_cast<int>(items_.size());
    }
    // Overlays run even without a camera, over a black background. They must not add or remove
    // overlays while being drawn, since that would change the list under this loop.
    for (const OverlayEntry& o : overlays_)
        o.draw(ctx);
    ctx.present();
}

}  // namespace engine
