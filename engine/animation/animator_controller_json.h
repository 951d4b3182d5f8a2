#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "engine/animation/animator_controller.h"

namespace engine {

// A controller read from a data asset, or why it could not be read.
struct AnimatorControllerLoad {
    std::shared_ptr<const AnimatorController> controller;  // null on error
    std::string error;                                     // names the source and the member

    explicit operator bool() const { return controller != nullptr; }
};

// Reads a controller from JSON text:
//   {"parameters": [{"name": "Grounded", "type": "bool", "default": true}, ...],
//    "clips": [{"name": "run", "frames": ["run_0", "run_1"], "frameRate": 12, "loop": true,
//               "events": [{"time": 0.1, "function": "PlayHorseSound", "string": "gallop"}]}],
//    "states": [{"name": "Run", "clip": "run", "speed": 1}],   // "clip" may be a clip object
//    "defaultState": "Run",
//    "transitions": [{"from": "Run" | "any", "to": "Jump", "hasExitTime": false,
//                     "exitTime": 1, "duration": 0, "canTransitionToSelf": false,
//                     "conditions": [{"parameter": "Jumping", "mode": "if", "threshold": 0}]}]}
// Types: bool, int, float, trigger. Modes: if, ifNot, greater, less, equals, notEqual. Unknown
// names and wrongly typed members are errors; missing optional members take their defaults.
// `source` names the text in messages. Never throws; errors are not logged here.
AnimatorControllerLoad parseAnimatorController(std::string_view text,
                                               std::string_view source = "controller");

// Reads a controller file; failures are logged once with the path.
AnimatorControllerLoad loadAnimatorController(const std::filesystem::path& path);

}  // namespace engine
