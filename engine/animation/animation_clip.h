#pragma once

#include <string>
#include <vector>

namespace engine {

// A call placed on a clip's timeline: the animator hands it to its listeners when clip time
// passes `time` (seconds from the clip's start), once per loop.
struct AnimationEvent {
    float time = 0;
    std::string function;  // the operation the receiver should run, e.g. "PlayHorseSound"
    std::string stringParameter;
    int intParameter = 0;
    float floatParameter = 0;
};

// A sprite animation: sprite names shown one after another at `frameRate` frames per second.
struct AnimationClip {
    std::string name;
    std::vector<std::string> frames;
    float frameRate = 12;
    bool loop = true;
    std::vector<AnimationEvent> events;  // any order

    // Seconds for one pass through the frames (0 without frames).
    [[nodiscard]] float length() const {
        return frames.empty() || frameRate <= 0 ? 0.0f
                                                : static_cast<float>(frames.size()) / frameRate;
    }
};

}  // namespace engine
