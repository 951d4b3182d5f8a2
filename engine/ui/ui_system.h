#pragma once

#include <SDL.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/world_system.h"
#include "engine/input/input_event.h"

namespace engine {

class Canvas;
class FontCache;
class GameObject;
class Graphic;
class Input;
class RectTransform;
class RenderContext;
class RenderSystem;
class UiComponent;
class World;

// Lays out every canvas once per frame (in lateFrame, or when the render overlay draws first),
// draws them above the world in the render system's overlay, and routes pointers: the UI has
// the first claim on a press (topmost canvas by sort order, then the graphic drawn last), and
// only a press on no raycast-target graphic falls through to the game.
class UISystem final : public WorldSystem, public InputRouter {
  public:
    explicit UISystem(World& world);
    ~UISystem() override;
    UISystem(const UISystem&) = delete;
    UISystem& operator=(const UISystem&) = delete;

    // Draws in the render system's overlays at `order`; registers with the world's Input, if
    // any, as its router (also done lazily once an Input exists).
    void attach(RenderSystem& render, int order = 100);
    void attachInput(Input& input);
    [[nodiscard]] Input* input() const { return input_; }

    // Output size in pixels. Drawing keeps it in step with the render target; headless runs set
    // it here (default 1920 × 1080).
    void setScreenSize(int width, int height);
    [[nodiscard]] int screenWidth() const { return screenW_; }
    [[nodiscard]] int screenHeight() const { return screenH_; }

    // Fonts of the texts; created on first use (see FontCache for the default files).
    [[nodiscard]] FontCache& fonts();
    void setFontFiles(const std::string& regular, const std::string& bold = {});

    // Sprites for <sprite index=N> in texts that set no list of their own.
    void setDefaultSpriteList(std::vector<std::string> names) {
        defaultSprites_ = std::move(names);
    }
    [[nodiscard]] const std::vector<std::string>& defaultSpriteList() const {
        return defaultSprites_;
    }

    // ---- Layout, drawing, hit testing -----------------------------------------------------
    void layout();
    void draw(RenderContext& context);
    // The object of the topmost raycast-target graphic under the point (null: none, the game's),
    // from a fresh layout.
    [[nodiscard]] GameObject* raycast(Vec2 screen);
    [[nodiscard]] bool isPointerOverUi(Vec2 screen) { return raycast(screen) != nullptr; }
    // Pixels a press may move before it turns into a drag.
    void setDragThreshold(float pixels) { dragThreshold_ = pixels; }

    // Canvases report going live and leaving (Canvas::onEnable/onDisable).
    void canvasLive(Canvas& canvas, bool live);

    // ---- Focus (text fields) ------------------------------------------------------------------
    void setFocus(UiComponent* component);
    [[nodiscard]] UiComponent* focus() const { return focus_; }

    // ---- Statistics of the last pass ----------------------------------------------------------
    [[nodiscard]] std::size_t graphicCount() const { return items_.size(); }
    [[nodiscard]] std::size_t canvasCount() const { return canvases_.size(); }
    [[nodiscard]] int drawnLastFrame() const { return drawn_; }
    [[nodiscard]] double unscaledTime() const;

    // ---- WorldSystem / InputRouter ------------------------------------------------------------
    void lateFrame() override;
    void componentDestroyed(Component& component) override;
    void objectDestroyed(GameObject& object) override;
    void sceneUnloaded() override;
    bool routePointer(const InputEvent& event) override;
    void routeText(const InputEvent& event) override;
    void inputGone() override { input_ = nullptr; }

  private:
    struct Frame;
    struct Item {
        Graphic* graphic;
        RectTransform* rect;
        float alpha;
        float rotation;
        SDL_FRect clip;
        bool clipped;
        bool blocks;
    };
    struct CanvasEntry {
        Canvas* canvas;
        int order;
        std::size_t index;  // discovery order, for ties
        std::size_t first = 0, count = 0;
    };
    struct Pointer {
        bool down = false;
        bool dragging = false;
        bool clickable = false;
        UiComponent* press = nullptr;
        UiComponent* dragTarget = nullptr;
        Vec2 pressPosition, last;
    };

    void layoutNow(float dt);
    void layoutCanvas(CanvasEntry& entry, float dt);
    void walk(GameObject& object, const Frame& parent, float dt);
    void place(RectTransform& rt, const Frame& parent, Frame& out) const;
    [[nodiscard]] const Item* hit(Vec2 screen) const;
    [[nodiscard]] GameObject* hitObject(Vec2 screen) const;
    [[nodiscard]] static UiComponent* handler(GameObject* from, bool (*wants)(const UiComponent&));
    void ensureInput();
    void forget(const Component* c);

    World& world_;
    SDL_Renderer* renderer_ = nullptr;  // textures of the texts belong to it
    Input* input_ = nullptr;
    RenderSystem* render_ = nullptr;
    int overlay_ = 0;
    std::unique_ptr<FontCache> fonts_;
    std::string fontRegular_, fontBold_;
    std::vector<std::string> defaultSprites_;
    int screenW_ = 1920;
    int screenH_ = 1080;

    std::vector<Canvas*> live_;  // live canvases, in the order they went live
    bool scanned_ = false;       // canvases live before this system existed were collected
    std::vector<CanvasEntry> canvases_;
    std::vector<Item> items_;
    std::int64_t laidOutFrame_ = -1;
    bool stale_ = true;
    int drawn_ = 0;

    std::array<Pointer, 11> pointers_{};
    UiComponent* hover_ = nullptr;
    UiComponent* focus_ = nullptr;
    float dragThreshold_ = 10;
};

}  // namespace engine
