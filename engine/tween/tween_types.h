#pragma once

#include <cstdint>
#include <functional>

#include "engine/core/math.h"

namespace engine {

class GameObject;
class Component;

// How a looping tween starts its next cycle: from the start again, back the way it came, or
// from where the last cycle ended (each cycle adds the same change again).
enum class LoopType : std::uint8_t { Restart, PingPong, Incremental };

// Names one tween of a world; None (0) names nothing. Ids are never reused.
enum class TweenId : std::uint64_t { None = 0 };

// A colour that lives somewhere the tween library does not know (a sprite, a UI image, a text):
// read and written through the pair. The tween is dropped when `owner` or `component` is
// destroyed; kill() and isTweening() name it by `key` (the component or owner when unset).
struct ColorAccessor {
    std::function<Color()> get;
    std::function<void(const Color&)> set;
    GameObject* owner = nullptr;
    const Component* component = nullptr;
    const void* key = nullptr;
};

// The same for one number (a fill amount, a camera's view size, a volume).
struct FloatAccessor {
    std::function<float()> get;
    std::function<void(float)> set;
    GameObject* owner = nullptr;
    const Component* component = nullptr;
    const void* key = nullptr;
};

}  // namespace engine
