// The shell's dialog frame: a dimmed screen with a titled panel.
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_factory.h"
#include "game/scenes/shell_screens.h"

namespace zoomaloo::scene {

namespace {
// Used for panel labels; the ribbon titles are white.
constexpr engine::Color kTitleInk = engine::Color::rgba8(60, 60, 90);
}

// The caller gets the panel to fill, but shows or hides the dialog through panel.parent().
// Switching only the panel would leave the dimmed image as it was.
engine::GameObject& makeDialog(engine::GameObject& canvas, const std::string& name,
                               engine::Vec2 size, const std::string& title) {
    engine::GameObject& root = engine::ui::makeStretched(canvas, name);
    auto& dim = root.addComponent<engine::Image>();
    dim.setSprite("ui/dim");
    dim.setColor(engine::Color{0, 0, 0, 0.55f});
    engine::Image& panel = engine::ui::makeImage(root, "Panel", {{0.5f, 0.5f}, {0, 0}, size},
                                                 engine::Color::white(), "ui/panel");
    if (!title.empty()) {
        // Centred on the panel's top edge: of its 150 height, 75 stands above the edge and 75
        // covers the panel, so content near the top must stay clear of it.
        engine::Image& header =
            engine::ui::makeImage(panel.gameObject(), "Header", {{0.5f, 1}, {0, 0}, {640, 150}},
                                  engine::Color::white(), "ui/ribbon");
        engine::Text& t = engine::ui::makeText(
            header.gameObject(), "Title", title, {{0.5f, 0.5f}, {0, 10}, {560, 110}}, 56,
            engine::TextAnchor::MiddleCenter, engine::Color::white());
        t.setFontStyle(engine::Text::FontStyle::Bold);
    }
    // Hidden before any content is added, so callers can fill and connect the dialog unseen and
    // must activate the root to show it.
    root.setActive(false);
    return panel.gameObject();
}

engine::Text& makePanelText(engine::GameObject& parent, const std::string& name,
                            const std::string& text, engine::Vec2 position, engine::Vec2 size,
                            float fontSize) {
    engine::Text& t = engine::ui::makeText(parent, name, text, {{0.5f, 0.5f}, position, size},
                                           fontSize, engine::TextAnchor::MiddleCenter, kTitleInk);
    // Long text breaks within the given width, so the height has to allow for the extra lines.
    t.setWrap(true);
    return t;
}

}  // namespace zoomaloo::scene
