/*
 * Exercises the two calls that act on a game world by name: one runs an operation that a component
 * or a published record lists in its inspector, the other presses a button. Both answer with a
 * string, empty on success and otherwise an explanation, so the tests compare it with "" or search
 * it for a phrase. The effect itself is read from counters that the operations and click listeners
 * change, which also shows that a refused call changed nothing.
 */
#include "app/scenario/operations.h"

#include <gtest/gtest.h>

#include "engine/core/inspect.h"
#include "engine/core/world.h"
#include "engine/debug/inspected_records.h"
#include "engine/ui/button.h"

namespace {

struct Counter : engine::Behaviour<Counter> {
    int count = 0;
    void inspect(engine::Inspector& in) override {
        in.field("count", count);
        // The int parameter makes the caller's text count: "5" has to be converted before the
        // lambda runs, and a missing or unreadable argument is refused.
        in.op("Add", [this](int n) { count += n; });
        in.op("Reset", [this] { count = 0; });
    }
};

class Operations : public ::testing::Test {
  protected:
    // GoogleTest builds a new fixture for each test, so the world starts empty and object names
    // can repeat between tests.
    engine::World world;
};

TEST_F(Operations, CallsTheFirstLiveComponentOfTheType) {
    // The two unusable counters are created before the live one, so a search that simply took the
    // first Counter would land on the wrong object.
    auto& off = world.createObject("Off").addComponent<Counter>();
    off.gameObject().setActive(false);
    auto& disabled = world.createObject("Disabled").addComponent<Counter>();
    disabled.setEnabled(false);
    auto& live = world.createObject("Live").addComponent<Counter>();
    // Just as live as the one before it; its count staying 0 shows that a call reaches one
    // component and is not sent to all of them.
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
    // The cases fail at successive stages: finding the component, finding the operation, reading
    // the argument, then too few and too many arguments. The list "Add, Reset" follows the order
    // in which inspect() declares them.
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
    // Each listener adds a different amount (1, 100 or 1000), so the total tells which buttons
    // ran: 3 can only be three presses of the usable Play.
    int clicks = 0;
    // Same name and same parent as the usable button, but created earlier and inactive, so the
    // lookup has to pass over it.
    auto& hidden = world.createObject("Play", &panel).addComponent<engine::Button>();
    hidden.gameObject().setActive(false);
    hidden.onClick().addListener([&clicks] { clicks += 100; });
    auto& play = world.createObject("Play", &panel).addComponent<engine::Button>();
    play.onClick().addListener([&clicks] { ++clicks; });
    auto& locked = world.createObject("Locked", &panel).addComponent<engine::Button>();
    locked.setInteractable(false);
    locked.onClick().addListener([&clicks] { clicks += 1000; });
    world.step(1.0f / 60);

    // The same button is reached by its bare name, by its full path and by the tail of that path.
    EXPECT_EQ(app::clickButton(world, "Play"), "");
    EXPECT_EQ(app::clickButton(world, "Canvas/Panel/Play"), "");
    EXPECT_EQ(app::clickButton(world, "Panel/Play"), "");
    EXPECT_EQ(clicks, 3);
    // A path must match whole names: "anel/Play" is not a tail of "Canvas/Panel/Play".
    EXPECT_NE(app::clickButton(world, "anel/Play").find("no button"), std::string::npos);
    // Locked is found but refused, while Panel exists and carries no Button, so the two messages
    // differ.
    EXPECT_NE(app::clickButton(world, "Locked").find("not active and interactable"),
              std::string::npos);
    EXPECT_NE(app::clickButton(world, "Panel").find("no button 'Panel'"), std::string::npos);
    EXPECT_EQ(clicks, 3);
}

// A closed screen's handlers can be called: without a live component, the first on an inactive
// object (or a disabled one) is reached; "OBJECT:Type" picks one object.
TEST_F(Operations, ReachesInactiveComponentsAndNamedObjects) {
    engine::GameObject& screen = world.createObject("Shop Screen");
    auto& closed = world.createObject("Row", &screen).addComponent<Counter>();
    auto& other = world.createObject("Other Row").addComponent<Counter>();
    other.setEnabled(false);
    screen.setActive(false);
    // No Counter is live here, Row because of its parent and Other Row because it is disabled, so
    // the call falls back to Row, the first created.
    EXPECT_EQ(app::callOperation(world, "Counter", "Add", {"2"}), "");
    EXPECT_EQ(closed.count, 2);
    EXPECT_EQ(app::callOperation(world, "Other Row:Counter", "Add", {"3"}), "");
    EXPECT_EQ(other.count, 3);
    // The part before the colon may be a path too. Row already holds 2, so adding 1 gives 3.
    EXPECT_EQ(app::callOperation(world, "Shop Screen/Row:Counter", "Add", {"1"}), "");
    EXPECT_EQ(closed.count, 3);
    EXPECT_NE(app::callOperation(world, "Nobody:Counter", "Add", {"1"}).find("no object 'Nobody'"),
              std::string::npos);
    // Naming an object does not search its children: Shop Screen exists, but the Counter sits on
    // its child Row.
    EXPECT_NE(app::callOperation(world, "Shop Screen:Counter", "Add", {"1"})
                  .find("object 'Shop Screen' has no component Counter"),
              std::string::npos);
}

TEST_F(Operations, CallsAPublishedRecord) {
    int berries = 0;
    // No object is created in this test; the record's name alone stands where a component type
    // otherwise would.
    engine::publishInspectedRecord(world, "Constants", [&](engine::Inspector& in) {
        in.op("SetTotalBerries", [&](int v) { berries = v; });
    });
    EXPECT_EQ(app::callOperation(world, "Constants", "SetTotalBerries", {"40"}), "");
    EXPECT_EQ(berries, 40);
}

// Dialogs are objects with buttons: a click says why a button it found cannot be pressed.
TEST_F(Operations, ClickNamesWhyAButtonCannotBePressed) {
    engine::GameObject& dialog = world.createObject("Permission Dialog");
    int clicks = 0;
    auto& allow = world.createObject("Allow Button", &dialog).addComponent<engine::Button>();
    allow.onClick().addListener([&clicks] { ++clicks; });
    auto& deny = world.createObject("Deny", &dialog).addComponent<engine::Button>();
    deny.setInteractable(false);
    world.step(1.0f / 60);
    EXPECT_EQ(app::clickButton(world, "Permission Dialog/Allow Button"), "");
    EXPECT_EQ(clicks, 1);
    // The click gives the bare name, yet the message must spell out the full path, so a reader
    // knows which Deny was meant.
    EXPECT_NE(
        app::clickButton(world, "Deny").find("'Permission Dialog/Deny': it is not interactable"),
        std::string::npos)
        << app::clickButton(world, "Deny");
    // Only the parent is switched off, and the message has to blame it rather than the button.
    dialog.setActive(false);
    const std::string e = app::clickButton(world, "Allow Button");
    EXPECT_NE(e.find("its parent 'Permission Dialog' is inactive"), std::string::npos) << e;
    EXPECT_EQ(clicks, 1);
}

}  // namespace
