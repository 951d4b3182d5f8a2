#pragma once

#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/ui/ui_types.h"

namespace engine {

class Button;
class Dropdown;
class GameObject;
class Image;
class InputField;
class ScrollRect;
class Slider;
class Text;
class Toggle;
class World;

// Builders for the usual UI pieces, with a plain look (flat colours, dark text) that sprites
// can replace. Positions and sizes are canvas units; `anchor` is both anchors (a point of the
// parent), the pivot is the element's centre unless said otherwise.
namespace ui {

struct Place {
    Vec2 anchor{0.5f, 0.5f};
    Vec2 position{};
    Vec2 size{100, 100};
    Vec2 pivot{0.5f, 0.5f};
};

inline constexpr Color kPanel = Color::rgba8(255, 255, 255, 235);
inline constexpr Color kAccent = Color::rgba8(92, 170, 255);
inline constexpr Color kInk = Color::rgba8(40, 40, 40);

// A screen-space canvas (scale with screen size) on its own root object.
GameObject& makeCanvas(World& world, std::string name, int sortOrder = 0,
                       Vec2 referenceResolution = {1920, 1080}, float match = 0.5f);
// An empty element (a RectTransform only).
GameObject& makeElement(GameObject& parent, std::string name, const Place& place);
// An element filling its parent, inset on every side.
GameObject& makeStretched(GameObject& parent, std::string name, float inset = 0);
Image& makeImage(GameObject& parent, std::string name, const Place& place,
                 Color color = Color::white(), std::string sprite = {});
Text& makeText(GameObject& parent, std::string name, std::string text, const Place& place,
               float fontSize = 36, TextAnchor alignment = TextAnchor::MiddleCenter,
               Color color = kInk);
// A button with an image background and a label child named "Text".
Button& makeButton(GameObject& parent, std::string name, std::string label, const Place& place,
                   Color background = kAccent, std::string sprite = {});
// A box with a check mark child ("Checkmark") and a label to its right.
Toggle& makeToggle(GameObject& parent, std::string name, std::string label, const Place& place,
                   bool isOn = true);
// Background, fill area with fill, handle area with handle.
Slider& makeSlider(GameObject& parent, std::string name, const Place& place, float min = 0,
                   float max = 1, float value = 0);
Dropdown& makeDropdown(GameObject& parent, std::string name, std::vector<std::string> options,
                       const Place& place);
InputField& makeInputField(GameObject& parent, std::string name, std::string placeholder,
                           const Place& place);
// A vertical scroll view: viewport (clipped) and a content child with a vertical layout;
// add rows to scroll->content()->gameObject().
ScrollRect& makeScrollList(GameObject& parent, std::string name, const Place& place,
                           float spacing = 8, Color background = kPanel);

}  // namespace ui
}  // namespace engine
