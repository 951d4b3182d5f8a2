#pragma once

#include <cstdint>
#include <functional>

#include "engine/tween/easing.h"
#include "engine/tween/tween_types.h"

namespace engine {

class Transform;

// What a tween writes each frame.
enum class TweenKind : std::uint8_t {
    Delay,           // nothing: a timer with callbacks
    Value,           // a float handed to onUpdate
    ValueInt,        // an integer handed to onUpdateInt
    Position,        // world position, masked axes
    LocalPosition,   // local position, masked axes
    RotationZ,       // world z angle in degrees
    LocalRotationZ,  // local z angle in degrees
    LocalEuler,      // all three local Euler angles, masked (a turn about the vertical axis)
    LocalScale,      // masked axes
    ColorRef,        // a Color field, masked channels
    ColorAccess,     // a colour behind an accessor pair
    FloatRef,        // a float field
    FloatAccess,     // a float behind an accessor pair
    PunchScale,      // shakes the local scale around its start and returns to it
    PunchPosition,   // the same for the local position
};

// One pooled tween. Records live in fixed blocks and never move, so a callback may start or kill
// tweens while its own record is being updated. Internal to the tween system.
struct TweenRecord {
    enum class State : std::uint8_t { Free, Waiting, Running, Dead };

    TweenId id = TweenId::None;
    State state = State::Free;
    TweenKind kind = TweenKind::Delay;
    Ease ease = Ease::Linear;
    LoopType loopType = LoopType::Restart;
    std::uint8_t axes = 0;  // bit i: component i (x, y, z / r, g, b, a) is written
    bool unscaled = false;
    bool relative = false;
    bool fromSet = false;
    bool paused = false;
    bool bindsComponent = false;

    int loops = 1;  // total cycles; -1 forever
    int cycle = 0;  // cycles finished
    int vibrato = 10;
    float elasticity = 1;
    float duration = 0;
    float delay = 0;
    float delayElapsed = 0;
    float elapsed = 0;  // in the current cycle
    float from[4] = {0, 0, 0, 0};
    float to[4] = {0, 0, 0, 0};
    double ifrom = 0;
    double ito = 0;
    std::int64_t createdFrame = 0;

    GameObject* object = nullptr;          // dropped with it
    const Component* component = nullptr;  // dropped with it
    const void* key = nullptr;             // what kill(target) and isTweening(target) match
    Transform* transform = nullptr;
    Color* colorRef = nullptr;
    float* floatRef = nullptr;

    std::function<Color()> getColor;
    std::function<void(const Color&)> setColor;
    std::function<float()> getFloat;
    std::function<void(float)> setFloat;
    std::function<void()> onStart;
    std::function<void(float)> onUpdate;
    std::function<void(int)> onUpdateInt;
    std::function<void()> onComplete;

    [[nodiscard]] bool alive() const { return state == State::Waiting || state == State::Running; }
};

}  // namespace engine
