/*
 * Smoke test: a component added before the first frame is updated once per frame, so three frames
 * give exactly three updates.
 */
#include <gtest/gtest.h>

#include "engine/core/headless_driver.h"
#include "engine/core/world.h"

namespace {

struct Counter : engine::Behaviour<Counter> {
    int updates = 0;
    void update() override { ++updates; }
};

TEST(WorldSmoke, UpdatesLiveComponents) {
    engine::World world;
    auto& obj = world.createObject("a");
    auto& c = obj.addComponent<Counter>();
    engine::HeadlessDriver(world).runFrames(3);
    EXPECT_EQ(c.updates, 3);
}

}  // namespace
