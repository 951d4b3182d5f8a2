#pragma once

#include <string>

#include "engine/audio/audio_backend.h"

namespace engine {

// A loaded sound, owned by the clip library; addresses stay valid until the library goes.
struct AudioClip {
    std::string name;
    float seconds = 0;  // 0: unknown (a compressed file in the silent back end)
    ClipHandle handle = 0;
};

}  // namespace engine
