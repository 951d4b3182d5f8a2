#pragma once

// Small builders the shop's screens share: bold labels, icon-and-value rows, panels with a
// ribbon title and the dark fade laid over a button that cannot be pressed.

#include <functional>
#include <string>

#include "engine/core/math.h"
#include "engine/ui/ui_factory.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace zoomaloo::scene::shopkit {

inline constexpr engine::Color kInk = engine::Color::rgba8(70, 50, 110);
inline constexpr engine::Color kGold = engine::Color::rgba8(255, 200, 40);
inline constexpr engine::Color kWarm = engine::Color::rgba8(235, 110, 40);

engine::Text& label(engine::GameObject& parent, const std::string& name, const std::string& text,
                    const engine::ui::Place& place, float size, engine::Color color = kInk);
engine::Image& icon(engine::GameObject& parent, const std::string& name, const std::string& sprite,
                    const engine::ui::Place& place);
// An icon with a value to its right; returns the value text.
engine::Text& iconValue(engine::GameObject& parent, const std::string& name,
                        const std::string& sprite, engine::Vec2 at, float height,
                        const std::string& value, engine::Color color = kInk);
// A dimmed full-screen root with a panel and (if given) its ribbon title, hidden; returns the
// panel (the root is its parent).
engine::GameObject& dialog(engine::GameObject& canvas, const std::string& name, engine::Vec2 size,
                           const std::string& title);
// A dark rounded veil over a button: shown while the button cannot be pressed.
engine::GameObject& fadeOver(engine::GameObject& button);
// Pops the object's first child (or itself) in whenever it is shown.
void popInOnShow(engine::GameObject& root);
// Turns the object round for ever (the light behind a prize).
void spin(engine::GameObject& object, float secondsPerTurn);

}  // namespace zoomaloo::scene::shopkit
