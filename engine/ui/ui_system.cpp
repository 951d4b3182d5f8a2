/*
 * Turns the live canvases into a flat list of graphics once per frame and draws that list. A
 * layout pass sorts the canvases, then walks their object trees from parent to child, handing down
 * a Frame with the parent's rectangle, mapping, opacity and clip; visible graphics are appended in
 * drawing order, and hit testing reads the same list backwards. lateFrame and draw share a frame
 * stamp, so whichever comes first does the pass, and stale_ asks for another within the same
 * frame. The list holds raw pointers, so destruction hooks mark it stale and drop pointer, hover
 * and focus references.
 */
#include "engine/ui/ui_system.h"

#include <spdlog/spdlog.h>

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/render/render_context.h"
#include "engine/render/render_system.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/font_cache.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"

namespace engine {

// What a parent hands down to its children during layout.
struct UISystem::Frame {
    UiRect rect;                 // the parent's rectangle in its own (pre-scale) units
    Vec2 offset{}, scale{1, 1};  // parent-local → canvas
    float canvasScale = 1;       // pixels per canvas unit
    // Product of the group opacities from the canvas down to here.
    float alpha = 1;
    // Sum of the local z angles with the sign flipped; it is passed to drawing and does not affect
    // the rectangles.
    float rotation = 0;
    bool interactable = true;
    // When false, graphics below are still drawn but hit testing skips them.
    bool blocks = true;
    bool clipped = false;
    // In screen pixels; it holds the whole screen until the first mask sets clipped.
    SDL_FRect clip{};
};

UISystem::UISystem(World& world) : world_(world) {
    live_.reserve(16);
    canvases_.reserve(16);
    items_.reserve(512);
    // An Input may not exist yet; lateFrame, draw and setFocus try again.
    ensureInput();
}

UISystem::~UISystem() {
    // A different router may have been installed since, and that one must stay.
    if (input_ && input_->router() == this) input_->setRouter(nullptr);
    if (focus_ && input_) input_->stopTextInput();
    // The render system may already be gone when the world tears down; it never draws then.
}

void UISystem::attach(RenderSystem& render, int order) {
    // Removing the earlier overlay first means a second call moves the drawing instead of doubling
    // it.
    if (render_) render_->removeOverlay(overlay_);
    render_ = &render;
    overlay_ = render.addOverlay(order, [this](RenderContext& c) { draw(c); });
}

void UISystem::attachInput(Input& input) {
    input_ = &input;
    input.setRouter(this);
    // Passed on here because setScreenSize forwards the size only when it changes.
    input.setScreenSize(screenW_, screenH_);
}

void UISystem::ensureInput() {
    if (input_) return;
    if (Input* in = world_.system<Input>()) attachInput(*in);
}

void UISystem::setScreenSize(int width, int height) {
    // At least one pixel each way, since the canvas size and scale are derived from these numbers.
    width = std::max(1, width);
    height = std::max(1, height);
    // draw calls this with each pass; without the early return the layout would be stale every
    // time.
    if (width == screenW_ && height == screenH_) return;
    screenW_ = width;
    screenH_ = height;
    stale_ = true;
    if (input_) input_->setScreenSize(width, height);
}

FontCache& UISystem::fonts() {
    if (!fonts_) fonts_ = std::make_unique<FontCache>(fontRegular_, fontBold_);
    return *fonts_;
}

// Resets the cache, so a reference obtained earlier from fonts() must not be kept. The next
// fonts() call builds a new one with these files.
void UISystem::setFontFiles(const std::string& regular, const std::string& bold) {
    fontRegular_ = regular;
    fontBold_ = bold;
    fonts_.reset();
    // Textures made with the old font are rebuilt on the next draw.
    for (Item& i : items_)
        i.graphic->releaseGraphics();
}

double UISystem::unscaledTime() const {
    return world_.time().unscaledTime();
}

// ---- Layout -------------------------------------------------------------------------------------

void UISystem::layout() {
    // A zero time step: an extra pass must not advance anything that runs on dt.
    layoutNow(0);
}

void UISystem::lateFrame() {
    ensureInput();
    // Skipped if something else already laid out in this frame.
    if (laidOutFrame_ != world_.time().frameCount()) layoutNow(world_.time().unscaledDeltaTime());
}

// Rebuilds both lists from nothing. Pointers into items_, such as the result of hit, do not
// outlive this call; clearing keeps the capacity, so a steady UI needs no new memory for them.
void UISystem::layoutNow(float dt) {
    laidOutFrame_ = world_.time().frameCount();
    if (!scanned_) {
        // Once: canvases that went live before this system was added.
        std::vector<Canvas*> found;
        world_.findObjectsOfType(found);
        // canvasLive ignores a canvas that is already listed, so those that reported themselves
        // are not added twice.
        for (Canvas* c : found)
            canvasLive(*c, true);
        scanned_ = true;
    }
    // Cleared after the scan, because canvasLive sets it, and before the walk, so that a change
    // made during a uiLayout call leaves it set and draw runs another pass.
    stale_ = false;
    canvases_.clear();
    items_.clear();
    for (Canvas* c : live_) {
        if (!c->isActiveAndEnabled()) continue;
        // A canvas inside another is laid out as part of it.
        const GameObject* p = c->gameObject().parent();
        if (p && p->getComponentInParent<Canvas>()) continue;
        // The sort below uses a strict comparison, so canvases of equal order keep this sequence:
        // orders 5, 0, 5 become 0, first 5, second 5. Later entries are drawn above earlier ones.
        canvases_.push_back({c, c->sortOrder(), canvases_.size()});
    }
    // Stable insertion sort: a handful of canvases, and std::stable_sort would allocate.
    for (std::size_t i = 1; i < canvases_.size(); ++i)
        for (std::size_t j = i; j > 0 && canvases_[j].order < canvases_[j - 1].order; --j)
            std::swap(canvases_[j], canvases_[j - 1]);
    // Runs once live_ has been read, so a uiLayout call that enables or disables a canvas does not
    // change live_ under the loop above.
    for (CanvasEntry& e : canvases_)
        layoutCanvas(e, dt);
}

void UISystem::layoutCanvas(CanvasEntry& entry, float dt) {
    Canvas& canvas = *entry.canvas;
    const float s = canvas.scaleFactorFor(screenW_, screenH_);
    canvas.scaleFactor_ = s;
    // Size in canvas units: a 1920 × 1080 screen at a factor of 2 gives 960 × 540. The factor must
    // not be zero.
    canvas.size_ = {static_cast<float>(screenW_) / s, static_cast<float>(screenH_) / s};
    // first and count mark this canvas's unbroken run in items_; the count is filled in after its
    // children have been walked.
    entry.first = items_.size();

    Frame root;
    root.rect = {0, 0, canvas.size_.x, canvas.size_.y};
    root.canvasScale = s;
    root.clip = {0, 0, static_cast<float>(screenW_), static_cast<float>(screenH_)};
    GameObject& o = canvas.gameObject();
    if (auto* rt = o.getComponent<RectTransform>()) {
        // The canvas' own rectangle is the screen, whatever its fields say.
        rt->localRect_ = root.rect;
        rt->canvasRect_ = root.rect;
        rt->screenRect_ = root.clip;
        rt->pixelsPerUnit_ = {s, s};
        rt->mapOffset_ = {};
        rt->mapScale_ = {1, 1};
        rt->laidOutFrame_ = laidOutFrame_;
    }
    // The canvas object's own components (a full-screen backdrop image, a group).
    for (const auto& c : o.components()) {
        // The groups are gathered in a pass of their own, so a group also applies to a graphic
        // that comes before it in the component list.
        auto* u = GameObject::as<UiComponent>(c.get());
        if (!u || !u->isActiveAndEnabled()) continue;
        if (auto* g = GameObject::as<CanvasGroup>(u)) {
            root.alpha *= g->alpha();
            root.interactable = root.interactable && g->interactable();
            root.blocks = root.blocks && g->blocksRaycasts();
        }
    }
    if (auto* rt = o.getComponent<RectTransform>()) {
        for (const auto& c : o.components()) {
            auto* u = GameObject::as<UiComponent>(c.get());
            if (!u || !u->isActiveAndEnabled()) continue;
            u->uiLayout(*rt, *this, dt);
            if (auto* g = GameObject::as<Graphic>(u); g && g->shown())
                items_.push_back({g, rt, root.alpha, 0, root.clip, false, root.blocks});
        }
    }
    for (GameObject* child : o.children())
        walk(*child, root, dt);
    entry.count = items_.size() - entry.first;
}

void UISystem::place(RectTransform& rt, const Frame& parent, Frame& out) const {
    const Vec3 lp = rt.transform().localPosition();
    const Vec3 ls = rt.transform().localScale();
    // The result is in the parent's unscaled units; the element's own scale enters only through
    // the mapping below.
    const UiRect local = RectTransform::layout(parent.rect, rt.anchorMin_, rt.anchorMax_, rt.pivot_,
                                               {lp.x, lp.y}, rt.sizeDelta_);
    const Vec2 pivot{local.x + local.w * rt.pivot_.x, local.y + local.h * rt.pivot_.y};
    // canvas = parent.offset + parent.scale * (pivot + ls * (p - pivot))
    const Vec2 scale{parent.scale.x * ls.x, parent.scale.y * ls.y};
    // The offset keeps the pivot fixed while scaling. With an unscaled parent, pivot 100 and scale
    // 2, it is 100 * (1 - 2) = -100: the pivot maps to -100 + 200 = 100, and an edge at 50 maps to
    // 0.
    const Vec2 offset{parent.offset.x + parent.scale.x * pivot.x * (1 - ls.x),
                      parent.offset.y + parent.scale.y * pivot.y * (1 - ls.y)};
    float x0 = offset.x + scale.x * local.x, x1 = offset.x + scale.x * local.xMax();
    float y0 = offset.y + scale.y * local.y, y1 = offset.y + scale.y * local.yMax();
    if (x1 < x0) std::swap(x0, x1);  // a mirrored element
    if (y1 < y0) std::swap(y0, y1);
    const float s = parent.canvasScale;
    rt.localRect_ = local;
    rt.canvasRect_ = {x0, y0, x1 - x0, y1 - y0};
    // Canvas y runs upwards and screen y downwards, so the top comes from y1. On a screen 1080
    // high at factor 1, y 100 to 300 becomes a top of 780 and a height of 200.
    rt.screenRect_ = {x0 * s, static_cast<float>(screenH_) - y1 * s, (x1 - x0) * s, (y1 - y0) * s};
    rt.pixelsPerUnit_ = {std::abs(scale.x) * s, std::abs(scale.y) * s};
    rt.mapOffset_ = offset;
    rt.mapScale_ = scale;
    rt.laidOutFrame_ = laidOutFrame_;
    out = parent;
    // Children are laid out against the unscaled rectangle. Their scale arrives through offset and
    // scale, so it is not counted twice.
    out.rect = local;
    out.offset = offset;
    out.scale = scale;
}

void UISystem::walk(GameObject& o, const Frame& parent, float dt) {
    // The whole subtree is skipped, so hidden objects and templates cost nothing further.
    if (!o.activeSelf() || o.isTemplate()) return;
    RectTransform* rt = nullptr;
    // Collected before any uiLayout runs, so a component added during one joins at the next pass.
    // The array is a hard limit: a thirteenth UI component on one object would get no layout,
    // drawing or masking.
    UiComponent* ui[12];
    int n = 0;
    for (const auto& c : o.components()) {
        Component* comp = c.get();
        if (!comp->isActiveAndEnabled()) continue;
        if (!rt)
            if (auto* r = GameObject::as<RectTransform>(comp)) {
                rt = r;
                continue;
            }
        if (n < 12)
            if (auto* u = GameObject::as<UiComponent>(comp)) ui[n++] = u;
    }
    if (!rt) return;  // not a UI element: nothing below it is laid out

    Frame f;
    place(*rt, parent, f);
    // Angles of 30 in the parent and 15 here give -45. place ignores rotation, so rectangles and
    // hit tests stay upright.
    f.rotation = parent.rotation - rt->transform().localEulerAngles().z;
    for (int i = 0; i < n; ++i) {
        if (auto* g = GameObject::as<CanvasGroup>(ui[i])) {
            // Such a group starts afresh: under a parent at 0.5, its own 0.5 gives 0.5 here, where
            // an ordinary group gives 0.25.
            if (g->ignoreParentGroups()) {
                f.alpha = g->alpha();
                f.interactable = g->interactable();
                f.blocks = g->blocksRaycasts();
            } else {
                f.alpha *= g->alpha();
                f.interactable = f.interactable && g->interactable();
                f.blocks = f.blocks && g->blocksRaycasts();
            }
        }
    }
    bool moved = false;
    for (int i = 0; i < n; ++i) {
        // Set before the control's own uiLayout, so it can respond to a group change in the same
        // pass.
        if (auto* s = GameObject::as<Selectable>(ui[i])) s->groupsAllow_ = f.interactable;
        const Vec2 before = rt->sizeDelta_;
        ui[i]->uiLayout(*rt, *this, dt);
        moved = moved || rt->sizeDelta_ != before;
    }
    if (moved) place(*rt, parent, f);  // a layout group fitted its own size
    const SDL_FRect& sr = rt->screenRect_;
    // Only this object's graphics are dropped when outside the clip. The children are still
    // walked, because they may lie elsewhere.
    const bool visible = !f.clipped || overlaps(sr, f.clip);
    for (int i = 0; i < n; ++i) {
        auto* g = GameObject::as<Graphic>(ui[i]);
        if (g && g->shown() && visible)
            items_.push_back({g, rt, f.alpha, f.rotation, f.clip, f.clipped, f.blocks});
        if (GameObject::as<RectMask>(ui[i])) {
            // Nested masks narrow the clip. It takes effect from this point in the component list,
            // so a graphic listed before the mask on the same object keeps the outer clip.
            f.clip = f.clipped ? intersect(f.clip, sr) : sr;
            f.clipped = true;
        }
    }
    // Children come after their parent and later siblings after earlier ones, which puts them on
    // top.
    for (GameObject* child : o.children())
        walk(*child, f, dt);
}

// ---- Drawing ------------------------------------------------------------------------------------

void UISystem::draw(RenderContext& context) {
    ensureInput();
    if (context.sdl() != renderer_) {
        // A new renderer (the window was re-created): textures of the old one are useless.
        if (renderer_) {
            std::vector<Graphic*> all;
            // Searches the world rather than items_, which holds only the graphics the last pass
            // found visible.
            world_.findObjectsOfType(all, true);
            for (Graphic* g : all)
                g->releaseGraphics();
        }
        renderer_ = context.sdl();
    }
    // Must precede the checks below, since a changed size marks the layout stale.
    setScreenSize(context.width(), context.height());
    const std::int64_t frame = world_.time().frameCount();
    // The frame's time is spent on its first pass; a repeat pass gets zero so that it is not
    // counted twice.
    if (laidOutFrame_ != frame)
        layoutNow(world_.time().unscaledDeltaTime());
    else if (stale_)
        layoutNow(0);
    FontCache* fonts = &this->fonts();
    drawn_ = 0;
    bool clipping = false;
    for (const CanvasEntry& e : canvases_) {
        for (std::size_t i = e.first; i < e.first + e.count; ++i) {
            const Item& it = items_[i];
            if (it.clipped) {
                // Width and height round up to whole pixels: 100.2 becomes 101, while an exact 100
                // stays 100.
                const SDL_Rect r{static_cast<int>(it.clip.x), static_cast<int>(it.clip.y),
                                 static_cast<int>(it.clip.w + 0.999f),
                                 static_cast<int>(it.clip.h + 0.999f)};
                context.setClipRect(&r);
                clipping = true;
            } else if (clipping) {
                context.setClipRect(nullptr);
                clipping = false;
            }
            UiDrawArgs args{context, *this, fonts, *it.rect, it.alpha, it.rotation};
            it.graphic->draw(args);
            ++drawn_;
        }
    }
    // Leaves no clip behind for whatever is drawn next.
    if (clipping) context.setClipRect(nullptr);
}

// ---- Object life ------------------------------------------------------------------------------

void UISystem::forget(const Component* c) {
    // Compares addresses without touching the component, as it may be on its way out. down stays
    // set, so the UI still claims the rest of that press and the game does not see a lone release.
    for (Pointer& p : pointers_) {
        if (p.press == c) {
            p.press = nullptr;
            p.clickable = false;
        }
        if (p.dragTarget == c) {
            p.dragTarget = nullptr;
            p.dragging = false;
        }
    }
    if (hover_ == c) hover_ = nullptr;
    if (focus_ == c) {
        // Cleared directly and not through setFocus, which would call focusLost on the component
        // being destroyed.
        focus_ = nullptr;
        if (input_) input_->stopTextInput();
    }
}

void UISystem::canvasLive(Canvas& canvas, bool live) {
    const auto it = std::find(live_.begin(), live_.end(), &canvas);
    if (live && it == live_.end()) live_.push_back(&canvas);
    if (!live && it != live_.end()) live_.erase(it);
    stale_ = true;
}

void UISystem::componentDestroyed(Component& c) {
    forget(&c);
    // The cast needs the object to be still a complete Canvas, so this has to be called before its
    // destructor has run.
    if (auto* canvas = dynamic_cast<Canvas*>(&c)) canvasLive(*canvas, false);
    // items_ may still point at the destroyed component; the flag makes draw rebuild the list
    // before reading it.
    stale_ = true;
}

void UISystem::objectDestroyed(GameObject&) {
    stale_ = true;
}

void UISystem::sceneUnloaded() {
    items_.clear();
    canvases_.clear();
    pointers_.fill(Pointer{});
    hover_ = nullptr;
    // Goes through setFocus, so the field is told and text input stops. live_ is left alone:
    // canvases leave it through canvasLive or componentDestroyed.
    if (focus_) setFocus(nullptr);
    stale_ = true;
}

}  // namespace engine
