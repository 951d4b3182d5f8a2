/*
 * Checks the comparisons behind a script's expectations: an object's inspected field, its active
 * state or its position is looked up in the world and compared with expected text. Each check
 * returns a code and a message: 0 when it holds, 1 when the value differs, and 2 when the object,
 * component or field is not found or the expected position cannot be read. The text comparison is
 * tested first by itself on JSON values, and the fixture's small object tree then serves the
 * lookups.
 */
#include "app/scenario/expect_checks.h"

#include <gtest/gtest.h>

#include "engine/core/inspect.h"
#include "engine/core/world.h"
#include "engine/debug/inspected_records.h"

namespace {

using Json = nlohmann::ordered_json;

// A component with one field of each kind the checks must compare.
struct Label : engine::Behaviour<Label> {
    // The two spaces before the 8 are deliberate: a case below expects the same text with a single
    // space to be reported as different.
    std::string text = "Unlocks After Level  8";
    // A float cannot hold this number exactly. The nearest one is 12345.677734375, which still has
    // to match the text 12345.678.
    float fans = 12345.678f;
    int level = 2;
    bool shown = true;
    engine::Vec2 size{1.5f, 2};
    engine::GameObject* target = nullptr;
    // The names given here are the ones expectField looks up. `enabled` is not among them, yet a
    // case below finds it on this component.
    void inspect(engine::Inspector& in) override {
        in.field("text", text);
        in.field("fans", fans);
        in.field("level", level);
        in.field("shown", shown);
        in.field("size", size);
        in.field("target", target);
    }
};

// Members are initialised in the order they are declared, so the world must stay first and each
// object must follow the one it is built from.
struct Checks : ::testing::Test {
    engine::World world;
    engine::GameObject& menu = world.createObject("Main Menu");
    engine::GameObject& row = world.createObject("Level Row", &menu);
    Label& label = row.addComponent<Label>();

