#pragma once

namespace engine {
class World;
class GameObject;
}  // namespace engine

namespace engine::demo {

// A screen showing every UI piece: a rich-text label with an inline sprite, a button, a slider,
// a toggle, a dropdown, an input field and a scrolling list of 50 rows. Returns its canvas.
// Needs a UISystem in the world (one is added when missing).
GameObject& buildUiDemo(World& world);

}  // namespace engine::demo
