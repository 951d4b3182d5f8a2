/*
 * Checks the horizontal axis of the input system, a value from -1 to 1 fed by the arrow keys, the
 * letters A and D, or a script. Key events go straight into the input system and the axis is read
 * back without stepping the world, so key changes count at once.
 */
#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/input/input.h"

namespace engine {
namespace {

SDL_Event key(SDL_Keycode k, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.sym = k;
    return e;
}

// world is declared before input because members are initialised in that order and input is
// created inside the world.
struct AxisRig {
    World world;
    Input& input = world.addSystem<Input>(world);
    int actionsHeard = 0;
    AxisRig() {
        input.addActionListener([this](Action, bool) { ++actionsHeard; });
    }
    void feed(SDL_Keycode k, bool down) { input.handleSdlEvent(key(k, down)); }
};

TEST(InputHorizontalAxis, ArrowsAndLettersGiveTheDirectionAndCancelOut) {
    AxisRig rig;
    EXPECT_EQ(rig.input.horizontalAxis(), 0);
    rig.feed(SDLK_LEFT, true);
    EXPECT_EQ(rig.input.horizontalAxis(), -1);
    rig.feed(SDLK_d, true);
    EXPECT_EQ(rig.input.horizontalAxis(), 0) << "left and right held together cancel out";
    rig.feed(SDLK_LEFT, false);
    EXPECT_EQ(rig.input.horizontalAxis(), 1);
    // Right is now held by two keys. Letting go of D must not end the direction, so keys are
    // tracked one by one.
    rig.feed(SDLK_RIGHT, true);
    rig.feed(SDLK_d, false);
    EXPECT_EQ(rig.input.horizontalAxis(), 1) << "the arrow still holds right";
    rig.feed(SDLK_RIGHT, false);
    EXPECT_EQ(rig.input.horizontalAxis(), 0);
    EXPECT_EQ(rig.actionsHeard, 0) << "the axis keys press no action";
}

TEST(InputHorizontalAxis, AxisKeysAreLeftForOtherListeners) {
    AxisRig rig;
    // The result is false although the axis reacts: the key is noted but not consumed.
    EXPECT_FALSE(rig.input.handleSdlEvent(key(SDLK_a, true)));
    EXPECT_EQ(rig.input.horizontalAxis(), -1);
}

TEST(InputHorizontalAxis, TextInputKeepsTheKeysForTheField) {
    AxisRig rig;
    rig.input.startTextInput();
    rig.feed(SDLK_LEFT, true);
    EXPECT_EQ(rig.input.horizontalAxis(), 0);
}

TEST(InputHorizontalAxis, ScriptedValueIsClampedAndTakesOverUntilZero) {
    AxisRig rig;
    // The right key stays down throughout, so the scripted -1 must override a held +1, not add to
    // it.
    rig.feed(SDLK_RIGHT, true);
    rig.input.injectHorizontal(-3);
    EXPECT_EQ(rig.input.horizontalAxis(), -1);
    rig.input.injectHorizontal(0.25f);
    EXPECT_FLOAT_EQ(rig.input.horizontalAxis(), 0.25f);
    // Zero means that no script is in charge, so it hands the axis back to the keys and does not
    // force a standstill.
    rig.input.injectHorizontal(0);
    EXPECT_EQ(rig.input.horizontalAxis(), 1) << "the held key shows again";
}

}  // namespace
}  // namespace engine
