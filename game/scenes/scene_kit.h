#pragma once

#include <functional>
#include <string>

#include "engine/core/math.h"
#include "engine/ui/ui_factory.h"

namespace engine {
class GameObject;
class World;
class Button;
class Image;
class Text;
class SpriteRenderer;
}  // namespace engine

namespace zoomaloo::kit {

// Physics layers of the game's objects: the ground the rays look for, the player, the rest.
struct Layers {
    int ground;
    int player;
};
Layers defineLayers(engine::World& world);

// The main camera (tagged "MainCamera"), orthographic, looking at the origin.
engine::GameObject& makeCamera(engine::World& world, float orthographicSize,
                               engine::Color background);

// A world sprite: an object with a sprite renderer.
engine::SpriteRenderer& makeSprite(engine::World& world, engine::GameObject* parent,
                                   std::string name, std::string sprite, engine::Vec3 position,
                                   std::string sortingLayer = "Default", int order = 0,
                                   float scale = 1);

// A button whose picture is a sprite (the art's round and pill buttons).
engine::Button& makeSpriteButton(engine::GameObject& parent, std::string name, std::string sprite,
                                 const engine::ui::Place& place, std::function<void()> onClick);
// A pill button: a coloured background sprite with a label.
engine::Button& makeLabelButton(engine::GameObject& parent, std::string name, std::string label,
                                std::string backgroundSprite, const engine::ui::Place& place,
                                std::function<void()> onClick, float fontSize = 48);
// A badge (berries, fans, distance): a picture with a value text on it; returns the text.
engine::Text& makeBadge(engine::GameObject& parent, std::string name, std::string sprite,
                        const engine::ui::Place& place, std::string value);
// A full-screen black image for fades.
engine::Image& makeFader(engine::GameObject& canvas);
// A horizontal progress bar (frame and filled image); returns the fill.
engine::Image& makeProgressBar(engine::GameObject& parent, std::string name,
                               const engine::ui::Place& place);

// Plays the button click for every button press.
void withClick(engine::Button& button);

}  // namespace zoomaloo::kit
