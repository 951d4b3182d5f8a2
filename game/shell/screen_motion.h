#pragma once

namespace engine {
class GameObject;
}

namespace zoomaloo::motion {

// The shell screens' motion, on unscaled time (they open over a paused run). Reduced motion
// (the comfort setting "ReducedMotion") shows them at once.

// The object's first child (its panel), or the object itself, grows in from 0.6 with a bounce.
void popIn(engine::GameObject& screen);
// A gentle, endless breathing scale of 1 to `scale` (badges, gift boxes, play).
void breathe(engine::GameObject& object, float scale, float seconds);
// Whether the player asked for reduced motion.
[[nodiscard]] bool reducedMotion();

}  // namespace zoomaloo::motion
