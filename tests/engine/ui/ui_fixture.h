#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/headless_driver.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_factory.h"
#include "engine/ui/ui_system.h"

namespace engine {

// A world with input and UI on a 1920 × 1080 screen (one canvas unit = one pixel), and a log
// of the main-action presses the game would see.
class UiFixture : public ::testing::Test {
  protected:
    UiFixture() {
        ui.setScreenSize(1920, 1080);
        input.addActionListener([this](Action a, bool pressed) {
            if (a == Action::MainAction) gameSaw.push_back(pressed);
        });
    }

    void frame() { driver.step(); }
    static Vec2 centre(GameObject& o) {
        const SDL_FRect& r = o.getComponent<RectTransform>()->screenRect();
        return {r.x + r.w / 2, r.y + r.h / 2};
    }
    void press(Vec2 p) { input.injectPointer(p.x, p.y, true); }
    void move(Vec2 p) { input.injectPointer(p.x, p.y, true); }
    void release(Vec2 p) { input.injectPointer(p.x, p.y, false); }
    void tap(Vec2 p) {
        press(p);
        release(p);
    }

    World world;
    Input& input = world.addSystem<Input>(world);
    UISystem& ui = world.addSystem<UISystem>(world);
    HeadlessDriver driver{world};
    GameObject& canvas = ui::makeCanvas(world, "Canvas");
    std::vector<bool> gameSaw;
};

}  // namespace engine
