#pragma once

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

class GameObject;
class RenderContext;
class RenderSystem;
class World;

// The in-window debug inspector, toggled by F1: the scene tree on the left (names; inactive
// objects greyed), the inspected fields of the selected object's components on the right.
// Up/Down (or a click on a row) choose the object. Draws through the render system as an
// overlay in front of the UI; no font found means boxes without text and one log line.
class InspectorOverlay {
  public:
    static constexpr int kOverlayOrder = 1'000'000;

    InspectorOverlay(World& world, RenderSystem& system, const std::filesystem::path& font,
                     int pointSize = 14);
    InspectorOverlay(const InspectorOverlay&) = delete;
    InspectorOverlay& operator=(const InspectorOverlay&) = delete;
    ~InspectorOverlay();

    // For App::addEventListener: consumes F1 and, while shown, the navigation keys.
    bool handleEvent(const SDL_Event& event);
    [[nodiscard]] bool visible() const { return visible_; }
    void setVisible(bool visible) { visible_ = visible; }

    void select(const GameObject* object);
    [[nodiscard]] GameObject* selected() const;
    // The text of the rows drawn last (tree, then fields), for tests and the headless dump.
    [[nodiscard]] const std::vector<std::string>& treeRows() const { return treeText_; }
    [[nodiscard]] const std::vector<std::string>& fieldRows() const { return fieldText_; }

    void draw(RenderContext& context);

  private:
    struct Row {
        GameObject* object;
        int depth;
    };
    struct CachedText {
        SDL_Texture* texture = nullptr;
        int w = 0, h = 0;
        std::int64_t lastUsed = 0;
    };

    void collectRows();
    void addSubtree(GameObject& object, int depth);
    int text(RenderContext& context, const std::string& s, float x, float y, SDL_Color colour);
    void evictOldText();

    World& world_;
    RenderSystem& system_;
    TTF_Font* font_ = nullptr;
    int lineHeight_ = 16;
    int overlay_ = 0;
    bool visible_ = false;
    bool ttfInitialised_ = false;
    std::uint64_t selectedId_ = 0;
    int selectedRow_ = 0;
    int scroll_ = 0;
    SDL_Rect treePanel_{};
    std::vector<Row> rows_;
    std::vector<std::string> treeText_;
    std::vector<std::string> fieldText_;
    std::unordered_map<std::string, CachedText> cache_;
    std::int64_t frame_ = 0;
};

}  // namespace engine
