/*
 * Checks that a key listener hears raw key and controller events beside the normal action
 * handling. Events enter through handleSdlEvent or injectKey, and the listener appends each one to
 * a list that the test inspects. Text input silences it until stopTextInput, and removal by id
 * ends it.
 */
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "engine/core/world.h"
#include "engine/input/input.h"

namespace engine {
namespace {

// The event starts zeroed, so only the type and key code carry information.
SDL_Event keyEvent(SDL_Keycode k, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.sym = k;
    return e;
}

TEST(KeyListener, HearsKeysNoActionClaimsAndControllerButtons) {
    World world;
    Input& input = world.addSystem<Input>(world);
    std::vector<std::pair<std::int32_t, bool>> heard;
    // The lambda holds heard by reference, so the vector must live as long as the listener may be
    // called.
    const int id = input.addKeyListener([&](std::int32_t k, bool p) { heard.emplace_back(k, p); });
    input.handleSdlEvent(keyEvent(SDLK_f, true));
    input.handleSdlEvent(keyEvent(SDLK_f, false));
    input.handleSdlEvent(keyEvent(SDLK_SPACE, true));  // the jump's: not a bound key
    SDL_Event pad{};
    pad.type = SDL_CONTROLLERBUTTONDOWN;
    pad.cbutton.button = SDL_CONTROLLER_BUTTON_X;
    EXPECT_TRUE(input.handleSdlEvent(pad));
    ASSERT_EQ(heard.size(), 3u);
    EXPECT_EQ(heard[0], std::make_pair(std::int32_t{SDLK_f}, true));
    EXPECT_EQ(heard[1], std::make_pair(std::int32_t{SDLK_f}, false));
    // Controller buttons share the integer key space with the keyboard, shifted by a base so that
    // the listener can tell them apart.
    EXPECT_EQ(heard[2].first, Input::kControllerButtonKey + SDL_CONTROLLER_BUTTON_X);
    // A scripted key reaches it too; a focused text field keeps the keyboard to itself.
    input.injectKey(SDLK_g, true);
    EXPECT_EQ(heard.back().first, SDLK_g);
    input.startTextInput();
    input.injectKey(SDLK_h, true);
    // The last entry is still g: a key that was not heard adds nothing.
    EXPECT_NE(heard.back().first, SDLK_h);
    input.stopTextInput();
    input.removeKeyListener(id);
    input.injectKey(SDLK_j, true);
    EXPECT_NE(heard.back().first, SDLK_j);
}

}  // namespace
}  // namespace engine
