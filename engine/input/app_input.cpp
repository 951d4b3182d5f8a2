#include "engine/input/app_input.h"

#include <SDL.h>

#include "engine/input/input.h"
#include "engine/platform/app.h"

namespace engine {

int connectInput(Input& input, App& app) {
    input.setWindowToPixels([&app](Vec2 p) {
        const SDL_FPoint q = app.windowToPixels(p.x, p.y);
        return Vec2{q.x, q.y};
    });
    input.setScreenSize(app.screen().width, app.screen().height);
    // Headless runs replay scripts: a controller on the desk must not join in.
    if (!app.headless() &&
        (SDL_WasInit(SDL_INIT_GAMECONTROLLER) || SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0)) {
        // Controllers present at start also arrive as "added" events; the input opens each once.
        for (int i = 0; i < SDL_NumJoysticks(); ++i) {
            SDL_Event e{};
            e.type = SDL_CONTROLLERDEVICEADDED;
            e.cdevice.which = i;
            input.handleSdlEvent(e);
        }
    }
    return app.addEventListener([&input, &app](const SDL_Event& e) {
        if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
            input.setScreenSize(app.screen().width, app.screen().height);
        return input.handleSdlEvent(e);
    });
}

}  // namespace engine
