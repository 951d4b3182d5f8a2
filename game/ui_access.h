#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/math.h"

namespace engine {
class GameObject;
class Text;
class Image;
class Slider;
class World;
}  // namespace engine

namespace zoomaloo::ui {

// The few things game code does to interface items, in one place and null-safe: scene
// references that a scene leaves unset are skipped.
void setText(engine::Text* text, const std::string& value);
// The text component on an object (or its first child with one).
void setTextOn(engine::GameObject* object, const std::string& value);
[[nodiscard]] std::string text(const engine::Text* text);
[[nodiscard]] engine::GameObject* objectOf(engine::Text* text);
void setSprite(engine::Image* image, const std::string& sprite);
void show(engine::GameObject* object, bool visible);
void showImage(engine::Image* image, bool visible);
// Makes the object's button (if any) react to presses or not.
void setInteractable(engine::GameObject* object, bool interactable);
[[nodiscard]] float sliderValue(const engine::Slider* slider, float fallback);
void setSliderValue(engine::Slider* slider, float value);

enum class Corner { BottomLeft, BottomRight, TopLeft, TopRight };
// Anchors an interface item at a screen corner, at a position relative to it.
void anchorAt(engine::GameObject* object, Corner corner, engine::Vec2 position);

enum class Ease { Linear, OutBack, InBack };
void moveLocalY(engine::GameObject* object, float y, float seconds, Ease ease);
// Counts a text from `from` to `to` over `seconds`, linear, shown with thousands separators.
void countTo(engine::World& world, engine::Text* text, int from, int to, float seconds,
             std::function<void(int)> onValue);
// Blinks a heart out: six fades to transparent white and back in 0.1 s, then the empty sprite.
// `emptySprite` must outlive the blink (it is read when the blink ends).
void blinkHeart(engine::World& world, engine::Image* heart, const std::string& emptySprite);

// Thousands separators, no decimals: 1234567 -> "1,234,567".
[[nodiscard]] std::string formatN0(double value);
// At least two digits: 5 -> "05".
[[nodiscard]] std::string format00(double value);

// A short camera shake plus controller rumble: the desktop's device vibration.
void vibrate(engine::World& world);
// The frame as JPEG bytes (empty when nothing is drawn).
[[nodiscard]] std::vector<unsigned char> captureScreenJpeg(engine::World& world);
// Web pages and mail drafts through the system opener.
void openAddress(const std::string& address);

}  // namespace zoomaloo::ui