    Checks() { row.transform().setPosition({3, -2, 0}); }
};

// Numbers match within a small tolerance: 1000.0004 passes for 1000, but 1000.01 does not. Text
// must match exactly, spaces included. A leading > or < asks for a comparison, and null answers to
// both none and null.
TEST(ValueMatches, ComparesByKindWithATolerance) {
    struct Case {
        Json value;
        const char* expected;
        bool matches;
    };
    // Lists are compared element by element with the same tolerance, with or without brackets in
    // the expected text. The lengths must agree, so 1,2,0 does not match a list of two.
    for (const Case& c : {
             Case{Json(1000.0004), "1000", true},
             Case{Json(1000.01), "1000", false},
             Case{Json(12345.677734375), "12345.678", true},
             Case{Json(1200), ">1000", true},
             Case{Json(1200), "<1000", false},
             Case{Json(3), "three", false},
             Case{Json(true), "true", true},
             Case{Json(false), "true", false},
             Case{Json("00 : 30"), "00 : 30", true},
             Case{Json("00 : 30"), "00 :30", false},
             Case{Json("a\nb"), "a\nb", true},
             Case{Json(nullptr), "none", true},
             Case{Json(nullptr), "null", true},
             Case{Json::array({1.0, 2.0004}), "1,2", true},
             Case{Json::array({1.0, 2.0004}), "[1, 2]", true},
             Case{Json::array({1.0, 2.1}), "1,2", false},
             Case{Json::array({1.0, 2.0}), "1,2,0", false},
             Case{Json::array({1.0, 2.0}), "1,x", false},
             Case{Json::array({"a", "b"}), "[\"a\",\"b\"]", true},
         })
        EXPECT_EQ(app::valueMatches(c.value, c.expected), c.matches)
            << c.value.dump() << " vs " << c.expected;
}

TEST_F(Checks, FieldsByNameOrPathWithExitCodes) {
    struct Case {
        const char* object;
        const char* component;
        const char* field;
        const char* expected;
        // 0 means the field matches, 1 that it was found with another value, and 2 that the lookup
        // itself failed.
        int code;
        // Part of the expected message. An empty text is found in any string, so the rows that
        // succeed make no demand on the message.
        const char* mentions;
    };
    for (const Case& c : {
             Case{"Level Row", "Label", "text", "Unlocks After Level  8", 0, ""},
             Case{"Main Menu/Level Row", "Label", "level", "2", 0, ""},
             Case{"Level Row", "Label", "text", "Unlocks After Level 8", 1,
                  "Label.text is 'Unlocks After Level  8', not 'Unlocks After Level 8'"},
             Case{"Level Row", "Label", "fans", "12345.678", 0, ""},
             Case{"Level Row", "Label", "size", "1.5,2", 0, ""},
             Case{"Level Row", "Label", "target", "none", 0, ""},
             Case{"Level Row", "Label", "enabled", "true", 0, ""},
             Case{"Nobody", "Label", "text", "x", 2, "no object 'Nobody'"},
             Case{"Level Row", "Text", "text", "x", 2, "has no component Text"},
             Case{"Level Row", "Label", "colour", "x", 2, "has no field colour"},
         }) {
        const app::CheckResult r =
            app::expectField(world, c.object, c.component, c.field, c.expected);
        EXPECT_EQ(r.code, c.code) << c.object << " " << c.field << ": " << r.message;
        EXPECT_NE(r.message.find(c.mentions), std::string::npos) << r.message;
    }
}

// The record has no object in the world, so its one name stands in both places. A wrong value
// still gives 1 and an unknown field 2, as for a real component.
TEST_F(Checks, ARecordIsNamedAsObjectAndComponent) {
    int magnetTimer = 7;
    engine::publishInspectedRecord(
        world, "Constants", [&](engine::Inspector& in) { in.field("magnetTimer", magnetTimer); });
    EXPECT_EQ(app::expectField(world, "Constants", "Constants", "magnetTimer", "7").code, 0);
    EXPECT_EQ(app::expectField(world, "Constants", "Constants", "magnetTimer", "8").code, 1);
    EXPECT_EQ(app::expectField(world, "Constants", "Constants", "flyTimer", "8").code, 2);
}

// Only the menu is switched off, not the row, so the check has to follow the parents to find the
// row hidden and to name the one responsible.
TEST_F(Checks, ActiveTellsWhyAnObjectIsHidden) {
    EXPECT_EQ(app::expectActive(world, "Level Row", true).code, 0);
    menu.setActive(false);
    const app::CheckResult r = app::expectActive(world, "Level Row", true);
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.message.find("its parent 'Main Menu' is inactive"), std::string::npos) << r.message;
    EXPECT_EQ(app::expectActive(world, "Level Row", false).code, 0);
    // A missing object is not taken for a hidden one: the code is 2 even though inactive was
    // expected.
    EXPECT_EQ(app::expectActive(world, "Nobody", false).code, 2);
}

// The last argument is the allowed difference. Against x = 3, 3.0005 is off by 0.0005 and passes
// at 0.001, while 3.1 is off by 0.1 and passes only at 0.2.
TEST_F(Checks, PositionWithinATolerance) {
    EXPECT_EQ(app::expectPosition(world, "Level Row", "3,-2", 1e-3).code, 0);
    EXPECT_EQ(app::expectPosition(world, "Level Row", "3.0005,-2", 1e-3).code, 0);
    EXPECT_EQ(app::expectPosition(world, "Level Row", "3.1,-2", 1e-3).code, 1);
    EXPECT_EQ(app::expectPosition(world, "Level Row", "3.1,-2", 0.2).code, 0);
    EXPECT_EQ(app::expectPosition(world, "Level Row", "3,-2,99", 1e-3).code,
              0);  // z is not checked
    // Text that is not a comma-separated position gives 2, like a missing object, and not 1 for a
    // mismatch.
    EXPECT_EQ(app::expectPosition(world, "Level Row", "3;-2", 1e-3).code, 2);
    EXPECT_EQ(app::expectPosition(world, "Nobody", "3,-2", 1e-3).code, 2);
}

}  // namespace
