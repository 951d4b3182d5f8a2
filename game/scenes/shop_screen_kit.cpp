/*
 * Builds the small pieces that shop screens are put together from, and gives them their motion.
 * Each builder attaches its piece to the given parent and returns the part a caller will change
 * later. Dialogs take their frame from makeDialog and add a component that replays the pop-in
 * whenever the root is enabled.
 */
#include "game/scenes/shop_screen_kit.h"

#include "engine/core/game_object.h"
#include "engine/tween/tween.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/scenes/shell_screens.h"
#include "game/shell/screen_motion.h"

namespace zoomaloo::scene::shopkit {

namespace {

// Replays the pop-in each time the screen it sits on is shown.
class PopInOnEnable : public engine::Behaviour<PopInOnEnable> {
  public:
    void onEnable() override { motion::popIn(gameObject()); }
};

}  // namespace

engine::Text& label(engine::GameObject& parent, const std::string& name, const std::string& text,
                    const engine::ui::Place& place, float size, engine::Color color) {
    engine::Text& t = engine::ui::makeText(parent, name, text, place, size,
                                           engine::TextAnchor::MiddleCenter, color);
    t.setFontStyle(engine::Text::FontStyle::Bold);
    return t;
}

engine::Image& icon(engine::GameObject& parent, const std::string& name, const std::string& sprite,
                    const engine::ui::Place& place) {
    engine::Image& i = engine::ui::makeImage(parent, name, place, engine::Color::white(), sprite);
    i.setPreserveAspect(true);
    // The picture takes no pointer hits, so one laid on a button does not swallow the press.
    i.setRaycastTarget(false);
    return i;
}

engine::Text& iconValue(engine::GameObject& parent, const std::string& name,
                        const std::string& sprite, engine::Vec2 at, float height,
                        const std::string& value, engine::Color color) {
    // All measures follow from the height. At 60 the row is 240 wide, the icon fills 0 to 60, and
    // the value starts at 69 in size 42, its left pivot keeping that start fixed however long the
    // value is.
    engine::GameObject& row =
        engine::ui::makeElement(parent, name, {{0.5f, 0.5f}, at, {height * 4, height}});
    icon(row, "Icon", sprite, {{0, 0.5f}, {height * 0.5f, 0}, {height, height}});
    engine::Text& t = engine::ui::makeText(
        row, "Value", value, {{0, 0.5f}, {height * 1.15f, 0}, {height * 3, height}, {0, 0.5f}},
        height * 0.7f, engine::TextAnchor::MiddleLeft, color);
    t.setFontStyle(engine::Text::FontStyle::Bold);
    return t;
}

engine::GameObject& dialog(engine::GameObject& canvas, const std::string& name, engine::Vec2 size,
                           const std::string& title) {
    engine::GameObject& panel = makeDialog(canvas, name, size, title);
    // The component goes on the root, because that is what gets switched on and off.
    popInOnShow(*panel.parent());
    return panel;
}

engine::GameObject& fadeOver(engine::GameObject& button) {
    engine::GameObject& veil = engine::ui::makeStretched(button, "Fade");
    auto& img = veil.addComponent<engine::Image>();
    img.setSprite("ui/button_bg_grey");
    img.setColor(engine::Color{0.15f, 0.1f, 0.25f, 0.55f});
    // The veil only darkens: it does not block presses, so the button itself must be disabled as
    // well.
    img.setRaycastTarget(false);
    veil.setActive(false);
    return veil;
}

void popInOnShow(engine::GameObject& root) {
    root.addComponent<PopInOnEnable>();
}

void spin(engine::GameObject& object, float secondsPerTurn) {
    // Incremental loops continue from the angle reached, and unscaled time keeps the turn going
    // while the game's time is stopped.
    engine::tween::rotateBy(object.transform(), -360, secondsPerTurn)
        .setLoops(-1, engine::LoopType::Incremental)
        .setUnscaled();
}

}  // namespace zoomaloo::scene::shopkit
