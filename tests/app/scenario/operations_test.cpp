/*
 * Checks two ways of acting on a live world by name. callOperation runs an operation that a
 * component registered in inspect(), and clickButton presses a button found by object name or
 * path. Both return an empty string on success and otherwise a message. The tests watch counters,
 * so acting on the wrong target shows up as a wrong number.
 */
#include "app/scenario/operations.h"

#include <gtest/gtest.h>

#include "engine/core/inspect.h"
#include "engine/core/world.h"
#include "engine/ui/button.h"

namespace {

// The parameters of each function given to in.op set what a caller must pass: Add needs one
// argument that reads as an int, Reset none.
struct Counter : engine::Behaviour<Counter> {
    int count = 0;
    void inspect(engine::Inspector& in) override {
        in.field("count", count);
        in.op("Add", [this](int n) { count += n; });
        in.op("Reset", [this] { count = 0; });
    }
};

class Operations : public ::testing::Test {
  protected:
    engine::World world;
};

TEST_F(Operations, CallsTheFirstLiveComponentOfTheType) {
    // The inactive and the disabled one are created before the live one, so taking simply the
    // first component of the type would pick the wrong target. The second live one shows that the
    // call stops after one match.
    auto& off = world.createObject("Off").addComponent<Counter>();
    off.gameObject().setActive(false);
    auto& disabled = world.createObject("Disabled").addComponent<Counter>();
    disabled.setEnabled(false);
    auto& live = world.createObject("Live").addComponent<Counter>();
    auto& second = world.createObject("Second").addComponent<Counter>();

    EXPECT_EQ(app::callOperation(world, "Counter", "Add", {"5"}), "");
    EXPECT_EQ(live.count, 5);
    EXPECT_EQ(off.count + disabled.count + second.count, 0);
    EXPECT_EQ(app::callOperation(world, "Counter", "Reset", {}), "");
    EXPECT_EQ(live.count, 0);
}

TEST_F(Operations, RefusesUnknownNamesAndBadArguments) {
    world.createObject("Live").addComponent<Counter>();
    struct Case {
        const char* component;
        const char* operation;
        std::vector<std::string> args;
        const char* mentions;
    };
    // An unknown operation is answered with the names the component does have. A wrong number of
    // arguments is refused in both directions, too few for Add and too many for Reset.
    for (const Case& c : {Case{"Nothing", "Add", {"1"}, "no active component 'Nothing'"},
                          Case{"Counter", "Sub", {"1"}, "(it has: Add, Reset)"},
                          Case{"Counter", "Add", {"many"}, "cannot read argument 'many'"},
                          Case{"Counter", "Add", {}, "expects 1 argument"},
                          Case{"Counter", "Reset", {"1"}, "expects 0 argument"}}) {
        const std::string error = app::callOperation(world, c.component, c.operation, c.args);
        EXPECT_NE(error.find(c.mentions), std::string::npos) << error;
    }
}

TEST_F(Operations, ClicksAnInteractableButtonByNameOrPath) {
    engine::GameObject& canvas = world.createObject("Canvas");
    engine::GameObject& panel = world.createObject("Panel", &canvas);
    int clicks = 0;
    // This button has the same name and path as the one meant, and it comes first. The listeners
    // add 100, 1 and 1000, so the total tells which of them ran: one click landing here would give
    // 102 instead of 3.
    auto& hidden = world.createObject("Play", &panel).addComponent<engine::Button>();
    hidden.gameObject().setActive(false);
    hidden.onClick().addListener([&clicks] { clicks += 100; });
    auto& play = world.createObject("Play", &panel).addComponent<engine::Button>();
    play.onClick().addListener([&clicks] { ++clicks; });
    auto& locked = world.createObject("Locked", &panel).addComponent<engine::Button>();
    locked.setInteractable(false);
    locked.onClick().addListener([&clicks] { clicks += 1000; });
    world.step(1.0f / 60);

    EXPECT_EQ(app::clickButton(world, "Play"), "");
    EXPECT_EQ(app::clickButton(world, "Canvas/Panel/Play"), "");
    // The end of a path is enough, as long as it starts at a whole name.
    EXPECT_EQ(app::clickButton(world, "Panel/Play"), "");
    EXPECT_EQ(clicks, 3);
    // A path must match whole names: "anel/Play" is not a tail of "Canvas/Panel/Play".
    EXPECT_NE(app::clickButton(world, "anel/Play").find("no button"), std::string::npos);
    // A button that is found but locked gets a different message from a name with no button at
    // all.
    EXPECT_NE(app::clickButton(world, "Locked").find("not active and interactable"),
              std::string::npos);
    // Panel exists but carries no Button, which is reported just like an unknown name.
    EXPECT_NE(app::clickButton(world, "Panel").find("no button 'Panel'"), std::string::npos);
    EXPECT_EQ(clicks, 3);
}

}  // namespace
