#pragma once

#include <string>

namespace engine {
class Image;
class World;
}  // namespace engine

namespace zoomaloo {

// A heart the character has lost, on the screen: it blinks out and shows `emptySprite`. Under
// reduced motion (a comfort setting) it fades once to the empty heart, with no blinking.
// `emptySprite` must outlive the animation (the run controller's own name).
void loseHeartOnScreen(engine::World& world, engine::Image* heart, const std::string& emptySprite);

}  // namespace zoomaloo
