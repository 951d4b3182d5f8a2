/*
 * Keeps a flat, depth-first list of the scene's objects and draws it as a tree, next to the fields
 * of the chosen object. Input events and the draw pass both rebuild that list before they read it,
 * because its raw pointers are only good while the objects live. The selection is held as an
 * object id, with the row index following it, so it stays on the same object when the tree
 * changes. Drawing also records the panel rectangle and scroll offset that later clicks are
 * measured against. Rendered text is kept as textures between frames and dropped when unused.
 */
#include "engine/debug/inspector_overlay.h"

#include <algorithm>

#include <spdlog/spdlog.h>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/debug/text_inspector.h"
#include "engine/render/render_context.h"
#include "engine/render/render_system.h"

namespace engine {

InspectorOverlay::InspectorOverlay(World& world, RenderSystem& system,
                                   const std::filesystem::path& font, int pointSize)
    : world_(world), system_(system) {
    if (TTF_WasInit() || TTF_Init() == 0) {
        ttfInitialised_ = true;
        if (!font.empty()) font_ = TTF_OpenFont(font.string().c_str(), pointSize);
        // Without a font the line height keeps its default of 16, so the row arithmetic and the
        // divisions by it still work.
        if (font_) lineHeight_ = TTF_FontLineSkip(font_);
    }
    if (!font_)
        spdlog::error("inspector: no font ({}), drawing without text",
                      font.empty() ? "none found" : font.string());
    rows_.reserve(256);
    overlay_ = system_.addOverlay(kOverlayOrder, [this](RenderContext& c) { draw(c); });
}

// The overlay goes first because its callback captures this object. The font is closed before the
// library that owns it shuts down.
InspectorOverlay::~InspectorOverlay() {
    system_.removeOverlay(overlay_);
    for (auto& [_, t] : cache_)
        SDL_DestroyTexture(t.texture);
    if (font_) TTF_CloseFont(font_);
    if (ttfInitialised_) TTF_Quit();
}

bool InspectorOverlay::handleEvent(const SDL_Event& e) {
    // Key repeats are ignored, or holding the key would flip the panel on and off.
    if (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_F1 && !e.key.repeat) {
        visible_ = !visible_;
        return true;
    }
    if (!visible_) return false;
    if (e.type == SDL_KEYDOWN) {
        int delta = 0;
        switch (e.key.keysym.sym) {
            case SDLK_UP:
                delta = -1;
                break;
            case SDLK_DOWN:
                delta = 1;
                break;
            case SDLK_PAGEUP:
                delta = -10;
                break;
            case SDLK_PAGEDOWN:
                delta = 10;
                break;
            default:
                return false;
        }
        collectRows();  // finds the selected object's current row
        if (!rows_.empty()) {
            // With 5 rows and row 2 selected, Page Down gives 12, which is clamped to 4.
            selectedRow_ = std::clamp(selectedRow_ + delta, 0, static_cast<int>(rows_.size()) - 1);
            selectedId_ = rows_[static_cast<std::size_t>(selectedRow_)].object->id();
        }
        return true;
    }
    if (e.type == SDL_MOUSEBUTTONDOWN && e.button.button == SDL_BUTTON_LEFT) {
        const SDL_Point p{e.button.x, e.button.y};
        if (!SDL_PointInRect(&p, &treePanel_)) return false;
        // The 4 matches the top margin used in draw. With scroll_ 10 and a line height of 16, a
        // click at y 40 gives 10 + 36 / 16 = row 12.
        const int row = scroll_ + (p.y - treePanel_.y - 4) / lineHeight_;
        collectRows();
        if (row >= 0 && row < static_cast<int>(rows_.size())) {
            selectedRow_ = row;
            selectedId_ = rows_[static_cast<std::size_t>(row)].object->id();
        }
        return true;
    }
    return false;
}

// Stores only the id; the row index catches up at the next collectRows. An id that matches no row,
// as after null, is replaced there by the object at the current row.
void InspectorOverlay::select(const GameObject* object) {
    selectedId_ = object ? object->id() : 0;
}

// Searches the rows as last collected, so an object created since then is not found yet.
GameObject* InspectorOverlay::selected() const {
    for (const Row& r : rows_)
        if (r.object->id() == selectedId_) return r.object;
    return nullptr;
}

void InspectorOverlay::addSubtree(GameObject& object, int depth) {
    rows_.push_back({&object, depth});
    for (GameObject* c : object.children())
        addSubtree(*c, depth + 1);
}

void InspectorOverlay::collectRows() {
    rows_.clear();
    world_.forEachObject([this](GameObject& o) {
        if (!o.parent() && !o.isTemplate()) addSubtree(o, 0);
    });
    // Keep the selection on the same object while the tree changes around it.
    for (std::size_t i = 0; i < rows_.size(); ++i)
        if (rows_[i].object->id() == selectedId_) selectedRow_ = static_cast<int>(i);
    // When the selected object is gone, the selection passes to whatever now holds its row. If row
    // 7 was selected and 6 rows remain, row 5 is taken.
    if (!rows_.empty() && selected() == nullptr) {
        selectedRow_ = std::clamp(selectedRow_, 0, static_cast<int>(rows_.size()) - 1);
        selectedId_ = rows_[static_cast<std::size_t>(selectedRow_)].object->id();
    }
}

int InspectorOverlay::text(RenderContext& context, const std::string& s, float x, float y,
                           SDL_Color colour) {
    if (!font_ || s.empty()) return 0;
    // Colour is part of the key because it is baked into the texture. Alpha is left out, so texts
    // that differ only in alpha share one entry.
    const std::string key = s + '\x01' + static_cast<char>(colour.r) + static_cast<char>(colour.g) +
                            static_cast<char>(colour.b);
    auto it = cache_.find(key);
    if (it == cache_.end()) {
        CachedText t;
        if (SDL_Surface* surf = TTF_RenderUTF8_Blended(font_, s.c_str(), colour)) {
            t.texture = SDL_CreateTextureFromSurface(context.sdl(), surf);
            t.w = surf->w;
            t.h = surf->h;
            SDL_FreeSurface(surf);
        }
        // A failed render is cached too, with a null texture and zero width, so it is not retried
        // on each frame.
        it = cache_.emplace(key, t).first;
    }
    it->second.lastUsed = frame_;
    if (it->second.texture)
        context.drawTexture(
            it->second.texture, nullptr,
            {x, y, static_cast<float>(it->second.w), static_cast<float>(it->second.h)});
    return it->second.w;
}

void InspectorOverlay::evictOldText() {
    // Values change every frame (positions, timers); drop texts not drawn for a while.
    for (auto it = cache_.begin(); it != cache_.end();) {
        // frame_ advances only while the panel is visible, so hidden time ages nothing. A text
        // last drawn in frame 100 is dropped in frame 161.
        if (frame_ - it->second.lastUsed > 60) {
            SDL_DestroyTexture(it->second.texture);
            it = cache_.erase(it);
        } else {
            ++it;
        }
    }
}

void InspectorOverlay::draw(RenderContext& context) {
    if (!visible_) return;
    ++frame_;
    collectRows();
    const float w = static_cast<float>(context.width()), h = static_cast<float>(context.height());
    // A window 800 wide gives a tree of 280; one 1280 wide reaches the cap of 320.
    const float treeW = std::min(320.0f, w * 0.35f);
    treePanel_ = {0, 0, static_cast<int>(treeW), static_cast<int>(h)};
    context.fillRect({0, 0, treeW, h}, {0, 0, 0, 0.75f});
    context.fillRect({treeW, 0, std::min(460.0f, w - treeW), h}, {0.05f, 0.05f, 0.1f, 0.7f});

    const int visibleRows = std::max(1, static_cast<int>(h - 8) / lineHeight_);
    // Scrolls just far enough to show the selection: with 44 visible rows and row 50 selected,
    // scroll_ becomes 7. The clamp below then pulls it back if the tree has shrunk.
    if (selectedRow_ < scroll_) scroll_ = selectedRow_;
    if (selectedRow_ >= scroll_ + visibleRows) scroll_ = selectedRow_ - visibleRows + 1;
    scroll_ = std::clamp(scroll_, 0, std::max(0, static_cast<int>(rows_.size()) - visibleRows));

    treeText_.clear();
    float y = 4;
    for (int i = 0; i < static_cast<int>(rows_.size()); ++i) {
        const Row& r = rows_[static_cast<std::size_t>(i)];
        std::string line(static_cast<std::size_t>(r.depth) * 2, ' ');
        line += r.object->name();
        if (!r.object->activeSelf()) line += "  (inactive)";
        // Recorded before the visibility test, so treeRows() also holds the rows scrolled out of
        // view.
        treeText_.push_back(line);
        if (i < scroll_ || i >= scroll_ + visibleRows) continue;
        const bool sel = r.object->id() == selectedId_;
        if (sel)
            context.fillRect({0, y, treeW, static_cast<float>(lineHeight_)},
                             {0.2f, 0.4f, 0.8f, 0.8f});
        // Grey follows the whole parent chain while the suffix follows the object's own flag, so
        // an active child of an inactive parent is grey without the suffix.
        const SDL_Color colour = r.object->activeInHierarchy() ? SDL_Color{235, 235, 235, 255}
                                                               : SDL_Color{130, 130, 130, 255};
        text(context, line, 6, y, colour);
        y += static_cast<float>(lineHeight_);
    }

    fieldText_.clear();
    y = 4;
    const float x = treeW + 8;
    if (GameObject* o = selected()) {
        const Vec3 p = o->transform().localPosition();
        fieldText_.push_back(o->path() + "  tag " + o->tag() + "  layer " +
                             world_.layers().name(o->layer()));
        fieldText_.push_back("position " + std::to_string(p.x) + ", " + std::to_string(p.y));
        for (const auto& c : o->components()) {
            fieldText_.push_back(c->typeName() + (c->enabled() ? "" : "  (disabled)"));
            for (const auto& [name, value] : TextInspector::read(*c))
                fieldText_.push_back("  " + name + ": " + value);
        }
    }
    for (std::size_t i = 0; i < fieldText_.size() && y < h - lineHeight_; ++i) {
        // The first two lines and the component names are headers; field lines are told apart by
        // their two leading spaces.
        const bool header = i < 2 || fieldText_[i].rfind("  ", 0) != 0;
        text(context, fieldText_[i], x, y,
             header ? SDL_Color{255, 220, 120, 255} : SDL_Color{220, 220, 220, 255});
        y += static_cast<float>(lineHeight_);
    }
    evictOldText();
}

}  // namespace engine
