/*
 * Shakes the main camera and rumbles the open game controllers together. The constructor opens
 * those already connected, handleEvent keeps the list current as devices come and go, and the
 * destructor closes the rest. Each list entry holds one SDL reference.
 */
#include "engine/platform/vibration.h"

#include <algorithm>

#include "engine/core/world.h"
#include "engine/render/camera.h"

namespace engine {

Vibration::Vibration(World& world) : world_(world) {
    // Without the controller subsystem, as in a headless run, the list starts empty and vibrate
    // still shakes the camera.
    if (SDL_WasInit(SDL_INIT_GAMECONTROLLER) == 0) return;
    for (int i = 0; i < SDL_NumJoysticks(); ++i)
        if (SDL_IsGameController(i))
            if (SDL_GameController* c = SDL_GameControllerOpen(i)) controllers_.push_back(c);
}

Vibration::~Vibration() {
    for (SDL_GameController* c : controllers_)
        SDL_GameControllerClose(c);
}

bool Vibration::handleEvent(const SDL_Event& e) {
    if (e.type == SDL_CONTROLLERDEVICEADDED) {
        // When added, which is a device index; when removed, it is an instance id, hence the
        // different lookup below.
        if (SDL_GameController* c = SDL_GameControllerOpen(e.cdevice.which)) {
            if (std::find(controllers_.begin(), controllers_.end(), c) == controllers_.end())
                controllers_.push_back(c);
            else
                SDL_GameControllerClose(c);  // already ours: drop the extra reference
        }
    } else if (e.type == SDL_CONTROLLERDEVICEREMOVED) {
        SDL_GameController* c = SDL_GameControllerFromInstanceID(e.cdevice.which);
        if (auto it = std::find(controllers_.begin(), controllers_.end(), c);
            c && it != controllers_.end()) {
            SDL_GameControllerClose(c);
            controllers_.erase(it);
        }
    }
    return false;
}

void Vibration::vibrate(float seconds, float strength) {
    if (Camera* camera = Camera::main(world_)) camera->startShake(seconds, strength);
    // Rumble saturates at strength 0.25, the default; 0.1 gives 40% of the 16-bit range.
    const auto level = static_cast<Uint16>(std::clamp(strength * 4.0f, 0.0f, 1.0f) * 0xFFFF);
    for (SDL_GameController* c : controllers_)
        SDL_GameControllerRumble(c, level, level, static_cast<Uint32>(seconds * 1000));
}

}  // namespace engine
